#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The field form of the exchange file: one byte per character (Windows-1252),
// every field followed by ';'. A text holding ';' or beginning with a quote
// is written between quotes with its inner quotes doubled, the form
// spreadsheets use; any other text is written exactly as it is held.

inline constexpr std::size_t kExchangeFieldCount = 11;

// Fields 1 to 11 of one line, as bytes.
using ExchangeFields = std::array<std::string, kExchangeFieldCount>;

// Appends one text in the field form, followed by ';'. Characters above
// U+00FF become their Windows-1252 byte, or '?' where it has none; a CR or LF
// becomes a blank, since a line end would split the line.
void AppendExchangeField(std::string& out, std::u16string_view text);

// Cuts one line (without its line end) into fields 1 to 11; fields the line
// does not have are empty, fields after the eleventh are ignored.
// - A field that begins with a quote is quoted: the quote is dropped, and the
//   field goes on, ';' included, up to a quote followed by ';', which ends
//   it; a doubled quote inside it stands for one quote. A quoted field that
//   runs to the end of the line keeps every byte after its opening quote.
// - Any other field runs up to the next ';'.
void CutExchangeLine(std::string_view line, ExchangeFields& fields);
