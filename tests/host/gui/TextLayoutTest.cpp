// Text into runs: alignment in the box, line breaks and wrapping, markup, and UTF-8. With the
// headless measure every glyph is half its font size wide and a line is 1.2 font sizes tall, so
// at size 20 a glyph is 10 wide and a line 24 tall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/gui/TextLayout.h"

namespace grove {
namespace {

// A run reduced to what the tests compare. It owns its text, so it outlives the layout it came
// from, and the defaults for size and bold let the tables name only what differs.
struct LaidRun {
    std::string text;
    Rect box;
    float size = 20;
    bool bold = false;
    bool operator==(const LaidRun&) const = default;
};

// googletest uses this to print both lists when a comparison fails.
std::ostream& operator<<(std::ostream& os, const LaidRun& r) {
    return os << "'" << r.text << "' @(" << r.box.x << "," << r.box.y << " " << r.box.width << "x" << r.box.height
              << ") size " << r.size << (r.bold ? " bold" : "");
}

// Lays the text out in a new layout, so no result is carried over from an earlier case, and
// returns its runs in order.
std::vector<LaidRun> Lay(const std::string& text, TextSettings s, Vec2 box) {
    static const ApproxFontMetrics metrics;
    TextLayout layout;
    layout.Update(text, s, box, metrics, 1);
    std::vector<LaidRun> out;
    // The text is copied into a string because the layout is destroyed when the function returns.
    for (const auto& r : layout.runs()) out.push_back({std::string(layout.RunText(r)), r.box, r.fontSize, r.bold});
    return out;
}

// Boxes count from the bottom left, so the first of the lines at the top of a box 100 high has y
// 100 - 24 = 76 and the next 52. Two centred lines take 48 and leave 26 below them, hence y 50 and
// 26; their 20 units of width in 400 start at x 190.
TEST(TextLayout, RunsAndBoxes) {
    using A = TextAnchor;
    const struct {
        const char* name;
        std::string text;
        TextSettings settings;
        Vec2 box;
        std::vector<LaidRun> expected;
    } cases[] = {
        {"upper left", "abc", {20, A::UpperLeft}, {400, 100}, {{"abc", {0, 76, 30, 24}}}},
        {"lower right", "abc", {20, A::LowerRight}, {400, 100}, {{"abc", {370, 0, 30, 24}}}},
        {"two lines centred", "ab\ncd", {20, A::MiddleCenter}, {400, 100}, {{"ab", {190, 50, 20, 24}}, {"cd", {190, 26, 20, 24}}}},
        {"wraps at the space before the word that overflows", "aaa bbb", {20, A::UpperLeft, true}, {60, 100},
         {{"aaa", {0, 76, 30, 24}}, {"bbb", {0, 52, 30, 24}}}},
        {"no wrapping when switched off", "aaa bbb", {20, A::UpperLeft, false}, {60, 100}, {{"aaa bbb", {0, 76, 70, 24}}}},
        {"a word longer than the line breaks inside", "abcdefgh", {20, A::UpperLeft, true}, {50, 100},
         {{"abcde", {0, 76, 50, 24}}, {"fgh", {0, 52, 30, 24}}}},
        {"an empty line keeps its height", "a\n\nb", {20, A::LowerLeft}, {100, 100},
         {{"a", {0, 48, 10, 24}}, {"b", {0, 0, 10, 24}}}},
        {"width counts letters, not UTF-8 bytes", "Уровень", {20, A::UpperRight}, {100, 100}, {{"Уровень", {30, 76, 70, 24}}}},
        {"markup is dropped and styles split runs", "<b>Lv</b> 5", {20, A::UpperLeft, false, true}, {400, 100},
         {{"Lv", {0, 76, 22, 24}, 20, true}, {" 5", {22, 76, 20, 24}}}},
        {"a larger size makes the line taller", "<size=40>A</size>b", {20, A::UpperLeft, false, true}, {400, 100},
         {{"A", {0, 52, 20, 48}, 40}, {"b", {20, 52, 10, 48}}}},
        {"unknown and unmatched tags are text", "a<q>b</i>", {20, A::UpperLeft, false, true}, {400, 100},
         {{"a<q>b</i>", {0, 76, 90, 24}}}},
        {"markup is plain text where not asked for", "<b>x</b>", {20, A::UpperLeft, false, false}, {400, 100},
         {{"<b>x</b>", {0, 76, 80, 24}}}},
    };
    // The comparison is exact, with no tolerance for the floats in the boxes.
    for (const auto& c : cases) EXPECT_EQ(Lay(c.text, c.settings, c.box), c.expected) << c.name;
}

TEST(TextLayout, ColourTagsAndMalformedColours) {
    static const ApproxFontMetrics metrics;
    TextLayout layout;
    // The last two of the eight hex digits are alpha: 80 is 128, so the run has 128 / 255. The
    // second tag has only two digits and is refused.
    layout.Update("<color=#ff000080>red</color><color=#12>x</color>", {20, TextAnchor::UpperLeft, false, true}, {400, 100},
                  metrics, 1);
    ASSERT_EQ(layout.runs().size(), 2u);
    const TextRun& red = layout.runs()[0];
    EXPECT_EQ(layout.RunText(red), "red");
    EXPECT_TRUE(red.hasColor);
    EXPECT_NEAR(red.color.r, 1, 1e-6f);
    EXPECT_NEAR(red.color.a, 128 / 255.0f, 1e-6f);
    // The closing tag stays as well, since no colour was opened for it to end.
    EXPECT_EQ(layout.RunText(layout.runs()[1]), "<color=#12>x</color>") << "a colour that does not parse stays text";
    EXPECT_FALSE(layout.runs()[1].hasColor);
}

TEST(TextLayout, LaysOutAgainOnlyWhenSomethingChanged) {
    static const ApproxFontMetrics metrics;
    TextLayout layout;
    TextSettings s{20};
    // Update returns whether it laid the text out. Each later call is compared with the one before
    // it and differs in one argument at most, so the order of these lines matters: text, then box
    // width, then the number that stands for the glyph measures.
    EXPECT_TRUE(layout.Update("Level 1", s, {400, 100}, metrics, 1));
    EXPECT_FALSE(layout.Update("Level 1", s, {400, 100}, metrics, 1));
    EXPECT_TRUE(layout.Update("Level 2", s, {400, 100}, metrics, 1));
    EXPECT_TRUE(layout.Update("Level 2", s, {300, 100}, metrics, 1));
    EXPECT_TRUE(layout.Update("Level 2", s, {300, 100}, metrics, 2)) << "new glyph measures";
}

}  // namespace
}  // namespace grove
