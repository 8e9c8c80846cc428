#include "localization/LocalizationManager.h"

#include "host/runtime/Shared.h"

namespace grove {

LocalizationManager& LocalizationManager::Shared() { return SharedInstance<LocalizationManager>::Get(); }

std::string LocalizationManager::GetText(std::string_view) const { return " "; }

}  // namespace grove
