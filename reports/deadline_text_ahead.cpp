#include "reports/deadline_text_ahead.h"

#include "reports/calendar_day.h"
#include "reports/deadline_summary.h"

#include <utility>

DeadlineTextAhead::DeadlineTextAhead(std::function<std::time_t()> clock)
    : m_clock(std::move(clock)) {}

void DeadlineTextAhead::Make(const VehicleArray& vehicles) {
    const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
    std::u16string text = BuildStartupDeadlineText(vehicles, now);
    const std::lock_guard lock(m_mutex);
    m_text = std::move(text);
    m_madeAt = now;
    m_register = vehicles.data();
    m_vehicles = vehicles.size();
}

std::u16string DeadlineTextAhead::Take(const VehicleArray& vehicles, std::time_t now) {
    std::optional<std::u16string> ahead;
    bool sameRegister = false;
    std::time_t madeAt = 0;
    {
        const std::lock_guard lock(m_mutex);
        ahead = std::exchange(m_text, std::nullopt);
        sameRegister = m_register == vehicles.data() && m_vehicles == vehicles.size();
        madeAt = m_madeAt;
    }
    if (ahead && sameRegister) {
        const std::optional<std::chrono::sys_days> then = LocalDay(madeAt);
        if (then && then == LocalDay(now)) {
            return std::move(*ahead);
        }
    }
    return BuildStartupDeadlineText(vehicles, now);
}
