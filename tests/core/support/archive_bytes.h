#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Builds data file bytes by hand, item by item, little-endian, so that tests
// can state a file the way its layout is described.
class ArchiveBytes {
public:
    ArchiveBytes& U8(std::uint8_t value) { return Put(value, 1); }
    ArchiveBytes& U16(std::uint16_t value) { return Put(value, 2); }
    ArchiveBytes& U32(std::uint32_t value) { return Put(value, 4); }
    ArchiveBytes& U64(std::uint64_t value) { return Put(value, 8); }
    ArchiveBytes& Raw(std::string_view bytes);

    // An array count in its shortest form.
    ArchiveBytes& Count(std::uint64_t n);
    // Tag 0xFFFF and the description of a class: schema, name length, name.
    ArchiveBytes& NewClass(std::string_view name, std::uint16_t schema = 1);
    // Known-class tag 0x8000 | index.
    ArchiveBytes& KnownClass(std::uint16_t index) { return U16(0x8000 | index); }
    // A UTF-16 string: FF FE FF, the length in its shortest form, the units.
    ArchiveBytes& Text(std::u16string_view text);
    ArchiveBytes& EmptyTexts(int count);
    // Five empty texts: the contents of a blank entry.
    ArchiveBytes& BlankEntry() { return EmptyTexts(5); }

    const std::string& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    ArchiveBytes& Put(std::uint64_t value, int size);

    std::string m_bytes;
};
