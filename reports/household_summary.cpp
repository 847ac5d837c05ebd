#include "reports/household_summary.h"

#include "records/date_text.h"
#include "reports/expense_totals.h"
#include "reports/report_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int kShownYears = 10;

struct CategoryHeading {
    Category category;
    std::u16string_view label;
};

// The categories in the order of the vehicle's summary.
constexpr std::array<CategoryHeading, kCategoryCount> kCategoryHeadings = {{
    {Category::Bollo, u"SPESE BOLLO:"},
    {Category::Revisione, u"SPESE REVISIONE:"},
    {Category::Assicurazione, u"SPESE ASSICURAZIONE:"},
    {Category::Manutenzione, u"SPESE MANUTENZIONE:"},
    {Category::Carburante, u"SPESE CARBURANTE:"},
}};

struct VehicleYears {
    std::u16string name; // "Targa - Tipo"
    ExpenseTotals totals;
};

std::u16string YearText(int year) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%.4d", year);
    return AsciiText(std::string_view(buffer, static_cast<std::size_t>(length)));
}

void Line(std::u16string& text, std::u16string_view label, std::u16string_view value = {}) {
    text.append(label).append(value).append(kReportLineEnd);
}

// A year has spending as a vehicle's summary gives it a block: its total
// does not round to 0,00, or it is negative.
bool HasSpending(double total) {
    return AmountText(total) != u"0,00" || std::signbit(total);
}

} // namespace

std::u16string BuildHouseholdSummaryText(const VehicleArray& vehicles, std::time_t now) {
    const int currentYear = LocalYear(now);
    std::vector<VehicleYears> kept;
    std::array<double, ExpenseTotals::kYears> yearTotal{};
    std::array<std::array<double, ExpenseTotals::kYears>, kCategoryCount> categoryYear{};
    for (const auto& vehicle : vehicles) {
        const std::u16string& plate = vehicle->m_text[CRecDx::Targa];
        const std::u16string& type = vehicle->m_text[CRecDx::Tipo];
        if (plate.empty() && type.empty()) {
            continue;
        }
        VehicleYears years{plate + u" - " + type, CollectExpenseTotals(*vehicle, currentYear)};
        for (std::size_t d = 0; d < yearTotal.size(); ++d) {
            yearTotal[d] += years.totals.yearTotal[d];
            for (std::size_t c = 0; c < kCategoryCount; ++c) {
                categoryYear[c][d] += years.totals.categoryYear[c][d];
            }
        }
        kept.push_back(std::move(years));
    }
    std::vector<std::size_t> shown;
    for (std::size_t d = 0; d < yearTotal.size() && shown.size() < kShownYears; ++d) {
        if (HasSpending(yearTotal[d])) {
            shown.push_back(d);
        }
    }
    std::u16string text;
    if (shown.empty()) {
        Line(text, u"Nessuna spesa negli ultimi trent'anni.");
        return text;
    }
    for (const std::size_t d : shown) {
        const std::u16string year = YearText(currentYear - static_cast<int>(d));
        Line(text, u"SPESE TOTALI ANNO " + year + u":\t ", AmountText(yearTotal[d]));
        for (const VehicleYears& vehicle : kept) {
            Line(text, u"+ " + vehicle.name + u":\t ", AmountText(vehicle.totals.yearTotal[d]));
        }
        Line(text, {});
    }
    for (const CategoryHeading& category : kCategoryHeadings) {
        const auto c = static_cast<std::size_t>(category.category);
        Line(text, category.label);
        for (const std::size_t d : shown) {
            Line(text, u"+ ANNO " + YearText(currentYear - static_cast<int>(d)) + u":\t\t ",
                 AmountText(categoryYear[c][d]));
        }
        Line(text, {});
    }
    return text;
}
