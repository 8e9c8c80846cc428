/*
 * Funnels the three levels through Write, which holds one mutex while it stores and prints a line,
 * so lines from different threads do not interleave.
 */
#include "host/runtime/Log.h"

#include <cstdio>
#include <mutex>

namespace grove {
namespace {
std::mutex mutex;
bool capturing = false;
bool quiet = false;
bool debug_enabled = false;
std::vector<Log::Line> captured;

void Write(Log::Level level, std::string_view subsystem, std::string_view text) {
    std::lock_guard lock(mutex);
    // Stored before the filter below, so a capture also holds lines that are silenced or are
    // disabled Debug output.
    if (capturing) captured.push_back({level, std::string(subsystem), std::string(text)});
    if (quiet || (level == Log::Level::Debug && !debug_enabled)) return;
    // A string_view need not end in a null, so the lengths are passed explicitly.
    std::fprintf(stderr, "%.*s: %.*s\n", int(subsystem.size()), subsystem.data(), int(text.size()), text.data());
}
}  // namespace

void Log::Error(std::string_view s, std::string_view t) { Write(Level::Error, s, t); }
void Log::Info(std::string_view s, std::string_view t) { Write(Level::Info, s, t); }
void Log::Debug(std::string_view s, std::string_view t) { Write(Level::Debug, s, t); }

void Log::StartCapture() {
    std::lock_guard lock(mutex);
    capturing = true;
    // StopCapture moves the vector out, which leaves its contents unspecified until this clear.
    captured.clear();
}

std::vector<Log::Line> Log::StopCapture() {
    std::lock_guard lock(mutex);
    capturing = false;
    return std::move(captured);
}

const std::vector<Log::Line>& Log::Captured() { return captured; }
void Log::SetQuiet(bool q) { quiet = q; }
void Log::SetDebugEnabled(bool e) { debug_enabled = e; }

}  // namespace grove
