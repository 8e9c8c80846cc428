// Plays a parsed scenario against the app, frame by frame on a headless host. The app starts at
// the first command that plays (so that `language` and `data-dir` before it apply from its start),
// `quit` closes it the way a phone closes an app, and the next command that plays opens it again.
// The first command that fails stops the script.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "automation/Script.h"
#include "automation/ScriptAdverts.h"
#include "host/data/JsonText.h"
#include "host/runtime/HeadlessHost.h"

namespace grove {

class ScriptRunner {
public:
    // Builds the app: a host with the game's scene placed in it. Returns nullptr, with `why`
    // set, when the app cannot start (its scene does not load).
    using AppStarter = std::function<std::unique_ptr<HeadlessHost>(std::string& why)>;

    // `out` takes dumps written to standard output; `err` takes notes about commands that could
    // not do all they were asked.
    ScriptRunner(AppStarter start, std::ostream& out, std::ostream& err);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Every command in order; the error of the first that fails, which ends the run.
    std::optional<ScriptError> Run(const Script& script);
    // One command; the reason it failed, if it did.
    std::optional<std::string> RunCommand(const ScriptCommand& command);

    // The running app, or nullptr while it is closed.
    HeadlessHost* app() const { return app_.get(); }
    // Times the app has started so far.
    int starts() const { return starts_; }
    // Every dump section that can speak now, and the runner's own: "app", and "ads" (the advert
    // networks as the script plays them).
    Json Dump() const;

    // Opens the app unless it is running; false, with `why` set, when it cannot start.
    bool Open(std::string& why);
    // Closes the app as a phone does: focus lost, paused, torn down; then the preference store is
    // written out and closed, so that the next start reads it back from disk.
    void Close();

private:
    std::optional<std::string> Expect(const ScriptCommand& command);
    std::optional<std::string> WriteDump(const ScriptCommand& command);
    std::optional<std::string> SetDataDir(const std::string& dir);
    std::optional<std::string> LoadScene(const std::string& path);
    std::optional<std::string> Screenshot(const ScriptCommand& command);

    AppStarter start_;
    std::ostream& out_;
    std::ostream& err_;
    std::optional<std::string> Ads(const ScriptCommand& command);

    std::unique_ptr<HeadlessHost> app_;
    int starts_ = 0;
    bool analyticsInstalled_ = false;  // by this runner, for the folder in use
    ScriptAdverts adverts_;
};

}  // namespace grove
