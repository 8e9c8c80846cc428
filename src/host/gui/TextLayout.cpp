/*
 * Turns a string into positioned, styled runs in three passes that must go in order, each reading
 * what the one before it stored. Parsing cuts the text into segments of one style and leaves
 * understood tags outside them; line breaking walks the segments' glyphs and records byte ranges
 * with their widths; placing intersects lines with segments to make the runs. All offsets are
 * bytes into the layout's own copy of the text. A line's range may therefore span tag bytes, which
 * drop out because no segment covers them.
 */
#include "host/gui/TextLayout.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace grove {
namespace {

// One code point of UTF-8 at `p`; a broken sequence reads as U+FFFD, one byte long.
char32_t Decode(std::string_view s, std::size_t p, std::size_t& length) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(p);
    // The lead byte tells how many bytes follow: 0xE2 gives 2. A stray continuation byte such as
    // 0x80 matches no pattern and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The second test catches a sequence cut off by the end of the text, so the loop below stays
    // within `s`.
    if (extra < 0 || p + std::size_t(extra) >= s.size()) {
        length = 1;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int i = 1; i <= extra; ++i) {
        unsigned char cc = byte(p + std::size_t(i));
        if ((cc & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3, and (3 << 6) | 0x29 is 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    length = std::size_t(extra) + 1;
    return cp;
}

bool ParseHex(std::string_view hex, ColorRGBA& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour and eight overwrite it.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        auto [ptr, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
        // The pointer check refuses a pair that is half a number: "1g" parses as 1 but stops after
        // one character.
        if (ec != std::errc() || ptr != hex.data() + i + 2) return false;
        channels[i / 2] = float(v) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

enum class Tag { None, Bold, Italic, Color, Size };

// The style in force at one nesting depth. `opened` names the tag that started it, so that a
// closing tag can be matched against it.
struct Style {
    Tag opened = Tag::None;
    float size;
    bool bold = false, italic = false, hasColor = false;
    ColorRGBA color;
};

}  // namespace

bool TextLayout::Update(std::string_view text, const TextSettings& settings, Vec2 box, const FontMetrics& metrics,
                        std::uint64_t metricsVersion) {
    // The metrics count as unchanged only if both the address and the version match, since one
    // object may change its contents in place. The stored pointer is compared, not read through.
    if (valid_ && text == text_ && settings == settings_ && box == box_ && &metrics == metrics_ &&
        metricsVersion == metrics_version_)
        return false;
    text_.assign(text);
    settings_ = settings;
    box_ = box;
    metrics_ = &metrics;
    metrics_version_ = metricsVersion;
    valid_ = true;
    Parse();
    BreakLines(metrics);
    PlaceRuns(metrics);
    return true;
}

// Splits the text into segments of one style, dropping the tags that were understood.
void TextLayout::Parse() {
    segments_.clear();
    const std::string_view s = text_;
    const auto end = std::uint32_t(s.size());
    // Slot 0 is the style without tags, which leaves room for 15 open tags. Each slot holds the
    // complete style, so closing a tag is just a step down.
    std::array<Style, 16> stack;
    std::size_t depth = 0;
    stack[0].size = settings_.fontSize;
    std::uint32_t begin = 0;
    // Ends the current segment at `until` in the style on top of the stack, so it has to run
    // before a push or pop. Empty stretches, as between two adjacent tags, leave no segment.
    auto flush = [&](std::uint32_t until) {
        if (until > begin) {
            const Style& st = stack[depth];
            segments_.push_back({begin, until, st.size, st.bold, st.italic, st.hasColor, st.color});
        }
    };
    // Without rich markup the loop is skipped, and the last flush makes the whole text one
    // segment.
    for (std::uint32_t p = 0; settings_.rich && p < end; ++p) {
        if (s[p] != '<') continue;
        std::size_t close = s.find('>', p);
        if (close == std::string_view::npos) break;
        std::string_view tag = s.substr(p + 1, close - p - 1);
        // Works on a copy, so a tag whose value fails to parse leaves the current style untouched.
        Style next = stack[depth];
        bool push = false, pop = false;
        Tag closing = Tag::None;
        if (tag == "b") {
            next.bold = true;
            next.opened = Tag::Bold;
            push = true;
        } else if (tag == "i") {
            next.italic = true;
            next.opened = Tag::Italic;
            push = true;
        } else if (tag.starts_with("color=#")) {
            next.hasColor = true;
            next.opened = Tag::Color;
            push = ParseHex(tag.substr(7), next.color);
        } else if (tag.starts_with("size=")) {
            float v = 0;
            auto num = tag.substr(5);
            auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
            next.size = v;
            next.opened = Tag::Size;
            push = ec == std::errc() && ptr == num.data() + num.size() && v > 0;
        } else if (tag == "/b") {
            closing = Tag::Bold;
        } else if (tag == "/i") {
            closing = Tag::Italic;
        } else if (tag == "/color") {
            closing = Tag::Color;
        } else if (tag == "/size") {
            closing = Tag::Size;
        }
        // A closing tag must match the innermost open one: in "<b><i>x</b>" the "</b>" stays as
        // text and both styles go on.
        if (closing != Tag::None) pop = depth > 0 && stack[depth].opened == closing;
        if (push && depth + 1 == stack.size()) push = false;  // too deep: shown as text
        // `p` stays on this '<', so a later one before the same '>' gets its own try: in "1 < 2
        // <b>x" the first fails and "<b>" is still found.
        if (!push && !pop) continue;
        flush(p);
        if (push) {
            stack[++depth] = next;
        } else {
            --depth;
        }
        // Stops on the '>' because the loop's own ++p steps past it; the next segment begins right
        // after.
        p = std::uint32_t(close);
        begin = p + 1;
    }
    flush(end);
}

void TextLayout::BreakLines(const FontMetrics& metrics) {
    lines_.clear();
    const std::string_view s = text_;
    // -1 means no wrapping. A box without width also turns it off, or each glyph would land on its
    // own line.
    const float limit = settings_.wrap && box_.x > 0 ? box_.x : -1;
    std::uint32_t line_begin = segments_.empty() ? 0 : segments_.front().begin;
    float width = 0, content = 0;  // content: width up to the last glyph that is not a space
    // The last place to break: where the line would end, and where the next one would start.
    std::uint32_t break_end = 0, break_next = 0;
    float break_width = 0, width_at_next = 0;
    bool can_break = false, in_space = false;
    auto push = [&](std::uint32_t e, float w) { lines_.push_back({line_begin, e, w}); };

    for (const Segment& seg : segments_) {
        for (std::uint32_t p = seg.begin; p < seg.end;) {
            std::size_t n = 1;
            char32_t cp = Decode(s, p, n);
            if (cp == '\n') {
                // The newline belongs to neither line. `content` leaves out trailing spaces, so
                // they do not shift centred or right-aligned text.
                push(p, content);
                line_begin = p + 1;
                width = content = 0;
                can_break = in_space = false;
                p += 1;
                continue;
            }
            float adv = metrics.Advance(cp, seg.size, seg.bold);
            if (cp == ' ') {
                // Spaces hang past the edge; the line breaks before the next word.
                if (!in_space) {
                    // A run of spaces is one break: its first space ends this line, while each
                    // further space moves the start of the next line on.
                    break_end = p;
                    break_width = content;
                }
                in_space = can_break = true;
                width += adv;
                break_next = p + std::uint32_t(n);
                width_at_next = width;
                p += std::uint32_t(n);
                continue;
            }
            in_space = false;
            // The `width > 0` test lets a glyph wider than the limit stand alone on its line;
            // otherwise an empty line would be pushed before it.
            if (limit > 0 && width > 0 && width + adv > limit) {
                if (can_break) {
                    push(break_end, break_width);
                    line_begin = break_next;
                    // The part of the word already measured moves to the new line. With glyphs 10
                    // wide and a limit of 60, "aaaa bbb" overflows at the second b: the line
                    // closes at width 40, and 60 - 50 leaves 10 for the first b.
                    width -= width_at_next;
                    content = width;
                } else {
                    push(p, content);
                    line_begin = p;
                    width = content = 0;
                }
                // The old break lies before the new line now. Until another space comes, an
                // overflow has to split the word.
                can_break = false;
            }
            width += adv;
            content = width;
            p += std::uint32_t(n);
        }
    }
    // Closes the last line even when it is empty, so an empty text has one line and "a\n" has two.
    push(std::uint32_t(s.size()), content);
}

void TextLayout::PlaceRuns(const FontMetrics& metrics) {
    runs_.clear();
    const std::string_view s = text_;
    const int anchor = static_cast<int>(settings_.alignment);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving column 2 and
    // row 1. Reordering the enum would misplace text.
    const int column = anchor % 3, row = anchor / 3;

    float total = 0, widest = 0;
    std::size_t first_run = 0;
    // Lines and segments both advance through the text, so `seg` never moves back; a segment that
    // spans several lines stays current until a line begins at or past its end.
    std::size_t seg = 0;
    for (const Line& line : lines_) {
        float x = 0, height = 0;
        first_run = runs_.size();
        while (seg < segments_.size() && segments_[seg].end <= line.begin) ++seg;
        for (std::size_t k = seg; k < segments_.size() && segments_[k].begin < line.end; ++k) {
            const Segment& sg = segments_[k];
            std::uint32_t b = std::max(sg.begin, line.begin), e = std::min(sg.end, line.end);
            // A blank line inside a segment gives b == e and makes no run.
            if (b >= e) continue;
            float w = 0;
            for (std::uint32_t p = b; p < e;) {
                std::size_t n = 1;
                w += metrics.Advance(Decode(s, p, n), sg.size, sg.bold);
                p += std::uint32_t(n);
            }
            TextRun run;
            run.begin = b;
            run.length = e - b;
            run.box = {x, 0, w, 0};
            run.fontSize = sg.size;
            run.bold = sg.bold;
            run.italic = sg.italic;
            run.hasColor = sg.hasColor;
            run.color = sg.color;
            runs_.push_back(run);
            x += w;
            height = std::max(height, metrics.LineHeight(sg.size));
        }
        if (height == 0) height = metrics.LineHeight(settings_.fontSize);  // an empty line keeps its room
        float left = column == 0 ? 0 : column == 1 ? (box_.x - line.width) * 0.5f : box_.x - line.width;
        for (std::size_t r = first_run; r < runs_.size(); ++r) {
            runs_[r].box.x += left;
            runs_[r].box.y = -total - height;  // from the top for now
            // All runs of a line share the height of its tallest one, so mixed sizes get equal
            // boxes.
            runs_[r].box.height = height;
        }
        total += height;
        widest = std::max(widest, line.width);
    }
    // Tops of lines were counted down from 0; lift the block to where its row puts it.
    const float top = row == 0 ? box_.y : row == 1 ? (box_.y + total) * 0.5f : total;
    // With a box 100 high and two lines of 20, `top` is 100, 70 or 40 by row, putting the line
    // bottoms at 80 and 60, 50 and 30, or 20 and 0.
    for (TextRun& r : runs_) r.box.y += top;
    extent_ = {widest, total};
}

}  // namespace grove
