#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The field form the export writes: one byte per character (Windows-1252),
// every field followed by ';'. A text holding ';' or beginning with a quote
// is written between quotes with its inner quotes doubled, the form
// spreadsheets use; any other text is written exactly as it is held. The
// import reads it back exactly (exchange_records.h).

inline constexpr std::size_t kExchangeFieldCount = 11;

// Fields 1 to 11 of one line, as bytes: views into the bytes read, or into
// the reader's own strings for a quoted field that it had to change (a
// doubled quote made one). They stay valid until the next record is read.
using ExchangeFields = std::array<std::string_view, kExchangeFieldCount>;

// Appends one text in the field form, followed by ';'. Characters above
// U+00FF become their Windows-1252 byte, or '?' where it has none; a CR or LF
// becomes a blank, since a line end would split the line.
void AppendExchangeField(std::string& out, std::u16string_view text);
