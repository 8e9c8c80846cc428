/*
 * Turns SVG text into filled polygons on a Picture. DrawSvg parses the text into a tree of
 * Element, sets up a matrix from the viewBox to pixels, and lets a Drawer walk the tree. The
 * Drawer indexes the gradients before anything is drawn, so a shape may refer to one defined
 * further down. Each shape becomes flattened Sub outlines in user space, which the current matrix
 * takes to pixels for filling and stroking. Problems in the input are thrown by Fail and leave
 * DrawSvg as false with a message.
 */
#include "Svg.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace art {
namespace {

constexpr float kPi = 3.14159265358979f;

// A node owns its children through unique_ptr, so an element keeps its address while the tree
// grows; Drawer relies on that when it stores pointers to gradients. Text sits in attrs under
// "#content", which cannot clash with a real attribute because XML names do not contain '#'.
struct Element {
    std::string name;
    std::map<std::string, std::string> attrs;
    std::vector<std::unique_ptr<Element>> children;
    std::string Attr(const std::string& k, const std::string& fallback = "") const {
        auto it = attrs.find(k);
        return it == attrs.end() ? fallback : it->second;
    }
    float Num(const std::string& k, float fallback = 0) const {
        auto it = attrs.find(k);
        return it == attrs.end() ? fallback : std::strtof(it->second.c_str(), nullptr);
    }
};

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// ---- XML: elements and attributes; comments, declarations and text are skipped ----
std::unique_ptr<Element> ParseXml(const std::string& s) {
    std::size_t p = 0;
    // Open elements, outermost first. An element goes to its parent when its closing tag arrives,
    // and the one that leaves the stack empty becomes the root.
    std::vector<std::unique_ptr<Element>> stack;
    std::unique_ptr<Element> root;
    while (p != std::string::npos && p < s.size()) {
        const std::size_t next = s.find('<', p);
        // Appended, not assigned, because a comment or a child element can split the text of the
        // innermost open element into several runs.
        if (!stack.empty()) stack.back()->attrs["#content"] += s.substr(p, next == std::string::npos ? std::string::npos : next - p);
        if ((p = next) == std::string::npos) break;
        if (s.compare(p, 4, "<!--") == 0) {
            p = s.find("-->", p);
            if (p == std::string::npos) Fail("unclosed comment");
            p += 3;
            continue;
        }
        if (s[p + 1] == '?' || s[p + 1] == '!') {
            p = s.find('>', p) + 1;
            continue;
        }
        if (s[p + 1] == '/') {
            if (stack.empty()) Fail("a closing tag with nothing open");
            auto done = std::move(stack.back());
            stack.pop_back();
            if (stack.empty()) root = std::move(done);
            else stack.back()->children.push_back(std::move(done));
            p = s.find('>', p) + 1;
            continue;
        }
        auto e = std::make_unique<Element>();
        std::size_t q = p + 1;
        while (q < s.size() && (std::isalnum(static_cast<unsigned char>(s[q])) || s[q] == ':' || s[q] == '-')) e->name += s[q++];
        bool closed = false;
        for (;;) {
            while (q < s.size() && std::isspace(static_cast<unsigned char>(s[q]))) ++q;
            if (q >= s.size()) Fail("unclosed <" + e->name + ">");
            if (s[q] == '/') {
                closed = true;
                q = s.find('>', q) + 1;
                break;
            }
            if (s[q] == '>') {
                ++q;
                break;
            }
            std::string key;
            while (q < s.size() && s[q] != '=' && !std::isspace(static_cast<unsigned char>(s[q]))) key += s[q++];
            q = s.find_first_of("\"'", q);
            if (q == std::string::npos) Fail("attribute " + key + " of <" + e->name + "> has no value");
            const char quote = s[q];
            const std::size_t end = s.find(quote, q + 1);
            e->attrs[key] = s.substr(q + 1, end - q - 1);
            q = end + 1;
        }
        p = q;
        // A self-closing element has no closing tag to wait for, so it goes straight to its
        // parent. With nothing open it is the root and is returned at once.
        if (closed) {
            if (stack.empty()) return e;
            stack.back()->children.push_back(std::move(e));
        } else {
            stack.push_back(std::move(e));
        }
    }
    if (!root) Fail("no <svg> element");
    return root;
}

// ---- values ----
Rgba ParseColor(const std::string& v, const std::string& where) {
    if (v == "white") return {1, 1, 1, 1};
    if (v == "black") return {0, 0, 0, 1};
    // The short form doubles each digit: #f80 is read as ff, 88, 00 and gives 1, 0.533, 0.
    if (v.size() == 4 && v[0] == '#') {
        auto h = [&](int i) { return float(std::strtol(std::string(2, v[std::size_t(i)]).c_str(), nullptr, 16)) / 255.0f; };
        return {h(1), h(2), h(3), 1};
    }
    if (v.size() == 7 && v[0] == '#') {
        auto h = [&](int i) { return float(std::strtol(v.substr(std::size_t(i), 2).c_str(), nullptr, 16)) / 255.0f; };
        return {h(1), h(3), h(5), 1};
    }
    Fail(where + ": colour '" + v + "' (write #rgb or #rrggbb)");
}

// Numbers may be parted by spaces, commas or just a sign: "1-2" gives 1 and -2. Reading stops
// without an error at the first thing that is not a number, so callers look at the size of the
// result.
std::vector<float> Numbers(const std::string& s) {
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if (std::isspace(static_cast<unsigned char>(*p)) || *p == ',') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p) break;
        out.push_back(v);
        p = end;
    }
    return out;
}

