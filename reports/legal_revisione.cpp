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
constexpr std::chrono::years kOutOfUseIfNoEntryWithin{2};
constexpr std::chrono::years kOutOfUseIfDuePastBy{1};

// The same day `years` earlier; the last day of the month when that month is
// shorter (29 February in a year that has none).
sys_days YearsBefore(sys_days day, std::chrono::years years) {
    const year_month_day date{day};
    // Subtracting years keeps month and day as they are, so 29/02/2024 less two years is the
    // invalid 29/02/2022; the fallback below makes it 28/02/2022.
    const year_month_day earlier = date - years;
    if (earlier.ok()) {
        return sys_days(earlier);
    }
    return sys_days(std::chrono::year_month_day_last(earlier.year(),
                                                     std::chrono::month_day_last(earlier.month())));
}

// The last day of the month of `day`, `years` on.
sys_days MonthEndYearsOn(sys_days day, std::chrono::years years) {
    const year_month_day date{day};
    // Only year and month go in, so the day cannot make the result invalid: 29/02/2024 two years
    // on gives 28/02/2026.
    return sys_days(std::chrono::year_month_day_last(date.year() + years,
                                                     std::chrono::month_day_last(date.month())));
}

} // namespace

sys_days LegalInspectionDue(std::optional<sys_days> lastInspection, sys_days registered) {
    if (lastInspection) {
        return MonthEndYearsOn(*lastInspection, kNextInspectionAfter);
    }
    return MonthEndYearsOn(registered, kFirstInspectionAfter);
}

LegalRevisioneSource::LegalRevisioneSource(std::time_t now) : m_today(LocalDay(now)), m_now(now) {
    // The spans end today: found once, not for every record.
    if (m_today) {
        m_entrySince = YearsBefore(*m_today, kOutOfUseIfNoEntryWithin);
        m_dueSince = YearsBefore(*m_today, kOutOfUseIfDuePastBy);
    }
}

void LegalRevisioneSource::Vehicle(const CRecDx& vehicle) {
    KeepCurrent();
    m_reading = true;
    ++m_vehiclesRead;
    m_plate = vehicle.m_text[CRecDx::Targa];
    m_registered = ReadCalendarDay(vehicle.m_text[CRecDx::Immatricolazione], m_now);
    m_datedEntry = false;
    m_recentEntry = false;
    m_lastInspection.reset();
    m_latestOwnDeadline.reset();
    m_hasOwnDeadline = false;
}

void LegalRevisioneSource::Entry(Category category, const CRecSx& entry) {
    if (!m_reading || !m_today || !m_registered) {
        return; // no revisione is worked out for this vehicle: nothing to look at
    }
    const std::u16string_view data = entry.m_text[CRecSx::Data];
    const bool revisione = category == Category::Revisione;
    if (data.empty() || (m_recentEntry && !revisione)) {
        return;
    }
    const std::optional<sys_days> day = ReadCalendarDay(data, m_now);
    if (day && !m_recentEntry) {
        m_datedEntry = true;
        m_recentEntry = *day >= m_entrySince;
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
    if (!reading || !m_today || !m_registered) {
        return;
    }
    if (m_lastInspection) {
        if (m_latestOwnDeadline && *m_latestOwnDeadline > *m_lastInspection) {
            return;
        }
    } else if (m_hasOwnDeadline) {
        return;
    }
    const sys_days due = LegalInspectionDue(m_lastInspection, *m_registered);
    const bool outOfUse = m_datedEntry && !m_recentEntry && due < m_dueSince;
    if (outOfUse) {
        return;
    }
    m_revisioni.push_back({std::move(m_plate), due, due < *m_today, m_vehiclesRead - 1});
}

std::vector<LegalRevisione> CollectLegalRevisioni(const VehicleArray& vehicles, std::time_t now) {
    LegalRevisioneSource source(now);
    for (const auto& vehicle : vehicles) {
        source.Vehicle(*vehicle);
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                source.Entry(category, entry);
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
