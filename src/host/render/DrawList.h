// What one frame shows, gathered from the scene: the main camera's view, the meshes of shown
// renderers with the material each draws with (its own copy where it has one) and their world
// placements, and the particles of playing effects. A backend draws it; the list holds plain
// pointers that stay valid until the frame's deferred destruction.
#pragma once

#include <cstddef>
#include <vector>

#include "host/render/Matrix4.h"

namespace grove {

class Mesh;
class Material;
class SceneObject;

struct DrawList {
    struct View {
        bool valid = false;  // false when the scene has no enabled camera
        Matrix4 view;        // world to camera (OpenGL: looks down -Z)
        Matrix4 projection;
        Vec3 position;
        Vec3 forward;
        ColorRGBA clearColor{0, 0, 0, 1};
        int width = 0, height = 0;  // pixels
    };
    struct MeshItem {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;  // null: the backend's plain default
        Matrix4 world;
        float depth = 0;  // along the camera's forward axis, to the object's origin
        const SceneObject* object = nullptr;
    };
    struct ParticleItem {
        Vec3 position;  // world
        float size = 1;
        ColorRGBA color;
    };
    // A run of `particles` from one effect.
    struct ParticleBatch {
        const Material* material = nullptr;
        std::size_t first = 0, count = 0;
    };

    View camera;
    // Opaque meshes by render queue and material, then transparent ones far to near.
    std::vector<MeshItem> meshes;
    std::vector<ParticleItem> particles;
    std::vector<ParticleBatch> particleBatches;

    void Clear();
    // Fills the list from the enabled cameras, renderers and effects of the running host's scene.
    void Build();
};

// The world placement of an object as a matrix (parents' scale and rotation included).
Matrix4 WorldMatrix(const SceneObject& object);

}  // namespace grove
