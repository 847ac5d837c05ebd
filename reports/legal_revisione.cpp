#include "reports/legal_revisione.h"

#include "records/date_text.h"
#include "reports/deadline_summary.h"
#include "reports/report_text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::chrono::years kFirstInspectionAfter{4};
constexpr std::chrono::years kNextInspectionAfter{2};
constexpr std::chrono::years kInUseIfRegisteredWithin{4};
constexpr std::chrono::years kInUseIfEntryWithin{2};

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int Digits(const std::u16string& text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

// A text already in the form the entry form gives, dd/mm/yyyy, read at once:
// NormalizeDate leaves such a text as it is, so the day is the same.
bool IsTidy(const std::u16string& text) {
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/') {
        return false;
    }
    constexpr std::size_t kDigitsAt[] = {0, 1, 3, 4, 6, 7, 8, 9};
    return std::all_of(std::begin(kDigitsAt), std::end(kDigitsAt),
                       [&](std::size_t i) { return IsDigit(text[i]); });
}

std::optional<sys_days> TidyDay(const std::u16string& tidy) {
    const year_month_day day{std::chrono::year(Digits(tidy, 6, 4)),
                             std::chrono::month(static_cast<unsigned>(Digits(tidy, 3, 2))),
                             std::chrono::day(static_cast<unsigned>(Digits(tidy, 0, 2)))};
    if (!day.ok()) {
        return std::nullopt;
    }
    return sys_days(day);
}

// The same day `years` earlier; the last day of the month when that month is
// shorter (29 February in a year that has none).
sys_days YearsBefore(sys_days day, std::chrono::years years) {
    const year_month_day date{day};
    const year_month_day earlier = date - years;
    if (earlier.ok()) {
        return sys_days(earlier);
    }
    return sys_days(std::chrono::year_month_day_last(earlier.year(),
                                                     std::chrono::month_day_last(earlier.month())));
}

// Whether `day` lies in the `years` up to `today`, both ends included.
bool Within(sys_days day, sys_days today, std::chrono::years years) {
    return day >= YearsBefore(today, years) && day <= today;
}

// The last day of the month of `day`, `years` on.
sys_days MonthEndYearsOn(sys_days day, std::chrono::years years) {
    const year_month_day date{day};
    return sys_days(std::chrono::year_month_day_last(date.year() + years,
                                                     std::chrono::month_day_last(date.month())));
}

} // namespace

LegalRevisioneSource::LegalRevisioneSource(std::time_t now) : m_today(LocalDay(now)), m_now(now) {}

void LegalRevisioneSource::Vehicle(const CRecDx& vehicle) {
    KeepCurrent();
    m_reading = true;
    m_plate = vehicle.m_text[CRecDx::Targa];
    m_registered = ReadCalendarDay(vehicle.m_text[CRecDx::Immatricolazione], m_now);
    m_inUse = m_today && m_registered && Within(*m_registered, *m_today, kInUseIfRegisteredWithin);
    m_lastInspection.reset();
    m_latestOwnDeadline.reset();
    m_hasOwnDeadline = false;
}

void LegalRevisioneSource::Entry(Category category, const CRecSx& entry) {
    if (!m_reading || !m_today || !m_registered) {
        return; // no revisione is worked out for this vehicle: nothing to look at
    }
    const std::u16string& data = entry.m_text[CRecSx::Data];
    const bool revisione = category == Category::Revisione;
    if (data.empty() || (m_inUse && !revisione)) {
        return;
    }
    const std::optional<sys_days> day = ReadCalendarDay(data, m_now);
    if (day && !m_inUse) {
        m_inUse = Within(*day, *m_today, kInUseIfEntryWithin);
    }
    if (!revisione) {
        return;
    }
    if (entry.m_text[CRecSx::Importo].empty()) {
        m_hasOwnDeadline = true;
        if (day && (!m_latestOwnDeadline || *day > *m_latestOwnDeadline)) {
            m_latestOwnDeadline = day;
        }
    } else if (day && (!m_lastInspection || *day > *m_lastInspection)) {
        m_lastInspection = day;
    }
}

const std::vector<LegalRevisione>& LegalRevisioneSource::Revisioni() {
    KeepCurrent();
    if (!m_sorted) {
        std::stable_sort(
            m_revisioni.begin(), m_revisioni.end(),
            [](const LegalRevisione& a, const LegalRevisione& b) { return a.due < b.due; });
        m_sorted = true;
    }
    return m_revisioni;
}

void LegalRevisioneSource::KeepCurrent() {
    const bool reading = m_reading;
    m_reading = false;
    if (!reading || !m_today || !m_registered || !m_inUse) {
        return;
    }
    sys_days due;
    if (m_lastInspection) {
        if (m_latestOwnDeadline && *m_latestOwnDeadline > *m_lastInspection) {
            return;
        }
        due = MonthEndYearsOn(*m_lastInspection, kNextInspectionAfter);
    } else {
        if (m_hasOwnDeadline) {
            return;
        }
        due = MonthEndYearsOn(*m_registered, kFirstInspectionAfter);
    }
    m_revisioni.push_back({std::move(m_plate), due, due < *m_today});
}

std::vector<LegalRevisione> CollectLegalRevisioni(const VehicleArray& vehicles, std::time_t now) {
    LegalRevisioneSource source(now);
    for (const auto& vehicle : vehicles) {
        source.Vehicle(*vehicle);
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                source.Entry(category, *entry);
            }
        }
    }
    return source.Revisioni();
}

std::u16string LegalRevisioneLine(const LegalRevisione& revisione) {
    std::u16string line = DayText(revisione.due);
    line.append(u" - ").append(DeadlineLabel(Category::Revisione)).append(u" ");
    line.append(revisione.plate);
    if (revisione.past) {
        line.append(u" - SCADUTA");
    }
    return line.append(u" (calcolata)");
}

std::u16string LegalRevisioneSection(const std::vector<LegalRevisione>& revisioni,
                                     bool afterLines) {
    if (revisioni.empty()) {
        return {};
    }
    std::u16string text;
    if (afterLines) {
        text.append(kReportLineEnd);
    }
    text.append(u"REVISIONI DI LEGGE:").append(kReportLineEnd);
    for (const LegalRevisione& revisione : revisioni) {
        text.append(LegalRevisioneLine(revisione)).append(kReportLineEnd);
    }
    return text;
}

std::optional<sys_days> ReadCalendarDay(const std::u16string& text, std::time_t now) {
    if (IsTidy(text)) {
        return TidyDay(text);
    }
    const std::optional<std::u16string> tidy = NormalizeDate(text, now);
    if (!tidy || !IsTidy(*tidy)) {
        return std::nullopt; // not a date, or the empty text, or a year beyond four digits
    }
    return TidyDay(*tidy);
}

std::optional<sys_days> LocalDay(std::time_t now) {
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return std::nullopt;
    }
    return sys_days(std::chrono::year(local.tm_year + 1900) /
                    std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
                    std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

std::u16string DayText(sys_days day) {
    const year_month_day date{day};
    char text[32];
    const int length =
        std::snprintf(text, sizeof text, "%.2u/%.2u/%.4d", static_cast<unsigned>(date.day()),
                      static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return std::u16string(text, text + length);
}
