// Plain designer values (numbers, text, vectors, colours, curves, enumeration members) from JSON,
// with the reason when a value does not fit its field.
#pragma once

#include <span>
#include <string>

#include "host/data/FieldVisitor.h"
#include "host/data/JsonText.h"

namespace grove {

struct ValueFault {
    std::string where;  // pointer below the value ("/0/time"); empty for the value itself
    std::string what;
};

class ValueReader {
public:
    static bool Read(const Json& j, bool& out, ValueFault& fault);
    static bool Read(const Json& j, int& out, ValueFault& fault);
    static bool Read(const Json& j, float& out, ValueFault& fault);
    static bool Read(const Json& j, std::string& out, ValueFault& fault);
    static bool Read(const Json& j, Vec2& out, ValueFault& fault);
    static bool Read(const Json& j, Vec3& out, ValueFault& fault);
    static bool Read(const Json& j, ColorRGBA& out, ValueFault& fault);
    static bool Read(const Json& j, Curve& out, ValueFault& fault);
    static bool ReadEnum(const Json& j, int& out, std::span<const EnumEntry> entries, ValueFault& fault);
};

}  // namespace grove
