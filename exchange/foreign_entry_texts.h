#pragma once

#include "exchange/exchange_encoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The texts of a ForeignEntry (exchange/foreign_import.h) made from what a
// reader of another program's file found, as the entry form leaves them, and
// the field texts a reader quotes; shared by the readers of Drivvo and Car
// Report.

// Beyond these a value is taken for a damaged one rather than written out
// with dozens of digits.
inline constexpr double kForeignLargestAmount = 1e12;
inline constexpr double kForeignLargestPricePerLitre = 1e9;
inline constexpr std::int64_t kForeignLargestKm = INT32_MAX;

// An amount rounded to cents in the amount form: "1.234,50".
std::u16string ForeignAmountText(double amount);

// A price per litre rounded to 3 decimals with a decimal comma: "1,789";
// empty when it is not above 0 or beyond the largest.
std::u16string ForeignPricePerLitreText(double price);

// An odometer reading as digits; empty for 0, a reading not given.
std::u16string ForeignKmText(std::int64_t km);

// The text a field holds, decoded, each run of blanks and control
// characters (line ends of a multi-line note) made one blank, none at the
// ends.
std::u16string ForeignFieldText(std::string_view bytes, ExchangeEncoding encoding);

// A value as a problem quotes it: its first 40 characters, made visible
// (VisibleText), "(vuoto)" when empty.
std::string ForeignShownValue(std::string_view bytes, ExchangeEncoding encoding);

// A number with a decimal point (a single decimal comma is read too), an
// optional sign; empty is 0; nothing for anything else.
std::optional<double> ReadForeignNumber(std::string_view bytes);

// "Descrizione - more", or the description alone when `more` is empty (and
// `more` alone when the description is).
std::u16string ForeignJoined(std::u16string description, std::u16string_view more);
