// A bad file is refused whole, with one message naming the file, the place and the fault.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DataProbe.h"
#include "host/data/SceneLoader.h"
#include "host/data/TemplateStore.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"
#include "support/TempAssetRoot.h"

namespace grove {
namespace {
using test::TempAssetRoot;

// One row of the table. The message is compared whole, so a change to the loader's wording has to
// be made here too.
struct BadFile {
    const char* fault;
    // The later files are reached only through template references in the earlier ones.
    std::vector<std::pair<std::string, std::string>> files;  // the first is loaded
    std::string message;                                      // "{root}" stands for the asset root
};

// A probe component inside a small scene, with `fields` spliced in.
std::string Probe(const std::string& fields) {
    // The fields go in as raw JSON members after "type", so they need no comma at either end. The
    // probe is the root's first component, which is why these rows report places under
    // /components/0. The two children named B serve the row about a shared name.
    return R"({"name": "Root", "components": [{"type": "DataProbe", )" + fields +
           R"(}], "children": [{"name": "Visual"}, {"name": "B"}, {"name": "B"}]})";
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<BadFile>& Cases() {
    // Places are JSON Pointers: indices start at 0, and a slash inside a key is written ~1, so the
    // key Visual/DataProbe appears as Visual~1DataProbe. For syntax errors the column is where the
    // parser stopped: 7 is the closing quote of "tag", and 28 is one past the 27 characters of the
    // truncated text. A fault in a template names the template first, then each user out to the
    // loaded file. Cycles are found on normalized paths, so t/./a.json counts as t/a.json, and a
    // mere reference closes a cycle just as an instance does.
    static const std::vector<BadFile> cases = {
        {"JSON syntax", {{"s.json", "{\n  \"name\": \"A\"\n  \"tag\": \"B\"\n}"}},
         "s.json: line 3, column 7: syntax error while parsing object - unexpected string literal; expected '}'"},
        {"truncated file", {{"s.json", "{\"name\": \"A\", \"children\": ["}},
         "s.json: line 1, column 28: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"key written twice", {{"s.json", R"({"transform": {"position": [0, 0, 0], "position": [1, 0, 0]}})"}},
         "s.json: /transform/position: key written twice in one object; keep one"},
        {"not an object", {{"s.json", "[1, 2]"}},
         "s.json: /: expected an object {\"name\": ..., \"components\": [...], \"children\": [...]}, found [1,2]"},
        {"unknown object key", {{"s.json", R"({"name": "A", "childs": []})"}},
         "s.json: /childs: unknown key 'childs' in an object (did you mean children?) (keys: name, tag, active, "
         "transform, components, children, template, set)"},
        {"unknown transform key", {{"s.json", R"({"transform": {"postion": [0, 0, 0]}})"}},
         "s.json: /transform/postion: unknown key 'postion' in a transform (position, rotation, scale)"},
        {"name with a slash", {{"s.json", R"({"name": "A/B"})"}}, "s.json: /name: expected a name without '/', found \"A/B\""},
        {"unknown component type, close",
         {{"s.json", R"({"children": [{"components": [{"type": "DataProbe"}, {"type": "DataProbes"}]}]})"}},
         "s.json: /children/0/components/1/type: unknown component type 'DataProbes' (did you mean DataProbe?)"},
        {"unknown component type, far", {{"s.json", R"({"components": [{"type": "Qwzzxv"}]})"}},
         "s.json: /components/0/type: unknown component type 'Qwzzxv' (no registered type has a close name)"},
        {"unknown field", {{"s.json", Probe(R"("Sped": 2)")}},
         "s.json: /components/0/Sped: unknown field 'Sped' of DataProbe (did you mean Speed?)"},
        {"float given text", {{"s.json", Probe(R"("Speed": "fast")")}},
         "s.json: /components/0/Speed: expected a number, found \"fast\""},
        {"int given a fraction", {{"s.json", Probe(R"("Count": 2.5)")}},
         "s.json: /components/0/Count: expected a whole number, found 2.5"},
        {"bool given a number", {{"s.json", Probe(R"("Flag": 1)")}},
         "s.json: /components/0/Flag: expected true or false, found 1"},
        {"vector of two for three", {{"s.json", Probe(R"("Offset": [1, 2])")}},
         "s.json: /components/0/Offset: expected 3 numbers [x, y, z], found [1,2]"},
        {"colour on a 0..255 scale", {{"s.json", Probe(R"("Tint": [255, 0, 0, 1])")}},
         "s.json: /components/0/Tint: expected a colour [r, g, b, a] with channels from 0 to 1, or \"#rrggbbaa\", found [255,0,0,1]"},
        {"bad element of a list", {{"s.json", Probe(R"("Numbers": [1, "x"])")}},
         "s.json: /components/0/Numbers/1: expected a whole number, found \"x\""},
        {"curve key without a value", {{"s.json", Probe(R"("Motion": [{"time": 0}])")}},
         "s.json: /components/0/Motion/0: expected a key {\"time\": t, \"value\": v, \"inTangent\": 0, \"outTangent\": 0}, found {\"time\":0}"},
        {"bad enum name", {{"s.json", Probe(R"("_Kind": "Sandy")")}},
         "s.json: /components/0/_Kind: 'Sandy' is not a member (did you mean Sand?); members: Stone = 0, Sand = 1, Wood = 2"},
        {"enum number of no member", {{"s.json", Probe(R"("Gears": 5)")}},
         "s.json: /components/0/Gears: 5 is not the number of a member; members: Low = 1, High = 10"},
        {"dangling reference", {{"s.json", Probe(R"("Other": {"ref": "Visul"})")}},
         "s.json: /components/0/Other/ref: no object 'Visul' under 'Root' (children: Visual, B, B)"},
        {"reference through a shared name", {{"s.json", Probe(R"("Other": {"ref": "B"})")}},
         "s.json: /components/0/Other/ref: 'B' names 2 children of 'Root'; give them different names to refer to one"},
        {"reference to a component the object lacks", {{"s.json", Probe(R"("Target": {"ref": "Visual"})")}},
         "s.json: /components/0/Target: 'Visual' has no component that fits this field (it has no components); name one "
         "with \"component\""},
        {"reference to a component that does not fit",
         {{"s.json", Probe(R"("Target": {"ref": ".", "component": "DataProbe"})")}},
         "s.json: /components/0/Target/component: a DataProbe does not fit this field"},
        {"callback target without its component",
         {{"s.json", Probe(R"("OnPress": [{"target": {"ref": "."}, "call": "Bump"}])")}},
         "s.json: /components/0/OnPress/0/target: expected {\"ref\": \"path\", \"component\": \"Type\"}: a callback calls "
         "a component, found {\"ref\":\".\"}"},
        {"template reference leaving the asset root", {{"s.json", Probe(R"("Prefab": {"template": "../outside.json"})")}},
         "s.json: /components/0/Prefab/template: asset path '../outside.json' leaves the asset root"},
        {"instance of an absolute path", {{"s.json", R"({"children": [{"template": "/etc/passwd"}]})"}},
         "s.json: /children/0/template: asset path '/etc/passwd' is absolute; write it relative to the asset root"},
        {"asset leaving the asset root", {{"s.json", Probe(R"("Note": "../../secret.txt")")}},
         "s.json: /components/0/Note: cannot load note '../../secret.txt': asset path '../../secret.txt' leaves the asset root"},
        {"missing file", {{"s.json", R"({"children": [{"template": "t/gone.json"}]})"}},
         "t/gone.json: no such file under the asset root {root} (used by s.json at /children/0/template)"},
        {"fault inside a template, two files deep",
         {{"s.json", R"({"children": [{"template": "t/a.json"}]})"},
          {"t/a.json", R"({"children": [{"name": "X", "template": "t/b.json"}]})"},
          {"t/b.json", R"({"components": [{"type": "DataProbe", "Count": "many"}]})"}},
         "t/b.json: /components/0/Count: expected a whole number, found \"many\" (used by t/a.json at "
         "/children/0/template, used by s.json at /children/0/template)"},
        {"template cycle",
         {{"t/a.json", R"({"children": [{"template": "t/b.json"}]})"},
          {"t/b.json", R"({"components": [{"type": "DataProbe", "Prefab": {"template": "t/./a.json"}}]})"}},
         "t/b.json: /components/0/Prefab/template: template cycle: t/a.json -> t/b.json -> t/a.json; a template cannot "
         "contain or refer to itself (used by t/a.json at /children/0/template)"},
        {"template referring to itself",
         {{"t/a.json", R"({"components": [{"type": "DataProbe", "Prefabs": [{"template": "t/a.json"}]}]})"}},
         "t/a.json: /components/0/Prefabs/0/template: template cycle: t/a.json -> t/a.json; a template cannot contain or "
         "refer to itself"},
        {"set on an object that is no instance", {{"s.json", R"({"set": {"DataProbe": {"Count": 1}}})"}},
         "s.json: /set: \"set\" changes fields of a template instance, and this object has no \"template\""},
        {"set of a component the template lacks",
         {{"s.json", R"({"children": [{"name": "I", "template": "t/a.json", "set": {"Visual/DataProbe": {"Count": 1}}}]})"},
          {"t/a.json", R"({"children": [{"name": "Visual"}]})"}},
         "s.json: /children/0/set/Visual~1DataProbe: 'I/Visual' has no DataProbe to set; \"set\" changes components the "
         "template has"},
        {"set that names a type",
         {{"s.json", R"({"children": [{"template": "t/a.json", "set": {"DataProbe": {"type": "DataTarget"}}}]})"},
          {"t/a.json", R"({"components": [{"type": "DataProbe"}]})"}},
         "s.json: /children/0/set/DataProbe: the key names the component; a \"type\" here would change nothing"},
        {"set of an unknown field",
         {{"s.json", R"({"children": [{"template": "t/a.json", "set": {"DataProbe": {"Cuont": 1}}}]})"},
          {"t/a.json", R"({"components": [{"type": "DataProbe"}]})"}},
         "s.json: /children/0/set/DataProbe/Cuont: unknown field 'Cuont' of DataProbe (did you mean Count?)"},
    };
    return cases;
}

TEST(LoadErrors, EachFaultIsRefusedWithOneMessageNamingFilePlaceAndFault) {
    for (const BadFile& c : Cases()) {
        // Adds the row's name to each failure below, which would otherwise not say which row it
        // came from.
        SCOPED_TRACE(c.fault);
        // Every row gets its own root, because rows reuse names such as t/a.json with different
        // contents.
        TempAssetRoot root;
        for (auto& [path, text] : c.files) root.Write(path, text);
        std::string expected = c.message;
        // The directory is known only at run time. The 6 is the length of "{root}", and only the
        // first occurrence is replaced.
        if (auto at = expected.find("{root}"); at != std::string::npos) expected.replace(at, 6, root.dir().string());

        Log::StartCapture();
        auto loaded = SceneLoader::LoadFile(c.files.front().first);
        // Stopped before the first ASSERT, which may leave the function and would otherwise leave
        // the capture running.
        std::vector<Log::Line> lines = Log::StopCapture();

        // A failed ASSERT ends the whole test, so the rows after it do not run; the EXPECTs let
        // the loop go on.
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().Message(), expected);
        ASSERT_EQ(lines.size(), 1u) << "one log line for one refusal";
        EXPECT_EQ(lines[0].subsystem, "LOAD");
        // The log repeats the returned message and adds the outcome, so the two texts cannot drift
        // apart unnoticed.
        EXPECT_EQ(lines[0].text, expected + "; nothing was loaded");
    }
}

TEST(LoadErrors, MissingOrEscapingTopLevelFileNamesItself) {
    TempAssetRoot root;
    // The message shows the path normalized, without the "./". A file loaded directly has no user,
    // so no "used by" part follows.
    auto missing = SceneLoader::LoadFile("levels/./99.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().Message(), "levels/99.json: no such file under the asset root " + root.dir().string());
    // A path that climbs out of the root is refused as such and shown as it was written, not
    // reported as a missing file.
    auto escaping = SceneLoader::LoadFile("../levels/01.json");
    ASSERT_FALSE(escaping.ok());
    EXPECT_EQ(escaping.error().Message(), "../levels/01.json: asset path '../levels/01.json' leaves the asset root");
}

TEST(LoadErrors, RefusedFileLeavesTheSceneUntouchedAndRunsNoHooks) {
    TempAssetRoot root;
    // Objects and components before the fault were already built when it was found.
    root.Write("level.json", R"({"name": "Level", "components": [{"type": "DataHooks", "label": "level"}],
        "children": [{"name": "Ok", "components": [{"type": "DataHooks"}]},
                     {"name": "Bad", "components": [{"type": "DataProbe", "Other": {"ref": "Nowhere"}}]}]})");
    test::Journal journal;
    // DataHooks copies this pointer in its constructor, so it must be set before the load; the
    // loader creates the components, and the test has no other moment to hand them the journal.
    test::DataHooks::current = &journal;
    {
        // The host lives in an inner block so that it is torn down before the journal is checked,
        // and a hook run by the teardown would be caught as well.
        HeadlessHost host;
        auto placed = SceneLoader::LoadInto(host.scene(), "level.json");
        EXPECT_FALSE(placed.ok());
        // Both the roots and the component count are checked, since components could be registered
        // even when no object was placed.
        EXPECT_TRUE(host.scene().roots().empty());
        EXPECT_EQ(host.scene().ComponentCount(), 0u);
        // Gives hooks that wait for a frame the chance to run, so that their absence means
        // something.
        host.Step(2);
    }
    // The journal is a local variable, and the static pointer would outlive it and mislead
    // components made in later tests.
    test::DataHooks::current = nullptr;
    // The message is evaluated only when the check fails, and then the journal has a line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(journal.lines.empty()) << "first hook: " << journal.lines.front();
}

TEST(LoadErrors, RefusedTemplateIsNotKeptSoTheFixedFileLoads) {
    TempAssetRoot root;
    root.Write("t/tree.json", R"({"components": [{"type": "DataProbe", "Count": "x"}]})");
    // The refusal must leave no entry behind. A stored failure, or a half-built template, would be
    // returned to the next caller of the same path.
    EXPECT_FALSE(TemplateStore::Shared().Get("t/tree.json").ok());
    EXPECT_EQ(TemplateStore::Shared().Count(), 0u);
    // The same path gets new contents without any reset of the store, so the second Get succeeds
    // only if it reads the file again.
    root.Write("t/tree.json", R"({"components": [{"type": "DataProbe", "Count": 4}]})");
    auto fixed = TemplateStore::Shared().Get("t/tree.json");
    ASSERT_TRUE(fixed.ok()) << fixed.error().Message();
    // The first star unwraps the result to the template pointer. The count of 4 comes only from
    // the second text.
    EXPECT_EQ((*fixed)->root().GetComponent<test::DataProbe>()->Count, 4);
}

// Every cut of a valid file is refused cleanly: nothing the loader meets may crash it.
TEST(LoadErrors, EveryTruncationOfAValidFileIsRefused) {
    TempAssetRoot root;
    // The instance in the text below needs this template, or the whole text would not load either.
    root.Write("t/a.json", R"({"components": [{"type": "DataTarget"}]})");
    // The text ends with the brace that closes the root object and nothing after it. Trailing
    // white space would break the test, because a cut inside it would still be a complete
    // document.
    const std::string text = R"({"name": "L", "components": [{"type": "DataProbe", "Count": 3, "Tint": "#ff8000ff",
        "Motion": {"linear": [0, 0, 1, 2]}, "Other": {"ref": "C/D"}, "Numbers": [1, 2],
        "OnPress": [{"target": {"ref": "I", "component": "DataTarget"}, "call": "Bump"}]}],
        "children": [{"name": "C", "children": [{"name": "D", "active": false}]},
                     {"name": "I", "template": "t/a.json", "set": {"DataTarget": {"Value": 2}}}]})";
    // The uncut text has to load first; otherwise a mistake in it would make every cut below pass
    // for the wrong reason.
    ASSERT_TRUE(SceneLoader::LoadText(text, "cut.json").ok());
    // The cuts run from the empty text to the one that lacks only the last brace; n stops before
    // size(), where the text would be whole.
    for (std::size_t n = 0; n < text.size(); ++n) {
        auto cut = SceneLoader::LoadText(text.substr(0, n), "cut.json");
        EXPECT_FALSE(cut.ok()) << "loaded a cut at " << n;
    }
}

