// The interface's typeface: a regular and a bold face (DejaVu Sans unless told otherwise; it
// covers Latin and Cyrillic), and the glyph measures that lay text out exactly as the GL backend
// draws it. A family is read-only once loaded and may be shared by renderer and layout alike.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/gui/FontMetrics.h"
#include "host/render/Font.h"

namespace grove {

class FontFamily {
public:
    // Null, with a reason, when the regular face cannot be read. A bold face that cannot be read
    // is replaced by the regular one.
    static std::shared_ptr<const FontFamily> Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                                                  std::string* why = nullptr);
    // The game's family, loaded once: the first of the places in DefaultPlaces() that holds
    // DejaVuSans.ttf. Null (reported once in the log) when there is none; text then lays out with
    // the approximate measures and is not drawn.
    static std::shared_ptr<const FontFamily> Default();
    // Settings "fonts.folder", the asset root's fonts/ folder, then the system's DejaVu folder.
    static std::vector<std::filesystem::path> DefaultPlaces();

    const Font& face(bool bold) const { return bold && bold_ ? *bold_ : *regular_; }
    // Measures backed by this family.
    std::unique_ptr<FontMetrics> Metrics() const;

private:
    FontFamily() = default;
    std::unique_ptr<Font> regular_, bold_;
    std::weak_ptr<const FontFamily> self_;
};

}  // namespace grove
