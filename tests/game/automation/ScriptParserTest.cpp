// Scenario text to commands: words and quotes, comments, and the refusals that stop a script
// before anything runs, each naming its line.
#include <gtest/gtest.h>

#include "automation/ScriptParser.h"

namespace grove {
namespace {

// Feeds script text to the parser and checks either the resulting commands or the first refusal. A
// parse holds a script or an error, so each test asserts ok() before it reads one of them. The
// cases cover splitting into words, line counting, the number and range of arguments, and the
// exact wording of messages.
TEST(ScriptParserTest, ReadsCommandsWithQuotesAndComments) {
    const char* text =
        "# a first start\r\n"
        "\n"
        "   wait 1.5   # seconds of game time\n"
        "tap \"Level 1/Block #3\"\n"
        "expect /scene {\"a b\": \"# kept\"}  \n"
        "drag 0 0 10 -20\n"
        "frames 12";
    ScriptParse parsed = ParseScript(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error().ToString();
    const auto& c = parsed.script().commands;
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].op, ScriptOp::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].Number(0), 1.5);
    EXPECT_EQ(c[1].Text(0), "Level 1/Block #3") << "a # inside quotes is text";
    // The inner quotes survive and the # does not start a comment, while the two spaces at the end
    // of the line are dropped.
    EXPECT_EQ(c[2].Text(1), "{\"a b\": \"# kept\"}") << "a value is the rest of the line as written";
    EXPECT_EQ(c[3].args.size(), 4u) << "the optional SECONDS may be left out";
    EXPECT_DOUBLE_EQ(c[3].Number(3), -20);
    EXPECT_EQ(c[4].line, 7) << "the last line needs no line feed";
    EXPECT_DOUBLE_EQ(c[4].Number(0), 12);
}

TEST(ScriptParserTest, WordsJoinQuotedAndBareParts) {
    // Quoted and bare parts that touch form one word, so the space stays inside the file name. An
    // empty pair of quotes is a word of its own, and a # in the middle of a word is plain text.
    auto words = SplitScriptLine(R"(dump out/"my dump".json "" x#y)");
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, (std::vector<std::string>{"dump", "out/my dump.json", "", "x#y"}));
}

TEST(ScriptParserTest, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    // The third text ends in a bare # without a line feed, and the last has only a Windows line
    // ending.
    for (const char* text : {"", "\n\n", "# only a comment\n   \t\n#", "\r\n"}) {
        ScriptParse parsed = ParseScript(text);
        ASSERT_TRUE(parsed.ok()) << text;
        EXPECT_TRUE(parsed.script().commands.empty()) << text;
    }
}

