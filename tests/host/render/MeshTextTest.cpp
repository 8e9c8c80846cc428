// The quick mesh reader: it reads every mesh of the game exactly as the full JSON reader does
// (bit for bit), and leaves every form it does not expect to that reader.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/data/Paths.h"
#include "host/render/JsonAsset.h"
#include "host/render/Mesh.h"
#include "host/render/MeshText.h"

namespace grove {
namespace {

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The arrays as the full JSON reader reads them.
template <class T>
std::vector<T> Full(const Json& root, const char* key) {
    std::vector<T> out;
    if (!root.contains(key)) return out;
    for (const Json& j : root[key]) {
        T v{};
        ValueFault fault;
        EXPECT_TRUE(ValueReader::Read(j, v, fault)) << key << ": " << fault.what;
        out.push_back(v);
    }
    return out;
}

void ExpectSameAsFullReader(std::string_view text, const std::string& name) {
    SCOPED_TRACE(name);
    Mesh quick;
    ASSERT_TRUE(MeshText::Read(text, quick));
    std::string error;
    auto json = JsonAsset::Parse(text, error);
    ASSERT_TRUE(json) << error;
    EXPECT_TRUE(SameBits(quick.vertices, Full<Vec3>(*json, "vertices")));
    EXPECT_TRUE(SameBits(quick.normals, Full<Vec3>(*json, "normals")));
    EXPECT_TRUE(SameBits(quick.uv, Full<Vec2>(*json, "uv")));
    EXPECT_TRUE(SameBits(quick.colors, Full<ColorRGBA>(*json, "colors")));
    std::vector<std::uint32_t> triangles;
    for (const Json& j : (*json)["triangles"]) triangles.push_back(j.get<std::uint32_t>());
    EXPECT_EQ(quick.triangles, triangles);
}

TEST(MeshText, ReadsEveryMeshOfTheGameAsTheJsonReaderDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Paths::AssetRoot() / "meshes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ExpectSameAsFullReader(text, entry.path().string());
        ++files;
    }
    EXPECT_GT(files, 0) << "no mesh files found under the asset root";
    // Spacing, exponents, negative zero and three-part colours read the same too.
    ExpectSameAsFullReader(" {\n \"vertices\" : [ [ -0 , 1e-3 , -2.5E+2 ] ] ,\t\"colors\": [[0.5, 1, 0]], \"uv\": [[0.25, -0.0]],"
                           " \"triangles\" : [ 0, 0, 0 ] }\n",
                           "spaced");
}

TEST(MeshText, LeavesOtherFormsToTheFullReader) {
    const char* cases[] = {
        R"({"vertices": [[01, 0, 0]], "triangles": []})",          // a leading zero is not JSON
        R"({"vertices": [[1., 0, 0]], "triangles": []})",          // nor a bare point
        R"({"vertices": [[1, 0]], "triangles": []})",              // a vertex of two numbers
        R"({"vertices": [[1e39, 0, 0]], "triangles": []})",        // past a float
        R"({"vertices": [], "triangles": [1.0]})",                 // an index with a fraction
        R"({"vertices": [], "triangles": [-1]})",
        R"({"vertices": [], "triangles": [4294967296]})",          // past 32 bits
        R"({"vertices": [], "colors": [[2, 0, 0]], "triangles": []})",
        R"({"vertices": [], "faces": [], "triangles": []})",        // a key it does not know
        R"({"vertices": [], "vertices": [], "triangles": []})",     // one key twice
        R"({"vert\u0069ces": [], "triangles": []})",                // an escaped key
        R"({"vertices": []})",                                      // no triangles
        R"({"vertices": [], "triangles": []} x)",                   // text after the object
        R"({"vertices": [[0, 0, 0],], "triangles": []})",           // a trailing comma
        R"([])",
        "",
    };
    for (const char* text : cases) {
        Mesh m;
        EXPECT_FALSE(MeshText::Read(text, m)) << text;
    }
}

}  // namespace
}  // namespace grove
