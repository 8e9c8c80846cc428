/*
 * Turns inline JSON into an object tree with the scene loader; placing builds the tree first, then
 * hands its ownership to the scene.
 */
#include "support/JsonFixture.h"

#include <gtest/gtest.h>

#include "host/data/SceneLoader.h"
#include "host/scene/Scene.h"

namespace grove::test {

std::unique_ptr<SceneObject> BuildFromJson(std::string_view json) {
    auto loaded = SceneLoader::LoadText(json, "fixture.json");
    if (!loaded) {
        // Not fatal: the test runs on, so callers must expect the null.
        ADD_FAILURE() << loaded.error().Message();
        return nullptr;
    }
    return loaded.Take();
}

SceneObject* PlaceFromJson(Scene& scene, std::string_view json, SceneObject* parent) {
    std::unique_ptr<SceneObject> root = BuildFromJson(json);
    return root ? scene.Adopt(std::move(root), parent) : nullptr;
}

}  // namespace grove::test
