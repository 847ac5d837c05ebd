#include "reports/next_deadline.h"

#include "records/date_text.h"
#include "records/odometer_reading.h"
#include "reports/report_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <tuple>

namespace {

struct CivilDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
};

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// A Data as the form tidies it, dd/mm/yyyy.
std::optional<CivilDate> ReadDate(const std::u16string& text, std::time_t now) {
    const std::optional<std::u16string> tidy = NormalizeDate(text, now);
    if (!tidy || tidy->size() != 10) {
        return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            value = value * 10 + ((*tidy)[i] - u'0');
        }
        return value;
    };
    return CivilDate{number(6, 4), number(3, 2), number(0, 2)};
}

CivilDate AddMonths(CivilDate date, int months) {
    const int index = date.year * 12 + (date.month - 1) + months;
    date.year = index / 12;
    date.month = index % 12 + 1;
    date.day = std::min(date.day, DaysInMonth(date.year, date.month));
    return date;
}

bool Before(const CivilDate& a, const CivilDate& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

// Whole months from `from` to `to`; a `to` on the last day of its month
// completes a month that began on a later day (31/01 to 28/02 is one).
int WholeMonths(const CivilDate& from, const CivilDate& to) {
    int months = (to.year - from.year) * 12 + (to.month - from.month);
    if (to.day < from.day && to.day != DaysInMonth(to.year, to.month)) {
        --months;
    }
    return months;
}

std::u16string DateText(const CivilDate& date) {
    char text[16];
    const int length =
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
    return AsciiText(std::string_view(text, static_cast<std::size_t>(length)));
}

// The months from one deadline to the next: the distance of the two latest
// other entries dated before `paid`, when it is 1 to 24 whole months; a year
// otherwise.
int LearnedInterval(const EntryArray& entries, int paid, const CivilDate& paidDate,
                    std::time_t now) {
    std::optional<CivilDate> latest;
    std::optional<CivilDate> second;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (i == paid) {
            continue;
        }
        const auto date = ReadDate(entries[static_cast<std::size_t>(i)]->m_text[CRecSx::Data], now);
        if (!date || !Before(*date, paidDate)) {
            continue;
        }
        if (!latest || Before(*latest, *date)) {
            second = latest;
            latest = date;
        } else if (!second || Before(*second, *date)) {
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

std::optional<std::u16string> NextDate(const EntryArray& entries, Category category, int paid,
                                       std::time_t now) {
    const auto date = ReadDate(entries[static_cast<std::size_t>(paid)]->m_text[CRecSx::Data], now);
    if (!date) {
        return std::nullopt;
    }
    if (category == Category::Revisione) {
        CivilDate due = AddMonths(*date, 24);
        due.day = DaysInMonth(due.year, due.month);
        return DateText(due);
    }
    return DateText(AddMonths(*date, LearnedInterval(entries, paid, *date, now)));
}

std::optional<std::u16string> NextKm(const EntryArray& entries, int paid) {
    const CRecSx& entry = *entries[static_cast<std::size_t>(paid)];
    const auto km = OdometerReading(entry.m_text[CRecSx::Km]);
    if (!km) {
        return std::nullopt;
    }
    std::optional<std::int32_t> below;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const CRecSx& other = *entries[static_cast<std::size_t>(i)];
        if (i == paid || other.m_text[CRecSx::Descrizione] != entry.m_text[CRecSx::Descrizione]) {
            continue;
        }
        const auto otherKm = OdometerReading(other.m_text[CRecSx::Km]);
        if (otherKm && *otherKm < *km && (!below || *below < *otherKm)) {
            below = otherKm;
        }
    }
    if (!below) {
        return std::u16string();
    }
    const std::int64_t next = std::int64_t{*km} + (std::int64_t{*km} - *below);
    return AsciiText(std::to_string(next));
}

} // namespace

PaidDeadline PaysADeadline(Category category, const EntryTexts& before, const EntryTexts& after) {
    if (category == Category::Carburante || !before[CRecSx::Importo].empty() ||
        after[CRecSx::Importo].empty()) {
        return PaidDeadline::None;
    }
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
    EntryTexts next;
    next[CRecSx::Descrizione] =
        entries[static_cast<std::size_t>(paid)]->m_text[CRecSx::Descrizione];
    if (kind == PaidDeadline::ByDate) {
        const auto date = NextDate(entries, category, paid, now);
        if (!date) {
            return std::nullopt;
        }
        next[CRecSx::Data] = *date;
    } else {
        const auto km = NextKm(entries, paid);
        if (!km) {
            return std::nullopt;
        }
        next[CRecSx::Km] = *km;
    }
    return next;
}
