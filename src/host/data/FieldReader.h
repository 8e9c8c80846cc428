// Sets a component's designer fields from a JSON object, by the names its Fields() lists. The
// first fault stops the reading and is kept with its place; unknown names are faults too.
#pragma once

#include <string>
#include <vector>

#include "host/data/FieldVisitor.h"
#include "host/data/JsonText.h"
#include "host/data/LoadContext.h"
#include "host/data/LoadResult.h"

namespace grove {

class FieldReader final : public FieldVisitor {
public:
    // `at` is the place of the JSON object handed to Apply; the reader grows and restores it.
    FieldReader(LoadContext& context, JsonPointer& at) : context_(context), at_(at) {}

    // Keys other than fields: "type" is skipped, "enabled" switches the component.
    bool Apply(Component& component, const Json& fields);
    const LoadError& error() const { return error_; }

    void Visit(const char* name, bool& v) override;
    void Visit(const char* name, int& v) override;
    void Visit(const char* name, float& v) override;
    void Visit(const char* name, std::string& v) override;
    void Visit(const char* name, Vec2& v) override;
    void Visit(const char* name, Vec3& v) override;
    void Visit(const char* name, ColorRGBA& v) override;
    void Visit(const char* name, Curve& v) override;
    void VisitEnum(const char* name, int& value, std::span<const EnumEntry> entries) override;
    void VisitRef(const char* name, RefBase& ref, const RefTarget& target) override;
    void VisitList(const char* name, ListField& list) override;
    void VisitAsset(const char* name, AssetRefBase& asset) override;
    void VisitCallbacks(const char* name, CallbackList& callbacks) override;

private:
    // The JSON for a field (or the current list element), or nullptr when absent or after a fault.
    const Json* Begin(const char* name);
    void End(const char* name);
    template <class T>
    void Plain(const char* name, T& value);
    void Fail(std::string what, std::string_view below = {});
    void Fail(LoadError error);
    // A reference to an object or component of this file; nullptr after a fault.
    Object* ReadTarget(const Json& j, const RefTarget& target, bool needComponent);

    LoadContext& context_;
    JsonPointer& at_;
    const Json* object_ = nullptr;
    const Json* element_ = nullptr;
    std::vector<std::string> names_;  // field names seen, for suggestions
    std::vector<std::string> used_;
    bool failed_ = false;
    LoadError error_;
};

}  // namespace grove
