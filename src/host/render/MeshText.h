// The quick reading of a mesh file: the plain form that the art tools write (one object of number
// lists) read straight into a Mesh without building a JSON document, which makes loading the
// game's meshes several times faster. Anything it does not expect, it leaves to the full JSON
// reader, which reads the rest and explains every fault; both give the same mesh.
#pragma once

#include <string_view>

namespace grove {

class Mesh;

class MeshText {
public:
    // True when `text` is a mesh in the plain form and `out` holds its arrays (not yet checked
    // for consistency); false, with `out` in any state, for anything else.
    static bool Read(std::string_view text, Mesh& out);
};

}  // namespace grove
