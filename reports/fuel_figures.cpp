#include "reports/fuel_figures.h"

#include "records/field_text.h"
#include "records/odometer_reading.h"
#include "reports/report_text.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

struct FillUp {
    std::size_t entry = 0;
    EntryDay day;
    std::int64_t km = 0;
    FillUpMarks marks;
    double amount = 0;
    double price = 0;
};

// An entry that names no fuel is of the one fuel the others name, when
// they name exactly one.
void GiveUnnamedTheOneFuel(std::vector<FillUpMarks>& marks) {
    Fuel named = Fuel::Unnamed;
    for (const FillUpMarks& m : marks) {
        if (m.fuel != Fuel::Unnamed && m.fuel != named) {
            if (named != Fuel::Unnamed) {
                return; // two fuels named
            }
            named = m.fuel;
        }
    }
    for (FillUpMarks& m : marks) {
        if (m.fuel == Fuel::Unnamed) {
            m.fuel = named;
        }
    }
}

// The fill-ups of the list in date order; see the header.
std::vector<FillUp> FillUpsInDateOrder(const EntryArray& entries) {
    const std::vector<FillUpMarks> marks = EntryMarks(entries);
    std::vector<FillUp> fillUps;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CRecSx& entry = entries[i];
        const auto day = ReadEntryDay(entry.m_text[CRecSx::Data]);
        const auto km = OdometerReading(entry.m_text[CRecSx::Km]);
        if (!day || !km) {
            continue;
        }
        fillUps.push_back({i, *day, *km, marks[i], AmountToDouble(entry.m_text[CRecSx::Importo]),
                           AmountToDouble(entry.m_text[CRecSx::EuroLitro])});
    }
    // Day, then reading, then place in the list: the list's order for the
    // same day and reading.
    std::sort(fillUps.begin(), fillUps.end(), [](const FillUp& a, const FillUp& b) {
        return std::tie(a.day, a.km, a.entry) < std::tie(b.day, b.km, b.entry);
    });
    return fillUps;
}

std::optional<double> LitresOf(const FillUp& fillUp) {
    if (fillUp.price > 0) {
        return fillUp.amount / fillUp.price;
    }
    return std::nullopt;
}

// The stretch from `fuel[p]`, when it is known: the fill-ups of one fuel in
// date order.
std::optional<FuelStretch> StretchFrom(const std::vector<const FillUp*>& fuel, std::size_t p) {
    const FillUp& first = *fuel[p];
    FuelStretch stretch;
    stretch.entry = first.entry;
    stretch.day = first.day;
    stretch.fuel = first.marks.fuel;
    stretch.amount = first.amount;
    stretch.litres = LitresOf(first);
    bool partials = false;
    for (std::size_t q = p + 1; q < fuel.size(); ++q) {
        const FillUp& next = *fuel[q];
        if (next.marks.afterMissed) {
            return std::nullopt; // a fill-up of the stretch is not on the list
        }
        if (!next.marks.partial) {
            stretch.km = next.km - first.km;
            FuelFigures& figures = stretch.figures;
            figures.kmPerEuro =
                stretch.amount == 0.0 ? 0.0 : static_cast<double>(stretch.km) / stretch.amount;
            if (!partials) {
                // One fill-up to the next: the price times the km per euro,
                // as the entry list has always shown it.
                figures.kmPerLitre = first.price * figures.kmPerEuro;
            } else if (stretch.litres && *stretch.litres > 0) {
                figures.kmPerLitre = static_cast<double>(stretch.km) / *stretch.litres;
            }
            return stretch;
        }
        partials = true;
        stretch.amount += next.amount;
        const std::optional<double> litres = LitresOf(next);
        stretch.litres =
            stretch.litres && litres ? std::optional(*stretch.litres + *litres) : std::nullopt;
    }
    return std::nullopt; // the newest full fill-up of its fuel
}

} // namespace

std::vector<FillUpMarks> EntryMarks(const EntryArray& entries) {
    std::vector<FillUpMarks> marks;
    marks.reserve(entries.size());
    for (const CRecSx& entry : entries) {
        marks.push_back(ReadFillUpMarks(entry.m_text[CRecSx::Descrizione]));
    }
    GiveUnnamedTheOneFuel(marks);
    return marks;
}

FuelListFigures ReadFuelList(const EntryArray& entries) {
    const std::vector<FillUp> fillUps = FillUpsInDateOrder(entries);
    FuelListFigures list;
    constexpr std::size_t kFuels = static_cast<std::size_t>(Fuel::Elettrico) + 1;
    std::array<std::vector<const FillUp*>, kFuels> byFuel;
    for (const FillUp& fillUp : fillUps) {
        auto& ofFuel = byFuel[static_cast<std::size_t>(fillUp.marks.fuel)];
        if (ofFuel.empty()) {
            list.fuels.push_back(fillUp.marks.fuel);
        }
        ofFuel.push_back(&fillUp);
    }
    // Each fill-up's place among those of its fuel, so that the stretches
    // come out in the date order of their first fill-ups.
    std::array<std::size_t, kFuels> placeInFuel{};
    for (const FillUp& fillUp : fillUps) {
        const auto fuel = static_cast<std::size_t>(fillUp.marks.fuel);
        const std::size_t p = placeInFuel[fuel]++;
        if (fillUp.marks.partial) {
            continue;
        }
        if (std::optional<FuelStretch> stretch = StretchFrom(byFuel[fuel], p)) {
            list.stretches.push_back(*stretch);
        }
    }
    return list;
}

std::vector<FuelStretch> FuelStretches(const EntryArray& entries) {
    return ReadFuelList(entries).stretches;
}

std::vector<std::optional<FuelFigures>> FuelFiguresByEntry(const EntryArray& entries) {
    std::vector<std::optional<FuelFigures>> figures(entries.size());
    for (const FuelStretch& stretch : FuelStretches(entries)) {
        figures[stretch.entry] = stretch.figures;
    }
    return figures;
}

std::array<std::u16string, 2> FuelFigureTexts(const FuelFigures& figures) {
    return {AmountText(figures.kmPerEuro), AmountText(figures.kmPerLitre)};
}