Affine ParseTransform(const std::string& s, const std::string& where) {
    Affine m;
    std::size_t p = 0;
    while (p < s.size()) {
        while (p < s.size() && (std::isspace(static_cast<unsigned char>(s[p])) || s[p] == ',')) ++p;
        if (p >= s.size()) break;
        const std::size_t open = s.find('(', p), close = s.find(')', p);
        if (open == std::string::npos || close == std::string::npos) Fail(where + ": transform '" + s + "'");
        std::string fn = s.substr(p, open - p);
        while (!fn.empty() && std::isspace(static_cast<unsigned char>(fn.back()))) fn.pop_back();
        const std::vector<float> a = Numbers(s.substr(open + 1, close - open - 1));
        Affine t;
        if (fn == "translate" && !a.empty()) t = {1, 0, 0, 1, a[0], a.size() > 1 ? a[1] : 0};
        else if (fn == "scale" && !a.empty()) t = {a[0], 0, 0, a.size() > 1 ? a[1] : a[0], 0, 0};
        else if (fn == "rotate" && !a.empty()) {
            const float r = a[0] * kPi / 180, c = std::cos(r), sn = std::sin(r);
            t = {c, sn, -sn, c, 0, 0};
            // The rightmost factor acts first: the centre is moved to the origin, the turn is made
            // there, and the centre is moved back.
            if (a.size() == 3) t = Affine{1, 0, 0, 1, a[1], a[2]} * t * Affine{1, 0, 0, 1, -a[1], -a[2]};
        } else if (fn == "matrix" && a.size() == 6) t = {a[0], a[1], a[2], a[3], a[4], a[5]};
        else Fail(where + ": transform '" + fn + "'");
        // Multiplying on the right makes the last function in the list act on a point first:
        // "translate(10,0) scale(2)" takes x = 1 to 2 and then to 12.
        m = m * t;
        p = close + 1;
    }
    return m;
}

// ---- geometry: subpaths in user space, flattened ----
struct Sub {
    std::vector<P2> pts;
    bool closed = false;
};

