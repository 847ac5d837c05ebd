#pragma once

#include "records/rec_dx.h"

#include <array>
#include <cstddef>
#include <string>

// Km per euro and per litre of one refuelling, over the distance from its
// reading to the reading of the entry after it.
struct FuelFigures {
    double kmPerEuro = 0;
    double kmPerLitre = 0;
};

// Whether entry i of a fuel list of n entries has figures. The last two have
// none: the newest refuelling has no next reading yet, and the entry after it
// is normally the blank one.
bool HasFuelFigures(std::size_t i, std::size_t n);

// Figures of entry i (i + 1 < entries.size()). A Km without a reading counts
// as 0; an amount of 0 gives 0 per euro instead of a division.
FuelFigures ComputeFuelFigures(const EntryArray& entries, std::size_t i);

// Km/Euro and Km/Litro as shown: two decimals in the amount form (12,50).
std::array<std::u16string, 2> FuelFigureTexts(const FuelFigures& figures);