TEST(LoadErrors, AbsurdNestingIsRefusedWithoutExhaustingTheStack) {
    TempAssetRoot root;
    std::string objects = "{}";
    // Each turn wraps the text in one more object, so 300 turns around the inner {} give 301
    // levels, well past the limit of 256.
    for (int i = 0; i < 300; ++i) objects = R"({"children": [)" + objects + "]}";
    auto tall = SceneLoader::LoadText(objects, "tall.json");
    ASSERT_FALSE(tall.ok());
    // Only the fault is compared, which keeps the very long place of an object this deep out of
    // the expectation.
    EXPECT_EQ(tall.error().what, "objects nest deeper than 256 levels");

    // These levels are lists, not objects, so the limit on objects does not answer here. Code that
    // recursed once per level while parsing, quoting or freeing 200000 of them could run out of
    // stack.
    const std::string lists = R"({"children": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    auto deep = SceneLoader::LoadText(lists, "deep.json");
    ASSERT_FALSE(deep.ok());
    // The first child is a list where an object is expected, so the walk stops at /children/0. The
    // quoted value is cut after five levels, which keeps the message short whatever the depth.
    EXPECT_EQ(deep.error().Message(), "deep.json: /children/0: expected an object {\"name\": ..., \"components\": [...], "
                                      "\"children\": [...]}, found [[[[[...]]]]]");
}

}  // namespace
}  // namespace grove
