// What the GL backend keeps on the GPU between frames: the buffers of each mesh (re-sent when the
// mesh changes, dropped when it has not been drawn for a while) and the textures of asset
// pictures (a white texture stands in for a missing one). No picture is kept in memory once GL
// has its copy.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <unordered_map>

namespace grove {

class Mesh;
struct Pixels;

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Binds the mesh's vertex array (uploading it first if it is new or changed) and returns its
    // index count.
    GLsizei Bind(const Mesh& mesh, std::int64_t frame);
    // Frees the buffers of meshes not drawn in the last `keepFrames` frames.
    void Sweep(std::int64_t frame, std::int64_t keepFrames);

private:
    struct Buffers {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indices = 0;
        std::uint64_t version = ~0ull;
        std::int64_t lastUsed = 0;
    };
    static void Upload(const Mesh& mesh, Buffers& b);
    static void Release(Buffers& b);
    std::unordered_map<std::uint64_t, Buffers> buffers_;  // by Mesh::id
};

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint white() const { return white_; }
    // The texture of a picture under the asset root, loaded once. A picture that cannot be read
    // gives the white texture, and `why` says why (the first time only; empty otherwise).
    // Surfaces tile their pictures; the interface stretches one copy to its edges (`repeat` off),
    // so that an edge does not pick up the colour of the opposite one.
    GLuint Get(const std::string& assetPath, std::string& why, bool repeat = true);

    // A texture with its whole mipmap chain; takes the picture, whose memory it reuses.
    static GLuint Make(Pixels picture, bool repeat = true);

private:
    GLuint white_ = 0;
    std::map<std::pair<std::string, bool>, GLuint> textures_;
};

}  // namespace grove
