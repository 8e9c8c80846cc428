// Checks or solves the game's levels; see LevelCheckMain.h.
#include <iostream>

#include "tools/levelcheck/LevelCheckMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return grove::levelcheck::RunLevelCheck(args, std::cout, std::cerr);
}
