/*
 * Makes the built-in shapes and reads mesh files, bringing both to the same state: sound indices,
 * one normal a vertex, bounds and a raised version. The shapes are written as vertices and
 * triangles in any winding, and Finish then turns the triangles to match their normals. Files go
 * first through a quick reader for the plain form and, when that declines, through the full JSON
 * reader, which reports the reason for a failure. Check has to pass before normals are computed,
 * because that step indexes the vertices without testing.
 */
#include "host/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "host/render/JsonAsset.h"
#include "host/render/MeshText.h"

namespace grove {
namespace {

// Turns every triangle so that its corners run counter-clockwise seen from the side its vertex
// normals point to (see the header): the numeric cross product of its edges points away from it.
void OrientToNormals(Mesh& mesh) {
    // Needs a normal for every vertex used. For the quad's first triangle the cross product is (0,
    // 0, 1) and the normals sum to (0, 0, -3); the dot product is -3, so its order stays.
    auto& t = mesh.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        Vec3 a = mesh.vertices[t[i]], b = mesh.vertices[t[i + 1]], c = mesh.vertices[t[i + 2]];
        Vec3 n = mesh.normals[t[i]] + mesh.normals[t[i + 1]] + mesh.normals[t[i + 2]];
        // Swapping two corners reverses the winding. A triangle without area gives 0 and is left
        // alone.
        if (Vec3::Dot(Vec3::Cross(b - a, c - a), n) > 0) std::swap(t[i + 1], t[i + 2]);
    }
}

// Four corners of a flat face, in order around it, with one normal.
void AddFace(Mesh& m, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) {
    // Taken before the corners are added, so the face's indices count from its own first vertex:
    // the cube's second face has base 4 and uses 4, 5, 6 and 4, 6, 7. Corners are not shared
    // between faces, which keeps each normal flat up to the edge.
    auto base = std::uint32_t(m.vertices.size());
    const Vec3 p[4] = {p0, p1, p2, p3};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(p[i]);
        m.normals.push_back(normal);
        m.uv.push_back(uv[i]);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.triangles.push_back(base + i);
}

// The last step of each generated shape. Turning comes first, then MarkChanged computes the bounds
// and moves the version from 0 to 1.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    OrientToNormals(*m);
    m->MarkChanged();
    return m;
}

template <class T>
bool ReadArray(const Json& root, const char* key, std::vector<T>& out, std::string& error) {
    // A missing list is no error and leaves out empty; whether that is acceptable is for the
    // caller to decide.
    if (!root.contains(key)) return true;
    const Json& a = root[key];
    const std::string at = std::string("/") + key;
    if (!a.is_array()) {
        error = JsonAsset::At(at, "expected a list, found " + JsonBrief(a));
        return false;
    }
    // Sized first because Value writes into existing elements. After a failure the list is only
    // partly filled, so the caller must drop the mesh.
    out.resize(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!JsonAsset::Value(a[i], at + "/" + std::to_string(i), out[i], error)) return false;
    return true;
}

// The mesh of a file in the plain form (MeshText), checked as the full reader checks it; null
// when the file is in another form, or is not sound (the full reader then says why).
std::shared_ptr<Mesh> ReadPlain(const std::filesystem::path& file, std::string& error) {
    // Opened at the end so that tellg gives the size and the whole text can be read in one go. The
    // max turns tellg's failure value of -1 into 0.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    std::string text(std::size_t(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    if (!in.read(text.data(), std::streamsize(text.size()))) return nullptr;
    auto m = std::make_shared<Mesh>();
    // A failed read may leave lists half filled in m; it is dropped here, and Load starts again
    // with a new mesh.
    if (!MeshText::Read(text, *m) || !m->Check().empty()) return nullptr;
    // Meshes stay loaded for the whole run: give back what the lists grew by as they were read.
    m->vertices.shrink_to_fit();
    m->normals.shrink_to_fit();
    m->uv.shrink_to_fit();
    m->colors.shrink_to_fit();
    m->triangles.shrink_to_fit();
    m->name = file.stem().string();
    // Only after Check, since an index past the vertices would reach outside the arrays.
    if (m->normals.empty()) m->RecalculateNormals();
    m->MarkChanged();
    // A reason left in the caller's string by something earlier must not accompany a good mesh.
    error.clear();
    return m;
}

}  // namespace

