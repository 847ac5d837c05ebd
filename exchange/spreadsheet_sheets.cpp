#include "exchange/spreadsheet_sheets.h"

#include "records/date_text.h"
#include "reports/calendar_day.h"
#include "reports/dated_deadlines.h"
#include "reports/expense_totals.h"
#include "reports/fuel_figures.h"
#include "reports/odometer_deadlines.h"
#include "reports/report_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

using std::chrono::sys_days;
using Row = std::vector<SheetCell>;

// A sum of money to the cent, as the expense summary shows it: sums of
// amounts carry the binary remainders of their parts (908.9200000000001).
SheetCell EuroCell(double sum) {
    return NumberCell(std::round(sum * 100) / 100, NumberForm::Euro);
}

bool HasText(const CRecSx& entry) {
    return std::any_of(entry.m_text.begin(), entry.m_text.end(),
                       [](const std::u16string& text) { return !text.empty(); });
}

// A vehicle of the register rather than the blank row new ones are typed on.
bool IsShown(const CRecDx& vehicle) {
    if (std::any_of(vehicle.m_text.begin(), vehicle.m_text.end(),
                    [](const std::u16string& text) { return !text.empty(); })) {
        return true;
    }
    return std::any_of(kAllCategories.begin(), kAllCategories.end(), [&](Category category) {
        const EntryArray& entries = vehicle.Entries(category);
        return std::any_of(entries.begin(), entries.end(), HasText);
    });
}

// The cells of one entry's row, `figures` its fuel figures when the list shows them.
Row ExpenseRow(const CRecDx& vehicle, Category category, const CRecSx& entry,
               const std::optional<FuelFigures>& figures) {
    const auto& text = entry.m_text;
    Row row{TextCell(vehicle.m_text[CRecDx::Targa]),
            TextCell(vehicle.m_text[CRecDx::Tipo]),
            TextCell(CategoryLabel(category)),
            DateOrText(text[CRecSx::Data]),
            TextCell(text[CRecSx::Descrizione]),
            AmountOrText(text[CRecSx::Importo], NumberForm::Euro),
            KmOrText(text[CRecSx::Km]),
            AmountOrText(text[CRecSx::EuroLitro], NumberForm::Price),
            SheetCell{},
            SheetCell{}};
    if (category == Category::Carburante) {
        const SheetCell& amount = row[5];
        const SheetCell& price = row[7];
        if (amount.kind == SheetCell::Kind::Number && price.kind == SheetCell::Kind::Number &&
            price.number > 0) {
            row[8] = NumberCell(amount.number / price.number, NumberForm::Decimals);
        }
        if (figures) {
            row[9] = NumberCell(figures->kmPerLitre, NumberForm::Decimals);
        }
    }
    return row;
}

Sheet ExpenseSheet(const VehicleArray& vehicles) {
    Sheet sheet{u"Spese",
                {u"Targa", u"Tipo", u"Categoria", u"Data", u"Descrizione", u"Importo", u"Km",
                 u"Euro/Litro", u"Litri", u"Km/Litro"},
                {}};
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            const EntryArray& entries = vehicle->Entries(category);
            struct Dated {
                std::optional<sys_days> day;
                Row row;
            };
            std::vector<Dated> rows;
            // The figures the list shows, by the entry's place in it.
            const std::vector<std::optional<FuelFigures>> fuelFigures =
                category == Category::Carburante
                    ? FuelFiguresByEntry(entries)
                    : std::vector<std::optional<FuelFigures>>(entries.size());
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (!HasText(entries[i])) {
                    continue;
                }
                Row row = ExpenseRow(*vehicle, category, entries[i], fuelFigures[i]);
                const SheetCell& date = row[3];
                rows.push_back(
                    {date.kind == SheetCell::Kind::Date ? std::optional(date.day) : std::nullopt,
                     std::move(row)});
            }
            std::stable_sort(rows.begin(), rows.end(), [](const Dated& a, const Dated& b) {
                if (!a.day || !b.day) {
                    return a.day.has_value() && !b.day.has_value();
                }
                return *a.day < *b.day;
            });
            for (Dated& dated : rows) {
                sheet.rows.push_back(std::move(dated.row));
            }
        }
    }
    return sheet;
}

Sheet VehicleSheet(const VehicleArray& vehicles, int currentYear) {
    Sheet sheet{u"Veicoli",
                {u"Targa", u"Tipo", u"Immatricolazione", u"Intestatario", u"kW", u"Spese totali",
                 u"Km totali"},
                {}};
    for (const auto& vehicle : vehicles) {
        if (!IsShown(*vehicle)) {
            continue;
        }
        const auto& text = vehicle->m_text;
        const ExpenseTotals totals = CollectExpenseTotals(*vehicle, currentYear);
        sheet.rows.push_back(
            {TextCell(text[CRecDx::Targa]), TextCell(text[CRecDx::Tipo]),
             DateOrText(text[CRecDx::Immatricolazione]), TextCell(text[CRecDx::Intestatario]),
             AmountOrText(text[CRecDx::KW], NumberForm::Plain), EuroCell(totals.Total()),
             NumberCell(static_cast<double>(totals.KmTotal()), NumberForm::Km)});
    }
    return sheet;
}

