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
