// Shows the measured frames per second on the text element of its object, refreshed every
// `frequency` seconds of game time.
#pragma once

#include <string>

#include "host/gui/Text.h"
#include "host/scene/Component.h"

namespace grove {

class FPS : public Component {
public:
    float frequency = 1;
    std::string fps;
    Ref<Text> text;

    void OnFirstFrame() override;
    void Fields(FieldVisitor& v) override;

    // Nearest whole number; a value exactly half-way goes to the even neighbour.
    static double RoundHalfToEven(double value);

private:
    Routine FPS_Update();
};

}  // namespace grove
