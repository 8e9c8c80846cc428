#include "host/render/GlResources.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/data/Paths.h"
#include "host/render/Mesh.h"
#include "host/render/Pixels.h"

namespace grove {
namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

// For each texel of a level `to` wide, the two texels of the level above (`from` wide) that a
// linear filter at its centre reads, and the weight of the second.
struct Tap {
    int a, b;
    float weight;
};
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const float u = (float(i) + 0.5f) * float(from) / float(to) - 0.5f;
        const int a = std::clamp(int(std::floor(u)), 0, from - 1);
        taps[std::size_t(i)] = {a, std::min(a + 1, from - 1), std::clamp(u - float(a), 0.0f, 1.0f)};
    }
    return taps;
}

float Lerp(float a, float b, float weight) { return a + (b - a) * weight; }

// The next smaller level of a mipmap chain: each texel the linear filter of the level above at
// its centre, which is the average of a 2 x 2 block where the sizes halve evenly. It is what
// glGenerateMipmap makes, without the shader that Mesa's software driver compiles for it the
// first time each kind of size comes (100 ms and more, in the first frame).
void HalfLevel(const std::uint8_t* from, int w, int h, std::vector<std::uint8_t>& to, int nw, int nh) {
    to.resize(std::size_t(nw) * std::size_t(nh) * 4);
    const std::vector<Tap> xs = Taps(w, nw), ys = Taps(h, nh);
    for (int y = 0; y < nh; ++y) {
        const Tap ty = ys[std::size_t(y)];
        const std::uint8_t* r0 = from + std::size_t(ty.a) * std::size_t(w) * 4;
        const std::uint8_t* r1 = from + std::size_t(ty.b) * std::size_t(w) * 4;
        std::uint8_t* out = &to[std::size_t(y) * std::size_t(nw) * 4];
        for (int x = 0; x < nw; ++x) {
            const Tap tx = xs[std::size_t(x)];
            for (int c = 0; c < 4; ++c) {
                const float top = Lerp(r0[tx.a * 4 + c], r0[tx.b * 4 + c], tx.weight);
                const float bottom = Lerp(r1[tx.a * 4 + c], r1[tx.b * 4 + c], tx.weight);
                out[x * 4 + c] = std::uint8_t(Lerp(top, bottom, ty.weight) + 0.5f);
            }
        }
    }
}

// Turns a picture upside down in place: GL's rows run from the bottom, a picture's from the top.
void FlipRows(Pixels& p) {
    const std::size_t row = std::size_t(p.width) * 4;
    for (int y = 0; y < p.height / 2; ++y)
        std::swap_ranges(&p.rgba[std::size_t(y) * row], &p.rgba[std::size_t(y) * row] + row,
                         &p.rgba[std::size_t(p.height - 1 - y) * row]);
}
}  // namespace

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
        if (!p.empty()) t = Make(std::move(p), repeat);  // the picture goes once GL has its copy
    }
    if (t != white_) why.clear();
    textures_.emplace(std::move(key), t);
    return t;
}

GLuint GlTextureCache::Make(Pixels p, bool repeat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    FlipRows(p);
    // Storage for the whole chain at once where the driver has it: levels given one by one are
    // each kept apart by Mesa until the first draw, which copies them into one block (twice a
    // texture's size, for a moment, in the first frame).
    GLint levels = 1;
    for (int w = p.width, h = p.height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2)) ++levels;
    const bool storage = epoxy_gl_version() >= (epoxy_is_desktop_gl() ? 42 : 30) || epoxy_has_gl_extension("GL_ARB_texture_storage");
    auto upload = [storage](GLint n, int w, int h, const std::uint8_t* texels) {
        if (storage)
            glTexSubImage2D(GL_TEXTURE_2D, n, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        else
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    };
    if (storage) glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, p.width, p.height);
    upload(0, p.width, p.height, p.rgba.data());
    // The smaller levels, each from the one before, in two buffers taken in turn.
    std::vector<std::uint8_t> level = std::move(p.rgba), next;
    int w = p.width, h = p.height;
    for (GLint n = 1; w > 1 || h > 1; ++n) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        HalfLevel(level.data(), w, h, next, nw, nh);
        upload(n, nw, nh, next.data());
        std::swap(level, next);
        w = nw;
        h = nh;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t;
}

}  // namespace grove
