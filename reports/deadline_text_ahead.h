#pragma once

#include "records/rec_dx.h"

#include <cstddef>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

// The start-up deadline text (BuildStartupDeadlineText) of the register as
// its first read left it, made on the reading thread as soon as the read
// ends. There the register is still in the caches of the processor that
// made it; the window, which shows the text at its start, would otherwise
// make it from memory it has never touched, which took several times as
// long (about 6 ms against 1.5 ms for 100,000 entries).
class DeadlineTextAhead {
public:
    // `clock` gives the current time; std::time(nullptr) when empty.
    explicit DeadlineTextAhead(std::function<std::time_t()> clock = {});
    DeadlineTextAhead(const DeadlineTextAhead&) = delete;
    DeadlineTextAhead& operator=(const DeadlineTextAhead&) = delete;

    // Makes the text of `vehicles` now, for a Take of that same register.
    void Make(const VehicleArray& vehicles);

    // BuildStartupDeadlineText(vehicles, now): the text made ahead when it
    // was made of this very register (the same array, as many vehicles) on
    // the same day as `now`, the text depending on the day alone; otherwise
    // made here. The text made ahead is given once: the register is taken
    // at the window's start, before anything can change it, and any later
    // text is made anew.
    std::u16string Take(const VehicleArray& vehicles, std::time_t now);

private:
    std::function<std::time_t()> m_clock;
    std::mutex m_mutex;
    std::optional<std::u16string> m_text; // made ahead, not yet taken
    std::time_t m_madeAt = 0;
    const void* m_register = nullptr; // the array it was made of
    std::size_t m_vehicles = 0;
};