// SVG gives an arc by its ends, radii and two flags, so the centre and the angles are worked out
// first, in a frame turned by phi with its origin midway between the ends. Points are then
// appended at equal steps of angle. p0 is left out, as the caller's list already ends with it.
void Arc(std::vector<P2>& out, P2 p0, float rx, float ry, float angle, bool large, bool sweep, P2 p1) {
    if (rx == 0 || ry == 0) {
        out.push_back(p1);
        return;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    const float phi = angle * kPi / 180, cp = std::cos(phi), sp = std::sin(phi);
    const float dx = (p0.x - p1.x) / 2, dy = (p0.y - p1.y) / 2;
    const float x1 = cp * dx + sp * dy, y1 = -sp * dx + cp * dy;
    float lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Above 1 the ellipse is too small to reach both ends, so both radii grow by the same factor.
    // Ends 10 apart with radius 3 give lambda = 25/9, and the radius becomes 5.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const float num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const float den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Once the radii have been enlarged, num is 0 in theory and rounding can push it below; max
    // keeps the square root real.
    float k = den > 0 ? std::sqrt(std::max(0.0f, num / den)) : 0;
    // Two ellipses fit the ends, with centres on opposite sides of the chord; the sign of k picks
    // the one the flags ask for.
    if (large == sweep) k = -k;
    const float cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const float cx = cp * cx1 - sp * cy1 + (p0.x + p1.x) / 2, cy = sp * cx1 + cp * cy1 + (p0.y + p1.y) / 2;
    auto ang = [](float ux, float uy, float vx, float vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const float t0 = ang(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    float dt = ang((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // atan2 gives an angle within half a turn. A full turn is added or taken off so that the sign
    // matches sweep, where positive means increasing angle.
    if (!sweep && dt > 0) dt -= 2 * kPi;
    if (sweep && dt < 0) dt += 2 * kPi;
    const int n = std::max(4, int(std::fabs(dt) / (2 * kPi) * 64));
    for (int i = 1; i <= n; ++i) {
        const float t = t0 + dt * float(i) / float(n);
        out.push_back({cx + rx * std::cos(t) * cp - ry * std::sin(t) * sp, cy + rx * std::cos(t) * sp + ry * std::sin(t) * cp});
    }
}

// Runs the path data as a small state machine: cur is the pen, start is where the present subpath
// began, and ctrl and prev remember the last curve for S. Curves are flattened in user space with
// fixed segment counts, so the size of the picture does not change how fine they are.
std::vector<Sub> ParsePath(const std::string& d, const std::string& where) {
    std::vector<Sub> subs;
    std::size_t p = 0;
    char cmd = 0;
    P2 cur, start, ctrl;
    char prev = 0;
    auto number = [&]() -> float {
        while (p < d.size() && (std::isspace(static_cast<unsigned char>(d[p])) || d[p] == ',')) ++p;
        char* end = nullptr;
        const float v = std::strtof(d.c_str() + p, &end);
        if (end == d.c_str() + p) Fail(where + ": path data near '" + d.substr(p, 12) + "'");
        p = std::size_t(end - d.c_str());
        return v;
    };
    // A flag is read as one character because SVG lets flags run into what follows: in "0110"
    // after the angle, the flags are 0 and 1 and x is 10.
    auto flag = [&]() -> bool {
        while (p < d.size() && (std::isspace(static_cast<unsigned char>(d[p])) || d[p] == ',')) ++p;
        return d[p++] == '1';
    };
    auto line = [&](P2 to) {
        if (subs.empty()) subs.push_back({{cur}, false});
        subs.back().pts.push_back(to);
        cur = to;
    };
    auto cubic = [&](P2 c1, P2 c2, P2 to) {
        // Copied because line() moves cur at each step, while the formula needs the original
        // start.
        const P2 from = cur;
        for (int i = 1; i <= 24; ++i) {
            const float t = float(i) / 24, u = 1 - t;
            line({u * u * u * from.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * to.x,
                  u * u * u * from.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * to.y});
        }
        ctrl = c2;
    };
    auto quad = [&](P2 c, P2 to) {
        const P2 from = cur;
        for (int i = 1; i <= 16; ++i) {
            const float t = float(i) / 16, u = 1 - t;
            line({u * u * from.x + 2 * u * t * c.x + t * t * to.x, u * u * from.y + 2 * u * t * c.y + t * t * to.y});
        }
        ctrl = c;
    };
    while (true) {
        while (p < d.size() && (std::isspace(static_cast<unsigned char>(d[p])) || d[p] == ',')) ++p;
        if (p >= d.size()) break;
        // Without a letter the last command is repeated, so "L 1 1 2 2" draws two lines.
        if (std::isalpha(static_cast<unsigned char>(d[p]))) cmd = d[p++];
        else if (!cmd) Fail(where + ": path data starts without a command");
        const bool rel = std::islower(static_cast<unsigned char>(cmd)) != 0;
        // Lower-case commands count from the pen, upper-case ones from the origin. Taken before
        // the switch, so the control points and the end of a curve are relative to the same place.
        const P2 o = rel ? cur : P2{};
        switch (std::toupper(static_cast<unsigned char>(cmd))) {
            case 'M': {
                // Declarators are evaluated from left to right, which keeps the numbers in the
                // order of the text. As arguments of one function call their order would be
                // unspecified.
                const float x = number(), y = number();
                cur = start = {o.x + x, o.y + y};
                subs.push_back({{cur}, false});
                cmd = rel ? 'l' : 'L';  // more pairs are lines
                break;
            }
            case 'L': { const float x = number(), y = number(); line({o.x + x, o.y + y}); break; }
            case 'H': line({o.x + number(), cur.y}); break;
            case 'V': line({cur.x, (rel ? cur.y : 0) + number()}); break;
            case 'C': {
                const float a = number(), b = number(), c = number(), e = number(), f = number(), g = number();
                cubic({o.x + a, o.y + b}, {o.x + c, o.y + e}, {o.x + f, o.y + g});
                break;
            }
            case 'S': {
                const bool smooth = std::toupper(static_cast<unsigned char>(prev)) == 'C' || std::toupper(static_cast<unsigned char>(prev)) == 'S';
                // Mirrors the previous control point through the pen: pen (10, 0) and ctrl (8, 3)
                // give (12, -3). Without a cubic just before, the pen itself serves.
                const P2 c1 = smooth ? P2{2 * cur.x - ctrl.x, 2 * cur.y - ctrl.y} : cur;
                const float c = number(), e = number(), f = number(), g = number();
                cubic(c1, {o.x + c, o.y + e}, {o.x + f, o.y + g});
                break;
            }
            case 'Q': {
                const float a = number(), b = number(), c = number(), e = number();
                quad({o.x + a, o.y + b}, {o.x + c, o.y + e});
                break;
            }
            case 'A': {
                const float rx = number(), ry = number(), angle = number();
                const bool large = flag(), sweep = flag();
                const float x = number(), y = number();
                // Arc writes to the point list directly and not through line(), so the subpath has
                // to exist and cur has to be moved here.
                if (subs.empty()) subs.push_back({{cur}, false});
                const P2 to{o.x + x, o.y + y};
                Arc(subs.back().pts, cur, rx, ry, angle, large, sweep, to);
                cur = to;
                break;
            }
            case 'Z':
                if (!subs.empty()) subs.back().closed = true;
                cur = start;
                break;
            default:
                Fail(where + ": path command '" + std::string(1, cmd) + "'");
        }
        prev = cmd;
    }
    return subs;
}

std::vector<Sub> Ellipse(float cx, float cy, float rx, float ry) {
    Sub s;
    s.closed = true;
    for (int i = 0; i < 96; ++i) {
        const float t = 2 * kPi * float(i) / 96;
        s.pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return {s};
}

std::vector<Sub> RoundRect(float x, float y, float w, float h, float rx, float ry) {
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    if (rx <= 0 || ry <= 0) return {{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true}};
    Sub s;
    s.closed = true;
    const P2 centres[4] = {{x + w - rx, y + ry}, {x + w - rx, y + h - ry}, {x + rx, y + h - ry}, {x + rx, y + ry}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 12; ++i) {
            // Corners run top right, bottom right, bottom left, top left. Corner 0 sweeps from -90
            // to 0 degrees, corner 1 from 0 to 90, and so on. The straight sides are the edges
            // between one corner's last point and the next one's first.
            const float t = (float(c) - 1 + float(i) / 12) * kPi / 2;
            s.pts.push_back({centres[c].x + rx * std::cos(t), centres[c].y + ry * std::sin(t)});
        }
    return {s};
}

// ---- text: glyph outlines of DejaVu Sans (bold with font-weight="bold"), in user space ----
struct Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
};

const Face& LoadFace(bool bold) {
    static Face faces[2];
    Face& f = faces[bold ? 1 : 0];
    if (f.ok || !f.data.empty()) return f;
    const char* file = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::ifstream in(file, std::ios::binary);
    f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f.ok = !f.data.empty() && stbtt_InitFont(&f.info, f.data.data(), 0);
    if (!f.ok) Fail(std::string("<text> needs ") + file + " (fonts-dejavu-core)");
    return f;
}

// Expects well-formed UTF-8. The lead byte gives the length and the top bits, and each further
// byte adds six: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
std::u32string Utf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + std::size_t(k) < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
        out += cp;
        i += std::size_t(n);
    }
    return out;
}

// Goes over the text twice: first to add up the width, which the anchor needs before the first
// glyph can be placed, then to build the outlines. Glyphs follow each other by advance width and
// spacing, without kerning. y is the baseline.
std::vector<Sub> TextShape(const std::string& text, float x, float y, float size, bool bold, const std::string& anchor,
                           float spacing) {
    const Face& f = LoadFace(bold);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, size);
    const std::u32string cps = Utf8(text);
    float width = 0;
    for (char32_t cp : cps) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f.info, int(cp), &adv, &lsb);
        width += float(adv) * scale + spacing;
    }
    // Spacing lies between glyphs, not after the last: three glyphs 10 wide with spacing 2 take
    // 34, and "middle" starts 17 left of x.
    width -= spacing;
    float pen = x - (anchor == "middle" ? width / 2 : anchor == "end" ? width : 0);
    std::vector<Sub> subs;
    for (char32_t cp : cps) {
        stbtt_vertex* v = nullptr;
        const int n = stbtt_GetCodepointShape(&f.info, int(cp), &v);
        P2 cur;
        // Font units grow upwards while SVG's y grows downwards, hence the minus.
        auto at = [&](float fx, float fy) { return P2{pen + fx * scale, y - fy * scale}; };
        for (int i = 0; i < n; ++i) {
            const P2 to = at(v[i].x, v[i].y);
            if (v[i].type == STBTT_vmove) {
                subs.push_back({{to}, true});
            } else if (v[i].type == STBTT_vline) {
                subs.back().pts.push_back(to);
            } else {
                const P2 c = at(v[i].cx, v[i].cy);
                for (int k = 1; k <= 8; ++k) {
                    const float t = float(k) / 8, u = 1 - t;
                    subs.back().pts.push_back({u * u * cur.x + 2 * u * t * c.x + t * t * to.x, u * u * cur.y + 2 * u * t * c.y + t * t * to.y});
                }
            }
            cur = to;
        }
        stbtt_FreeShape(&f.info, v);
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f.info, int(cp), &adv, &lsb);
        pen += float(adv) * scale + spacing;
    }
    return subs;
}

