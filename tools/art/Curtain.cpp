#include "Curtain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace art {
namespace {

// Own generator, so that the same seed gives the same leaves with any standard library. Each draw
// goes into a named value before use: the order in which a call's arguments are worked out is the
// compiler's choice, and the picture must not depend on it.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : s_(seed ? seed : 1) {}
    float Unit() {  // [0, 1)
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return float(s_ >> 8) / float(1u << 24);
    }
    float In(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Pick(int n) { return int(Unit() * float(n)) % n; }

private:
    std::uint32_t s_;
};

std::string F(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", double(v));
    return b;
}

// Leaf colours, dark (deep in the hedge) to light (in front, in the sun): each a gradient across
// the leaf from its lit side to its shaded side, named leaf0 .. leaf6.
struct Shade {
    const char *lit, *mid, *dark;
};
constexpr Shade kShades[] = {
    {"#2b5a2c", "#1f4722", "#16361a"}, {"#35692f", "#285628", "#1d4320"}, {"#437a36", "#33662d", "#265124"},
    {"#558c3d", "#427a33", "#336329"}, {"#6a9f45", "#568c3a", "#437530"}, {"#86b552", "#6c9c42", "#577f35"},
    {"#9cc45e", "#80ad4b", "#678f3c"},
};

std::string Defs() {
    std::string s = "<defs>\n";
    for (int i = 0; i < int(std::size(kShades)); ++i) {
        const Shade& c = kShades[i];
        s += "<linearGradient id=\"leaf" + std::to_string(i) + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
             c.lit + "\"/><stop offset=\"0.5\" stop-color=\"" + c.mid + "\"/><stop offset=\"1\" stop-color=\"" + c.dark +
             "\"/></linearGradient>\n";
    }
    return s;
}

// One leaf from its stalk at (x, y) pointing at `angle` degrees (0 along +x, 90 down), with a
// pale midrib. Its outline is a unit leaf scaled to length and width.
void Leaf(std::string& s, float x, float y, float angle, float length, float width, int shade) {
    const std::string at = "translate(" + F(x) + " " + F(y) + ") rotate(" + F(angle) + ")";
    s += "<path transform=\"" + at + " scale(" + F(length) + " " + F(width) +
         ")\" d=\"M0 0 C0.2 -0.55 0.62 -0.52 1 0 C0.62 0.52 0.2 0.55 0 0 Z\" fill=\"url(#leaf" + std::to_string(shade) + ")\"/>\n";
    s += "<path transform=\"" + at + "\" d=\"M" + F(length * 0.04f) + " 0 Q" + F(length * 0.45f) + " " + F(width * 0.06f) + " " +
         F(length * 0.86f) + " 0\" fill=\"none\" stroke=\"" + kShades[std::min(shade + 2, int(std::size(kShades)) - 1)].lit +
         "\" stroke-opacity=\"0.55\" stroke-width=\"" + F(std::max(0.8f, width * 0.05f)) + "\" stroke-linecap=\"round\"/>\n";
}

// A small five-petalled blossom, a few of which light up the hedge.
void Blossom(std::string& s, float x, float y, float r, float turn) {
    s += "<g transform=\"translate(" + F(x) + " " + F(y) + ") rotate(" + F(turn) + ")\">";
    for (int k = 0; k < 5; ++k)
        s += "<ellipse transform=\"rotate(" + F(72.0f * float(k)) + ")\" cx=\"" + F(r * 0.62f) + "\" cy=\"0\" rx=\"" + F(r * 0.55f) +
             "\" ry=\"" + F(r * 0.38f) + "\" fill=\"#f4f0dc\"/>";
    s += "<circle cx=\"0\" cy=\"0\" r=\"" + F(r * 0.3f) + "\" fill=\"#e8c04a\"/></g>\n";
}

std::string Open(int w, int h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">\n";
}

// The hedge itself: opaque everywhere, so that the curtain hides the screen whole. Drawn in the
// 1080 x 1920 units of the screen it covers.
std::string Body() {
    constexpr float W = 1080, H = 1920;
    std::string s = Open(int(W), int(H)) + Defs();
    s += "<linearGradient id=\"ground\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#2a572a\"/>"
         "<stop offset=\"1\" stop-color=\"#1a3d1d\"/></linearGradient>\n";
    s += "<radialGradient id=\"shade\" cx=\"0.5\" cy=\"0.45\" r=\"0.75\"><stop offset=\"0.55\" stop-color=\"#0b220e\" stop-opacity=\"0\"/>"
         "<stop offset=\"1\" stop-color=\"#0b220e\" stop-opacity=\"0.55\"/></radialGradient>\n</defs>\n";
    s += "<rect x=\"0\" y=\"0\" width=\"" + F(W) + "\" height=\"" + F(H) + "\" fill=\"url(#ground)\"/>\n";
    // Layers from the back: fewer, larger and darker leaves behind, smaller and lighter in front.
    struct Layer {
        int count;
        float minLength, maxLength;
        int shade0, shades;
    } layers[] = {{220, 150, 210, 0, 2}, {260, 120, 170, 1, 3}, {240, 95, 140, 3, 2}, {90, 80, 115, 5, 2}};
    Dice dice(0x6c3ea1u);
    for (const Layer& l : layers)
        for (int i = 0; i < l.count; ++i) {
            const float x = dice.In(-60, W + 60), y = dice.In(-80, H + 40), length = dice.In(l.minLength, l.maxLength);
            // Leaves hang: mostly downwards, tipped either way.
            const float angle = 90 + dice.In(-70, 70);
            // The hedge is lighter at its top, where the sun reaches it.
            int shade = l.shade0 + dice.Pick(l.shades);
            if (y < H * 0.2f && shade + 1 < int(std::size(kShades)) && dice.Unit() < 0.5f) ++shade;
            Leaf(s, x, y, angle, length, length * dice.In(0.42f, 0.55f), shade);
        }
    for (int i = 0; i < 16; ++i) {
        const float x = dice.In(40, W - 40), y = dice.In(60, H - 60), r = dice.In(14, 20), turn = dice.In(0, 72);
        Blossom(s, x, y, r, turn);
    }
    s += "<rect x=\"0\" y=\"0\" width=\"" + F(W) + "\" height=\"" + F(H) + "\" fill=\"url(#shade)\"/>\n</svg>\n";
    return s;
}

// The lower edge, which leads as the curtain comes down: its top kLowOverlap units lie over the
// hedge's bottom and fade in from clear, so that the hedge's straight edge never shows; below,
// leaves and vines hang free over the screen with a soft shade under them.
constexpr float kEdgeW = 1080;
constexpr float kLowH = 260, kLowOverlap = 70;
constexpr float kHighH = 200, kHighOverlap = 60;

std::string Low() {
    std::string s = Open(int(kEdgeW), int(kLowH)) + Defs();
    s += "<linearGradient id=\"fade\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#1a3d1d\" stop-opacity=\"0\"/>"
         "<stop offset=\"1\" stop-color=\"#1a3d1d\"/></linearGradient>\n</defs>\n";
    Dice dice(0x51f00du);
    // The outline of the hedge's underside: a wavy line a little below the overlap.
    std::string rim = "M0 " + F(kLowOverlap) + " L0 " + F(kLowOverlap + 30);
    for (float x = 0; x <= kEdgeW + 0.5f; x += 40) rim += " L" + F(x) + " " + F(kLowOverlap + 22 + 14 * std::sin(x * 0.021f) + dice.In(0, 14));
    rim += " L" + F(kEdgeW) + " " + F(kLowOverlap) + " Z";
    // The shade it casts on what lies below: the outline a little lower, several times, faintly.
    for (int k = 1; k <= 8; ++k)
        s += "<path transform=\"translate(0 " + F(float(k) * 6) + ")\" d=\"" + rim + "\" fill=\"#000000\" opacity=\"0.045\"/>\n";
    s += "<rect x=\"0\" y=\"0\" width=\"" + F(kEdgeW) + "\" height=\"" + F(kLowOverlap + 0.5f) + "\" fill=\"url(#fade)\"/>\n";
    s += "<path d=\"" + rim + "\" fill=\"#1a3d1d\"/>\n";
    // Vines first, so that the hanging leaves cover where they start.
    for (int v = 0; v < 9; ++v) {
        const float x0 = dice.In(30, kEdgeW - 30), drop = dice.In(120, kLowH - 30 - kLowOverlap), sway = dice.In(-40, 40);
        const float y0 = kLowOverlap + 10;
        s += "<path d=\"M" + F(x0) + " " + F(y0) + " Q" + F(x0 + sway) + " " + F(y0 + drop * 0.5f) + " " + F(x0 + sway * 0.3f) + " " +
             F(y0 + drop) + "\" fill=\"none\" stroke=\"#3b5e2a\" stroke-width=\"3\" stroke-linecap=\"round\"/>\n";
        for (float t = 0.3f; t <= 1.001f; t += 0.23f) {
            const float u = 1 - t, x = u * u * x0 + 2 * u * t * (x0 + sway) + t * t * (x0 + sway * 0.3f);
            const float y = y0 + (2 * u * t * 0.5f + t * t) * drop;
            const float side = (int(t * 10) % 2) ? 1.0f : -1.0f;
            const float angle = 90 + side * dice.In(35, 65), length = dice.In(30, 44), width = dice.In(15, 20);
            Leaf(s, x, y, angle, length, width, 3 + dice.Pick(3));
        }
    }
    // The fringe: leaves rooted in the faded band, hanging past the rim.
    for (int i = 0; i < 150; ++i) {
        // Now and then a longer one, so that the fringe's outline is ragged.
        const float x = dice.In(-30, kEdgeW + 30), y = dice.In(kLowOverlap * 0.45f, kLowOverlap + 26);
        const float length = dice.Unit() < 0.2f ? dice.In(130, 150) : dice.In(75, 125);
        const float angle = 90 + dice.In(-55, 55), width = length * dice.In(0.42f, 0.52f);
        Leaf(s, x, y, angle, length, width, 1 + dice.Pick(4));
    }
    for (int i = 0; i < 4; ++i) {
        const float x = dice.In(60, kEdgeW - 60), y = dice.In(kLowOverlap + 20, kLowOverlap + 70), r = dice.In(13, 17), turn = dice.In(0, 72);
        Blossom(s, x, y, r, turn);
    }
    s += "</svg>\n";
    return s;
}

// The upper edge, which trails as the curtain leaves: the hedge's top colour, solid along its own
// edge and fading out downwards into it, a wavy rim above that edge, and sunlit leaves standing
// up from it.
std::string High() {
    std::string s = Open(int(kEdgeW), int(kHighH)) + Defs();
    s += "<linearGradient id=\"fade\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#2a572a\"/>"
         "<stop offset=\"1\" stop-color=\"#2a572a\" stop-opacity=\"0\"/></linearGradient>\n</defs>\n";
    const float top = kHighH - kHighOverlap;
    s += "<rect x=\"0\" y=\"" + F(top - 0.5f) + "\" width=\"" + F(kEdgeW) + "\" height=\"" + F(kHighOverlap + 0.5f) + "\" fill=\"url(#fade)\"/>\n";
    Dice dice(0xb10551u);
    std::string rim = "M0 " + F(top) + " L0 " + F(top - 20);
    for (float x = 0; x <= kEdgeW + 0.5f; x += 40) rim += " L" + F(x) + " " + F(top - 18 - 10 * std::sin(x * 0.017f + 1) - dice.In(0, 12));
    rim += " L" + F(kEdgeW) + " " + F(top) + " Z";
    s += "<path d=\"" + rim + "\" fill=\"#2a572a\"/>\n";
    for (int i = 0; i < 140; ++i) {
        const float x = dice.In(-30, kEdgeW + 30), y = dice.In(top - 14, top + 22), length = dice.In(60, 125);
        const float angle = -90 + dice.In(-62, 62), width = length * dice.In(0.42f, 0.52f);
        Leaf(s, x, y, angle, length, width, 2 + dice.Pick(5));
    }
    s += "</svg>\n";
    return s;
}

}  // namespace

std::vector<DrawnSprite> CurtainSprites() {
    // The hedge is drawn at half the screen's size and stretched (its leaves are large enough to
    // stay clean, and the file stays small); the edges at the size they cover.
    return {{"curtain", 540, 960, Body()},
            {"curtain_edge_low", int(kEdgeW), int(kLowH), Low()},
            {"curtain_edge_high", int(kEdgeW), int(kHighH), High()}};
}

}  // namespace art