// Each refusal gives the line of the fault and a message a script writer can act on.
TEST(ScriptParserTest, RefusesBadLinesWithTheirLineNumber) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // A near miss gets a suggestion, and so does wrong case, but fly resembles no command and gets
    // none. A number must fill its whole word, so 1.5s fails, and nan and inf fail although common
    // number readers take them. In a JSON pointer ~ may be followed only by 0 or 1, which rules
    // out /a~2. Columns count from one: in the tap line with the open quote, three letters and a
    // space put the quote at column 5.
    const Case cases[] = {
        {"wait 1\ntapp Level/B1", 2, "unknown command 'tapp' (did you mean tap?)"},
        {"WAIT 1", 1, "unknown command 'WAIT' (did you mean wait?)"},
        {"\n\nfly", 3, "unknown command 'fly'"},
        {"wait", 1, "wait takes 1 argument, not 0: wait SECONDS"},
        {"wait 1 2", 1, "wait takes 1 argument, not 2: wait SECONDS"},
        {"quit now", 1, "quit takes no arguments, not 1: quit"},
        {"drag 1 2 3", 1, "drag takes 4 to 5 arguments, not 3: drag X1 Y1 X2 Y2 [SECONDS]"},
        {"expect /frame", 1, "expect takes 2 arguments, not 1: expect POINTER VALUE"},
        {"wait soon", 1, "wait: SECONDS must be a number of seconds from 0 to 3600, not 'soon'"},
        {"wait -1", 1, "wait: SECONDS must be a number of seconds from 0 to 3600, not '-1'"},
        {"wait 1.5s", 1, "wait: SECONDS must be a number of seconds from 0 to 3600, not '1.5s'"},
        {"wait nan", 1, "wait: SECONDS must be a number of seconds from 0 to 3600, not 'nan'"},
        {"wait 99999", 1, "wait: SECONDS must be a number of seconds from 0 to 3600, not '99999'"},
        {"frames 2.5", 1, "frames: N must be a whole number from 0 to 1000000, not '2.5'"},
        {"frames 1e9", 1, "frames: N must be a whole number from 0 to 1000000, not '1e9'"},
        {"tap-point 10 inf", 1, "tap-point: Y must be a number of pixels, not 'inf'"},
        {"drag 0 0 1 1 -2", 1, "drag: SECONDS must be a number of seconds from 0 to 3600, not '-2'"},
        {"tap \"\"", 1, "tap: PATH must not be empty"},
        {"expect frame 3", 1, "expect: POINTER must be a JSON pointer such as /frame or /saved/openPuzzle, not 'frame'"},
        {"expect /a~2 3", 1, "expect: POINTER must be a JSON pointer such as /frame or /saved/openPuzzle, not '/a~2'"},
        {"language 7", 1, "language: CODE must be a language code the game knows (en, ru, ...) or system, not '7'"},
        {"language C", 1, "language: CODE must be a language code the game knows (en, ru, ...) or system, not 'C'"},
        {"ads watch", 1, "ads: VERB must be load, fail, reward or close-early, not 'watch'"},
        {"ads load", 1, "ads load takes a network and a kind: ads load first|second rewarded|interstitial"},
        {"ads fail third rewarded", 1, "ads: NETWORK must be first or second, not 'third'"},
        {"ads load first banner", 1, "ads: KIND must be rewarded or interstitial, not 'banner'"},
        {"ads reward first", 1, "ads reward takes no more arguments"},
        {"tap \"Level/B1", 1, "unterminated quote (opened at column 5)"},
        {"dump a b", 1, "dump takes 0 to 1 arguments, not 2: dump [FILE]"},
        {"expect-missing /a 1", 1, "expect-missing takes 1 argument, not 2: expect-missing POINTER"},
    };
    for (const Case& c : cases) {
        ScriptParse parsed = ParseScript(c.text);
        // Asserted rather than expected, because a successful parse has no error to read in the
        // next lines.
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error().line, c.line) << c.text;
        EXPECT_EQ(parsed.error().message, c.message) << c.text;
    }
    // The text form puts the line number before the message; the table above checks the two
    // separately.
    EXPECT_EQ(ParseScript("wait 1\nfly").error().ToString(), "line 2: unknown command 'fly'");
}

TEST(ScriptParserTest, AcceptsEveryCommandInItsDocumentedForm) {
    // Zero is the lower limit for both wait and frames. The empty pointer in the third expect is
    // valid and names the whole document, unlike an empty PATH, which is refused.
    const char* text =
        "wait 0\nframes 0\ntap-point 540 960.5\ndrag 0 0 100 100 0.5\ntap Level/Block\npress Canvas/Home\n"
        "language ru\nlanguage pt-BR\nlanguage system\ndata-dir out/data\nads load first rewarded\nads fail second interstitial\n"
        "ads reward\nads close-early\nquit\nrestart\nscreenshot shot.png\ndump\ndump out.json\n"
        "expect /frame 3\nexpect /saved/stateGame Menu\nexpect \"\" {}\nexpect-missing /window\nload-scene scenes/test.json\n";
    ScriptParse parsed = ParseScript(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error().ToString();
    // The four rows hold 6, 6, 7 and 5 commands, so a line that was dropped or split would change
    // the sum of 24.
    EXPECT_EQ(parsed.script().commands.size(), 24u);
}

}  // namespace
}  // namespace grove
