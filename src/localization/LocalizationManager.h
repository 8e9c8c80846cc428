// Placeholder until localization lands: only what the no-advert message calls.
#pragma once

#include <string>
#include <string_view>

namespace grove {

class LocalizationManager {
public:
    static LocalizationManager& Shared();
    std::string GetText(std::string_view key) const;
};

}  // namespace grove
