/*
 * Converts UTF-8 to windows-1251 and replaces malformed UTF-8. Both public functions walk the text
 * with one decoder, which moves forward at least one byte on every call, so their loops end on any
 * input.
 */
#include "charset.h"

#include <cstdint>

namespace merko {

namespace {

// Unicode code points of the bytes 0x80..0xBF of windows-1251 (0 = unused).
constexpr char32_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// ASCII maps to itself and the main Cyrillic block by offset: U+0416 gives 0xC0 + 6 = 0xC6. The
// rest is searched in the table: U+2116 sits at index 57 and gives 0xB9. The table's 0 entry
// cannot match, since code point 0 has already returned as ASCII.
char toCp1251(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<char>(0xC0 + (cp - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (kUpperHalf[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns false for a
// malformed sequence (i then moves past its first byte).
bool nextCodePoint(std::string_view s, size_t &i, char32_t &cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    if (b0 < 0x80) {
        cp = b0;
        len = 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1F;
        len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        len = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07;
        len = 4;
    } else {
        // A continuation byte, or one from 0xF8 up, cannot start a sequence.
        ++i;
        return false;
    }
    if (i + len > s.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Skips only the first byte, so the byte that broke the sequence is read afresh: E2 41
            // 42 becomes ?AB.
            ++i;
            return false;
        }
        // Each continuation byte adds six bits: D0 96 gives 0x10, then 0x10 * 64 + 0x16 = 0x416.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point for each length, indexed by length. It rejects overlong forms: C0 80
    // decodes to 0, below 0x80.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += len;
    return true;
}

} // namespace

std::string utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        out += nextCodePoint(utf8, i, cp) ? toCp1251(cp) : '?';
    }
    return out;
}

std::string sanitizeUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const size_t start = i;
        char32_t cp = 0;
        // Sound sequences are copied unchanged and each rejected byte becomes one question mark,
        // so the length stays the same.
        if (nextCodePoint(bytes, i, cp))
            out.append(bytes.substr(start, i - start));
        else
            out += '?';
    }
    return out;
}

} // namespace merko
