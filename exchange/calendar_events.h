#pragma once

#include "records/category.h"
#include "records/rec_dx.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The deadlines of the register as the events of a calendar.

// One all-day event: a deadline by date.
struct CalendarEvent {
    std::string uid;
    std::chrono::sys_days day;
    Category category = Category::Bollo;
    std::u16string summary;     // "Bollo AB123CD (Fiat Panda) - Tassa 2026"
    std::u16string description; // the vehicle, the category, the Descrizione, the date...

    friend bool operator==(const CalendarEvent&, const CalendarEvent&) = default;
};

// The calendar: its events, then what it says of itself, which lists the
// deadlines that have no date of the calendar (by odometer, and those whose
// Data is no date).
struct DeadlineCalendar {
    std::vector<CalendarEvent> events;
    std::u16string description;

    friend bool operator==(const DeadlineCalendar&, const DeadlineCalendar&) = default;
};

// The calendar of the register at `now` (local calendar): one event for each
// deadline by date (CollectDatedDeadlines: the typed ones and the computed
// revisioni) due by today + `withinDays`, or for every one when that is
// empty, in their order. The summary is the category, the plate and the
// vehicle's Tipo in brackets, then " - " and the Descrizione when there is
// one; a computed revisione is a "Revisione di legge". The description names
// the vehicle, the category, the Descrizione and the due day; an
// Assicurazione's also says until when the cover lasts (InsuranceCoverEnd),
// a computed revisione's how the law sets it. Two deadlines with the same
// UID are one event, the first.
//
// The calendar's description lists, as the start-up summary words them, the
// deadlines by odometer (OdometerDeadlineLine) and those whose Data is no
// date, whatever `withinDays`.
DeadlineCalendar CollectDeadlineCalendar(const VehicleArray& vehicles, std::time_t now,
                                         std::optional<int> withinDays);

// The UID of the deadline of vehicle `plate` in `category` due on `day` with
// `description` (its Descrizione): the same for the same four, whatever else
// changes in the register, so that a calendar imported again updates its
// events rather than doubling them. "20260315-bollo-<16 hex digits>@garagiona",
// the digits a 64-bit FNV-1a hash of the four.
std::string DeadlineUid(std::u16string_view plate, Category category, std::chrono::sys_days day,
                        std::u16string_view description);
