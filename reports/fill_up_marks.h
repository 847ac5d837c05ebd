#pragma once

#include <string>
#include <string_view>

// What a fill-up's Descrizione says about it, in words a person reads and
// types (the data file has no other place for them):
// - partial: the Descrizione begins with "Parziale" (any case, after blanks):
//   the tank was not filled up;
// - after a missed fill-up: it contains "mancato" (any case): the fill-up
//   before this one was not recorded;
// - the fuel: the first of the words Benzina, Gasolio or Diesel, GPL, Metano,
//   Elettrico (any case, a whole word) in it; none is the vehicle's one fuel.

enum class Fuel { Unnamed, Benzina, Gasolio, Gpl, Metano, Elettrico };

struct FillUpMarks {
    bool partial = false;
    bool afterMissed = false;
    Fuel fuel = Fuel::Unnamed;

    friend bool operator==(const FillUpMarks&, const FillUpMarks&) = default;
};

// The words the form and the importers write.
inline constexpr std::u16string_view kFullWord = u"Pieno";
inline constexpr std::u16string_view kPartialWord = u"Parziale";
inline constexpr std::u16string_view kAfterMissedWords = u"(dopo un rifornimento mancato)";

FillUpMarks ReadFillUpMarks(std::u16string_view description);

// `description` changed so that it reads as `marks`, the rest of the text as
// it was: "Parziale" at its start (in place of a leading "Pieno"), or
// "Pieno" in place of a leading "Parziale"; "(dopo un rifornimento
// mancato)" after that word, or the words with "mancato" taken out; the
// fuel's name after those, or the fuel words taken out. A description that
// already reads as `marks` comes back as it is.
std::u16string WriteFillUpMarks(std::u16string_view description, const FillUpMarks& marks);

// The start of an imported fill-up's Descrizione: "Pieno" or "Parziale", then
// the words of a missed fill-up and the fuel's name, when they apply.
std::u16string FillUpLead(const FillUpMarks& marks);

// "Benzina", "Gasolio", "GPL", "Metano", "Elettrico"; empty for Unnamed.
std::u16string_view FuelName(Fuel fuel);

// What the fuel is sold by, as the figures read it: "l"; "kg" for Metano,
// "kWh" for Elettrico. Its Euro/Litro is the price of one of these.
std::u16string_view FuelUnit(Fuel fuel);
