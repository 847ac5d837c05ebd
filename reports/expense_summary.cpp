#include "reports/expense_summary.h"

#include "records/code_page.h"
#include "records/date_text.h"
#include "reports/expense_totals.h"
#include "reports/fuel_consumption.h"
#include "reports/report_text.h"
#include "reports/start_date.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr double kSecondsPerDay = 86400.0;

// A rate whose divisor is zero (no kilometres, no time elapsed) is not
// available: dividing by 1 instead would show the total as if it were a rate.
constexpr std::u16string_view kNotAvailable = u"n.d.";

// Labels of the category lines, in the order they are printed.
struct CategoryLine {
    Category category;
    std::u16string_view label;
};

// The tabs and spaces are part of the layout that lines up the amounts. WriteYears prints the same
// labels again behind "+ ", so a change here shows in both places.
constexpr std::array<CategoryLine, kCategoryCount> kCategoryLines = {{
    {Category::Bollo, u"SPESE BOLLO:         \t "},
    {Category::Revisione, u"SPESE REVISIONE:    \t "},
    {Category::Assicurazione, u"SPESE ASSICURAZIONE:\t "},
    {Category::Manutenzione, u"SPESE MANUTENZIONE:\t "},
    {Category::Carburante, u"SPESE CARBURANTE:\t "},
}};

class SummaryWriter {
public:
    void Line(std::u16string_view label, std::u16string_view value = {}) {
        m_text.append(label).append(value).append(kReportLineEnd);
    }
    // Moves the text out, so it has to be the last call on the writer.
    std::u16string Take() { return std::move(m_text); }

private:
    std::u16string m_text;
};

void WriteHead(SummaryWriter& out, const ExpenseTotals& totals) {
    for (const CategoryLine& line : kCategoryLines) {
        out.Line(line.label, AmountText(totals.CategoryTotal(line.category)));
    }
    out.Line({});
    const std::int64_t km = totals.KmTotal();
    out.Line(u"SPESE TOTALI:\t\t ", AmountText(totals.Total()));
    out.Line(u"KM TOTALI:\t\t ", CountText(km));
    // The distance is a difference between readings, so a single reading gives 0 here just as no
    // reading does.
    if (km == 0) {
        out.Line(u"EURO/KM TOTALI:\t\t ", kNotAvailable);
    } else {
        out.Line(u"EURO/KM TOTALI:\t\t ", AmountText(totals.Total() / static_cast<double>(km)));
    }
}

void WriteDays(SummaryWriter& out, const ExpenseTotals& totals, double seconds) {
    const double days = seconds / kSecondsPerDay;
    if (seconds == 0) {
        out.Line(u"EURO/GG TOTALI:\t\t ", kNotAvailable);
    } else {
        // The rate uses fractional days, while the count below drops the fraction: 129600 seconds
        // are 1.5 days, so a total of 30 gives 20 per day beside a count of 1.
        out.Line(u"EURO/GG TOTALI:\t\t ", AmountText(totals.Total() / days));
    }
    out.Line(u"GIORNI TOTALI:\t\t ", CountText(static_cast<std::int64_t>(days)));
    out.Line({});
}

std::u16string YearText(int year) {
    // Sixteen characters hold any 32-bit int with its sign and terminator, so the length returned
    // stays inside the buffer. The format pads to four digits: 987 becomes 0987.
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%.4d", year);
    return AsciiText(std::string_view(buffer, static_cast<std::size_t>(length)));
}

// Slot 0 is the current year and higher slots go back in time. currentYear must be the one the
// totals were collected with, or the headings would name the wrong years.
void WriteYears(SummaryWriter& out, const ExpenseTotals& totals, int currentYear) {
    for (int i = 0; i < ExpenseTotals::kYears; ++i) {
        const auto d = static_cast<std::size_t>(i);
        // A year whose total rounds to 0.00 gets no block; one whose total is
        // negative but rounds to zero still gets one (shown as 0,00).
        const std::u16string total = AmountText(totals.yearTotal[d]);
        if (total == u"0,00" && !std::signbit(totals.yearTotal[d])) {
            // Only spending decides this: a year with odometer readings but a total of zero is
            // skipped along with its kilometres.
            continue;
        }
        out.Line(u"SPESE TOTALI ANNO " + YearText(currentYear - i) + u":\t ", total);
        out.Line(u"+ KM TOTALI:\t\t ", CountText(totals.YearKm(i)));
        for (const CategoryLine& line : kCategoryLines) {
            const auto c = static_cast<std::size_t>(line.category);
            // The amount is looked up by the category's own value, not by its place in
            // kCategoryLines, so the print order can change without mixing up the figures.
            out.Line(u"+ " + std::u16string(line.label), AmountText(totals.categoryYear[c][d]));
        }
        out.Line({});
    }
}

std::string StartDateMessage(const CRecDx& vehicle, const std::u16string& date) {
    return "Data di inizio non valida: \"" + ToUtf8(date) + "\" (veicolo " +
           ToUtf8(vehicle.m_text[CRecDx::Targa]) + " - " + ToUtf8(vehicle.m_text[CRecDx::Tipo]) +
           "). Giorni e costo al giorno non calcolati.";
}

} // namespace

ExpenseSummary BuildExpenseSummaryText(const CRecDx& vehicle, std::time_t now) {
    const int currentYear = LocalYear(now);
    const ExpenseTotals totals = CollectExpenseTotals(vehicle, currentYear);
    ExpenseSummary summary;
    SummaryWriter out;
    WriteHead(out, totals);
    const std::u16string startDate = ExpenseStartDate(vehicle);
    if (!startDate.empty()) {
        if (const auto start = StartMoment(startDate)) {
            WriteDays(out, totals, std::difftime(now, *start));
        } else {
            summary.startDateError = StartDateMessage(vehicle, startDate);
        }
    }
    WriteYears(out, totals, currentYear);
    const std::vector<std::u16string> consumption =
        ConsumptionLines(vehicle.Entries(Category::Carburante));
    for (const std::u16string& line : consumption) {
        out.Line(line);
    }
    if (!consumption.empty()) {
        out.Line({});
    }
    summary.text = out.Take();
    return summary;
}
