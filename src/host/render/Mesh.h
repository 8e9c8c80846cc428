// Triangles to draw: vertex positions with normals, texture coordinates and optional vertex
// colours, and an index list. The built-in primitives have the unit sizes designers expect (a
// 1-unit cube, a sphere of diameter 1, a 1 x 1 quad facing -Z, a cylinder 2 high and 1 across).
// Generated meshes (trees, grounds) are put into the asset cache under a name; files hold the same
// arrays as JSON.
//
// Winding: seen from the side a face points to, its corners run counter-clockwise, which is what
// OpenGL takes as a front face. (The world is left-handed: a default camera looks along +Z with x
// to its right and y up, so the numeric cross product of a front face's edges points away from
// the viewer.)
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/data/Assets.h"
#include "host/runtime/Math.h"

namespace grove {

class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;          // one per vertex, or empty
    std::vector<Vec2> uv;               // one per vertex, or empty
    std::vector<ColorRGBA> colors;      // one per vertex, or empty (white)
    std::vector<std::uint32_t> triangles;  // three indices a triangle

    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere(int longitudes = 24, int latitudes = 16);
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Cylinder(int sides = 24);
    // The shared instance of a built-in primitive by name ("cube", "sphere", "quad", "cylinder"),
    // or null.
    static std::shared_ptr<Mesh> Primitive(const std::string& name);

    // Reads the JSON form: {"vertices": [[x,y,z],...], "triangles": [i,...], "normals", "uv",
    // "colors"}; missing normals are computed. Null and a reason on bad data.
    static std::shared_ptr<Mesh> Load(const std::filesystem::path& file, std::string& error);

    // Face normals averaged at each vertex.
    void RecalculateNormals();
    // Empty when the data is consistent, else what is wrong (indices out of range, array sizes).
    std::string Check() const;

    Vec3 boundsMin() const { return bounds_min_; }
    Vec3 boundsMax() const { return bounds_max_; }
    void RecalculateBounds();

    // Grows on every change made through MarkChanged, so that a renderer re-uploads the data.
    std::uint64_t version() const { return version_; }
    // Unique to this mesh for the life of the program (a copy gets its own): what a renderer's
    // buffers are keyed by, since an address can be reused once a mesh is gone.
    std::uint64_t id() const { return id_.value; }
    void MarkChanged() {
        RecalculateBounds();
        ++version_;
    }

private:
    struct Id {
        std::uint64_t value = Next();
        Id() = default;
        Id(const Id&) {}
        Id& operator=(const Id&) { return *this; }
        static std::uint64_t Next();
    };

    Id id_;
    Vec3 bounds_min_, bounds_max_;
    std::uint64_t version_ = 0;
};

template <>
struct AssetTraits<Mesh> {
    static constexpr const char* name = "mesh";
    static std::shared_ptr<Mesh> Load(const std::filesystem::path& file, std::string& error) {
        return Mesh::Load(file, error);
    }
};

// A mesh field: a primitive's name, a generated mesh's name in the asset cache, or a mesh file.
class MeshRef : public AssetRef<Mesh> {
public:
    using AssetRef<Mesh>::AssetRef;
    bool Load(std::string& error) override {
        if ((ptr = Mesh::Primitive(path))) return true;
        return AssetRef<Mesh>::Load(error);
    }
};

}  // namespace grove