// Runs from the initialiser of Id::value, for copies as well as new meshes. Counting starts at 1,
// so 0 is never the first id given, and the atomic step keeps ids distinct across threads.
std::uint64_t Mesh::Id::Next() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Six faces of four corners make 24 vertices and 12 triangles.
std::shared_ptr<Mesh> Mesh::Cube() {
    auto m = std::make_shared<Mesh>();
    m->name = "cube";
    const float h = 0.5f;
    AddFace(*m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});  // front, toward the camera
    AddFace(*m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    AddFace(*m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    AddFace(*m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    AddFace(*m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    AddFace(*m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    AddFace(*m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Sphere(int longitudes, int latitudes) {
    // Fewer than three columns or two rows would enclose no volume, so smaller arguments are
    // raised.
    longitudes = std::max(3, longitudes);
    latitudes = std::max(2, latitudes);
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    for (int lat = 0; lat <= latitudes; ++lat) {
        float theta = kPi * float(lat) / float(latitudes);  // from the top
        // Runs one past the last column: the final vertices repeat the first positions but carry u
        // = 1 instead of 0, or the texture would run backwards across the last strip. The defaults
        // give 25 x 17 = 425 vertices.
        for (int lon = 0; lon <= longitudes; ++lon) {
            float phi = 2 * kPi * float(lon) / float(longitudes);
            Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m->vertices.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uv.push_back({float(lon) / float(longitudes), 1 - float(lat) / float(latitudes)});
        }
    }
    const auto row = std::uint32_t(longitudes + 1);
    for (int lat = 0; lat < latitudes; ++lat)
        for (int lon = 0; lon < longitudes; ++lon) {
            // The corners of one cell: a and b on the upper row, c and d below them. With 25
            // vertices a row, row 1 and column 2 give 27, 28, 52 and 53.
            std::uint32_t a = std::uint32_t(lat) * row + std::uint32_t(lon), b = a + 1, c = a + row, d = c + 1;
            // The rows at the poles shrink to a point: one triangle each.
            if (lat != 0) m->triangles.insert(m->triangles.end(), {a, b, c});
            if (lat != latitudes - 1) m->triangles.insert(m->triangles.end(), {b, d, c});
        }
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Cylinder(int sides) {
    sides = std::max(3, sides);
    auto m = std::make_shared<Mesh>();
    m->name = "cylinder";
    const float r = 0.5f, h = 1.0f;
    for (int i = 0; i <= sides; ++i) {  // the side, with a seam so that u runs 0..1
        float phi = 2 * kPi * float(i) / float(sides);
        Vec3 n{std::cos(phi), 0, std::sin(phi)};
        // Bottom before top, so column i owns vertices 2i and 2i + 1; the side triangles below
        // depend on this order.
        for (float y : {-h, h}) {
            m->vertices.push_back({n.x * r, y, n.z * r});
            m->normals.push_back(n);
            m->uv.push_back({float(i) / float(sides), y > 0 ? 1.0f : 0.0f});
        }
    }
    for (int i = 0; i < sides; ++i) {
        auto a = std::uint32_t(2 * i);
        m->triangles.insert(m->triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    // The caps repeat the rim with their own vertices, as the side's normals point outward and the
    // caps' point up or down. Both caps list their triangles alike, and Finish turns those of the
    // bottom one.
    for (float y : {-h, h}) {  // the caps
        auto centre = std::uint32_t(m->vertices.size());
        Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        m->vertices.push_back({0, y, 0});
        m->normals.push_back(n);
        m->uv.push_back({0.5f, 0.5f});
        for (int i = 0; i <= sides; ++i) {
            float phi = 2 * kPi * float(i) / float(sides);
            m->vertices.push_back({std::cos(phi) * r, y, std::sin(phi) * r});
            m->normals.push_back(n);
            m->uv.push_back({0.5f + std::cos(phi) * 0.5f, 0.5f + std::sin(phi) * 0.5f});
        }
        // The rim has sides + 1 vertices, so the last triangle reaches centre + 1 + sides without
        // wrapping round.
        for (int i = 0; i < sides; ++i)
            m->triangles.insert(m->triangles.end(), {centre, centre + 1 + std::uint32_t(i), centre + 2 + std::uint32_t(i)});
    }
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Primitive(const std::string& name) {
    // Each shape is made on first request and kept for the rest of the run. Every caller gets the
    // same object, so a change to it shows wherever that primitive is used.
    static std::map<std::string, std::shared_ptr<Mesh>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    std::shared_ptr<Mesh> m;
    if (name == "cube") m = Cube();
    else if (name == "sphere") m = Sphere();
    else if (name == "quad") m = Quad();
    else if (name == "cylinder") m = Cylinder();
    else return nullptr;
    made.emplace(name, m);
    return m;
}

std::shared_ptr<Mesh> Mesh::Load(const std::filesystem::path& file, std::string& error) {
    if (auto quick = ReadPlain(file, error)) return quick;
    auto json = JsonAsset::Read(file, error);
    if (!json) return nullptr;
    if (std::string bad = JsonAsset::UnknownKey(*json, {"vertices", "normals", "uv", "colors", "triangles"}); !bad.empty()) {
        error = JsonAsset::At("/" + bad, "unknown key (a mesh has vertices, normals, uv, colors and triangles)");
        return nullptr;
    }
    auto m = std::make_shared<Mesh>();
    m->name = file.stem().string();
    if (!ReadArray(*json, "vertices", m->vertices, error) || !ReadArray(*json, "normals", m->normals, error) ||
        !ReadArray(*json, "uv", m->uv, error) || !ReadArray(*json, "colors", m->colors, error))
        return nullptr;
    // Unlike the other lists this one is required; a missing key and a wrong type share one
    // message.
    const Json* tris = json->contains("triangles") ? &(*json)["triangles"] : nullptr;
    if (!tris || !tris->is_array()) {
        error = JsonAsset::At("/triangles", "expected a list of vertex indices, three a triangle");
        return nullptr;
    }
    for (std::size_t i = 0; i < tris->size(); ++i) {
        const Json& v = (*tris)[i];
        // Refuses negative numbers and fractions such as 1.0, which nlohmann stores as other
        // number types.
        if (!v.is_number_unsigned()) {
            error = JsonAsset::At("/triangles/" + std::to_string(i), "expected a vertex index, found " + JsonBrief(v));
            return nullptr;
        }
        m->triangles.push_back(v.get<std::uint32_t>());
    }
    if (std::string fault = m->Check(); !fault.empty()) {
        error = fault;
        return nullptr;
    }
    if (m->normals.empty()) m->RecalculateNormals();
    m->MarkChanged();
    return m;
}

// Reports the first fault found. With 8 vertices the highest index allowed is 7, and 4 indices
// fail because one is left over.
std::string Mesh::Check() const {
    const std::size_t n = vertices.size();
    if (triangles.size() % 3 != 0)
        return JsonAsset::At("/triangles", std::to_string(triangles.size()) + " indices is not a whole number of triangles");
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] >= n)
            return JsonAsset::At("/triangles/" + std::to_string(i),
                                 "index " + std::to_string(triangles[i]) + " is past the " + std::to_string(n) + " vertices");
    // Optional lists may be empty, but a partial one would leave some vertices without an entry.
    auto sized = [n](std::size_t size) { return size == 0 || size == n; };
    if (!sized(normals.size())) return JsonAsset::At("/normals", "needs one entry a vertex (" + std::to_string(n) + ")");
    if (!sized(uv.size())) return JsonAsset::At("/uv", "needs one entry a vertex (" + std::to_string(n) + ")");
    if (!sized(colors.size())) return JsonAsset::At("/colors", "needs one entry a vertex (" + std::to_string(n) + ")");
    return {};
}

void Mesh::RecalculateNormals() {
    // Discards earlier normals and starts the sums at zero. The version is not raised here, so
    // callers follow with MarkChanged.
    normals.assign(vertices.size(), Vec3{});
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec3 a = vertices[triangles[i]], b = vertices[triangles[i + 1]], c = vertices[triangles[i + 2]];
        // The face points against the numeric cross product of its edges (see the header).
        Vec3 face = -Vec3::Cross(b - a, c - a);
        // The face vector is not normalised: its length is twice the triangle's area, so large
        // faces weigh more in the average.
        for (int k = 0; k < 3; ++k) normals[triangles[i + std::size_t(k)]] += face;
    }
    for (Vec3& n : normals) n = n.Normalized();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_min_ = bounds_max_ = {};
        return;
    }
    // Starts from a real vertex rather than from zero, which would pull the origin in: a mesh from
    // x = 5 to 7 would otherwise get 0 to 7.
    bounds_min_ = bounds_max_ = vertices.front();
    for (Vec3 v : vertices) {
        bounds_min_ = {std::min(bounds_min_.x, v.x), std::min(bounds_min_.y, v.y), std::min(bounds_min_.z, v.z)};
        bounds_max_ = {std::max(bounds_max_.x, v.x), std::max(bounds_max_.y, v.y), std::max(bounds_max_.z, v.z)};
    }
}

}  // namespace grove
