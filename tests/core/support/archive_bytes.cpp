/*
 * Appends numbers, raw bytes and length-prefixed items to one growing string. Calls return the
 * object itself, so a test chains them in the order the bytes stand in the file.
 */
#include "support/archive_bytes.h"

ArchiveBytes& ArchiveBytes::Put(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        // The cast keeps the low eight bits of the shifted value, so the lowest byte goes first:
        // 0x1234 in two bytes gives 34 12.
        m_bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
    return *this;
}

ArchiveBytes& ArchiveBytes::Raw(std::string_view bytes) {
    m_bytes.append(bytes);
    return *this;
}

ArchiveBytes& ArchiveBytes::Count(std::uint64_t n) {
    // 0xFFFF announces the longer form, so 65534 is the largest count in two bytes; 65535 becomes
    // FF FF FF FF 00 00.
    if (n <= 0xFFFE) {
        return U16(static_cast<std::uint16_t>(n));
    }
    U16(0xFFFF);
    if (n <= 0xFFFFFFFE) {
        return U32(static_cast<std::uint32_t>(n));
    }
    return U32(0xFFFFFFFF).U64(n);
}

ArchiveBytes& ArchiveBytes::NewClass(std::string_view name, std::uint16_t schema) {
    U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(name.size()));
    return Raw(name);
}

ArchiveBytes& ArchiveBytes::Text(std::u16string_view text) {
    const std::uint64_t n = text.size();
    U8(0xFF).U16(0xFFFE);
    // 255 units already need the escape and give FF FF 00; the 16-bit form stops at 0xFFFD, so
    // 65534 units take the 32-bit one.
    if (n <= 254) {
        U8(static_cast<std::uint8_t>(n));
    } else if (n <= 0xFFFD) {
        U8(0xFF).U16(static_cast<std::uint16_t>(n));
    } else if (n <= 0xFFFFFFFE) {
        U8(0xFF).U16(0xFFFF).U32(static_cast<std::uint32_t>(n));
    } else {
        U8(0xFF).U16(0xFFFF).U32(0xFFFFFFFF).U64(n);
    }
    for (char16_t unit : text) {
        U16(unit);
    }
    return *this;
}

ArchiveBytes& ArchiveBytes::EmptyTexts(int count) {
    for (int i = 0; i < count; ++i) {
        // The explicit length keeps the final zero byte, where a view of the bare literal would
        // end before it.
        Raw(std::string_view("\xFF\xFE\xFF\x00", 4));
    }
    return *this;
}