// The heading of a vehicle's column: its plate, or its type without one.
std::u16string VehicleHeading(const CRecDx& vehicle, std::size_t number) {
    if (!vehicle.m_text[CRecDx::Targa].empty()) {
        return vehicle.m_text[CRecDx::Targa];
    }
    if (!vehicle.m_text[CRecDx::Tipo].empty()) {
        return vehicle.m_text[CRecDx::Tipo];
    }
    return u"Veicolo " + CountText(static_cast<std::int64_t>(number));
}

Sheet YearSheet(const VehicleArray& vehicles, int currentYear) {
    Sheet sheet{u"Anni", {u"Anno"}, {}};
    std::vector<ExpenseTotals> totals;
    for (const auto& vehicle : vehicles) {
        if (IsShown(*vehicle)) {
            totals.push_back(CollectExpenseTotals(*vehicle, currentYear));
            sheet.headings.push_back(VehicleHeading(*vehicle, totals.size()));
        }
    }
    for (Category category : kAllCategories) {
        sheet.headings.emplace_back(CategoryLabel(category));
    }
    sheet.headings.emplace_back(u"Totale");
    if (currentYear == 0) {
        return sheet; // no year to count from
    }
    for (int slot = ExpenseTotals::kYears - 1; slot >= 0; --slot) {
        const auto d = static_cast<std::size_t>(slot);
        const bool spent = std::any_of(totals.begin(), totals.end(), [&](const ExpenseTotals& t) {
            return t.yearTotal[d] != 0.0;
        });
        if (!spent) {
            continue;
        }
        Row row{NumberCell(currentYear - slot, NumberForm::Year)};
        double household = 0;
        for (const ExpenseTotals& t : totals) {
            row.push_back(EuroCell(t.yearTotal[d]));
            household += t.yearTotal[d];
        }
        for (Category category : kAllCategories) {
            double sum = 0;
            for (const ExpenseTotals& t : totals) {
                sum += t.categoryYear[static_cast<std::size_t>(category)][d];
            }
            row.push_back(EuroCell(sum));
        }
        row.push_back(EuroCell(household));
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

Sheet DeadlineSheet(const VehicleArray& vehicles, std::time_t now) {
    Sheet sheet{u"Scadenze",
                {u"Scadenza", u"Targa", u"Tipo", u"Categoria", u"Descrizione", u"Km", u"Stato"},
                {}};
    const std::optional<sys_days> today = LocalDay(now);
    for (const DatedDeadline& deadline : CollectDatedDeadlines(vehicles, now, std::nullopt)) {
        const CRecDx& vehicle = *deadline.vehicle;
        SheetCell due = deadline.day ? DateCell(*deadline.day) : SheetCell{};
        SheetCell description = TextCell(u"revisione di legge (calcolata)");
        SheetCell km;
        if (const CRecSx* entry = deadline.entry) {
            if (!deadline.day) {
                due = TextCell(entry->m_text[CRecSx::Data]); // as typed, since no date
            }
            description = TextCell(entry->m_text[CRecSx::Descrizione]);
            km = KmOrText(entry->m_text[CRecSx::Km]);
        }
        sheet.rows.push_back({std::move(due), TextCell(vehicle.m_text[CRecDx::Targa]),
                              TextCell(vehicle.m_text[CRecDx::Tipo]),
                              TextCell(CategoryLabel(deadline.category)), std::move(description),
                              std::move(km), TextCell(DatedDeadlineState(deadline, today))});
    }
    for (const OdometerDeadline& deadline : CollectOdometerDeadlines(vehicles)) {
        const CRecDx& vehicle = *deadline.vehicle;
        sheet.rows.push_back(
            {SheetCell{}, TextCell(vehicle.m_text[CRecDx::Targa]),
             TextCell(vehicle.m_text[CRecDx::Tipo]), TextCell(CategoryLabel(deadline.category)),
             TextCell(deadline.description), NumberCell(deadline.dueKm, NumberForm::Km),
             TextCell(OdometerDeadlineState(deadline))});
    }
    return sheet;
}

} // namespace

std::vector<Sheet> SpreadsheetSheets(const VehicleArray& vehicles, std::time_t now) {
    const int currentYear = LocalYear(now);
    std::vector<Sheet> sheets;
    sheets.push_back(ExpenseSheet(vehicles));
    sheets.push_back(VehicleSheet(vehicles, currentYear));
    sheets.push_back(YearSheet(vehicles, currentYear));
    sheets.push_back(DeadlineSheet(vehicles, now));
    return sheets;
}
