#include "flow/GameManager.h"

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

GameManager* GameManager::Shared() { return gm.get(); }

void GameManager::OnCreate() { gm = this; }

void GameManager::SelectLevelOnMenu(int) {}

void GameManager::RestartLevel() {}

void GameManager::DestroyLevel() {}

void GameManager::Fields(FieldVisitor& v) {
    v("Levels", Levels);
    v("TimeEndLevel", TimeEndLevel);
}

GROVE_COMPONENT(GameManager)

}  // namespace grove
