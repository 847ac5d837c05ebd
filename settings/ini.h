#pragma once

#include "datafile/atomic_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The display preferences kept in the settings file: list font, text colour
// and entry-list column widths. The file is thirteen key=value lines, one byte
// per character, in the fixed order of the fields below; values are taken by
// line position, not by key.
class Ini {
public:
    // Room for the face name and its terminating zero.
    static constexpr std::size_t kFontLabelSize = 32;
    static constexpr std::size_t kFontLabelMaxLength = kFontLabelSize - 1;

    Ini();
    Ini(const Ini&) = default;
    Ini& operator=(const Ini&) = default;
    virtual ~Ini() = default;

    // Fills the fields from the file. Up to 13 lines are read, each one only
    // when it ends with a line end and holds at most 299 bytes; when 12 or
    // more were read every field is set (a missing 13th value reads as
    // empty), otherwise nothing changes. False when the file cannot be opened
    // or read; `failure` then says so, naming the file and the reason.
    bool Read(const std::filesystem::path& path, std::string* failure = nullptr);

    // Writes the thirteen lines, each ended by CR LF, replacing the file
    // whole (temporary file and rename). False when it cannot be written;
    // `failure` then says so, naming the file and the reason.
    bool Write(const std::filesystem::path& path, std::string* failure = nullptr) const;
    // The same, with every write of the file going through `write` (the seam
    // by which tests make a save fail at a chosen byte, datafile/atomic_file.h).
    bool Write(const std::filesystem::path& path, const WriteFunction& write,
               std::string* failure = nullptr) const;

    // The face name up to its terminating zero.
    std::u16string FontLabel() const;
    // Stores a face name, kept on its first 31 characters, zero-filled.
    void SetFontLabel(std::u16string_view name);

    // The widths of the entry list's five columns, m_col_0 to m_col_4.
    void SetColumnWidths(const std::array<int, 5>& widths);

    // The same two steps on the bytes of the file. FromBytes returns true
    // when it set the fields (12 or more lines read).
    std::string ToBytes() const;
    bool FromBytes(std::string_view bytes);

    std::array<char16_t, kFontLabelSize> m_font_label{};
    std::int32_t m_font_size = 100;
    std::int32_t m_font_bold = 100;
    std::uint8_t m_font_italic = 0;
    std::uint8_t m_font_underline = 0;
    std::uint8_t m_font_strikeout = 0;
    std::uint32_t m_font_color = 0; // 0x00BBGGRR
    std::int32_t m_font_size_clist = 120;
    std::int32_t m_col_0 = 150;
    std::int32_t m_col_1 = 150;
    std::int32_t m_col_2 = 150;
    std::int32_t m_col_3 = 150;
    std::int32_t m_col_4 = 150;
};
