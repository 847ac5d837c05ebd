#include "reports/due_deadlines.h"

#include "reports/dated_deadlines.h"
#include "reports/odometer_deadlines.h"

#include <algorithm>
#include <charconv>

std::vector<std::u16string> DueDeadlineLines(const VehicleArray& vehicles, std::time_t now,
                                             DueWindow window) {
    std::vector<std::u16string> lines;
    const int days = std::clamp(window.days, 0, kMaxDueDays);
    for (DatedDeadline& dated : CollectDatedDeadlines(vehicles, now, days)) {
        lines.push_back(std::move(dated.line));
    }
    for (const OdometerDeadline& deadline : CollectOdometerDeadlines(vehicles)) {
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
