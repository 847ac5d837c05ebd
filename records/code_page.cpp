#include "records/code_page.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Characters of the bytes 0x80 to 0x9F in Windows-1252.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The character of one Windows-1252 byte.
char16_t Cp1252Unit(unsigned char b) {
    // Outside the table's range a byte is its own code: 0xE8 gives U+00E8, while 0x80 takes entry
    // 0, U+20AC.
    return (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : static_cast<char16_t>(b);
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::u16string DecodeCp1252(std::string_view bytes) {
    std::u16string out;
    DecodeCp1252(bytes, out);
    return out;
}

void DecodeCp1252(std::string_view bytes, std::u16string& out) {
    // One byte gives one unit, so the final size is known here and the pointer overload can store
    // by index without checking room.
    out.resize(bytes.size());
    DecodeCp1252(bytes, out.data());
}

void DecodeCp1252(std::string_view bytes, char16_t* out) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The cast matters where char is signed: a byte such as 0xE8 would otherwise be negative.
        out[i] = Cp1252Unit(static_cast<unsigned char>(bytes[i]));
    }
}

std::string EncodeCp1252(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Units U+0080 to U+009F must go through the table, as most of those bytes stand for other
        // characters: U+0081 is found at index 1 and gives 0x81, but U+0080 is not there and gives
        // '?'.
        if (c <= 0xFF && !(c >= 0x80 && c <= 0x9F)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char byte = '?';
        for (std::size_t k = 0; k < kHighControls.size(); ++k) {
            if (kHighControls[k] == c) {
                byte = static_cast<char>(0x80 + k);
                break;
            }
        }
        // Surrogates are not in the table, so the byte is still '?'; skipping the low half keeps a
        // pair from giving two.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        }
        out.push_back(byte);
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t cp = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // For example 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Six bits go in each continuation byte, the remaining top bits in the lead byte:
            // U+20AC becomes E2 82 AC.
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
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    FromUtf8(text, out);
    return out;
}

void FromUtf8(std::string_view text, std::u16string& out) {
    out.clear();
    // Enough for any input: no sequence gives more units than it has bytes, four bytes giving two.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // These defaults stand for a malformed or cut sequence: one U+FFFD, then decoding resumes
        // at the very next byte. A text ending in E2 82 thus gives two of them.
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        auto cont = [&](std::size_t k) {
            // The bounds test comes first, and byteAt, which has none, is called only for
            // positions this has accepted.
            return i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        };
        auto byteAt = [&](std::size_t k) {
            return static_cast<unsigned char>(text[i + k]) & 0x3Fu;
        };
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
            cp = ((b0 & 0x1Fu) << 6) | byteAt(1);
            len = 2;
        } else if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
            cp = ((b0 & 0x0Fu) << 12) | (byteAt(1) << 6) | byteAt(2);
            len = 3;
            // Overlong forms and encoded surrogates are refused, but the length stays 3, so E0 80
            // 80 gives a single U+FFFD.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) {
                cp = 0xFFFD;
            }
        } else if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
            cp = ((b0 & 0x07u) << 18) | (byteAt(1) << 12) | (byteAt(2) << 6) | byteAt(3);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) {
                cp = 0xFFFD;
            }
        }
        if (cp >= 0x10000) {
            // The 20 bits left are split in two halves of ten: 0x1F600 leaves 0xF600, hence 0xD83D
            // and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
}
