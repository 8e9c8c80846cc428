// The GL backend's interface pass: the pictures, plain rectangles and texts of the interface's
// draw list as blended quads over the frame (clip rectangles as scissor boxes), and the texts
// placed in the world among the scene's meshes. Text comes from one atlas of glyph distance
// fields, so that every size stays sharp and one texture serves every text.
#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/gui/GuiDrawList.h"
#include "host/render/GlPictureCoverage.h"
#include "host/render/GlyphAtlas.h"
#include "host/render/Matrix4.h"

namespace grove {

class FontFamily;
class GlShader;

class GlGui {
public:
    // `pictures` draws pictures and rectangles, `text` glyphs; `texture` gives the texture of an
    // interface picture by its asset path.
    GlGui(const GlShader& pictures, const GlShader& text, std::shared_ptr<const FontFamily> fonts,
          std::function<GLuint(const std::string&)> texture, GLuint white);
    ~GlGui();
    GlGui(const GlGui&) = delete;
    GlGui& operator=(const GlGui&) = delete;

    // Texts in the world: tested against the scene's depth, writing none, seen from both sides.
    void DrawWorld(const GuiDrawList& list, const Matrix4& viewProjection);
    // The interface over everything, in a drawable of this many pixels.
    void DrawScreen(const GuiDrawList& list, int width, int height);

    const GlyphAtlas& atlas() const { return atlas_; }
    // Pictures drawn without their transparent margins (GlPictureCoverage); off draws every
    // picture whole, which looks the same.
    bool splitPictures = true;
    // Quads of the last DrawScreen (pictures and glyphs), for tests and benchmarks.
    std::size_t screenQuads() const { return screen_quads_; }

private:
    struct Batch {
        GLuint texture = 0;
        bool text = false;
        int clip = -1;
        GLsizei first = 0, count = 0;
    };
    struct Corner {
        float x, y, z, u, v;
    };

    void Quad(const Corner (&c)[4], ColorRGBA color, GLuint texture, bool text, int clip);
    void Picture(const GuiDrawItem& item, GLuint texture);
    // The glyph quads of one run of text, placed by `place` from run space (pen on the baseline,
    // x right, y up) to the drawn space.
    template <class Place>
    void Glyphs(std::string_view text, float em, float xScale, bool bold, bool italic, ColorRGBA color, int clip,
                const Place& place);
    void BuildScreen(const GuiDrawList& list);
    void BuildWorld(const GuiDrawList& list);
    void Submit(const Matrix4& matrix, const std::vector<Rect>* clips, int height);

    const GlShader& pictures_;
    const GlShader& text_;
    std::shared_ptr<const FontFamily> fonts_;
    std::function<GLuint(const std::string&)> texture_;
    GLuint white_;
    GlyphAtlas atlas_;
    GlPictureCoverage coverage_;
    GLuint atlas_texture_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
    GLint picture_matrix_ = -1, text_matrix_ = -1;
    std::vector<float> vertices_;
    std::vector<Batch> batches_;
    std::size_t screen_quads_ = 0;
};

}  // namespace grove
