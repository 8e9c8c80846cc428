/*
 * Fills polygons by measuring how much of each pixel they cover, then lays the paint over a float
 * picture. Fill turns the outlines into edges, crosses these with sub-scanlines, sums the covered
 * widths in cover_, and blends by that sum. cover_ is scratch space that has to be all zero
 * between calls, so Fill clears what it used. Pixels are held premultiplied; Get and Bytes divide
 * the alpha out again, and Set multiplies it in.
 */
#include "Raster.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace art {
namespace {
// Sets the vertical steps of coverage, here eighths; across a row the coverage is exact.
constexpr int kSubRows = 8;  // sub-scanlines per pixel row
}

Affine Affine::Inverse() const {
    const float det = a * d - b * c;
    // A matrix that flattens the plane has no inverse, and the identity is returned in its place.
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

// The root of the area factor: scaling by 2 and 8 gives 4. Mirroring does not matter, as the sign
// is dropped.
float Affine::Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

Rgba Paint::At(float x, float y) const {
    if (kind == Kind::Solid || stops.empty()) return color;
    const P2 p = toPaint({x, y});
    float t = 0;
    if (kind == Kind::Linear) {
        const float dx = p1.x - p0.x, dy = p1.y - p0.y, len2 = dx * dx + dy * dy;
        // The point's projection onto the line from p0 to p1. If both are the same, t is 0 and the
        // first stop's colour is used.
        t = len2 > 0 ? ((p.x - p0.x) * dx + (p.y - p0.y) * dy) / len2 : 0;
    } else {
        const float r = p1.x > 0 ? p1.x : 1;
        t = std::hypot(p.x - p0.x, p.y - p0.y) / r;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= stops.front().offset) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        // Stops must come in rising offset order. Two stops at 0.5 make a hard edge: t = 0.5 takes
        // the first one's colour, and anything past it starts from the second.
        if (t <= stops[i].offset) {
            const Stop &s0 = stops[i - 1], &s1 = stops[i];
            const float span = s1.offset - s0.offset, k = span > 0 ? (t - s0.offset) / span : 1;
            return {s0.color.r + (s1.color.r - s0.color.r) * k, s0.color.g + (s1.color.g - s0.color.g) * k,
                    s0.color.b + (s1.color.b - s0.color.b) * k, s0.color.a + (s1.color.a - s0.color.a) * k};
        }
    }
    return stops.back().color;
}

Picture::Picture(int width, int height)
    : w_(width), h_(height), px_(std::size_t(width) * std::size_t(height) * 4, 0.0f),
      cover_(std::size_t(width) * std::size_t(height), 0.0f) {}

