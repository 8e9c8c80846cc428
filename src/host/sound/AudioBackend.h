// Which audio device the host opens at start.
#pragma once

#include <optional>
#include <string_view>

namespace grove {

enum class AudioBackend {
    Auto,      // the default OpenAL device; the null device when none opens
    OpenAL,    // as Auto, but failing to open a device is reported as an error
    Loopback,  // OpenAL mixing into memory on request (tests, recording tools); null when missing
    Null,      // no sound: sources keep their clocks and every play is recorded
};

inline std::optional<AudioBackend> ParseAudioBackend(std::string_view s) {
    if (s == "auto") return AudioBackend::Auto;
    if (s == "openal") return AudioBackend::OpenAL;
    if (s == "loopback") return AudioBackend::Loopback;
    if (s == "null") return AudioBackend::Null;
    return std::nullopt;
}

}  // namespace grove
