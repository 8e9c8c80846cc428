#include "host/render/GlResources.h"

#include <algorithm>
#include <vector>

#include "host/data/Paths.h"
#include "host/render/Mesh.h"
#include "host/render/Pixels.h"

namespace grove {
namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
}

GlMeshCache::~GlMeshCache() {
    for (auto& [id, b] : buffers_) Release(b);
}

GLsizei GlMeshCache::Bind(const Mesh& mesh, std::int64_t frame) {
    Buffers& b = buffers_[mesh.id()];
    if (b.version != mesh.version()) Upload(mesh, b);
    b.lastUsed = frame;
    glBindVertexArray(b.vao);
    return b.indices;
}

void GlMeshCache::Sweep(std::int64_t frame, std::int64_t keepFrames) {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (frame - it->second.lastUsed > keepFrames) {
            Release(it->second);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Upload(const Mesh& mesh, Buffers& b) {
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ebo);
    }
    std::vector<float> v(mesh.vertices.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vec3 p = mesh.vertices[i];
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 0, -1};
        Vec2 t = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
        ColorRGBA c = i < mesh.colors.size() ? mesh.colors[i] : ColorRGBA::White();
        const float values[kFloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + kFloatsPerVertex, &v[i * kFloatsPerVertex]);
    }
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles.size() * sizeof(std::uint32_t)), mesh.triangles.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += std::size_t(sizes[a]);
    }
    glBindVertexArray(0);
    b.indices = GLsizei(mesh.triangles.size());
    b.version = mesh.version();
}

void GlMeshCache::Release(Buffers& b) {
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ebo);
    glDeleteVertexArrays(1, &b.vao);
}

GlTextureCache::GlTextureCache() { white_ = Make(Pixels{1, 1, {255, 255, 255, 255}}); }

GlTextureCache::~GlTextureCache() {
    for (auto& [path, t] : textures_)
        if (t != white_) glDeleteTextures(1, &t);
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const std::string& assetPath, std::string& why, bool repeat) {
    if (assetPath.empty()) return white_;
    auto key = std::make_pair(assetPath, repeat);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    GLuint t = white_;
    if (auto file = Paths::ResolveAsset(assetPath, &why)) {
        Pixels p = Pixels::Load(*file, &why);
        if (!p.empty()) t = Make(p, repeat);
    }
    if (t != white_) why.clear();
    textures_.emplace(std::move(key), t);
    return t;
}

GLuint GlTextureCache::Make(const Pixels& p, bool repeat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // GL's rows run from the bottom; the picture's from the top.
    std::vector<std::uint8_t> flipped(p.rgba.size());
    const std::size_t row = std::size_t(p.width) * 4;
    for (int y = 0; y < p.height; ++y)
        std::copy_n(&p.rgba[std::size_t(y) * row], row, &flipped[std::size_t(p.height - 1 - y) * row]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t;
}

}  // namespace grove
