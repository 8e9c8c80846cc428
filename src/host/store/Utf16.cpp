/*
 * Converts UTF-8 text to little-endian UTF-16 bytes and back, adding no byte order mark. Encoding
 * never rejects its input: NextCodePoint turns malformed bytes into U+FFFD and PutUnit writes the
 * resulting units. Decoding is strict and returns nullopt for an odd byte count or an unpaired
 * surrogate; PutUtf8 writes what it accepts. Malformed UTF-8 therefore does not come back
 * unchanged from a round trip.
 */
#include "host/store/Utf16.h"

namespace grove {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// One code point from the front of `s`, advancing `i`; U+FFFD (advancing one byte) when the bytes
// there are not a well-formed UTF-8 sequence.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // Sequence length, the lead byte's payload bits, and the smallest code point that needs that
    // length (anything below it is an overlong form).
    struct Form {
        unsigned char mask, tag;
        int length;
        char32_t min;
    };
    // 0xC3 masked with 0xE0 is 0xC0, so it opens a two-byte form with payload 3. Continuation
    // bytes and leads from 0xF8 up match no row and leave `length` at 0.
    static constexpr Form kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    int length = 0;
    char32_t cp = 0;
    char32_t min = 0;
    for (const Form& f : kForms) {
        if ((lead & f.mask) == f.tag) {
            length = f.length;
            cp = lead & static_cast<unsigned char>(~f.mask);
            min = f.min;
            break;
        }
    }
    // Checked before the loop, so that a sequence cut off by the end of the text is never read
    // past it.
    if (length == 0 || i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is refused; the 80 is then met
    // alone and gives a second U+FFFD.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

void PutUnit(std::vector<std::uint8_t>& out, char32_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

void PutUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
}  // namespace

std::vector<std::uint8_t> Utf16::EncodeLe(std::string_view utf8) {
    std::vector<std::uint8_t> out;
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper and lower ten bits give the pair D83D DE00.
            cp -= 0x10000;
            PutUnit(out, 0xD800 + (cp >> 10));
            PutUnit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            PutUnit(out, cp);
        }
    }
    return out;
}

std::optional<std::string> Utf16::DecodeLe(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    // Only a first guess: a unit from 0x0800 up, outside a pair, takes three bytes of UTF-8, so
    // the string may still grow.
    out.reserve(bytes.size());
    auto unit = [&](std::size_t k) { return char32_t(bytes[2 * k]) | (char32_t(bytes[2 * k + 1]) << 8); };
    const std::size_t units = bytes.size() / 2;
    for (std::size_t k = 0; k < units; ++k) {
        char32_t u = unit(k);
        // A high surrogate consumes its low half further down, so a low one met here has no
        // partner.
        if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (k + 1 == units) return std::nullopt;
            char32_t low = unit(k + 1);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            ++k;
        }
        PutUtf8(out, u);
    }
    return out;
}

}  // namespace grove
