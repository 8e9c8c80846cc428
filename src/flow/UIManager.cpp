#include "flow/UIManager.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {

UIManager* UIManager::Shared() { return uIManager.get(); }

void UIManager::OnCreate() { uIManager = this; }

void UIManager::CompleteLevelBeforeWait() {}

void UIManager::CompleteLevelAfterWait() {}

void UIManager::RestartGame() {}

GROVE_COMPONENT(UIManager)

}  // namespace grove
