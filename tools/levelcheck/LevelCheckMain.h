// The level checker's command line, callable from tests:
//
//   grove_levelcheck [--assets DIR] [--delta S] [--reaction S] [--solve [--jobs N]] [--trace] [FILE.json ...]
//
// With no files it checks every level in <assets>/levels. It prints one line per level and a
// summary, and returns 0 only when every level passed. --solve runs the solver instead and prints
// its table, solving up to N levels at once. Progress goes to `progress` (stderr for the program).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace grove::levelcheck {

int RunLevelCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& progress);

}  // namespace grove::levelcheck
