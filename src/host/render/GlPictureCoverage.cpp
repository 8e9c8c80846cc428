#include "host/render/GlPictureCoverage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace grove {
namespace {

// Texels around a sample point that filtering may read, at mip levels up to the one of
// `texelsPerPixel`: bilinear reads within one texel of the level, and a texel of level k spans
// 2^k texels of the picture. Trilinear reads the level above too.
int Margin(float texelsPerPixel) {
    // The renderer's level of detail is an estimate: a little past a whole level counts as the next.
    const int level = texelsPerPixel > 1.01f ? int(std::ceil(std::log2(texelsPerPixel) + 0.05f)) : 0;
    return (2 << std::clamp(level, 0, 20)) + 1;
}

}  // namespace

const GlPictureCoverage::Coverage& GlPictureCoverage::Of(GLuint texture) {
    auto it = cache_.find(texture);
    if (it != cache_.end()) return it->second;
    Coverage c;
    if (texture && epoxy_is_desktop_gl()) {
        GLint w = 0, h = 0, wrapS = 0, wrapT = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        if (w > 0 && h > 0) {
            std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            c = Measure(w, h, rgba.data(), wrapS == GL_CLAMP_TO_EDGE && wrapT == GL_CLAMP_TO_EDGE);
        }
    }
    return cache_.emplace(texture, c).first->second;
}

GlPictureCoverage::Coverage GlPictureCoverage::Measure(int width, int height, const std::uint8_t* rgba, bool clamp) {
    Coverage c;
    c.known = true;
    c.width = width;
    c.height = height;
    c.clamp = clamp;
    c.visible = {width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 3]) {
                c.visible.x0 = std::min(c.visible.x0, x);
                c.visible.y0 = std::min(c.visible.y0, y);
                c.visible.x1 = std::max(c.visible.x1, x + 1);
                c.visible.y1 = std::max(c.visible.y1, y + 1);
            }
    if (c.visible.empty()) c.visible = {};
    return c;
}

bool GlPictureCoverage::Shown(const Coverage& c, float texelsPerPixel, Part& out) {
    out = {};
    if (!c.known) return true;
    if (c.visible.empty()) return false;
    // A texture that wraps reads the far side of the picture at its edges: it is not trimmed.
    if (!c.clamp) return true;
    const int m = Margin(texelsPerPixel);
    out = {float(std::max(0, c.visible.x0 - m)) / float(c.width), float(std::max(0, c.visible.y0 - m)) / float(c.height),
           float(std::min(c.width, c.visible.x1 + m)) / float(c.width), float(std::min(c.height, c.visible.y1 + m)) / float(c.height)};
    return true;
}

}  // namespace grove
