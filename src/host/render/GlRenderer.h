// The OpenGL 3.3 core (or ES 3.0) backend: draws the frame's draw list into a Window, lit, with each
// material's shader and properties, then particles, texts in the world and the interface on
// top (GlGui); can keep a frame's pixels for a screenshot. Meshes in the background queue
// (render queue below 2000) are drawn once and kept between frames (GlBackdrop).
// Shaders come from the asset root's shaders/ folder: a material's shader "Dissolve" is
// shaders/Dissolve.frag (with Dissolve.vert, or Standard.vert when it has none).
//
// The window must outlive the renderer. The host's screen size is the program's to keep equal to
// the window's drawable size, so that camera conversions match what is drawn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "host/render/Pixels.h"
#include "host/render/Renderer.h"

namespace grove {

class Window;

class GlRenderer final : public Renderer {
public:
    // Null, with the reason, when the built-in shaders do not compile (or GL is unusable).
    static std::unique_ptr<GlRenderer> Create(Window& window, std::string* why = nullptr);
    ~GlRenderer() override;

    // Where light travels (world space) and its colour; the ambient light's sky and ground tints.
    Vec3 lightDirection{-0.35f, -0.8f, 0.45f};
    ColorRGBA lightColor{1.0f, 0.96f, 0.88f, 1};
    ColorRGBA skyColor{0.55f, 0.6f, 0.7f, 1};
    ColorRGBA groundColor{0.3f, 0.27f, 0.25f, 1};
    // Present each frame (off: draw only, as for a screenshot of one frame).
    bool swapAfterDraw = true;
    // Keep the background queue's picture between frames (GlBackdrop); off draws it every frame.
    bool cacheBackdrop = true;
    // Interface pictures drawn without their transparent margins (GlPictureCoverage); off draws
    // each whole, which looks the same.
    bool splitPictures = true;

    // Keeps the pixels of the next frame drawn; `capture()` holds them afterwards.
    void CaptureNextFrame() { capture_next_ = true; }
    const Pixels& capture() const { return capture_; }
    // Writes the next frame drawn to a PNG file; the result shows in screenshotError().
    void RequestScreenshot(std::filesystem::path file);
    const std::string& screenshotError() const { return screenshot_error_; }
    // Quads (pictures, rectangles and glyphs) the interface drew in the last frame.
    std::size_t interfaceQuads() const;

protected:
    void Draw(const DrawList& list) override;

private:
    struct State;
    // `upsideDown` flips the picture's rows (for the kept backdrop).
    void DrawMeshes(const DrawList& list, std::size_t first, std::size_t last, bool upsideDown = false);
    std::uint64_t BackdropKey(const DrawList& list, std::size_t count, int width, int height) const;
    explicit GlRenderer(Window& window);

    Window& window_;
    std::unique_ptr<State> state_;
    bool capture_next_ = false;
    Pixels capture_;
    std::filesystem::path screenshot_file_;
    std::string screenshot_error_;
};

}  // namespace grove
