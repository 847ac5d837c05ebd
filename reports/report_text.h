#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Small pieces the report texts are made of. Lines end with CR LF.
inline constexpr std::u16string_view kReportLineEnd = u"\r\n";

// An ASCII text as a wide text.
std::u16string AsciiText(std::string_view text);

// A sum of money as shown: "%0.2f" in the "C" conventions whatever the C
// library's locale, then FormatAmount; a value that rounds to zero is 0,00,
// never -0,00.
std::u16string AmountText(double value);

// Kilometres, days: "%d".
std::u16string CountText(std::int64_t value);

// Kilometres as people read them in Italy: a '.' between groups of three
// digits (120.000, -1.500, 950).
std::u16string KmText(std::int64_t value);
