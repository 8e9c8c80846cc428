// The backdrop kept between frames: meshes in the background queue (below Material::kOpaqueQueue:
// sky, distant hills) are drawn once into a picture of their own, and each frame starts from a
// copy of it in place of a clear. On a software renderer that turns several full-screen layers
// into one copy. The picture is drawn again whenever what it shows changes (camera, screen size,
// any of its meshes, materials or placements): the caller says so with a key.
//
// The backdrop lies behind everything by definition, so only its colours are kept; the depth
// buffer is cleared for the rest of the frame.
//
// The picture is drawn upside down (the caller flips the projection's Y and the winding) and
// copied back with its rows reversed. Mesa stores a window's framebuffer top row first and a
// framebuffer object bottom row first, so a straight GL copy is a flipped one in memory, which its
// software renderer does as a full-screen shader pass (about 13 ms of CPU a full-HD frame); the
// reversed copy of an upside-down picture, in the window's channel order, is a plain memory copy
// there. Any driver shows the same picture either way.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace grove {

class GlBackdrop {
public:
    GlBackdrop() = default;
    ~GlBackdrop();
    GlBackdrop(const GlBackdrop&) = delete;
    GlBackdrop& operator=(const GlBackdrop&) = delete;

    bool Holds(std::uint64_t key, int width, int height) const {
        return valid_ && key == key_ && width == width_ && height == height_;
    }
    // Binds the backdrop's own framebuffer (made or resized as needed) for drawing it anew, upside
    // down.
    // False when the driver cannot make one: then draw the backdrop straight into the frame.
    bool BeginDrawing(int width, int height);
    // Back to the window's framebuffer; the backdrop holds what was drawn, under `key`.
    void EndDrawing(std::uint64_t key);
    // Copies the backdrop into the window's framebuffer.
    void CopyToScreen() const;
    void Forget() { valid_ = false; }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    std::uint64_t key_ = 0;
    bool valid_ = false;
};

// FNV-1a over raw bytes, for backdrop keys.
inline std::uint64_t HashBytes(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace grove
