#include "reports/dated_deadlines.h"

#include "reports/calendar_day.h"
#include "reports/deadline_summary.h"
#include "reports/legal_revisione.h"
#include "reports/report_text.h"

#include <algorithm>

using std::chrono::sys_days;

std::vector<DatedDeadline> CollectDatedDeadlines(const VehicleArray& vehicles, std::time_t now,
                                                 std::optional<int> days) {
    const std::optional<sys_days> today = LocalDay(now);
    // Whether a day lies within the window; every day does without a window
    // or without a today to count from.
    const auto withinWindow = [&](sys_days day) {
        return !days || !today || day <= *today + std::chrono::days(*days);
    };
    std::vector<DatedDeadline> dated;
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                if (!IsDeadlineEntry(entry)) {
                    continue;
                }
                const std::optional<sys_days> day =
                    ReadCalendarDay(entry.m_text[CRecSx::Data], now);
                if (day && !withinWindow(*day)) {
                    continue;
                }
                std::u16string line = DeadlineLine(*vehicle, category, entry);
                if (!day) {
                    line.append(u" - DATA NON VALIDA");
                } else if (today && *day < *today) {
                    line.append(u" - SCADUTA");
                }
                dated.push_back({vehicle.get(), category, &entry, day, std::move(line)});
            }
        }
    }
    // After the typed ones, so that on the same day those come first.
    for (const LegalRevisione& revisione : CollectLegalRevisioni(vehicles, now)) {
        if (withinWindow(revisione.due)) {
            dated.push_back({vehicles[revisione.vehicle].get(), Category::Revisione, nullptr,
                             revisione.due, LegalRevisioneLine(revisione)});
        }
    }
    std::stable_sort(dated.begin(), dated.end(),
                     [](const DatedDeadline& a, const DatedDeadline& b) {
                         if (!a.day || !b.day) {
                             return a.day.has_value() && !b.day.has_value();
                         }
                         return *a.day < *b.day;
                     });
    return dated;
}

std::u16string DatedDeadlineState(const DatedDeadline& deadline,
                                  std::optional<std::chrono::sys_days> today) {
    if (!deadline.day) {
        return u"DATA NON VALIDA";
    }
    if (!today) {
        return {};
    }
    const auto toGo = (*deadline.day - *today).count();
    if (toGo < 0) {
        return u"SCADUTA";
    }
    if (toGo == 0) {
        return u"oggi";
    }
    if (toGo == 1) {
        return u"manca 1 giorno";
    }
    return u"mancano " + CountText(toGo) + u" giorni";
}
