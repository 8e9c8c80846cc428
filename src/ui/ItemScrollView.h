// One square of the level grid: the level's number and its best leaves, or a lock while the level
// before it has never been completed. An unlocked item opens its level when pressed.
#pragma once

#include <vector>

#include "host/gui/Button.h"
#include "host/gui/Image.h"
#include "host/gui/Text.h"
#include "host/scene/Component.h"

namespace grove {

class UIManager;

class ItemScrollView : public Component {
public:
    // Three images each, at the same three places: a collected leaf and a missing one.
    std::vector<Ref<Image>> LeafsComplete;
    std::vector<Ref<Image>> LeafsNotComplete;
    Ref<Text> Number;
    Ref<Image> imageLock;
    Ref<UIManager> _UIManager;
    int num = 0;
    Ref<Button> _Button;
    bool lock_item = false;

    void OnCreate() override;
    void OnFirstFrame() override;

    // Shows level index `num`: locked, or its number and leaves from the saved game.
    void ItemParam(int num, UIManager* uIManager);
    void Press();

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
