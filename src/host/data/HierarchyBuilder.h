// Builds the object hierarchy of one parsed file in two passes: first every object and component
// (template instances cloned), then every field, so that a reference may name any object of the
// file, before or after itself. The first fault ends the build with its place.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/data/JsonText.h"
#include "host/data/LoadContext.h"
#include "host/data/LoadResult.h"

namespace grove {

class Component;
class SceneObject;
class Transform;

class HierarchyBuilder final : public LoadContext {
public:
    // Objects may nest this deep; deeper files are refused rather than overflowing the stack.
    static constexpr int kMaxDepth = 256;

    explicit HierarchyBuilder(const LoadChain& chain) : chain_(chain) {}

    LoadResult<std::unique_ptr<SceneObject>> Build(const Json& document);

    const std::string& File() const override { return chain_.name; }
    SceneObject* FindObject(std::string_view path, std::string& why) override;
    LoadResult<Template*> FindTemplate(std::string_view path) override;

    // An object by a path of names from `from` ("." is `from`); each name must pick one child.
    static SceneObject* Walk(SceneObject& from, std::string_view path, std::string& why);

private:
    struct PendingFields {
        Component* component;
        const Json* json;
        JsonPointer at;
    };
    struct PendingSet {
        SceneObject* instance;
        const Json* json;
        JsonPointer at;
    };

    std::unique_ptr<SceneObject> Node(const Json& node, int depth);
    bool Components(const Json& list, SceneObject& object);
    bool ReadTransform(const Json& j, Transform& t);
    bool Apply(const PendingSet& o);
    void Fail(std::string what);
    void FailAt(std::string_view key, std::string what);

    const LoadChain& chain_;
    JsonPointer at_;
    SceneObject* root_ = nullptr;
    std::vector<PendingFields> fields_;
    std::vector<PendingSet> overrides_;
    std::optional<LoadError> error_;
};

}  // namespace grove
