// Interface objects that share a name (the grid's items) each keep their entry in the dump.
#include <gtest/gtest.h>

#include "game/automation/ScriptFixture.h"
#include "host/gui/Button.h"
#include "host/gui/Canvas.h"
#include "host/gui/Image.h"
#include "host/gui/RectTransform.h"
#include "host/gui/Text.h"

namespace grove::test {
namespace {

// Builds a canvas with three items of the same name and checks that the dump keeps them apart.
// Runner takes BuildGrid as the way to make the host, and Play runs a script against it, returning
// an empty string when all its expectations hold.
class DumpNamesakesTest : public ScriptFixture {
protected:
    static std::unique_ptr<HeadlessHost> BuildGrid(std::string&) {
        auto host = std::make_unique<HeadlessHost>();
        Scene& scene = host->scene();
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 3; ++i) {
            SceneObject* item = scene.CreateObject("Item", canvas);
            item->AddComponent<RectTransform>()->anchoredPosition = {float(i) * 300 - 300, 0};
            item->AddComponent<Image>();
            item->AddComponent<Button>();
            SceneObject* number = scene.CreateObject("Number", item);
            number->AddComponent<RectTransform>();
            number->AddComponent<Text>()->text = std::to_string(i + 1);
        }
        return host;
    }
};

TEST_F(DumpNamesakesTest, EachItemOfOneNameKeepsItsEntry) {
    Runner(BuildGrid);
    // In these paths ~1 stands for a slash inside a key. The first namesake keeps the plain path
    // and later ones get #2 and #3, added to the full path. The left edges lie 300 apart, like the
    // anchored positions.
    EXPECT_EQ(Play("frames 1\n"
                   "expect /buttons/Canvas~1Item/rect/0 190\n"
                   "expect /buttons/Canvas~1Item#2/rect/0 490\n"
                   "expect /buttons/Canvas~1Item#3/rect/0 790\n"
                   "expect /texts {\"Canvas/Item/Number\": \"1\", \"Canvas/Item/Number#2\": \"2\", \"Canvas/Item/Number#3\": \"3\"}"),
              "");
}

}  // namespace
}  // namespace grove::test
