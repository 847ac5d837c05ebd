/*
 * Builds the reminder list: dated deadlines within a window of days, then odometer deadlines
 * within a window of kilometres. DueByDate gathers typed and legal deadlines with their parsed
 * dates and sorts them together; DueDeadlineLines keeps only their text and appends the odometer
 * lines. ReadCountArgument stands apart from that path and turns digits into a bounded count.
 */
#include "reports/due_deadlines.h"

#include "reports/calendar_day.h"
#include "reports/deadline_summary.h"
#include "reports/legal_revisione.h"
#include "reports/odometer_deadlines.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace {

using std::chrono::sys_days;

struct DatedLine {
    std::optional<sys_days> date; // empty: the Data is no calendar date
    std::u16string line;
};

std::vector<DatedLine> DueByDate(const VehicleArray& vehicles, std::time_t now, int days) {
    const std::optional<sys_days> today = LocalDay(now);
    std::vector<DatedLine> due;
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                if (!IsDeadlineEntry(entry)) {
                    continue;
                }
                const std::optional<sys_days> date =
                    ReadCalendarDay(entry.m_text[CRecSx::Data], now);
                // With today at 1 March and 30 days, 31 March is kept and 1 April is skipped. An
                // entry without a valid date always passes, and when today is unknown so does
                // every other.
                if (today && date && *date > *today + std::chrono::days(days)) {
                    continue;
                }
                std::u16string line = DeadlineLine(*vehicle, category, entry);
                if (!date) {
                    line.append(u" - DATA NON VALIDA");
                } else if (today && *date < *today) {
                    line.append(u" - SCADUTA");
                }
                due.push_back({date, std::move(line)});
            }
        }
    }
    // After the typed ones, so that on the same day those come first.
    for (const LegalRevisione& revisione : CollectLegalRevisioni(vehicles, now)) {
        // Unlike typed entries, these are left out when today is unknown.
        if (today && revisione.due <= *today + std::chrono::days(days)) {
            due.push_back({revisione.due, LegalRevisioneLine(revisione)});
        }
    }
    // Two undated lines compare as equal, which keeps the ordering consistent and leaves them in
    // collection order.
    std::stable_sort(due.begin(), due.end(), [](const DatedLine& a, const DatedLine& b) {
        if (!a.date || !b.date) {
            return a.date.has_value() && !b.date.has_value();
        }
        return *a.date < *b.date;
    });
    return due;
}

} // namespace

std::vector<std::u16string> DueDeadlineLines(const VehicleArray& vehicles, std::time_t now,
                                             DueWindow window) {
    std::vector<std::u16string> lines;
    const int days = std::clamp(window.days, 0, kMaxDueDays);
    for (DatedLine& dated : DueByDate(vehicles, now, days)) {
        lines.push_back(std::move(dated.line));
    }
    for (const OdometerDeadline& deadline : CollectOdometerDeadlines(vehicles)) {
        // A deadline with no known distance is skipped; a negative distance is within any window
        // of 0 or more.
        if (deadline.kmToGo && *deadline.kmToGo <= window.km) {
            lines.push_back(OdometerDeadlineLine(deadline));
        }
    }
    return lines;
}

std::optional<std::int32_t> ReadCountArgument(std::string_view text, std::int32_t max) {
    // from_chars alone would accept a leading minus and stop quietly at the first other character,
    // so "30x" would read as 30.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Held in 64 bits so that a value too big for the result is compared with max before it is
    // narrowed; longer digit strings fail in from_chars.
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || value > max) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}
