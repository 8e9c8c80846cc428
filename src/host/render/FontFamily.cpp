/*
 * Pairs a regular and a bold face and lends their measures to text layout. Default tries the usual
 * folders once and remembers the outcome. Metrics wraps the family in an object that shares its
 * ownership, so the faces last as long as a layout holds that object.
 */
#include "host/render/FontFamily.h"

#include <mutex>

#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/runtime/Log.h"

namespace grove {

// Keeps its family alive for as long as layout may ask it.
class FamilyMetrics final : public FontMetrics {
public:
    explicit FamilyMetrics(std::shared_ptr<const FontFamily> family) : family_(std::move(family)) {}
    float Advance(char32_t codepoint, float fontSize, bool bold) const override {
        return family_->face(bold).Advance(codepoint, fontSize);
    }
    // Uses the regular face throughout, so bold text does not change the line spacing.
    float LineHeight(float fontSize) const override { return family_->face(false).lineHeight() * fontSize; }

private:
    std::shared_ptr<const FontFamily> family_;
};

std::shared_ptr<const FontFamily> FontFamily::Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                                                   std::string* why) {
    std::shared_ptr<FontFamily> family(new FontFamily());
    family->regular_ = Font::Load(regular, why);
    if (!family->regular_) return nullptr;
    // The bold face's reason goes to a throwaway string, since face() falls back to the regular
    // one and the load still succeeds.
    std::string no_bold;
    family->bold_ = Font::Load(bold, &no_bold);
    // A weak reference, because a shared one would make the family keep itself alive for ever.
    family->self_ = family;
    return family;
}

std::vector<std::filesystem::path> FontFamily::DefaultPlaces() {
    std::vector<std::filesystem::path> places;
    const std::string configured = Settings::GetString("fonts.folder", "");
    if (!configured.empty()) places.emplace_back(configured);
    places.push_back(Paths::AssetRoot() / "fonts");
    places.emplace_back("/usr/share/fonts/truetype/dejavu");
    return places;
}

std::shared_ptr<const FontFamily> FontFamily::Default() {
    static std::mutex lock;
    static std::shared_ptr<const FontFamily> loaded;
    static bool tried = false;
    std::lock_guard<std::mutex> hold(lock);
    // Failure is remembered too, so later calls return null without searching or logging again.
    // The lock is held through loading, so simultaneous first callers wait for the result.
    if (tried) return loaded;
    tried = true;
    std::string why;
    for (const auto& place : DefaultPlaces()) {
        if (!std::filesystem::exists(place / "DejaVuSans.ttf")) continue;
        loaded = Load(place / "DejaVuSans.ttf", place / "DejaVuSans-Bold.ttf", &why);
        if (loaded) return loaded;
    }
    Log::Error("FONT", "no DejaVuSans.ttf in the asset root's fonts/ or /usr/share/fonts/truetype/dejavu" +
                           (why.empty() ? std::string() : " (" + why + ")") +
                           "; texts are laid out approximately and not drawn (install fonts-dejavu-core)");
    return nullptr;
}

std::unique_ptr<FontMetrics> FontFamily::Metrics() const {
    return std::make_unique<FamilyMetrics>(self_.lock());
}

}  // namespace grove