// ---- styles ----
struct Style {
    std::string fill = "#000000", stroke = "none";
    float strokeWidth = 1, opacity = 1, fillOpacity = 1, strokeOpacity = 1;
    bool evenOdd = false, roundCap = false;
    Affine ctm;
};

class Drawer {
public:
    Drawer(Picture& picture, const Element& root) : pic_(picture) { Collect(root); }

    // Settles the style, then either recurses into a container or builds the shape's outlines once
    // for both fill and stroke. The stroke is painted second and so lies over the fill.
    void Draw(const Element& e, Style style) {
        const std::string where = "<" + e.name + (e.attrs.count("id") ? " id=" + e.Attr("id") : "") + ">";
        if (e.name == "defs" || e.name == "linearGradient" || e.name == "radialGradient" || e.name == "title" ||
            e.name == "desc")
            return;
        if (auto t = e.Attr("transform"); !t.empty()) style.ctm = style.ctm * ParseTransform(t, where);
        if (e.attrs.count("fill")) style.fill = e.Attr("fill");
        if (e.attrs.count("stroke")) style.stroke = e.Attr("stroke");
        if (e.attrs.count("stroke-width")) style.strokeWidth = e.Num("stroke-width");
        if (e.attrs.count("fill-opacity")) style.fillOpacity = e.Num("fill-opacity");
        if (e.attrs.count("stroke-opacity")) style.strokeOpacity = e.Num("stroke-opacity");
        // Opacity multiplies down the tree, where fill, stroke and the like replace the inherited
        // value: 0.5 on a group and 0.5 on a shape in it give 0.25.
        if (e.attrs.count("opacity")) style.opacity *= e.Num("opacity");
        if (e.attrs.count("fill-rule")) style.evenOdd = e.Attr("fill-rule") == "evenodd";
        if (e.attrs.count("stroke-linecap")) style.roundCap = e.Attr("stroke-linecap") == "round";
        if (e.name == "g" || e.name == "svg") {
            for (const auto& c : e.children) Draw(*c, style);
            return;
        }
        std::vector<Sub> subs;
        if (e.name == "path") subs = ParsePath(e.Attr("d"), where);
        else if (e.name == "rect") subs = RoundRect(e.Num("x"), e.Num("y"), e.Num("width"), e.Num("height"), e.Num("rx", e.Num("ry")), e.Num("ry", e.Num("rx")));
        else if (e.name == "circle") subs = Ellipse(e.Num("cx"), e.Num("cy"), e.Num("r"), e.Num("r"));
        else if (e.name == "ellipse") subs = Ellipse(e.Num("cx"), e.Num("cy"), e.Num("rx"), e.Num("ry"));
        else if (e.name == "line") subs = {{{{e.Num("x1"), e.Num("y1")}, {e.Num("x2"), e.Num("y2")}}, false}};
        else if (e.name == "polygon" || e.name == "polyline") {
            const auto n = Numbers(e.Attr("points"));
            Sub s;
            for (std::size_t i = 0; i + 1 < n.size(); i += 2) s.pts.push_back({n[i], n[i + 1]});
            s.closed = e.name == "polygon";
            subs.push_back(s);
        } else if (e.name == "text") {
            std::string content = e.Attr("#content");
            while (!content.empty() && std::isspace(static_cast<unsigned char>(content.back()))) content.pop_back();
            while (!content.empty() && std::isspace(static_cast<unsigned char>(content.front()))) content.erase(0, 1);
            subs = TextShape(content, e.Num("x"), e.Num("y"), e.Num("font-size", 16), e.Attr("font-weight") == "bold",
                             e.Attr("text-anchor", "start"), e.Num("letter-spacing", 0));
            // Glyph contours are made for the nonzero rule; under even-odd, overlapping contours
            // would leave holes.
            style.evenOdd = false;
        } else {
            Fail(where + ": not an element this reader draws");
        }
        if (style.fill != "none") {
            std::vector<Polygon> polys;
            for (const Sub& s : subs) {
                Polygon poly;
                for (P2 q : s.pts) poly.push_back(style.ctm(q));
                // Fewer than three points enclose no area, so a line element gives no polygon here
                // although the default fill is black.
                if (poly.size() >= 3) polys.push_back(poly);
            }
            pic_.Fill(polys, MakePaint(style.fill, subs, style.ctm, where), style.evenOdd, style.opacity * style.fillOpacity);
        }
        if (style.stroke != "none" && style.strokeWidth > 0) {
            // Stroke works on points already in pixels, so the width is converted by the matrix's
            // single scale factor; half of it goes to each side of the path.
            const float half = style.strokeWidth * style.ctm.Scale() / 2;
            std::vector<Polygon> polys;
            for (const Sub& s : subs) Stroke(s, style, half, polys);
            pic_.Fill(polys, MakePaint(style.stroke, subs, style.ctm, where), false, style.opacity * style.strokeOpacity);
        }
    }

private:
    // A stroke as pieces that all wind the same way, so that their union fills once.
    static void Stroke(const Sub& s, const Style& st, float half, std::vector<Polygon>& out) {
        std::vector<P2> pts;
        for (P2 q : s.pts) pts.push_back(st.ctm(q));
        // Repeats the first point to get the closing edge. If the path had already returned to its
        // start, this makes a zero-length segment, which the loop below skips.
        if (s.closed && !pts.empty()) pts.push_back(pts.front());
        auto positive = [](Polygon poly) {
            float area = 0;
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const P2 a = poly[i], b = poly[(i + 1) % poly.size()];
                area += a.x * b.y - b.x * a.y;
            }
            // area is twice the signed area. Under the nonzero rule, overlapping pieces of
            // opposite winding would cancel to 0 and leave a gap, so negative ones are turned
            // round. The bar from (0, 0) to (10, 0) with half = 1 sums to -40 and is reversed.
            if (area < 0) std::reverse(poly.begin(), poly.end());
            return poly;
        };
        auto disc = [&](P2 c) {
            Polygon d;
            for (int i = 0; i < 24; ++i) {
                const float t = 2 * kPi * float(i) / 24;
                d.push_back({c.x + half * std::cos(t), c.y + half * std::sin(t)});
            }
            out.push_back(positive(d));
        };
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const P2 a = pts[i], b = pts[i + 1];
            const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            if (len <= 0) continue;
            const float nx = -dy / len * half, ny = dx / len * half;
            out.push_back(positive({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}));
            const bool end = i + 2 == pts.size();
            // The disc rounds the join to the next segment. At the end of an open path it is the
            // round cap; without it the bar's square end is the butt cap.
            if (!end || s.closed || st.roundCap) disc(b);
            if (i == 0 && (s.closed || st.roundCap)) disc(a);
        }
    }

    // Gives a plain colour, or the gradient named by url(#id) together with the matrix from pixels
    // to its own coordinates. subs supplies the shape's box in user space, which leaves out the
    // width of a stroke.
    Paint MakePaint(const std::string& v, const std::vector<Sub>& subs, const Affine& ctm, const std::string& where) const {
        Paint p;
        if (v.rfind("url(#", 0) != 0) {
            p.color = ParseColor(v, where);
            return p;
        }
        // Drops "url(#" and the closing bracket: "url(#sky)" has 9 characters, and the 3 from
        // position 5 are "sky".
        const std::string id = v.substr(5, v.size() - 6);
        auto it = gradients_.find(id);
        if (it == gradients_.end()) Fail(where + ": no gradient '" + id + "'");
        const Element& g = *it->second;
        p.kind = g.name == "linearGradient" ? Paint::Kind::Linear : Paint::Kind::Radial;
        for (const auto& c : g.children) {
            if (c->name != "stop") continue;
            std::string off = c->Attr("offset", "0");
            float o = std::strtof(off.c_str(), nullptr);
            if (!off.empty() && off.back() == '%') o /= 100;
            Rgba col = ParseColor(c->Attr("stop-color", "#000000"), where + " gradient " + id);
            col.a = c->Num("stop-opacity", 1);
            p.stops.push_back({o, col});
        }
        // Bounding-box units (the default) put 0..1 across the shape.
        Affine unit;
        if (g.Attr("gradientUnits") != "userSpaceOnUse") {
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (const Sub& s : subs)
                for (P2 q : s.pts) {
                    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
                }
            // Takes (0, 0) to the box's smallest corner and (1, 1) to the opposite one. For a box
            // 100 wide from x = 20, 0.5 lands on 70.
            unit = {x1 - x0, 0, 0, y1 - y0, x0, y0};
        }
        const bool linear = p.kind == Paint::Kind::Linear;
        p.p0 = linear ? P2{g.Num("x1", 0), g.Num("y1", 0)} : P2{g.Num("cx", 0.5f), g.Num("cy", 0.5f)};
        // For a radial gradient p0 is the centre and p1.x holds the radius.
        p.p1 = linear ? P2{g.Num("x2", 1), g.Num("y2", 0)} : P2{g.Num("r", 0.5f), 0};
        // ctm * unit goes from gradient coordinates through user space to pixels, so the inverse
        // leads from a pixel back to its place in the gradient.
        p.toPaint = (ctm * unit).Inverse();
        return p;
    }

    // Searches the whole tree, not just defs; if an id occurs twice, the later one wins. The
    // stored pointers lead into the caller's tree, which must outlive the Drawer.
    void Collect(const Element& e) {
        if (e.name == "linearGradient" || e.name == "radialGradient") gradients_[e.Attr("id")] = &e;
        for (const auto& c : e.children) Collect(*c);
    }

    Picture& pic_;
    std::map<std::string, const Element*> gradients_;
};

}  // namespace

bool DrawSvg(const std::string& text, Picture& picture, std::string& error) {
    try {
        auto root = ParseXml(text);
        if (root->name != "svg") Fail("the root is <" + root->name + ">, not <svg>");
        const auto box = Numbers(root->Attr("viewBox"));
        if (box.size() != 4 || box[2] <= 0 || box[3] <= 0) Fail("<svg> needs a viewBox of four numbers");
        Style style;
        // Moves the viewBox corner to the origin, then scales. With "10 0 100 50" on a picture 200
        // by 100, x = 60 lands at (60 - 10) * 2 = 100. Each axis has its own factor, so a box of
        // other proportions is stretched.
        style.ctm = Affine{float(picture.width()) / box[2], 0, 0, float(picture.height()) / box[3], 0, 0} *
                    Affine{1, 0, 0, 1, -box[0], -box[1]};
        Drawer drawer(picture, *root);
        drawer.Draw(*root, style);
        return true;
    } catch (const std::exception& e) {
        // Shapes are painted as they are met, so the picture can already hold the ones before the
        // faulty element.
        error = e.what();
        return false;
    }
}

}  // namespace art
