#include "reports/expense_totals.h"

#include "records/field_text.h"
#include "records/odometer_reading.h"

#include <algorithm>

void KmRange::Add(std::int32_t km) {
    lowest = std::min(lowest, km);
    highest = std::max(highest, km);
}

namespace {

// The first reading becomes both ends of the range, so a range that exists always holds a real
// reading and no sentinel value is needed.
void AddReading(std::optional<KmRange>& range, std::int32_t km) {
    if (range) {
        range->Add(km);
    } else {
        range = KmRange{km, km};
    }
}

std::int64_t Span(const KmRange& range) {
    // Widened before subtracting, so that the difference cannot overflow 32 bits.
    return std::int64_t{range.highest} - std::int64_t{range.lowest};
}

} // namespace

int ExpenseYearSlot(std::u16string_view date, int currentYear) {
    if (date.empty()) {
        return -1;
    }
    const std::size_t tail = date.size() < 4 ? 0 : date.size() - 4;
    const std::int64_t slot = std::int64_t{currentYear} - TextToInt(date.substr(tail));
    return slot >= 0 && slot < ExpenseTotals::kYears ? static_cast<int>(slot) : -1;
}

double ExpenseTotals::Total() const {
    return CategoryTotal(Category::Revisione) + CategoryTotal(Category::Bollo) +
           CategoryTotal(Category::Assicurazione) + CategoryTotal(Category::Manutenzione) +
           CategoryTotal(Category::Carburante);
}

std::int64_t ExpenseTotals::KmTotal() const {
    return overallKm ? Span(*overallKm) : 0;
}

std::int64_t ExpenseTotals::YearKm(int i) const {
    const auto& own = yearKm[static_cast<std::size_t>(i)];
    if (!own) {
        return 0;
    }
    // From the third slot back, the distance runs from this year's lowest
    // reading to the next later year's lowest one, when that year has readings.
    const auto& later = yearKm[static_cast<std::size_t>(i > 0 ? i - 1 : 0)];
    if (i >= 2 && later) {
        // If this year's lowest reading is 40000 and the later year's is 55000, the result is
        // 15000 even when this year's highest is only 52000. A later reading below this year's
        // lowest gives 0, not a negative distance.
        return std::max<std::int64_t>(0, std::int64_t{later->lowest} - own->lowest);
    }
    return Span(*own);
}

ExpenseTotals CollectExpenseTotals(const CRecDx& vehicle, int currentYear) {
    ExpenseTotals totals;
    for (Category category : kAllCategories) {
        const auto c = static_cast<std::size_t>(category);
        for (const auto& entry : vehicle.Entries(category)) {
            const int slot = ExpenseYearSlot(entry.m_text[CRecSx::Data], currentYear);
            if (slot < 0) {
                continue;
            }
            const auto d = static_cast<std::size_t>(slot);
            const double amount = AmountToDouble(entry.m_text[CRecSx::Importo]);
            totals.yearTotal[d] += amount;
            totals.categoryYear[c][d] += amount;
            totals.categoryTotal[c] += amount;
            if (category != Category::Carburante) {
                continue;
            }
            if (const auto reading = OdometerReading(entry.m_text[CRecSx::Km])) {
                AddReading(totals.yearKm[d], *reading);
                AddReading(totals.overallKm, *reading);
            }
        }
    }
    return totals;
}
