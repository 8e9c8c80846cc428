/*
 * Gives the loader tests' probe its data side: a reader for note assets, the table of names
 * through which visitors reach each field, and the registration that lets JSON name the components
 * by type.
 */
#include "DataProbe.h"

#include <fstream>
#include <sstream>

#include "host/scene/ComponentRegistry.h"

namespace grove {

std::shared_ptr<test::DataNote> AssetTraits<test::DataNote>::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    // A file that cannot be opened gives null and an error, while an empty file is a valid note.
    if (!in) {
        error = "no such file";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<test::DataNote>(test::DataNote{text.str()});
}

namespace test {

void DataProbe::Fields(FieldVisitor& v) {
    v("Flag", Flag);
    v("Count", Count);
    v("Speed", Speed);
    v("Label", Label);
    v("Size", Size);
    v("Offset", Offset);
    v("Tint", Tint);
    v("Motion", Motion);
    v("_Kind", _Kind);
    v("Gears", Gears);
    v("Other", Other);
    v("Target", Target);
    v("Prefab", Prefab);
    v("Numbers", Numbers);
    v("Kinds", Kinds);
    v("Prefabs", Prefabs);
    v("Note", Note);
    v("OnPress", OnPress);
}

}  // namespace test
}  // namespace grove

using grove::test::DataHooks;
using grove::test::DataProbe;
using grove::test::DataTarget;
GROVE_COMPONENT(DataProbe)
GROVE_COMPONENT(DataTarget)
GROVE_COMPONENT(DataHooks)
