// A component that writes every hook it receives into a shared journal, for tests of hook order.
#pragma once

#include <string>
#include <vector>

#include "host/scene/Component.h"

namespace grove::test {

// Several recorders can share one journal, so its lines keep the order of hooks across objects,
// such as "A.create" before "B.create".
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
    // Moving the vector out leaves the journal empty, so the next Take returns only later lines.
    std::vector<std::string> Take() { return std::move(lines); }
};

class Recorder : public Component {
public:
    // Not owned: it must outlive the component, whose destroy hook also writes here. With null,
    // lines are dropped but the counters still run.
    Journal* journal = nullptr;
    std::string label = "R";
    int frames = 0;
    int steps = 0;

    void OnCreate() override { Note("create"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { ++frames; if (log_frames) Note("frame"); }
    void OnPhysicsStep() override { ++steps; }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnFocus(bool f) override { Note(f ? "focus" : "unfocus"); }
    void OnPause(bool p) override { Note(p ? "pause" : "resume"); }
    bool log_frames = false;

private:
    void Note(const char* what) {
        if (journal) journal->Add(label, what);
    }
};

}  // namespace grove::test
