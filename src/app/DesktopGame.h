// The game in a window. SDL's events become the host's touches (mouse and real fingers), its
// focus and pause hooks, key presses and the screen size; every frame runs the host with the
// time that really passed. With --screenshot it draws offscreen with a fixed frame time instead,
// writes one frame to a PNG and quits.
#pragma once

namespace grove {

struct CommandLine;

class DesktopGame {
public:
    // Exit codes: 0 done, 1 the scene does not load or the screenshot cannot be written,
    // 3 no display, 4 no OpenGL 3.3.
    static int Run(const CommandLine& cl);
};

}  // namespace grove
