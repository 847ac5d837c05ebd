#include "reports/next_deadline.h"

#include "records/odometer_reading.h"
#include "reports/calendar_day.h"
#include "reports/report_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// Whole months from `from` to `to`; a `to` on the last day of its month
// completes a month that began on a later day (31/01 to 28/02 is one).
int WholeMonths(sys_days from, sys_days to) {
    const year_month_day a{from};
    const year_month_day b{to};
    int months = (static_cast<int>(b.year()) - static_cast<int>(a.year())) * 12 +
                 (static_cast<int>(static_cast<unsigned>(b.month())) -
                  static_cast<int>(static_cast<unsigned>(a.month())));
    // 15/01 to 10/03 counts 2 by month number, less 1 because day 10 falls short of day 15. For
    // 31/01 to 28/02 the month end keeps the count at 1.
    if (b.day() < a.day() && to != MonthEnd(to)) {
        --months;
    }
    return months;
}

// The months from one deadline to the next: the distance of the two latest
// other entries dated before `paid`, when it is 1 to 24 whole months; a year
// otherwise.
int LearnedInterval(const EntryArray& entries, int paid, sys_days paidDate, std::time_t now) {
    std::optional<sys_days> latest;
    std::optional<sys_days> second;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (i == paid) {
            continue;
        }
        const auto date =
            ReadCalendarDay(entries[static_cast<std::size_t>(i)].m_text[CRecSx::Data], now);
        if (!date || !(*date < paidDate)) {
            continue;
        }
        // One pass keeps the two latest dates: a new latest pushes the old one down to second. Two
        // entries on the same day fill both places, which gives 0 months and so the default of 12.
        if (!latest || *latest < *date) {
            second = latest;
            latest = date;
        } else if (!second || *second < *date) {
            second = date;
        }
    }
    if (latest && second) {
        const int months = WholeMonths(*second, *latest);
        if (months >= 1 && months <= 24) {
            return months;
        }
    }
    return 12;
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// `description` with the first number of exactly four digits that reads as
// `paidYear` turned into `nextYear` ("Bollo auto 2026" paid in 2026 and due
// again in 2027: "Bollo auto 2027"); unchanged when it holds no such year.
std::u16string AdvanceYear(std::u16string description, int paidYear, int nextYear) {
    const std::u16string paid = AsciiText(std::to_string(paidYear));
    if (paidYear == nextYear || paid.size() != 4) {
        return description;
    }
    for (std::size_t at = description.find(paid); at != std::u16string::npos;
         at = description.find(paid, at + 1)) {
        const bool digitBefore = at > 0 && IsDigit(description[at - 1]);
        const bool digitAfter = at + 4 < description.size() && IsDigit(description[at + 4]);
        if (!digitBefore && !digitAfter) {
            return description.replace(at, 4, AsciiText(std::to_string(nextYear)));
        }
    }
    return description;
}

sys_days NextDate(const EntryArray& entries, Category category, int paid, sys_days paidDate,
                  std::time_t now) {
    if (category == Category::Revisione) {
        return MonthEnd(MonthsOn(paidDate, 24));
    }
    return MonthsOn(paidDate, LearnedInterval(entries, paid, paidDate, now));
}

std::optional<std::u16string> NextKm(const EntryArray& entries, int paid) {
    const CRecSx& entry = entries[static_cast<std::size_t>(paid)];
    const auto km = OdometerReading(entry.m_text[CRecSx::Km]);
    if (!km) {
        return std::nullopt;
    }
    std::optional<std::int32_t> below;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const CRecSx& other = entries[static_cast<std::size_t>(i)];
        if (i == paid || other.m_text[CRecSx::Descrizione] != entry.m_text[CRecSx::Descrizione]) {
            continue;
        }
        const auto otherKm = OdometerReading(other.m_text[CRecSx::Km]);
        // Strictly below, so another entry with the paid reading cannot give a distance of zero.
        if (otherKm && *otherKm < *km && (!below || *below < *otherKm)) {
            below = otherKm;
        }
    }
    if (!below) {
        // An empty text is not a failure: the proposal is still made, with its Km left blank. Only
        // nullopt, for an unreadable paid Km, cancels it.
        return std::u16string();
    }
    // Paid at 60000 with 45000 as the highest below, the next is 75000. The sum is done in 64 bits
    // because it can exceed the range of a 32-bit reading.
    const std::int64_t next = std::int64_t{*km} + (std::int64_t{*km} - *below);
    return AsciiText(std::to_string(next));
}

} // namespace

PaidDeadline PaysADeadline(Category category, const EntryTexts& before, const EntryTexts& after) {
    if (category == Category::Carburante || !before[CRecSx::Importo].empty() ||
        after[CRecSx::Importo].empty()) {
        return PaidDeadline::None;
    }
    // Data is tested first, so an entry that had both a Data and a Km is a deadline by date.
    if (!before[CRecSx::Data].empty()) {
        return PaidDeadline::ByDate;
    }
    if (!before[CRecSx::Km].empty() && !after[CRecSx::Data].empty()) {
        return PaidDeadline::ByOdometer;
    }
    return PaidDeadline::None;
}

std::optional<EntryTexts> ProposeNextDeadline(const CRecDx& vehicle, Category category, int paid,
                                              PaidDeadline kind, std::time_t now) {
    const EntryArray& entries = vehicle.Entries(category);
    if (kind == PaidDeadline::None || paid < 0 || paid >= static_cast<int>(entries.size())) {
        return std::nullopt;
    }
    const CRecSx& paidEntry = entries[static_cast<std::size_t>(paid)];
    EntryTexts next;
    next[CRecSx::Descrizione] = paidEntry.m_text[CRecSx::Descrizione];
    if (kind == PaidDeadline::ByDate) {
        const auto paidDate = ReadCalendarDay(paidEntry.m_text[CRecSx::Data], now);
        if (!paidDate) {
            return std::nullopt;
        }
        const sys_days date = NextDate(entries, category, paid, *paidDate, now);
        next[CRecSx::Data] = DayText(date);
        next[CRecSx::Descrizione] = AdvanceYear(std::move(next[CRecSx::Descrizione]),
                                                static_cast<int>(year_month_day{*paidDate}.year()),
                                                static_cast<int>(year_month_day{date}.year()));
    } else {
        const auto km = NextKm(entries, paid);
        if (!km) {
            return std::nullopt;
        }
        next[CRecSx::Km] = *km;
    }
    return next;
}
