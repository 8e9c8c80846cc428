// Meshes: the built-in primitives' sizes, consistent data and face winding; mesh files and the
// faults they can carry.
#include <gtest/gtest.h>

#include "host/render/Mesh.h"
#include "support/TempAssetRoot.h"

namespace grove {
namespace {

// Pairs a built-in mesh's name with the upper corner of its bounds; the lower corner is expected
// to be its negative, so one vector describes both. The first test runs every such case through
// the size, data and winding checks. The later tests load meshes through a MeshRef or straight
// from a file, and expect a refused file to yield no mesh and a message that says where the fault
// is.
struct PrimitiveCase {
    const char* name;
    Vec3 boundsMax;  // bounds are symmetric about the origin
};

TEST(Mesh, PrimitivesHaveUnitSizesAndFacesTurnedOutward) {
    const PrimitiveCase cases[] = {
        {"cube", {0.5f, 0.5f, 0.5f}}, {"sphere", {0.5f, 0.5f, 0.5f}}, {"quad", {0.5f, 0.5f, 0}}, {"cylinder", {0.5f, 1, 0.5f}}};
    for (const auto& c : cases) {
        std::shared_ptr<Mesh> m = Mesh::Primitive(c.name);
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(Mesh::Primitive(c.name), m) << "one shared instance";
        // An empty string from Check() means that no fault was found.
        EXPECT_EQ(m->Check(), "") << c.name;
        EXPECT_FALSE(m->triangles.empty()) << c.name;
        EXPECT_EQ(m->normals.size(), m->vertices.size()) << c.name;
        EXPECT_EQ(m->uv.size(), m->vertices.size()) << c.name;
        for (auto [got, want] : {std::pair{m->boundsMax(), c.boundsMax}, std::pair{m->boundsMin(), -c.boundsMax}}) {
            EXPECT_NEAR(got.x, want.x, 1e-5f) << c.name;
            EXPECT_NEAR(got.y, want.y, 1e-5f) << c.name;
            EXPECT_NEAR(got.z, want.z, 1e-5f) << c.name;
        }
        // Counter-clockwise seen from outside: the edges' numeric cross product points against
        // the normal (the world is left-handed), and each normal points away from the centre.
        int wrong = 0, inward = 0;
        // Three indices make one triangle, so the reads at i + 1 and i + 2 rely on a count
        // divisible by three.
        for (std::size_t i = 0; i < m->triangles.size(); i += 3) {
            Vec3 a = m->vertices[m->triangles[i]], b = m->vertices[m->triangles[i + 1]], cc = m->vertices[m->triangles[i + 2]];
            Vec3 cross = Vec3::Cross(b - a, cc - a);
            // Zero counts as wrong too, so a triangle with no area fails here as well as one wound
            // backwards.
            if (Vec3::Dot(cross, m->normals[m->triangles[i]]) >= 0) ++wrong;
            Vec3 centroid = (a + b + cc) / 3;
            // The quad is left out because it lies in the plane z = 0 with its normal along -Z:
            // the dot product of any centroid with that normal is 0, which would count as inward.
            if (c.name != std::string("quad") && Vec3::Dot(centroid, m->normals[m->triangles[i]]) <= 0) ++inward;
        }
        EXPECT_EQ(wrong, 0) << c.name << ": triangles wound the wrong way";
        EXPECT_EQ(inward, 0) << c.name << ": normals pointing inward";
    }
    EXPECT_EQ(Mesh::Primitive("teapot"), nullptr);
    EXPECT_EQ(Mesh::Quad()->normals.front(), (Vec3{0, 0, -1})) << "a quad faces a default camera";
}

TEST(Mesh, FileLoadsAndComputesMissingNormals) {
    test::TempAssetRoot root;
    // The edges (0,1,0) and (1,0,0) have the cross product (0,0,-1). The normal points against it,
    // which gives the +Z checked below.
    root.Write("meshes/tri.json", R"({"vertices": [[0,0,0], [0,1,0], [1,0,0]], "triangles": [0, 1, 2],
                                      "colors": [[1,0,0], [0,1,0], [0,0,1]]})");
    MeshRef ref;
    ref.path = "meshes/tri.json";
    std::string error;
    ASSERT_TRUE(ref.Load(error)) << error;
    EXPECT_EQ(ref->vertices.size(), 3u);
    ASSERT_EQ(ref->normals.size(), 3u);
    // (0,0,0) (0,1,0) (1,0,0) run counter-clockwise seen from +Z, so the face points to +Z.
    EXPECT_NEAR(ref->normals[0].z, 1, 1e-6f);
    EXPECT_EQ(ref->boundsMax(), (Vec3{1, 1, 0}));

    MeshRef builtin;
    builtin.path = "sphere";
    EXPECT_TRUE(builtin.Load(error)) << "primitives by name, with no file";
    MeshRef generated;
    // Must be in the cache under the same name before Load runs, since no file with that path is
    // written.
    AssetCache::Put<Mesh>("generated/tree_3", Mesh::Cylinder(6));
    generated.path = "generated/tree_3";
    ASSERT_TRUE(generated.Load(error)) << "generated meshes from the cache";
    EXPECT_EQ(generated->vertices.size(), Mesh::Cylinder(6)->vertices.size());
}

TEST(Mesh, BadFilesAreRefusedWithThePlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // In "/triangles/2" the 2 is the place in the list, counted from 0; the faulty value there is
    // 3, where three vertices allow 0 to 2.
    const Case cases[] = {
        {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 3]})", "/triangles/2: index 3 is past the 3 vertices"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1]})", "whole number of triangles"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, -2]})", "/triangles/2: expected a vertex index"},
        {R"({"vertices": [[0,0,0],[1,0]], "triangles": []})", "/vertices/1"},
        {R"({"vertices": [[0,0,0]], "normals": [[0,0,1],[0,0,1]], "triangles": []})", "/normals: needs one entry a vertex"},
        {R"({"vertices": [[0,0,0]], "faces": []})", "/faces: unknown key"},
        {R"({"vertices": [[0,0,0]]})", "/triangles"},
    };
    test::TempAssetRoot root;
    for (const Case& c : cases) {
        std::string error;
        // Each pass overwrites the same file, so every load has to read the text afresh.
        EXPECT_EQ(Mesh::Load(root.Write("bad.json", c.text), error), nullptr) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace grove
