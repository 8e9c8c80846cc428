// Test-only components for the loader: one with a designer field of every kind, one to point
// at and call, one that records its hooks. Registered under their own names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/data/Assets.h"
#include "host/data/FieldVisitor.h"
#include "host/runtime/Callback.h"
#include "host/scene/Component.h"
#include "support/Recorder.h"

namespace grove::test {

// An asset for fields that name files: the text of a file under the asset root.
struct DataNote {
    std::string text;
};

class DataTarget : public Component {
public:
    int Value = 0;
    int bumps = 0;

    void Fields(FieldVisitor& v) override { v("Value", Value); }
    bool Call(std::string_view operation) override {
        if (operation != "Bump") return false;
        ++bumps;
        return true;
    }
};

class DataProbe : public Component {
public:
    enum class Kind { Stone, Sand, Wood };
    enum class Gear { Low = 1, High = 10 };

    bool Flag = false;
    int Count = 0;
    float Speed = 1.5f;
    std::string Label = "probe";
    Vec2 Size{};
    Vec3 Offset{};
    ColorRGBA Tint = ColorRGBA::White();
    Curve Motion;
    Kind _Kind = Kind::Stone;
    Gear Gears = Gear::Low;
    Ref<SceneObject> Other;
    Ref<DataTarget> Target;
    Ref<Template> Prefab;
    std::vector<int> Numbers;
    std::vector<Kind> Kinds;
    std::vector<Ref<Template>> Prefabs;
    AssetRef<DataNote> Note;
    CallbackList OnPress;

    void Fields(FieldVisitor& v) override;
};

// A Recorder that data can label; it writes to the journal that is current when it is made.
class DataHooks : public Recorder {
public:
    static inline Journal* current = nullptr;
    DataHooks() { journal = current; }
    void Fields(FieldVisitor& v) override { v("label", label); }
};

}  // namespace grove::test

namespace grove {
template <>
struct EnumNames<test::DataProbe::Kind> {
    static constexpr EnumEntry entries[] = {{"Stone", 0}, {"Sand", 1}, {"Wood", 2}};
};
template <>
struct EnumNames<test::DataProbe::Gear> {
    static constexpr EnumEntry entries[] = {{"Low", 1}, {"High", 10}};
};
template <>
struct AssetTraits<test::DataNote> {
    static constexpr const char* name = "note";
    static std::shared_ptr<test::DataNote> Load(const std::filesystem::path& file, std::string& error);
};
}  // namespace grove
