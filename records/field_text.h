#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Conversions between field texts and numbers. None of them keeps state,
// reports an error or changes its argument.

// Reads a signed 32-bit integer the way the C library reads one from the low
// eight bits of each character (first 255 characters only): leading white
// space, an optional sign, then digits; 0 when there are none; clamped.
std::int32_t TextToInt(std::u16string_view text);

// Reads an amount in Italian notation (1.234,56) or a price per litre (1,789).
// Units before or after the number are ignored ("EUR 12,50", "12,50 €"), a
// number that opens with its decimal mark has 0 euros (",50" and ".50" are
// 0.5), and every decimal counts however many there are.
double AmountToDouble(std::u16string_view text);

// Rewrites a text into the amount form: 1234.5 -> 1.234,50, ,50 -> 0,50.
std::u16string FormatAmount(std::u16string text);

// The amount the entry form writes: a text that reads as an amount in
// Italian or plain notation (an optional '-', whole euros as digits or in
// groups of three after '.', then at most two decimals after ',' or, with no
// groups, after '.'; blanks around it ignored) in the Italian form with two
// decimals: 45 -> 45,00, 50,2 -> 50,20, 1.234,5 -> 1.234,50, 1234.5 ->
// 1.234,50, ,5 -> 0,50. Any other text, "circa 50" among them, is returned
// as it is.
std::u16string TidyAmount(std::u16string text);
