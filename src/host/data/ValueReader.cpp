/*
 * Turns JSON values into typed fields, checking type, shape and range before anything is stored.
 * Each reader either writes `out` and returns true, or fills `fault`, returns false and leaves
 * `out` as it was. A success does not touch `fault`, so only the return value tells whether its
 * text applies. The float-based readers share Number, which marks a bad value with NaN, and the
 * vector and short curve forms go through Numbers, which also checks the count.
 */
#include "host/data/ValueReader.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "host/data/CloseNames.h"

namespace grove {
namespace {

// Returns false so that a reader can fill the fault and fail in one statement. It replaces both
// parts, so a `where` from an earlier fault does not linger.
bool Fault(ValueFault& fault, std::string what, std::string where = {}) {
    fault = {std::move(where), std::move(what)};
    return false;
}

// A number that fits a float; NaN for anything else.
float Number(const Json& j) {
    double d = j.is_number() ? j.get<double>() : NAN;
    // Finiteness is tested after narrowing, so 1e39, a valid double that is too large for a float,
    // is refused as well.
    float f = static_cast<float>(d);
    return std::isfinite(f) ? f : NAN;
}

// May leave `out` partly written when an element is bad, so callers pass a local array and copy it
// only on success.
bool Numbers(const Json& j, float* out, std::size_t count, const char* shape, ValueFault& fault) {
    if (j.is_array() && j.size() == count) {
        bool ok = true;
        for (std::size_t i = 0; i < count && ok; ++i) ok = !std::isnan(out[i] = Number(j[i]));
        if (ok) return true;
    }
    return Fault(fault, "expected " + std::to_string(count) + " numbers " + shape + ", found " + JsonBrief(j));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "time" and "value" are required; a tangent left out keeps the Keyframe's own default. Fault
// positions start with the key's index, as in "/0/time" for the first key.
bool Key(const Json& j, std::size_t index, Keyframe& key, ValueFault& fault) {
    const std::string at = "/" + std::to_string(index);
    if (!j.is_object() || !j.contains("time") || !j.contains("value"))
        return Fault(fault, "expected a key {\"time\": t, \"value\": v, \"inTangent\": 0, \"outTangent\": 0}, found " + JsonBrief(j), at);
    static const char* const names[] = {"time", "value", "inTangent", "outTangent"};
    // Must stay in the same order as `names`: the index found there picks the slot here, and 2 and
    // above mean a tangent, where the infinity words are allowed.
    float* slots[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
    for (auto& [name, value] : j.items()) {
        int i = 0;
        while (i < 4 && name != names[i]) ++i;
        if (i == 4) return Fault(fault, "unknown key '" + name + "' in a curve key (time, value, inTangent, outTangent)", at + "/" + name);
        // A step in a curve is an infinite tangent, which JSON can only spell as text.
        if (i >= 2 && (value == "Infinity" || value == "-Infinity")) *slots[i] = value == "Infinity" ? INFINITY : -INFINITY;
        else if (std::isnan(*slots[i] = Number(value))) return Fault(fault, "expected a number, found " + JsonBrief(value), at + "/" + name);
    }
    return true;
}

}  // namespace

bool ValueReader::Read(const Json& j, bool& out, ValueFault& fault) {
    if (!j.is_boolean()) return Fault(fault, "expected true or false, found " + JsonBrief(j));
    out = j.get<bool>();
    return true;
}

bool ValueReader::Read(const Json& j, int& out, ValueFault& fault) {
    double d = j.is_number() ? j.get<double>() : NAN;
    // Unsigned goes first because is_number_integer is also true for unsigned values, and reading
    // a huge one as int64 could wrap it into the valid range. A value above INT_MAX, such as
    // 3000000000, falls through to the fault.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)) return out = static_cast<int>(j.get<std::uint64_t>()), true;
    } else if (j.is_number_integer()) {
        std::int64_t i = j.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return out = static_cast<int>(i), true;
    } else if (d == std::floor(d) && d >= INT_MIN && d <= INT_MAX) {
        // A whole number written as a decimal is accepted: 3.0 reads as 3, while 3.5 differs from
        // its floor and is refused. For a non-number d is NaN, which equals nothing, so it never
        // gets here.
        return out = static_cast<int>(d), true;
    }
    return Fault(fault, "expected a whole number, found " + JsonBrief(j));
}

bool ValueReader::Read(const Json& j, float& out, ValueFault& fault) {
    float f = Number(j);
    if (std::isnan(f)) return Fault(fault, "expected a number, found " + JsonBrief(j));
    out = f;
    return true;
}

bool ValueReader::Read(const Json& j, std::string& out, ValueFault& fault) {
    if (!j.is_string()) return Fault(fault, "expected text in quotes, found " + JsonBrief(j));
    out = j.get<std::string>();
    return true;
}

bool ValueReader::Read(const Json& j, Vec2& out, ValueFault& fault) {
    float f[2];
    if (!Numbers(j, f, 2, "[x, y]", fault)) return false;
    out = {f[0], f[1]};
    return true;
}

bool ValueReader::Read(const Json& j, Vec3& out, ValueFault& fault) {
    float f[3];
    if (!Numbers(j, f, 3, "[x, y, z]", fault)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool ValueReader::Read(const Json& j, ColorRGBA& out, ValueFault& fault) {
    // Alpha keeps this 1 when only three channels or "#rrggbb" are given.
    float c[4] = {1, 1, 1, 1};
    bool ok = false;
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        ok = true;
        // A non-number arrives as NaN, which fails the >= comparison, so it is refused along with
        // channels outside 0 to 1.
        for (std::size_t i = 0; i < j.size() && ok; ++i) ok = (c[i] = Number(j[i])) >= 0.0f && c[i] <= 1.0f;
    } else if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Takes two digits at a time from index 1, so i / 2 gives channels 0, 1, 2 and 3.
        // "#ff8000" reads as 1, 128/255 (about 0.502), 0, with alpha 1.
        for (std::size_t i = 1; ok && i < s.size(); i += 2) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            ok = hi >= 0 && lo >= 0;
            c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
    }
    if (!ok) return Fault(fault, "expected a colour [r, g, b, a] with channels from 0 to 1, or \"#rrggbbaa\", found " + JsonBrief(j));
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool ValueReader::Read(const Json& j, Curve& out, ValueFault& fault) {
    if (j.is_array()) {
        // Keys are collected apart and handed over only when all of them have been read, so one
        // bad key leaves the old curve whole. An empty list is accepted and sets no keys.
        std::vector<Keyframe> keys(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!Key(j[i], i, keys[i], fault)) return false;
        out.SetKeys(std::move(keys));
        return true;
    }
    float f[4];
    if (j.is_object() && j.size() == 1 && j.contains("linear")) {
        // Numbers reports the fault with an empty `where`, so the member's name is filled in
        // afterwards.
        if (!Numbers(j["linear"], f, 4, "[t0, v0, t1, v1]", fault)) return fault.where = "/linear", false;
        out = Curve::Linear(f[0], f[1], f[2], f[3]);
        return true;
    }
    if (j.is_object() && j.size() == 1 && j.contains("constant")) {
        if (!Numbers(j["constant"], f, 3, "[t0, t1, value]", fault)) return fault.where = "/constant", false;
        out = Curve::Constant(f[0], f[1], f[2]);
        return true;
    }
    return Fault(fault, "expected a curve: a list of keys, {\"linear\": [t0, v0, t1, v1]} or {\"constant\": [t0, t1, value]}, found " +
                            JsonBrief(j));
}

bool ValueReader::ReadEnum(const Json& j, int& out, std::span<const EnumEntry> entries, ValueFault& fault) {
    std::vector<std::string> names;
    std::string members;
    for (auto& e : entries) {
        // Names must match exactly, including case. A number must be stored as an integer: 2.0 is
        // refused here, though the int reader takes it.
        if ((j.is_string() && j == e.name) || (j.is_number_integer() && j.get<std::int64_t>() == e.value)) {
            out = e.value;
            return true;
        }
        names.emplace_back(e.name);
        // Gathered only for the error text, which needs the full list, such as "None = 0,
        // FitInParent = 3".
        members += (members.empty() ? "" : ", ") + std::string(e.name) + " = " + std::to_string(e.value);
    }
    if (j.is_string())
        return Fault(fault, "'" + j.get<std::string>() + "' is not a member" + DidYouMean(j.get<std::string>(), names) + "; members: " + members);
    if (j.is_number_integer()) return Fault(fault, JsonBrief(j) + " is not the number of a member; members: " + members);
    return Fault(fault, "expected a member name or number, found " + JsonBrief(j) + "; members: " + members);
}

}  // namespace grove
