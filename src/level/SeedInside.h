// A marker that seed templates may carry inside them; nothing reads it.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class SeedInside : public Component {};

}  // namespace grove
