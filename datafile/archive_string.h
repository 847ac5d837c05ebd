#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A UTF-16 text as the data file holds it: FF FE FF, the length in the
// shortest of its forms (one byte up to 254 units, then FF and two bytes up
// to 0xFFFD, then FFFF and four bytes, then FFFFFFFF and eight bytes), then
// two bytes a code unit, low byte first.

// The bytes of the form of a text of `units` code units.
inline std::size_t ArchiveStringBytes(std::size_t units) {
    std::size_t bytes = 3 + 1 + 2 * units;
    if (units > 254) {
        bytes += 2;
    }
    if (units > 0xFFFD) {
        bytes += 4;
    }
    if (units > 0xFFFFFFFE) {
        bytes += 8;
    }
    return bytes;
}

// Writes `value` at `out`, low byte first; returns the end.
template <typename T> char* PutLittleEndian(char* out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        *out++ = static_cast<char>(value >> (8 * i));
    }
    return out;
}

// Writes the head of the form of a text of `n` code units at `out`: the
// mark and the length. Returns the end, where the units go.
inline char* PutArchiveStringHead(char* out, std::uint64_t n) {
    std::memcpy(out, "\xFF\xFE\xFF", 3);
    out += 3;
    if (n <= 254) {
        out = PutLittleEndian(out, static_cast<std::uint8_t>(n));
    } else {
        out = PutLittleEndian(out, std::uint8_t{0xFF});
        if (n <= 0xFFFD) {
            out = PutLittleEndian(out, static_cast<std::uint16_t>(n));
        } else {
            out = PutLittleEndian(out, std::uint16_t{0xFFFF});
            if (n <= 0xFFFFFFFE) {
                out = PutLittleEndian(out, static_cast<std::uint32_t>(n));
            } else {
                out = PutLittleEndian(out, std::uint32_t{0xFFFFFFFF});
                out = PutLittleEndian(out, n);
            }
        }
    }
    return out;
}

// Writes the form of `text` at `out`, which has room for
// ArchiveStringBytes(text.size()) bytes; returns the end.
inline char* PutArchiveString(char* out, std::u16string_view text) {
    out = PutArchiveStringHead(out, text.size());
    if constexpr (std::endian::native == std::endian::little) {
        if (!text.empty()) {
            std::memcpy(out, text.data(), 2 * text.size());
        }
        return out + 2 * text.size();
    } else {
        for (const char16_t unit : text) {
            out = PutLittleEndian(out, static_cast<std::uint16_t>(unit));
        }
        return out;
    }
}
