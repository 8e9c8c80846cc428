/*
 * Parses mesh text in one forward pass that never backs up. Scanner keeps a cursor over the
 * caller's characters, Tuple and List build number groups from its tokens, and Read picks the
 * array to fill by key. The first mismatch ends the whole read with false, leaving whatever was
 * already appended, so the output is of use only after true.
 */
#include "host/render/MeshText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/render/Mesh.h"

namespace grove {
namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    void Space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    // On a mismatch only whitespace has been consumed, so a caller can go on to try another
    // character, as Read does with ',' and then '}'.
    bool Take(char c) {
        Space();
        if (p_ < end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    bool AtEnd() {
        Space();
        return p_ == end_;
    }
    // A key of plain letters in quotes.
    bool Key(std::string_view& key) {
        if (!Take('"')) return false;
        const char* start = p_;
        while (p_ < end_ && ((*p_ >= 'a' && *p_ <= 'z') || (*p_ >= 'A' && *p_ <= 'Z'))) ++p_;
        // An escape, digit or space inside the quotes stops the letter loop early and fails here.
        if (p_ >= end_ || *p_ != '"') return false;
        // The key is a view into the scanned text, not a copy, so it lasts only as long as that
        // text.
        key = std::string_view(start, std::size_t(p_ - start));
        ++p_;
        return true;
    }
    // A JSON number, read as the JSON reader does (to double, then to float), and finite as a float.
    bool Number(float& out) {
        Space();
        const char* start = p_;
        if (p_ < end_ && *p_ == '-') ++p_;
        // "0.5" and "-3" pass, while "01", ".5" and "+1" do not.
        if (!Digits(/*leadingZero=*/false)) return false;
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            whole = false;
            if (!Digits(true)) return false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            whole = false;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!Digits(true)) return false;
        }
        double d = 0;
        auto [q, ec] = std::from_chars(start, p_, d);
        // A value outside the range of double, such as 1e999, sets an error here.
        if (ec != std::errc() || q != p_) return false;
        if (whole && d == 0) d = 0;  // the JSON reader takes "-0" as the integer 0
        out = static_cast<float>(d);
        // 1e39 fits a double but not a float, so this last check refuses it.
        return std::isfinite(out);
    }
    // A whole number with no sign, fraction or exponent that fits 32 bits.
    bool Index(std::uint32_t& out) {
        Space();
        const char* start = p_;
        if (!Digits(false)) return false;
        if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
        auto [q, ec] = std::from_chars(start, p_, out);
        // 4294967295 is the largest index that passes; 4294967296 reports out of range.
        return ec == std::errc() && q == p_;
    }

private:
    bool Digits(bool leadingZero) {
        const char* start = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        if (p_ == start) return false;
        // A lone "0" is allowed but "007" is not, unless the digits follow a point or exponent,
        // where leading zeros are normal.
        return leadingZero || *start != '0' || p_ - start == 1;
    }
    const char* p_;
    const char* end_;
};

// [a, b, ...] of `min` to `max` numbers into `out` (the rest left as they are); the count read.
int Tuple(Scanner& s, float* out, int min, int max) {
    // Failure is -1 because 0 is a valid count when `min` is 0.
    if (!s.Take('[')) return -1;
    int n = 0;
    if (s.Take(']')) return min == 0 ? 0 : -1;
    do {
        // The count is tested before the number is read, so a surplus item never writes past the
        // end of `out`.
        if (n == max || !s.Number(out[n])) return -1;
        ++n;
    } while (s.Take(','));
    return s.Take(']') && n >= min ? n : -1;
}

// A list of items, each read by `item`.
template <class Item>
bool List(Scanner& s, Item item) {
    if (!s.Take('[')) return false;
    // An empty list counts as success; a trailing comma does not, since `item` must then read
    // another value.
    if (s.Take(']')) return true;
    do {
        if (!item()) return false;
    } while (s.Take(','));
    return s.Take(']');
}

// A list of [x, y, z] triples.
bool Vec3List(Scanner& s, std::vector<Vec3>& out) {
    return List(s, [&] {
        float v[3];
        if (Tuple(s, v, 3, 3) < 0) return false;
        out.push_back({v[0], v[1], v[2]});
        return true;
    });
}

}  // namespace

bool MeshText::Read(std::string_view text, Mesh& out) {
    Scanner s(text);
    if (!s.Take('{')) return false;
    bool seen[5] = {};
    if (!s.Take('}')) {
        do {
            std::string_view key;
            if (!s.Key(key) || !s.Take(':')) return false;
            bool ok = false;
            // True the first time a slot is asked for and false afterwards, so a repeated key
            // matches no branch, leaves `ok` false and ends the read.
            auto once = [&](int slot) { return !seen[slot] && (seen[slot] = true); };
            if (key == "vertices" && once(0)) {
                ok = Vec3List(s, out.vertices);
            } else if (key == "normals" && once(1)) {
                ok = Vec3List(s, out.normals);
            } else if (key == "uv" && once(2)) {
                ok = List(s, [&] {
                    float v[2];
                    if (Tuple(s, v, 2, 2) < 0) return false;
                    out.uv.push_back({v[0], v[1]});
                    return true;
                });
            } else if (key == "colors" && once(3)) {
                ok = List(s, [&] {
                    // Alpha starts at 1, so [0.2, 0.4, 0.6] becomes an opaque colour.
                    float c[4] = {1, 1, 1, 1};
                    if (Tuple(s, c, 3, 4) < 0) return false;
                    for (float f : c)
                        if (!(f >= 0.0f && f <= 1.0f)) return false;
                    out.colors.push_back({c[0], c[1], c[2], c[3]});
                    return true;
                });
            } else if (key == "triangles" && once(4)) {
                ok = List(s, [&] {
                    std::uint32_t i = 0;
                    if (!s.Index(i)) return false;
                    out.triangles.push_back(i);
                    return true;
                });
            }
            if (!ok) return false;
        } while (s.Take(','));
        if (!s.Take('}')) return false;
    }
    // "triangles" is the one required key, and only whitespace may follow the closing brace.
    return seen[4] && s.AtEnd();
}

}  // namespace grove
