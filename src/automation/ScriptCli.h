// `grove --script FILE`: reads the scenario (a file, or standard input for "-"), parses all of it,
// plays it, and turns the outcome into the program's exit code. Faults are reported on `err` as
// "grove: FILE: line N: message".
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "automation/ScriptRunner.h"

namespace grove {

class ScriptCli {
public:
    enum Exit {
        Ok = 0,         // every command ran and every expectation held
        Failed = 1,     // a command failed while playing (an expectation, a missing object, ...)
        BadScript = 2,  // the script could not be read or is not a valid script: nothing ran
    };

    static int Run(const std::string& source, std::istream& standardInput, ScriptRunner::AppStarter start,
                   std::ostream& out, std::ostream& err);
    // The same for a script already in memory; `name` stands for it in messages.
    static int RunText(std::string_view text, std::string_view name, ScriptRunner::AppStarter start,
                       std::ostream& out, std::ostream& err);
};

}  // namespace grove
