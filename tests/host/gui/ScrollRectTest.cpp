// Scrolling a masked list by dragging: following the finger, inertia, elastic ends, setting the
// position, and what the mask lets through to the draw list.
#include <gtest/gtest.h>

#include <string>

#include "host/gui/GuiFixture.h"
#include "host/gui/Mask.h"
#include "host/gui/ScrollRect.h"

namespace grove {
namespace {
using test::GuiFixture;

// A 1000 x 1000 view in the middle of the reference screen (y 460..1460) over a list of 100-unit
// rows anchored at its top; 30 rows scroll from 0 to 2000.
struct ListScene {
    GuiFixture f;
    ScrollRect* scroll;
    RectTransform* content;
    int rowClicks = 0;
    // The scroll range is the content height less the view height: 30 rows give 3000 - 1000 =
    // 2000, while 5 rows give 500, which is shorter than the view and leaves nothing to scroll.
    explicit ListScene(int rows = 30, ScrollRect::MovementType movement = ScrollRect::MovementType::Elastic) {
        SceneObject* view = &f.AddImage(f.MakeCanvas(), "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 1000}})->gameObject();
        view->AddComponent<Mask>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->movementType = movement;
        // Anchors and pivot sit on the top edge, so the list hangs down from the top of the view
        // and scroll position 0 shows its first row.
        SceneObject* list = f.Add(view, "Content", {{0, 1}, {1, 1}, {0, 0}, {0, 100.0f * rows}, {0.5f, 1}});
        content = &f.rect(list);
        scroll->content = content;
        for (int i = 0; i < rows; ++i) {
            std::string name = "Row" + std::to_string(i);
            // Row i hangs 100 * i below the top of the list, so row 3 covers 300 to 400 units
            // down.
            test::Placement row{{0, 1}, {1, 1}, {0, -100.0f * i}, {0, 100}, {0.5f, 1}};
            // Only the first row is a button. At position 0 it covers y 1360..1460 on the screen,
            // which is where the press test puts its finger.
            if (i == 0) {
                f.AddButton(list, name.c_str(), row, rowClicks);
            } else {
                f.AddImage(list, name.c_str(), row);
            }
        }
        f.host.Step();
    }
    float at() const { return scroll->scrollPosition(); }
};

TEST(ScrollRect, DragFollowsTheFingerAndStaysWhereItWasLeftStill) {
    ListScene s;
    s.f.Down({540, 900});
    // The finger climbs from 900 to 1400, and the list moves up by the same 500. Moving up the
    // screen means scrolling further down the list.
    for (float y : {1000.0f, 1200.0f, 1400.0f}) s.f.Move({540, y});
    EXPECT_NEAR(s.at(), 500, 0.01f) << "the content moves with the finger from where it went down";
    EXPECT_TRUE(s.scroll->dragging());
    s.f.host.RunFor(1.0);  // held still: the fling speed dies away
    s.f.Up({540, 1400});
    s.f.host.RunFor(1.0);
    EXPECT_NEAR(s.at(), 500, 1);
    EXPECT_EQ(s.scroll->velocity(), (Vec2{0, 0}));
}

TEST(ScrollRect, AFlingCarriesOnAndSlowsToAStop) {
    ListScene s;
    // Three moves of 60 each and a lift straight after leave the list with speed, unlike the drag
    // above that is held still first.
    s.f.Down({540, 700});
    for (float y : {760.0f, 820.0f, 880.0f}) s.f.Move({540, y});
    s.f.Up({540, 880});
    const float released = s.at();
    s.f.host.RunFor(0.2);
    const float coasting = s.at();
    EXPECT_GT(coasting, released + 10);
    // Five seconds are enough for the speed to reach exactly 0, not merely a small value, and for
    // the list to stop before its end at 2000.
    s.f.host.RunFor(5);
    EXPECT_EQ(s.scroll->velocity().y, 0);
    EXPECT_GT(s.at(), coasting);
    EXPECT_LE(s.at(), 2000);
}

TEST(ScrollRect, DraggedPastTheTopItGivesWayPartlyAndSpringsBack) {
    ListScene s;
    s.f.Down({540, 1200});
    s.f.Move({540, 900});  // 300 pixels down from the top end
    // A list that followed fully would stand at -300. The two bounds ask for a visible give, but
    // less than the finger's whole way.
    EXPECT_LT(s.at(), -10);
    EXPECT_GT(s.at(), -300) << "past an end the content lags the finger";
    s.f.Up({540, 900});
    s.f.host.RunFor(1.0);
    EXPECT_NEAR(s.at(), 0, 0.01f) << "back on the end";
    // The normalized position counts from the bottom, so the top end is 1 and not 0.
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST(ScrollRect, SetPositionsSettleWithinTheEnds) {
    using M = ScrollRect::MovementType;
    // The elastic rows get a second to spring back. The clamped row waits only a sixtieth of a
    // second, so a list that eased towards its end would fail there.
    const struct {
        const char* name;
        int rows;
        M movement;
        float set;
        double wait;
        float expected;
    } cases[] = {
        {"past the bottom springs back", 30, M::Elastic, 5000, 1.0, 2000},
        {"past the top springs back", 30, M::Elastic, -700, 1.0, 0},
        {"inside the ends stays", 30, M::Elastic, 1234, 1.0, 1234},
        {"clamped stops at the end at once", 30, M::Clamped, 5000, 1.0 / 60, 2000},
        {"content shorter than the view rests at the top", 5, M::Elastic, 300, 1.0, 0},
        {"unrestricted goes anywhere", 30, M::Unrestricted, 5000, 1.0, 5000},
    };
    for (const auto& c : cases) {
        ListScene s(c.rows, c.movement);
        s.scroll->SetScrollPosition(c.set);
        s.f.host.RunFor(c.wait);
        EXPECT_NEAR(s.at(), c.expected, 0.01f) << c.name;
    }
    ListScene s;
    // From the bottom, 0.25 of the range means (1 - 0.25) * 2000 = 1500 from the top. The position
    // is read back without running a frame.
    s.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(s.at(), 1500, 0.01f) << "a quarter of the way up from the bottom";
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
}

TEST(ScrollRect, ADragCancelsTheRowsPressButATapPressesIt) {
    ListScene s;
    s.f.Down({540, 1400});
    // Moving 100 pixels makes this a drag, so the row that took the press must not count it when
    // the finger lifts.
    s.f.Move({540, 1500});
    s.f.Up({540, 1500});
    EXPECT_EQ(s.rowClicks, 0);
    EXPECT_GE(s.at(), 100) << "scrolled with the finger, and on a little after it let go";
    // The first gesture left the list scrolled. Going back to 0 puts row 0 under y 1400 again,
    // without which the tap would land on another row.
    s.scroll->SetScrollPosition(0);
    s.f.host.Step();
    s.f.Down({540, 1400});
    s.f.Move({540, 1405});  // within the drag threshold
    s.f.Up({540, 1405});
    EXPECT_EQ(s.rowClicks, 1);
}

TEST(ScrollRect, MaskClipsTheListToTheView) {
    ListScene s;
    // Returns the numbers of the rows in the draw list, in drawing order, and checks along the way
    // that each of them is clipped to the view.
    auto visible_rows = [&] {
        std::string rows;
        const GuiDrawList& list = s.f.gui().drawList();
        for (const auto& item : list.items) {
            // The prefix test leaves out the view's own image, which is in the scene but is no
            // row.
            if (item.source->name.rfind("Row", 0) != 0) continue;
            EXPECT_GE(item.clip, 0);
            // The view is 1000 wide around x 540, so its clip starts at 40 and, around y 960, at
            // 460.
            EXPECT_EQ(list.clips[std::size_t(item.clip)], (Rect{40, 460, 1000, 1000}));
            rows += item.source->name.substr(3) + " ";
        }
        return rows;
    };
    // Row 10 would begin exactly on the lower edge of the view, and touching the edge is not
    // enough to be drawn.
    EXPECT_EQ(visible_rows(), "0 1 2 3 4 5 6 7 8 9 ");
    s.scroll->SetScrollPosition(250);
    s.f.host.Step();
    // The view now shows 250 to 1250 of the list. Rows 2 (200..300) and 12 (1200..1300) are cut by
    // the edges but still drawn, which makes eleven rows.
    EXPECT_EQ(visible_rows(), "2 3 4 5 6 7 8 9 10 11 12 ");
    // Rows scrolled out of the view catch no input either.
    EXPECT_EQ(s.f.gui().Raycast({540, 300}).object, nullptr);
}

TEST(ScrollRect, WheelScrollsTheViewUnderThePointer) {
    ListScene s;
    s.f.input().PointerMove(540, 960);
    s.f.input().Scroll(0, -2);  // two notches toward the user: further down the list
    s.f.host.Step();
    EXPECT_NEAR(s.at(), 2 * s.scroll->scrollSensitivity, 0.01f);
    // Ten notches back from two would pass the top by eight. The position is exactly 0 after one
    // frame, so the wheel does not overshoot and spring back as a drag does.
    s.f.input().Scroll(0, 10);
    s.f.host.Step();
    EXPECT_EQ(s.at(), 0) << "the wheel stops at the ends";
}

}  // namespace
}  // namespace grove
