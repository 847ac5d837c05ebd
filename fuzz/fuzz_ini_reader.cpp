// The settings file reader on any bytes: it either sets every field or none,
// and fields it set are written and read back unchanged.
#include "settings/ini.h"
#include "support/fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool SameNumbers(const Ini& a, const Ini& b) {
    return a.m_font_size == b.m_font_size && a.m_font_bold == b.m_font_bold &&
           a.m_font_italic == b.m_font_italic && a.m_font_underline == b.m_font_underline &&
           a.m_font_strikeout == b.m_font_strikeout && a.m_font_color == b.m_font_color &&
           a.m_font_size_clist == b.m_font_size_clist && a.m_col_0 == b.m_col_0 &&
           a.m_col_1 == b.m_col_1 && a.m_col_2 == b.m_col_2 && a.m_col_3 == b.m_col_3 &&
           a.m_col_4 == b.m_col_4;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Ini ini;
    if (!ini.FromBytes(bytes)) {
        FuzzCheck(ini.ToBytes() == Ini().ToBytes(), "a file too short to read changes no field");
        return 0;
    }
    FuzzCheck(ini.FontLabel().size() <= Ini::kFontLabelMaxLength,
              "the face name keeps 31 characters");

    Ini again;
    FuzzCheck(again.FromBytes(ini.ToBytes()), "the thirteen lines written read back");
    FuzzCheck(SameNumbers(ini, again), "numbers written read back unchanged");
    // A CR inside the name is written as '?', since it would end the line.
    std::u16string label = ini.FontLabel();
    std::replace(label.begin(), label.end(), u'\r', u'?');
    FuzzCheck(again.FontLabel() == label, "the face name written reads back unchanged");
    return 0;
}
