// Lays a text out into runs: pieces of one line in one style, each with its box. Used by the
// interface text widgets (a box from their rectangle, wrapping at its width) and by world-space
// text (an empty box: the text sits around its origin as the alignment says).
//
// Rich markup, when asked for: <b>..</b>, <i>..</i>, <color=#rrggbb>..</color> (or #rrggbbaa),
// <size=n>..</size>. A tag that is unknown, malformed or closes something that is not open is
// shown as the text it is. Lines break at '\n' and, when wrapping, at spaces (or inside a word
// longer than the line).
//
// The layout keeps its own copy of the text; runs index that copy, so views of it stay valid
// until the next Update that changes something.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/data/FieldVisitor.h"
#include "host/gui/FontMetrics.h"
#include "host/gui/Rect.h"
#include "host/runtime/Math.h"

namespace grove {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr EnumEntry entries[] = {
        {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
        {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}};
};

struct TextSettings {
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool rich = false;
    bool operator==(const TextSettings&) const = default;
};

struct TextRun {
    std::uint32_t begin = 0, length = 0;  // bytes of text()
    Rect box;                             // from the layout box's bottom-left corner, in text units
    float fontSize = 0;
    bool bold = false, italic = false;
    bool hasColor = false;  // a colour tag: `color` replaces the widget's rgb and scales its alpha
    ColorRGBA color;
};

class TextLayout {
public:
    // Lays out again only when the text, settings, box or metrics differ from last time; returns
    // whether it did.
    bool Update(std::string_view text, const TextSettings& settings, Vec2 box, const FontMetrics& metrics,
                std::uint64_t metricsVersion);

    const std::string& text() const { return text_; }
    std::string_view RunText(const TextRun& run) const { return std::string_view(text_).substr(run.begin, run.length); }
    const std::vector<TextRun>& runs() const { return runs_; }
    // Width of the widest line and height of all lines.
    Vec2 extent() const { return extent_; }

private:
    struct Segment {
        std::uint32_t begin, end;
        float size;
        bool bold, italic, hasColor;
        ColorRGBA color;
    };
    struct Line {
        std::uint32_t begin, end;
        float width;
    };

    void Parse();
    void BreakLines(const FontMetrics& metrics);
    void PlaceRuns(const FontMetrics& metrics);

    std::string text_;
    TextSettings settings_;
    Vec2 box_;
    const FontMetrics* metrics_ = nullptr;
    std::uint64_t metrics_version_ = 0;
    bool valid_ = false;
    std::vector<Segment> segments_;
    std::vector<Line> lines_;
    std::vector<TextRun> runs_;
    Vec2 extent_;
};

}  // namespace grove
