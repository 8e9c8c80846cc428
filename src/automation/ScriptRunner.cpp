#include "automation/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "automation/ScriptInput.h"
#include "automation/StateDump.h"
#include "host/data/CloseNames.h"
#include "host/data/Paths.h"
#include "host/data/SceneLoader.h"
#include "host/data/Settings.h"
#include "host/data/SystemLanguage.h"
#include "host/render/GlRenderer.h"
#include "host/services/AnalyticsService.h"
#include "host/services/DesktopAnalytics.h"
#include "host/store/PreferenceStore.h"

namespace grove {
namespace fs = std::filesystem;
namespace {

// The language the game would read now, as its code.
std::string Language() {
    const std::string_view code = SystemLocale::Code(SystemLocale::Current());
    return code.empty() ? "unknown" : std::string(code);
}

std::string Text(const Json& value, std::size_t most = 200) {
    std::string s = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return s.size() > most ? s.substr(0, most - 3) + "..." : s;
}

// An expected value is JSON text (3, true, null, "a b", [1, 2]); any other word stands for itself
// as a string, so that `expect /saved/stateGame Menu` needs no quotes.
Json ExpectedValue(const std::string& text) {
    Json value = Json::parse(text, nullptr, false);
    return value.is_discarded() ? Json(text) : value;
}

// Why nothing is at `pointer`: the part of it that does exist and what lies there instead.
std::string Missing(const Json& dump, Json::json_pointer pointer) {
    std::string token;
    while (!pointer.empty() && !dump.contains(pointer)) {
        token = pointer.back();
        pointer = pointer.parent_pointer();
    }
    const Json& there = dump.at(pointer);
    const std::string where = pointer.empty() ? "the dump" : pointer.to_string();
    if (there.is_object()) {
        std::vector<std::string> keys;
        for (auto it = there.begin(); it != there.end(); ++it) keys.push_back(it.key());
        std::string listed;
        for (std::size_t i = 0; i < keys.size() && i < 12; ++i) listed += (i ? ", " : "") + keys[i];
        if (keys.size() > 12) listed += ", ...";
        return "no '" + token + "' in " + where + DidYouMean(token, keys) + (keys.empty() ? " (it is empty)" : " (it has " + listed + ")");
    }
    if (there.is_array()) return "no element '" + token + "' in " + where + ", which has " + std::to_string(there.size());
    return where + " is " + Text(there, 60) + ", which has nothing inside";
}

constexpr double kDragSeconds = 0.25;

std::optional<std::string> Prefixed(const ScriptCommand& command, std::optional<std::string> why) {
    if (why) return command.name + ": " + *why;
    return why;
}

}  // namespace

ScriptRunner::ScriptRunner(AppStarter start, std::ostream& out, std::ostream& err)
    : start_(std::move(start)), out_(out), err_(err) {}

ScriptRunner::~ScriptRunner() { Close(); }

bool ScriptRunner::Open(std::string& why) {
    if (app_) return true;
    // The analytics service outlives restarts of the app, as the phone's does; the runner puts it
    // in use itself, so that the app's end (which resets the default one) leaves it.
    if (!analyticsInstalled_) {
        AnalyticsService::SetActive(std::make_unique<DesktopAnalytics>(Paths::StateDir() / "analytics.jsonl"));
        analyticsInstalled_ = true;
    }
    adverts_.Install();
    app_ = start_(why);
    if (!app_) {
        adverts_.Uninstall();
        if (why.empty()) why = "the app did not start";
        return false;
    }
    adverts_.Attach(*app_);
    ++starts_;
    return true;
}

void ScriptRunner::Close() {
    if (!app_) return;
    app_->SetFocus(false);
    app_->SetPause(true);
    app_.reset();
    adverts_.Uninstall();
    PreferenceStore::Active().Save();
    PreferenceStore::SetActive(nullptr);
}

std::optional<ScriptError> ScriptRunner::Run(const Script& script) {
    for (const ScriptCommand& command : script.commands)
        if (auto why = RunCommand(command)) return ScriptError{command.line, *why};
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::RunCommand(const ScriptCommand& c) {
    // Commands that set up the device or read the state work with the app closed; every other
    // command plays, and so opens the app first.
    switch (c.op) {
        case ScriptOp::Language:
            // The setting that stands for the phone's language; "system" gives the desktop's back.
            Settings::Set("language", c.Text(0));
            return std::nullopt;
        case ScriptOp::DataDir:
            return SetDataDir(c.Text(0));
        case ScriptOp::Ads:
            return Ads(c);
        case ScriptOp::Quit:
            Close();
            return std::nullopt;
        case ScriptOp::Dump:
            return WriteDump(c);
        case ScriptOp::Expect:
        case ScriptOp::ExpectMissing:
            return Expect(c);
        default:
            break;
    }
    if (c.op == ScriptOp::Restart) Close();
    std::string why;
    if (!Open(why)) return c.name + ": " + why;
    switch (c.op) {
        case ScriptOp::Wait:
            app_->RunFor(c.Number(0));
            return std::nullopt;
        case ScriptOp::Frames:
            app_->Step(static_cast<int>(c.Number(0)));
            return std::nullopt;
        case ScriptOp::LoadScene:
            return LoadScene(c.Text(0));
        case ScriptOp::Screenshot:
            return Screenshot(c);
        case ScriptOp::TapPoint:
            return Prefixed(c, ScriptInput(*app_, err_).Tap({float(c.Number(0)), float(c.Number(1))}));
        case ScriptOp::Drag:
            return Prefixed(c, ScriptInput(*app_, err_).Drag({float(c.Number(0)), float(c.Number(1))},
                                                             {float(c.Number(2)), float(c.Number(3))},
                                                             c.Has(4) ? c.Number(4) : kDragSeconds));
        case ScriptOp::Press:
            return Prefixed(c, ScriptInput(*app_, err_).Press(c.Text(0)));
        case ScriptOp::Tap:
            return Prefixed(c, ScriptInput(*app_, err_).TapObject(c.Text(0)));
        default:
            return std::nullopt;  // restart: the app is open again
    }
}

Json ScriptRunner::Dump() const {
    Json dump = StateDump::Take({app_.get()});
    dump["ads"] = adverts_.Dump();
    dump["app"] = {{"running", app_ != nullptr}, {"starts", starts_}, {"language", Language()}};
    return dump;
}

std::optional<std::string> ScriptRunner::Ads(const ScriptCommand& c) {
    const std::string& verb = c.Text(0);
    std::optional<std::string> why;
    if (verb == "reward") why = adverts_.Reward();
    else if (verb == "close-early") why = adverts_.CloseEarly();
    else adverts_.SetLoads(*ScriptAdverts::NetworkNamed(c.Text(1)), *ScriptAdverts::KindNamed(c.Text(2)), verb == "load");
    if (why) return "ads " + verb + ": " + *why;
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Expect(const ScriptCommand& c) {
    const Json::json_pointer pointer(c.Text(0));
    const Json dump = Dump();
    if (c.op == ScriptOp::ExpectMissing) {
        if (dump.contains(pointer)) return "expect-missing " + c.Text(0) + ": there is " + Text(dump.at(pointer));
        return std::nullopt;
    }
    if (!dump.contains(pointer)) return "expect " + c.Text(0) + ": " + Missing(dump, pointer);
    const Json& actual = dump.at(pointer);
    const Json expected = ExpectedValue(c.Text(1));
    if (actual != expected) return "expect " + c.Text(0) + ": is " + Text(actual) + ", expected " + Text(expected);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::WriteDump(const ScriptCommand& c) {
    const std::string text = Dump().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (!c.Has(0)) {
        out_ << text << std::flush;
        return std::nullopt;
    }
    const fs::path file(c.Text(0));
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!(f << text) || !f.flush()) return "dump " + c.Text(0) + ": cannot be written";
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::SetDataDir(const std::string& dir) {
    // The store the running game reads from cannot change under it, as a phone's cannot.
    if (app_) return "data-dir: the app is running; give data-dir before the app starts, or after quit";
    std::error_code ec;
    const fs::path folder = fs::absolute(dir, ec);
    if (!ec) fs::create_directories(folder, ec);
    if (ec) return "data-dir " + dir + ": the folder cannot be made (" + ec.message() + ")";
    Paths::SetUserDir(folder);
    // Both reopen under the new folder at their next use.
    PreferenceStore::SetActive(nullptr);
    AnalyticsService::SetActive(nullptr);
    analyticsInstalled_ = false;
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Screenshot(const ScriptCommand& c) {
    auto* renderer = app_->GetSystem<GlRenderer>();
    if (!renderer) {
        // A headless run draws nothing; the scenario still means to go on, and takes the same
        // frame that a drawn screenshot takes.
        err_ << "line " << c.line << ": screenshot " << c.Text(0)
             << ": this run has no renderer (headless), so no picture was saved\n";
        app_->Step();
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path file = fs::absolute(c.Text(0), ec);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    renderer->RequestScreenshot(file);
    app_->Step();
    if (!renderer->screenshotError().empty()) return "screenshot " + c.Text(0) + ": " + renderer->screenshotError();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::LoadScene(const std::string& path) {
    auto loaded = SceneLoader::LoadInto(app_->scene(), path);
    if (!loaded) return "load-scene: " + loaded.error().Message();
    return std::nullopt;
}

}  // namespace grove
