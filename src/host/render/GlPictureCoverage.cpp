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
    // The largest solid box: for each row, the run of solid texels upward from it in every column,
    // and the largest rectangle under that histogram.
    std::vector<int> run(std::size_t(width) + 1, 0), stack;
    long best = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t a = rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 3];
            run[std::size_t(x)] = a == 255 ? run[std::size_t(x)] + 1 : 0;
            if (a) {
                c.visible.x0 = std::min(c.visible.x0, x);
                c.visible.y0 = std::min(c.visible.y0, y);
                c.visible.x1 = std::max(c.visible.x1, x + 1);
                c.visible.y1 = std::max(c.visible.y1, y + 1);
            }
        }
        stack.clear();
        for (int x = 0; x <= width; ++x) {  // run[width] stays 0 and empties the stack
            while (!stack.empty() && run[std::size_t(stack.back())] >= run[std::size_t(x)]) {
                const int h = run[std::size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (long(h) * (x - left) > best) {
                    best = long(h) * (x - left);
                    c.opaque = {left, y + 1 - h, x, y + 1};
                }
            }
            stack.push_back(x);
        }
    }
    if (c.visible.empty()) c.visible = {};
    return c;
}

int GlPictureCoverage::Split(const Coverage& c, float texelsPerPixel, bool solidTint, Part (&out)[5]) {
    const auto whole = [&](Box b, bool opaque) {
        return Part{float(b.x0) / float(c.width), float(b.y0) / float(c.height), float(b.x1) / float(c.width),
                    float(b.y1) / float(c.height), opaque};
    };
    if (!c.known) {
        out[0] = {0, 0, 1, 1, false};
        return 1;
    }
    if (c.visible.empty()) return 0;
    const int m = Margin(texelsPerPixel);
    // An edge on the picture's own border reads nothing past it when the texture clamps; one that
    // wraps reads the far side there, so such a picture is not trimmed and its solid middle keeps
    // clear of every edge.
    Box v{0, 0, c.width, c.height};
    if (c.clamp)
        v = {std::max(0, c.visible.x0 - m), std::max(0, c.visible.y0 - m), std::min(c.width, c.visible.x1 + m),
             std::min(c.height, c.visible.y1 + m)};
    Box o{};
    if (solidTint && !c.opaque.empty()) {
        const auto inset = [&](int e, int border, int by) { return c.clamp && e == border ? e : e + by; };
        o = {inset(c.opaque.x0, 0, m), inset(c.opaque.y0, 0, m), inset(c.opaque.x1, c.width, -m), inset(c.opaque.y1, c.height, -m)};
    }
    if (o.empty()) {
        out[0] = whole(v, false);
        return 1;
    }
    int n = 0;
    out[n++] = whole(o, true);
    for (Box b : {Box{v.x0, v.y0, v.x1, o.y0}, Box{v.x0, o.y1, v.x1, v.y1}, Box{v.x0, o.y0, o.x0, o.y1}, Box{o.x1, o.y0, v.x1, o.y1}})
        if (!b.empty()) out[n++] = whole(b, false);
    return n;
}

}  // namespace grove
