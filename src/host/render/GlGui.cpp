/*
 * Turns the interface's draw list into coloured, textured quads and draws them in batches. A build
 * step (BuildScreen or BuildWorld) empties and refills vertices_ and batches_, and Submit draws
 * whatever they hold, so each build is followed directly by its Submit. Building text asks the
 * atlas for glyphs, which can alter its pixels or start it over. That is why Submit uploads
 * changed rows before drawing, and why a build is repeated when the atlas's generation moved
 * during it.
 */
#include "host/render/GlGui.h"

#include <algorithm>
#include <cmath>

#include "host/render/FontFamily.h"
#include "host/render/GlShader.h"

namespace grove {
namespace {

// Quad's insert and the attribute pointers set in the constructor must both agree with this count.
constexpr int kFloatsPerVertex = 9;  // position 3, uv 2, colour 4
// A point 10 above the baseline moves 2 to the right; one below the baseline moves left.
constexpr float kItalicSlant = 0.2f;  // x shift per unit of height above the baseline

// One code point of UTF-8 at `p`; a broken sequence reads as U+FFFD, one byte long (as the
// layout reads it, so that both count the same glyphs).
char32_t Decode(std::string_view s, std::size_t p, std::size_t& length) {
    const auto c = static_cast<unsigned char>(s[p]);
    // The lead byte's top bits give the number of bytes that follow: 0xC3 gives 1, 0xE2 gives 2,
    // and a stray 0x80 gives -1.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Set before the checks, so that each early return still moves the caller on by one byte.
    length = 1;
    if (extra < 0 || p + std::size_t(extra) >= s.size()) return 0xFFFD;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int i = 1; i <= extra; ++i) {
        const auto cc = static_cast<unsigned char>(s[p + std::size_t(i)]);
        if ((cc & 0xC0) != 0x80) return 0xFFFD;
        // Six bits come from each following byte: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    length = std::size_t(extra) + 1;
    return cp;
}

}  // namespace

// Both shaders are kept by reference and must outlive this object. The GL context must be current
// here and in the destructor.
GlGui::GlGui(const GlShader& pictures, const GlShader& text, std::shared_ptr<const FontFamily> fonts,
             std::function<GLuint(const std::string&)> texture, GLuint white)
    : pictures_(pictures), text_(text), fonts_(std::move(fonts)), texture_(std::move(texture)), white_(white) {
    picture_matrix_ = pictures_.Location("uMatrix");
    text_matrix_ = text_.Location("uMatrix");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // 36 bytes a vertex: uv starts at byte 12 and colour at byte 20.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);

    glGenTextures(1, &atlas_texture_);
    glBindTexture(GL_TEXTURE_2D, atlas_texture_);
    // Atlas rows are packed one byte a texel; GL's default alignment of 4 would skew them at
    // widths that are no multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.width(), atlas_.height(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas_.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlas_.TakeDirtyRows();  // all of it is on the GPU now
}

GlGui::~GlGui() {
    glDeleteTextures(1, &atlas_texture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Appends one quad, extending the last batch when texture, program and clip are unchanged. Only
// neighbours are joined, because blended quads must keep the list's order: text, text, picture,
// text makes three batches.
void GlGui::Quad(const Corner (&c)[4], ColorRGBA color, GLuint texture, bool text, int clip) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().text != text || batches_.back().clip != clip)
        batches_.push_back({texture, text, clip, GLsizei(vertices_.size() / kFloatsPerVertex), 0});
    // Two triangles, counter-clockwise from the bottom-left corner.
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.insert(vertices_.end(), {c[i].x, c[i].y, c[i].z, c[i].u, c[i].v, color.r, color.g, color.b, color.a});
    batches_.back().count += 6;
}

// Moves a pen along the run from 0 and hands each glyph's corners to `place`. xScale stretches
// widths and advances but not heights.
template <class Place>
void GlGui::Glyphs(std::string_view text, float em, float xScale, bool bold, bool italic, ColorRGBA color, int clip,
                   const Place& place) {
    const Font& face = fonts_->face(bold);
    float pen = 0;
    for (std::size_t p = 0; p < text.size();) {
        std::size_t n = 1;
        const char32_t cp = Decode(text, p, n);
        p += n;
        // This may start the atlas over, which makes the coordinates of quads already built stale;
        // the Draw methods check for that after the build.
        const GlyphAtlas::Glyph g = atlas_.Get(face, cp);
        if (g.visible) {
            const float x0 = pen + g.left * em * xScale, x1 = x0 + g.width * em * xScale;
            // Glyph measures are in ems, with top counted up from the baseline: em 20, top 0.7 and
            // height 0.9 give y1 = 14 and y0 = -4.
            const float y1 = g.top * em, y0 = y1 - g.height * em;
            const float s0 = italic ? y0 * kItalicSlant : 0, s1 = italic ? y1 * kItalicSlant : 0;
            // The bottom corners take v1 and the top ones v0, as the glyph's top row comes first
            // in the atlas.
            const Corner c[4] = {place(x0 + s0, y0, g.u0, g.v1), place(x1 + s0, y0, g.u1, g.v1), place(x1 + s1, y1, g.u1, g.v0),
                                 place(x0 + s1, y1, g.u0, g.v0)};
            Quad(c, color, atlas_texture_, true, clip);
        }
        // Outside the test above, so that a glyph with nothing to draw, such as a space, still
        // takes its width.
        pen += face.Advance(cp, em) * xScale;
    }
}

// Draws a picture less its transparent margins. Rectangle and texture coordinates are cut by the
// same fractions, so what remains stays on its pixels: at x 100 and width 64, a u0 of 0.25 starts
// the quad at 116.
void GlGui::Picture(const GuiDrawItem& item, GLuint texture) {
    const Rect& r = item.rect;
    GlPictureCoverage::Part p;
    // An empty rectangle skips the trimming, which would divide by its size.
    if (splitPictures && r.width > 0 && r.height > 0) {
        const GlPictureCoverage::Coverage& c = coverage_.Of(texture);
        // The axis that shrinks most decides: 256 texels over 64 pixels is 4, and a higher figure
        // makes Shown keep a wider margin.
        const float texelsPerPixel = c.known ? std::max(float(c.width) / r.width, float(c.height) / r.height) : 1;
        if (!GlPictureCoverage::Shown(c, texelsPerPixel, p)) return;
    }
    const float x0 = r.x + r.width * p.u0, x1 = r.x + r.width * p.u1;
    const float y0 = r.y + r.height * p.v0, y1 = r.y + r.height * p.v1;
    const Corner c[4] = {{x0, y0, 0, p.u0, p.v0}, {x1, y0, 0, p.u1, p.v0}, {x1, y1, 0, p.u1, p.v1}, {x0, y1, 0, p.u0, p.v1}};
    Quad(c, item.color, texture, false, item.clip);
}

// Fills the batches in list order, so that later items blend over earlier ones. Fully transparent
// items are dropped before a texture is looked up.
void GlGui::BuildScreen(const GuiDrawList& list) {
    vertices_.clear();
    batches_.clear();
    for (const GuiDrawItem& item : list.items) {
        if (item.color.a <= 0) continue;
        const Rect& r = item.rect;
        if (item.kind == GuiDrawItem::Kind::Image) {
            Picture(item, item.picture.empty() ? white_ : texture_(std::string(item.picture)));
            continue;
        }
        if (!fonts_ || item.text.empty() || item.fontSize <= 0) continue;
        // The run's box is as wide as the layout measured it: stretch the pen to it, so that a
        // canvas scaled unevenly still fills the box it laid out.
        float measured = 0;
        const Font& face = fonts_->face(item.bold);
        for (std::size_t p = 0; p < item.text.size();) {
            std::size_t n = 1;
            measured += face.Advance(Decode(item.text, p, n), item.fontSize);
            p += n;
        }
        // A run that measures 80 in a box 100 wide gets 1.25; a run or box without width keeps 1.
        const float xScale = measured > 0 && r.width > 0 ? r.width / measured : 1;
        // Every run of a line shares its box's height, so one baseline serves the whole line.
        const Font& regular = fonts_->face(false);
        // With a line gap of 0.1, a descent of -0.25 and a line height of 1.2, the baseline sits
        // 0.3 / 1.2, a quarter of the box, above its bottom. The regular face is used for bold
        // runs too, so that mixed runs line up.
        const float baseline = r.y + r.height * (regular.lineGap() * 0.5f - regular.descent()) / regular.lineHeight();
        Glyphs(item.text, item.fontSize, xScale, item.bold, item.italic, item.color, item.clip,
               [&](float x, float y, float u, float v) { return Corner{r.x + x, baseline + y, 0, u, v}; });
    }
}

void GlGui::BuildWorld(const GuiDrawList& list) {
    vertices_.clear();
    batches_.clear();
    if (!fonts_) return;
    const Font& regular = fonts_->face(false);
    for (const GuiWorldText& w : list.worldTexts) {
        if (w.color.a <= 0 || w.text.empty() || w.fontSize <= 0) continue;
        const float baseline = w.local.y + w.local.height * (regular.lineGap() * 0.5f - regular.descent()) / regular.lineHeight();
        Glyphs(w.text, w.fontSize, 1, w.bold, w.italic, w.color, -1, [&](float x, float y, float u, float v) {
            // Scaled in the text's own plane first, then rotated and moved into the world.
            const Vec3 local{(w.local.x + x) * w.scale.x, (baseline + y) * w.scale.y, 0};
            const Vec3 p = w.position + w.rotation * local;
            return Corner{p.x, p.y, p.z, u, v};
        });
    }
}

// Uploads and draws the built quads. Null `clips` means no scissoring. Blending is left on for the
// caller to turn off.
void GlGui::Submit(const Matrix4& matrix, const std::vector<Rect>* clips, int height) {
    if (vertices_.empty()) return;
    if (auto rows = atlas_.TakeDirtyRows(); rows.last > rows.first) {
        glBindTexture(GL_TEXTURE_2D, atlas_texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, atlas_.width(), rows.last - rows.first, GL_RED, GL_UNSIGNED_BYTE,
                        atlas_.pixels().data() + std::size_t(rows.first) * std::size_t(atlas_.width()));
    }
    glUseProgram(text_.program());
    glUniformMatrix4fv(text_matrix_, 1, GL_FALSE, matrix.data());
    // Done last so that the pictures program is the one in use, as `text = false` below assumes.
    glUseProgram(pictures_.program());
    glUniformMatrix4fv(picture_matrix_, 1, GL_FALSE, matrix.data());
    bool text = false;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Alpha has its own source factor: 0.5 drawn over an opaque pixel gives 0.5 + 0.5 = 1, where
    // GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // Matches neither a clip index nor the -1 of unclipped quads, so the first batch sets the
    // scissor state.
    int scissor = -2;
    for (const Batch& b : batches_) {
        if (clips && b.clip != scissor) {
            scissor = b.clip;
            if (scissor >= 0 && std::size_t(scissor) < clips->size()) {
                const Rect& c = (*clips)[std::size_t(scissor)];
                // Rounded outwards so that partly covered pixels stay: x 10.4 with width 20.2
                // becomes 10 to 31.
                const int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
                const int x1 = int(std::ceil(c.x + c.width)), y1 = int(std::ceil(c.y + c.height));
                glEnable(GL_SCISSOR_TEST);
                // glScissor rejects negative sizes, so a box wholly off the top becomes empty
                // instead.
                glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, std::min(y1, height) - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        if (b.text != text) {
            text = b.text;
            glUseProgram(text ? text_.program() : pictures_.program());
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    // A scissor left on would also limit the next frame's clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlGui::DrawWorld(const GuiDrawList& list, const Matrix4& viewProjection) {
    if (list.worldTexts.empty()) return;
    const std::uint64_t generation = atlas_.generation();
    BuildWorld(list);
    if (atlas_.generation() != generation) BuildWorld(list);  // the atlas started over midway
    glEnable(GL_DEPTH_TEST);
    // Glyph quads are partly transparent; writing depth would let their empty corners hide what is
    // drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    Submit(viewProjection, nullptr, 0);
    glDepthMask(GL_TRUE);
}

void GlGui::DrawScreen(const GuiDrawList& list, int width, int height) {
    const std::uint64_t generation = atlas_.generation();
    BuildScreen(list);
    // Quads built before the restart point at old atlas places, so the whole list is built again.
    if (atlas_.generation() != generation) BuildScreen(list);
    screen_quads_ = vertices_.size() / (6 * kFloatsPerVertex);
    // Pixels, origin bottom-left, to clip space.
    Matrix4 m;
    // At width 800, x 0 lands on -1 and x 800 on 1. A size of zero is taken as 1 to avoid dividing
    // by it.
    m(0, 0) = 2.0f / float(width > 0 ? width : 1);
    m(1, 1) = 2.0f / float(height > 0 ? height : 1);
    m(0, 3) = -1;
    m(1, 3) = -1;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    Submit(m, &list.clips, height);
}

}  // namespace grove
