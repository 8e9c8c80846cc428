/*
 * Hands Recorder to the registry macro by its unqualified name, hence the using-declaration.
 */
#include "support/Recorder.h"

#include "host/scene/ComponentRegistry.h"

using grove::test::Recorder;
GROVE_COMPONENT(Recorder)
