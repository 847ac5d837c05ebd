#include "reports/vehicle_libretto.h"

#include "records/date_text.h"
#include "records/field_text.h"
#include "records/odometer_reading.h"
#include "reports/calendar_day.h"
#include "reports/entry_date_order.h"
#include "reports/expense_totals.h"
#include "reports/fill_up_marks.h"
#include "reports/fuel_consumption.h"
#include "reports/fuel_figures.h"
#include "reports/legal_revisione.h"
#include "reports/odometer_deadlines.h"
#include "reports/report_text.h"
#include "reports/start_date.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

namespace {

using std::chrono::sys_days;

constexpr std::u16string_view kNotAvailable = u"n.d.";
constexpr double kSecondsPerDay = 86400.0;
constexpr double kDaysPerMonth = 365.25 / 12.0;

// The categories in the order of the expense summary.
constexpr std::array<Category, kCategoryCount> kSummaryOrder = {
    Category::Bollo, Category::Revisione, Category::Assicurazione, Category::Manutenzione,
    Category::Carburante};

using Row = std::vector<std::u16string>;

bool IsBlank(const CRecSx& entry) {
    for (const auto& text : entry.m_text) {
        if (!text.empty()) {
            return false;
        }
    }
    return true;
}

// A deadline by odometer: a Km and neither Data nor Importo.
bool IsOdometerDeadline(const CRecSx& entry) {
    return entry.m_text[CRecSx::Data].empty() && entry.m_text[CRecSx::Importo].empty() &&
           !entry.m_text[CRecSx::Km].empty();
}

EntryArray InDateOrder(const CRecDx& vehicle, Category category) {
    EntryArray entries = vehicle.Entries(category);
    SortEntriesByDate(entries);
    std::erase_if(entries, IsBlank);
    return entries;
}

std::u16string YearText(int year) {
    return CountText(year);
}

// A vehicle's year had spending as the expense summary gives it a block.
bool HasSpending(double total) {
    return AmountText(total) != u"0,00" || std::signbit(total);
}

std::u16string Ratio(double value, double divisor) {
    return divisor == 0 ? std::u16string(kNotAvailable) : AmountText(value / divisor);
}

// A line of the expense summary, its label and figure joined by one blank.
std::u16string WithoutTabs(std::u16string_view line) {
    std::u16string out;
    for (const char16_t c : line) {
        const bool blank = c == u'\t' || c == u' ';
        if (!blank) {
            out += c;
        } else if (!out.empty() && out.back() != u' ') {
            out += u' ';
        }
    }
    return out;
}

// Whole years from `start` to `today`.
int FullYears(sys_days start, sys_days today) {
    const std::chrono::year_month_day from{start};
    const std::chrono::year_month_day to{today};
    int years = int{to.year()} - int{from.year()};
    if (std::chrono::month_day(to.month(), to.day()) <
        std::chrono::month_day(from.month(), from.day())) {
        --years;
    }
    return years;
}

std::optional<sys_days> EarliestEntryDay(const CRecDx& vehicle, std::time_t now) {
    std::optional<sys_days> earliest;
    for (Category category : kAllCategories) {
        for (const auto& entry : vehicle.Entries(category)) {
            const auto day = ReadCalendarDay(entry.m_text[CRecSx::Data], now);
            if (day && (!earliest || *day < *earliest)) {
                earliest = day;
            }
        }
    }
    return earliest;
}

// The Data of the first dated entry, in the register's order, whose Km reads
// as `km`, of the categories that have a Km as VehicleOdometer reads them.
std::u16string ReadingDate(const CRecDx& vehicle, std::int32_t km) {
    for (Category category : kAllCategories) {
        if (!CategoryHasKm(category)) {
            continue;
        }
        for (const auto& entry : vehicle.Entries(category)) {
            if (!entry.m_text[CRecSx::Data].empty() &&
                OdometerReading(entry.m_text[CRecSx::Km]) == km) {
                return entry.m_text[CRecSx::Data];
            }
        }
    }
    return {};
}

LibrettoPart VehiclePart(const CRecDx& vehicle, std::time_t now) {
    LibrettoPart part{u"Il veicolo", {}, {}, {}};
    const auto& text = vehicle.m_text;
    part.facts = {{u"Targa", text[CRecDx::Targa]},
                  {u"Tipo", text[CRecDx::Tipo]},
                  {u"Immatricolazione", text[CRecDx::Immatricolazione]},
                  {u"Intestatario", text[CRecDx::Intestatario]},
                  {u"kW", text[CRecDx::KW]}};
    std::u16string odometer = u"non nota";
    if (const auto highest = VehicleOdometer(vehicle)) {
        odometer = KmText(*highest) + u" km (" + ReadingDate(vehicle, *highest) + u")";
    }
    part.facts.push_back({u"Lettura più alta del contachilometri", odometer});
    std::u16string kept = u"non noti";
    std::optional<sys_days> start = ReadCalendarDay(text[CRecDx::Immatricolazione], now);
    if (!start) {
        start = EarliestEntryDay(vehicle, now);
    }
    if (const auto today = LocalDay(now); start && today) {
        kept = CountText(FullYears(*start, *today)) + u" (dal " + DayText(*start) + u")";
    }
    part.facts.push_back({u"Anni di possesso", kept});
    return part;
}

LibrettoPart RevisioniPart(const CRecDx& vehicle, std::time_t now) {
    LibrettoPart part{
        u"Revisioni", {}, {{u"Data", u"Km", u"Importo", u"Nei termini di legge"}, {}}, {}};
    const std::optional<sys_days> registered =
        ReadCalendarDay(vehicle.m_text[CRecDx::Immatricolazione], now);
    std::optional<sys_days> lastInspection;
    std::vector<sys_days> ownDeadlines;
    for (const CRecSx& entry : InDateOrder(vehicle, Category::Revisione)) {
        const auto& text = entry.m_text;
        const std::optional<sys_days> day = ReadCalendarDay(text[CRecSx::Data], now);
        std::u16string judged = u"-";
        if (text[CRecSx::Importo].empty()) {
            judged = u"da fare";
            if (day) {
                ownDeadlines.push_back(*day);
            }
        } else if (day) {
            if (lastInspection || registered) {
                const sys_days due =
                    LegalInspectionDue(lastInspection, registered.value_or(sys_days{}));
                judged = *day <= due ? u"sì" : u"no, scadeva il " + DayText(due);
            }
            lastInspection = day;
        }
        part.table.rows.push_back(
            {text[CRecSx::Data], text[CRecSx::Km], text[CRecSx::Importo], std::move(judged)});
    }
    // What the user typed comes first, as for the computed revisione.
    std::optional<sys_days> next;
    std::u16string how;
    for (const sys_days day : ownDeadlines) {
        if ((!lastInspection || day > *lastInspection) && (!next || day < *next)) {
            next = day;
        }
    }
    if (!next && (lastInspection || registered)) {
        next = LegalInspectionDue(lastInspection, registered.value_or(sys_days{}));
        how = u" (calcolata)";
    }
    if (next) {
        const auto today = LocalDay(now);
        part.notes.push_back(u"Prossima revisione: " + DayText(*next) +
                             (today && *next < *today ? u" - SCADUTA" : u"") + how);
    } else {
        part.notes.push_back(u"Prossima revisione: non calcolabile");
    }
    return part;
}

LibrettoPart MaintenancePart(const CRecDx& vehicle) {
    LibrettoPart part{u"Manutenzione", {}, {{u"Data", u"Descrizione", u"Km", u"Importo"}, {}}, {}};
    double total = 0;
    for (const CRecSx& entry : InDateOrder(vehicle, Category::Manutenzione)) {
        if (IsOdometerDeadline(entry)) {
            continue;
        }
        const auto& text = entry.m_text;
        total += AmountToDouble(text[CRecSx::Importo]);
        part.table.rows.push_back({text[CRecSx::Data], text[CRecSx::Descrizione], text[CRecSx::Km],
                                   text[CRecSx::Importo]});
    }
    part.table.rows.push_back({u"Totale", u"", u"", AmountText(total)});
    const std::vector<OdometerDeadline> deadlines = VehicleOdometerDeadlines(vehicle);
    if (deadlines.empty()) {
        part.notes.push_back(u"Nessuna scadenza a km.");
    } else {
        part.notes.push_back(u"Scadenze a km:");
    }
    for (const OdometerDeadline& deadline : deadlines) {
        std::u16string line(CategoryLabel(deadline.category));
        line.append(u": ");
        if (!deadline.description.empty()) {
            line.append(deadline.description).append(u" ");
        }
        line.append(u"a ").append(KmText(deadline.dueKm)).append(u" km - ");
        part.notes.push_back(line.append(OdometerDeadlineState(deadline)));
    }
    return part;
}

// Km, litres and spending of one fuel (or all) in one year slot.
struct FuelYear {
    std::int64_t km = 0;
    double litres = 0;
    double spending = 0;
    bool any = false;
};

Row FuelRow(std::u16string label, const FuelYear& year, Fuel fuel) {
    const std::u16string unit(FuelUnit(fuel));
    const double km = static_cast<double>(year.km);
    return {std::move(label),
            KmText(year.km),
            AmountText(year.litres),
            AmountText(year.spending),
            year.litres == 0 || year.km == 0 ? std::u16string(kNotAvailable)
                                             : AmountText(km / year.litres) + u" km/" + unit,
            year.km == 0 ? std::u16string(kNotAvailable)
                         : AmountText(100.0 * year.litres / km) + u' ' + unit + u"/100 km"};
}

LibrettoPart FuelPart(const CRecDx& vehicle, int currentYear) {
    LibrettoPart part{u"Carburante",
                      {},
                      {{u"Anno", u"Km", u"Litri", u"Spesa", u"Consumo", u"Per 100 km"}, {}},
                      {}};
    const EntryArray& entries = vehicle.Entries(Category::Carburante);
    const FuelListFigures list = ReadFuelList(entries);
    const std::vector<FillUpMarks> marks = EntryMarks(entries);
    // Per year slot: the whole, then each fuel the list names.
    const std::size_t fuels = list.fuels.size();
    std::vector<std::vector<FuelYear>> years(ExpenseTotals::kYears,
                                             std::vector<FuelYear>(fuels + 1));
    const auto fuelIndex = [&](Fuel fuel) {
        for (std::size_t f = 0; f < fuels; ++f) {
            if (list.fuels[f] == fuel) {
                return f + 1;
            }
        }
        return std::size_t{0};
    };
    // Into the whole of the year and, when it has one, the fuel's own.
    const auto add = [&years](int slot, std::size_t fuel, const auto& change) {
        auto& year = years[static_cast<std::size_t>(slot)];
        change(year[0]);
        year[0].any = true;
        if (fuel != 0) {
            change(year[fuel]);
            year[fuel].any = true;
        }
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int slot = ExpenseYearSlot(entries[i].m_text[CRecSx::Data], currentYear);
        if (slot < 0) {
            continue;
        }
        const double amount = AmountToDouble(entries[i].m_text[CRecSx::Importo]);
        add(slot, fuelIndex(marks[i].fuel), [amount](FuelYear& year) { year.spending += amount; });
    }
    for (const FuelStretch& stretch : list.stretches) {
        const int slot = currentYear - stretch.day.year;
        if (!stretch.Counts() || slot < 0 || slot >= ExpenseTotals::kYears) {
            continue;
        }
        add(slot, fuelIndex(stretch.fuel), [&stretch](FuelYear& year) {
            year.km += stretch.km;
            year.litres += *stretch.litres;
        });
    }
    const Fuel only = fuels == 1 ? list.fuels[0] : Fuel::Unnamed;
    for (int slot = ExpenseTotals::kYears - 1; slot >= 0; --slot) {
        const auto& year = years[static_cast<std::size_t>(slot)];
        if (!year[0].any) {
            continue;
        }
        const std::u16string label = YearText(currentYear - slot);
        if (fuels < 2) {
            part.table.rows.push_back(FuelRow(label, year[0], only));
            continue;
        }
        for (std::size_t f = 1; f <= fuels; ++f) {
            if (year[f].any) {
                const Fuel fuel = list.fuels[f - 1];
                const std::u16string_view name = FuelName(fuel);
                part.table.rows.push_back(FuelRow(
                    label + u" " + std::u16string(name.empty() ? u"altro" : name), year[f], fuel));
            }
        }
    }
    if (part.table.rows.empty()) {
        part.notes.push_back(u"Nessun rifornimento.");
    }
    for (const std::u16string& line : ConsumptionLines(entries)) {
        part.notes.push_back(WithoutTabs(line));
    }
    return part;
}

LibrettoPart TaxAndInsurancePart(const ExpenseTotals& totals, int currentYear) {
    LibrettoPart part{
        u"Bollo e Assicurazione", {}, {{u"Anno", u"Bollo", u"Assicurazione"}, {}}, {}};
    const auto bollo = static_cast<std::size_t>(Category::Bollo);
    const auto insurance = static_cast<std::size_t>(Category::Assicurazione);
    for (int slot = ExpenseTotals::kYears - 1; slot >= 0; --slot) {
        const auto d = static_cast<std::size_t>(slot);
        const double paidBollo = totals.categoryYear[bollo][d];
        const double paidInsurance = totals.categoryYear[insurance][d];
        if (HasSpending(paidBollo) || HasSpending(paidInsurance)) {
            part.table.rows.push_back(
                {YearText(currentYear - slot), AmountText(paidBollo), AmountText(paidInsurance)});
        }
    }
    part.table.rows.push_back({u"Totale", AmountText(totals.CategoryTotal(Category::Bollo)),
                               AmountText(totals.CategoryTotal(Category::Assicurazione))});
    return part;
}

LibrettoPart CostPart(const CRecDx& vehicle, const ExpenseTotals& totals, int currentYear,
                      std::time_t now) {
    LibrettoPart part{u"Costo di possesso", {}, {{u"Anno"}, {}}, {}};
    for (const Category category : kSummaryOrder) {
        part.table.heads.emplace_back(CategoryLabel(category));
    }
    part.table.heads.emplace_back(u"Totale");
    for (int slot = ExpenseTotals::kYears - 1; slot >= 0; --slot) {
        const auto d = static_cast<std::size_t>(slot);
        if (!HasSpending(totals.yearTotal[d])) {
            continue;
        }
        Row row{YearText(currentYear - slot)};
        for (const Category category : kSummaryOrder) {
            row.push_back(AmountText(totals.categoryYear[static_cast<std::size_t>(category)][d]));
        }
        row.push_back(AmountText(totals.yearTotal[d]));
        part.table.rows.push_back(std::move(row));
    }
    Row total{u"Totale"};
    for (const Category category : kSummaryOrder) {
        total.push_back(AmountText(totals.CategoryTotal(category)));
    }
    total.push_back(AmountText(totals.Total()));
    part.table.rows.push_back(std::move(total));
    const std::int64_t km = totals.KmTotal();
    part.notes.push_back(u"Km percorsi (dai rifornimenti): " + KmText(km));
    part.notes.push_back(u"Costo al km: " + Ratio(totals.Total(), static_cast<double>(km)));
    std::u16string perMonth(kNotAvailable);
    const std::u16string startDate = ExpenseStartDate(vehicle);
    if (const auto start = startDate.empty() ? std::nullopt : StartMoment(startDate)) {
        const double months = std::difftime(now, *start) / kSecondsPerDay / kDaysPerMonth;
        if (months > 0) {
            perMonth = AmountText(totals.Total() / months) + u" (dal " + startDate + u")";
        }
    }
    part.notes.push_back(u"Costo al mese: " + perMonth);
    return part;
}

} // namespace

Libretto BuildLibretto(const CRecDx& vehicle, std::time_t now) {
    const int currentYear = LocalYear(now);
    const ExpenseTotals totals = CollectExpenseTotals(vehicle, currentYear);
    Libretto libretto{vehicle.m_text[CRecDx::Targa], vehicle.m_text[CRecDx::Tipo], {}};
    libretto.parts.push_back(VehiclePart(vehicle, now));
    libretto.parts.push_back(RevisioniPart(vehicle, now));
    libretto.parts.push_back(MaintenancePart(vehicle));
    libretto.parts.push_back(FuelPart(vehicle, currentYear));
    libretto.parts.push_back(TaxAndInsurancePart(totals, currentYear));
    libretto.parts.push_back(CostPart(vehicle, totals, currentYear, now));
    return libretto;
}
