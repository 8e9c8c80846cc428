#include "level/Help.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {

Help* Help::Shared() { return help.get(); }

void Help::OnCreate() { help = this; }

GROVE_COMPONENT(Help)

}  // namespace grove
