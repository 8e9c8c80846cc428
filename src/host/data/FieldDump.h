// Designer fields and object hierarchies as JSON, in the form the loader reads: for automation
// (state dumps of a running game) and for debugging.
#pragma once

#include "host/data/JsonText.h"

namespace grove {

class Component;
class SceneObject;

// {"type": "Block", "Field": value, ...}, with "enabled": false for a switched-off component.
// References name a path from `root` when their target lies under it ("." is `root`), else the
// full scene path with a leading '/' (which a file cannot hold: it is for reading).
Json DumpComponent(Component& component, const SceneObject* root = nullptr);
// An object and everything under it; rotations are read back as angles in [0, 360), to 0.001°.
Json DumpHierarchy(SceneObject& root);

}  // namespace grove
