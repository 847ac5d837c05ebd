/*
 * Derives km per euro and km per litre of one refuelling from its texts and the next entry's
 * odometer reading, then formats both.
 */
#include "reports/fuel_figures.h"

#include "records/field_text.h"
#include "records/odometer_reading.h"
#include "reports/report_text.h"

#include <cstdint>

namespace {

std::int64_t ReadingOf(const CRecSx& entry) {
    return OdometerReading(entry.m_text[CRecSx::Km]).value_or(0);
}

} // namespace

bool HasFuelFigures(std::size_t i, std::size_t n) {
    return i + 2 < n;
}

FuelFigures ComputeFuelFigures(const EntryArray& entries, std::size_t i) {
    const CRecSx& entry = entries[i];
    const std::int64_t distance = ReadingOf(entries[i + 1]) - ReadingOf(entry);
    const double amount = AmountToDouble(entry.m_text[CRecSx::Importo]);
    FuelFigures figures;
    figures.kmPerEuro = amount == 0.0 ? 0.0 : static_cast<double>(distance) / amount;
    // Euro per litre times km per euro leaves km per litre: 500 km for 50 euro at 1,80 gives 10
    // and 18.
    figures.kmPerLitre = AmountToDouble(entry.m_text[CRecSx::EuroLitro]) * figures.kmPerEuro;
    return figures;
}

std::array<std::u16string, 2> FuelFigureTexts(const FuelFigures& figures) {
    return {AmountText(figures.kmPerEuro), AmountText(figures.kmPerLitre)};
}