void Picture::Fill(const std::vector<Polygon>& shape, const Paint& paint, bool evenOdd, float opacity) {
    struct Edge {
        float x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    float top = float(h_), bottom = 0;
    for (const Polygon& poly : shape) {
        for (std::size_t i = 0; i < poly.size(); ++i) {
            P2 a = poly[i], b = poly[(i + 1) % poly.size()];
            // A level edge never crosses a sub-scanline between its ends, and would divide by zero
            // below. The index wraps, so outlines are closed whether or not they repeat their
            // first point.
            if (a.y == b.y) continue;
            const int dir = a.y < b.y ? 1 : -1;
            if (dir < 0) std::swap(a, b);
            edges.push_back({a.x, a.y, b.x, b.y, dir});
            top = std::min(top, a.y);
            bottom = std::max(bottom, b.y);
        }
    }
    if (edges.empty()) return;
    const int row0 = std::max(0, int(std::floor(top))), row1 = std::min(h_ - 1, int(std::ceil(bottom)));
    int col0 = w_, col1 = -1;
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> xs;
    for (int row = row0; row <= row1; ++row) {
        float* cover = &cover_[std::size_t(row) * std::size_t(w_)];
        for (int s = 0; s < kSubRows; ++s) {
            const float y = float(row) + (float(s) + 0.5f) / kSubRows;
            xs.clear();
            // The lower end is left out, so a corner shared by two edges on the same course counts
            // once and the winding stays balanced.
            for (const Edge& e : edges)
                if (y >= e.y0 && y < e.y1) xs.push_back({e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
            std::sort(xs.begin(), xs.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
            int winding = 0;
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                winding += xs[i].dir;
                const bool inside = evenOdd ? (winding & 1) != 0 : winding != 0;
                if (!inside) continue;
                const float xa = std::clamp(xs[i].x, 0.0f, float(w_)), xb = std::clamp(xs[i + 1].x, 0.0f, float(w_));
                if (xb <= xa) continue;
                const int ca = int(xa), cb = std::min(w_ - 1, int(xb));
                col0 = std::min(col0, ca);
                col1 = std::max(col1, cb);
                for (int c = ca; c <= cb; ++c) {
                    const float l = std::max(xa, float(c)), r = std::min(xb, float(c + 1));
                    // A span from 2.25 to 4.5 adds 0.75, 1 and 0.5 of a sub-row to pixels 2, 3 and
                    // 4.
                    if (r > l) cover[c] += (r - l) / kSubRows;
                }
            }
        }
    }
    for (int row = row0; row <= row1; ++row) {
        for (int c = std::max(col0, 0); c <= col1; ++c) {
            float& cv = cover_[std::size_t(row) * std::size_t(w_) + std::size_t(c)];
            if (cv <= 0) continue;
            const Rgba col = paint.At(float(c) + 0.5f, float(row) + 0.5f);
            // Rounding in the sum can pass 1 slightly, hence the limit.
            const float a = std::min(cv, 1.0f) * opacity * col.a;
            // Leaves the mask empty for the next Fill; otherwise this shape would show through in
            // it.
            cv = 0;
            float* d = &px_[(std::size_t(row) * std::size_t(w_) + std::size_t(c)) * 4];
            // Source over destination, premultiplied: half-opaque white on an empty pixel stores
            // 0.5 in all four channels, which Get reads back as white with alpha 0.5.
            d[0] = col.r * a + d[0] * (1 - a);
            d[1] = col.g * a + d[1] * (1 - a);
            d[2] = col.b * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
    }
}

// x and y must lie inside the picture, here and in Set.
Rgba Picture::Get(int x, int y) const {
    const float* p = &px_[(std::size_t(y) * std::size_t(w_) + std::size_t(x)) * 4];
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Replaces the pixel without blending. With alpha 0 the colour is lost, since it is stored
// multiplied.
void Picture::Set(int x, int y, Rgba c) {
    float* p = &px_[(std::size_t(y) * std::size_t(w_) + std::size_t(x)) * 4];
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

std::vector<std::uint8_t> Picture::Bytes() const {
    const std::size_t n = std::size_t(w_) * std::size_t(h_);
    std::vector<float> rgb(n * 3, 0.0f);
    std::vector<char> known(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = px_[i * 4 + 3];
        // Alpha this small rounds to 0 in the output (255 / 512 is just under a half), so the
        // pixel counts as empty and takes its colour from its neighbours.
        if (a <= 1.0f / 512) continue;
        for (int k = 0; k < 3; ++k) rgb[i * 3 + std::size_t(k)] = px_[i * 4 + std::size_t(k)] / a;
        known[i] = 1;
    }
    // Bleed outwards a few pixels; what stays unknown keeps black under zero alpha.
    for (int pass = 0; pass < 4; ++pass) {
        // The pass reads `known` and marks `next`, so colour moves one pixel per pass, the same in
        // all directions, and not along the scan in one go.
        std::vector<char> next = known;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(w_) + std::size_t(x);
                if (known[i]) continue;
                float sum[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        const std::size_t j = std::size_t(ny) * std::size_t(w_) + std::size_t(nx);
                        if (!known[j]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += rgb[j * 3 + std::size_t(k)];
                        ++count;
                    }
                if (!count) continue;
                for (int k = 0; k < 3; ++k) rgb[i * 3 + std::size_t(k)] = sum[k] / float(count);
                next[i] = 1;
            }
        known.swap(next);
    }
    std::vector<std::uint8_t> out(n * 4);
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (std::size_t i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) out[i * 4 + std::size_t(k)] = byte(rgb[i * 3 + std::size_t(k)]);
        // Alpha comes from the picture itself, so the bled colours stay invisible.
        out[i * 4 + 3] = byte(px_[i * 4 + 3]);
    }
    return out;
}

// rgba must hold width * height * 4 bytes in rows from the top without padding, as Bytes returns
// them. False means that the file was not written.
bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace art
