#pragma once

#include "records/rec_dx.h"
#include "reports/entry_day.h"
#include "reports/fill_up_marks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The fuel figures of a vehicle's Carburante list, as drivers count them.
//
// A fill-up is a Carburante entry whose Data (dd/mm/yyyy) and Km can both be
// read; any other entry (the blank row, an undated deadline, a fill-up
// without a reading) has no figure and takes no part in any other's. The
// fill-ups are taken in date order (Data, then Km, then their order in the
// list), whatever their order in the list.
//
// A stretch runs from a fill-up that is not partial to the next fill-up of
// the same fuel that is not partial (reports/fill_up_marks.h; a fill-up that
// names no fuel is of the one fuel the list's other entries name, when they
// name exactly one, else of the vehicle's own unnamed fuel); its amount
// and litres are those of its first fill-up plus those of the partial
// fill-ups of that fuel in between. A stretch in which a fill-up of its fuel
// comes after a missed one is not known. A fill-up's litres are its Importo
// over its Euro/Litro (per kg for Metano, per kWh for Elettrico); without a
// price they are not known.
//
// With no marks and the list in date order, a stretch is a row and the row
// after it, and the figures are the entry list's classic ones: the distance
// over the amount, and the price times that.

// Km per euro and per litre (or kg, or kWh) of one stretch.
struct FuelFigures {
    double kmPerEuro = 0;
    double kmPerLitre = 0;
};

struct FuelStretch {
    std::size_t entry = 0; // the fill-up it starts from, by its place in the list
    EntryDay day;          // that fill-up's date
    Fuel fuel = Fuel::Unnamed;
    std::int64_t km = 0;
    double amount = 0;
    std::optional<double> litres; // empty when a fill-up of it has no price
    FuelFigures figures;

    // Whether it counts towards the average consumption and the chart: some
    // km over some litres.
    bool Counts() const { return km > 0 && litres && *litres > 0; }
};

// The marks of each entry of `entries`, by its place in the list, the fuel of
// one that names none being the one fuel the others name, as above.
std::vector<FillUpMarks> EntryMarks(const EntryArray& entries);

// What a fuel list gives, found in one pass: every known stretch, in date
// order of their first fill-ups, and the fuels its fill-ups name, in date
// order of their first fill-up (Fuel::Unnamed among them for fill-ups that
// name none).
struct FuelListFigures {
    std::vector<FuelStretch> stretches;
    std::vector<Fuel> fuels;
};

FuelListFigures ReadFuelList(const EntryArray& entries);

// Its stretches alone.
std::vector<FuelStretch> FuelStretches(const EntryArray& entries);

// The figures of each entry of `entries`, by its place in the list: those of
// the stretch it starts, empty for every other entry.
std::vector<std::optional<FuelFigures>> FuelFiguresByEntry(const EntryArray& entries);

// Km/Euro and Km/Litro as shown: two decimals in the amount form (12,50).
std::array<std::u16string, 2> FuelFigureTexts(const FuelFigures& figures);
