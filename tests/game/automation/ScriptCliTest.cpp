// grove --script: where the script comes from, and the exit code and message for each outcome.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "automation/ScriptCli.h"
#include "game/automation/ScriptFixture.h"

namespace grove::test {
namespace {

// Runs the command-line entry point in process, with string streams in place of the standard ones,
// and checks its exit code, error text and output. A source of "-" takes the script from the given
// input, while other sources are file paths, and messages name whichever was used.
class ScriptCliTest : public ScriptFixture {
protected:
    int Run(const std::string& source, const std::string& standardInput = "") {
        std::istringstream in(standardInput);
        return ScriptCli::Run(source, in, BuildApp, out, err);
    }
    std::string WriteScript(const std::string& text) {
        std::filesystem::create_directories(dir);
        const auto file = dir / "scenario.txt";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the script is read.
        std::ofstream(file) << text;
        return file.string();
    }
};

TEST_F(ScriptCliTest, ExitCodesTellARunFromAFailureFromABadScript) {
    struct Case {
        const char* script;
        int exit;
        const char* message;
    };
    const Case cases[] = {
        {"frames 2\nexpect /frame 2\n", ScriptCli::Ok, ""},
        {"", ScriptCli::Ok, ""},
        {"frames 2\nexpect /frame 3\n", ScriptCli::Failed, "grove: standard input: line 2: expect /frame: is 2, expected 3\n"},
        {"frames 2\nwiat 1\n", ScriptCli::BadScript, "grove: standard input: line 2: unknown command 'wiat' (did you mean wait?)\n"},
    };
    for (const Case& c : cases) {
        // Both streams belong to the fixture and keep growing, so without clearing them a case
        // would also see the messages of the one before.
        out.str("");
        err.str("");
        EXPECT_EQ(Run("-", c.script), c.exit) << c.script;
        EXPECT_EQ(err.str(), c.message) << c.script;
    }
}

TEST_F(ScriptCliTest, ABrokenLineStopsTheScriptBeforeAnythingRuns) {
    EXPECT_EQ(Run("-", "dump\nframes 1\nframes many\n"), ScriptCli::BadScript);
    EXPECT_EQ(out.str(), "") << "the dump on line 1 did not run";
}

TEST_F(ScriptCliTest, ReadsAFileAndNamesItInMessages) {
    const std::string file = WriteScript("frames 1\nexpect /app/starts 2\n");
    EXPECT_EQ(Run(file), ScriptCli::Failed);
    EXPECT_EQ(err.str(), "grove: " + file + ": line 2: expect /app/starts: is 1, expected 2\n");
    err.str("");
    EXPECT_EQ(Run((dir / "missing.txt").string()), ScriptCli::BadScript);
    EXPECT_EQ(err.str(), "grove: " + (dir / "missing.txt").string() + ": the script cannot be read\n");
    // WriteScript has already created this folder, so the path exists and is refused for another
    // reason than the missing file.
    EXPECT_EQ(Run(dir.string()), ScriptCli::BadScript) << "a folder is not a script";
}

}  // namespace
}  // namespace grove::test
