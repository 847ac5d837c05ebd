#pragma once

#include "datafile/atomic_file.h"
#include "exchange/calendar_events.h"
#include "records/rec_dx.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The deadlines as an iCalendar file (RFC 5545, .ics), written with libical,
// that a phone's or a desktop's calendar imports.
inline constexpr std::string_view kCalendarFileName = "GARAGIONA scadenze.ics";

// The bytes of the calendar, stamped `stamp` (DTSTAMP, in UTC): a VCALENDAR
// named "GARAGIONA scadenze" whose DESCRIPTION (and X-WR-CALDESC) is the
// calendar's description, and for each event a VEVENT over its whole day
// (DTSTART and DTEND dates), free time, with its UID, summary, description
// and category, and two display alarms at 9:00 seven days and one day before
// the day (TRIGGER -P6DT15H and -PT15H from its start, as a phone's "1
// settimana prima" and "1 giorno prima" of an all-day event are), written
// with libical.
std::string CalendarBytes(const DeadlineCalendar& calendar, std::time_t stamp);

// Replaces `path` by the calendar of the register at `now`
// (CollectDeadlineCalendar with `withinDays`), stamped `now`, through the
// atomic save (a failure leaves any old file whole and nothing beside it); a
// file that is not there yet gets exactly `newFileMode` when given. Throws
// GaragionaError naming the file when it cannot be written.
void WriteCalendarFile(const std::filesystem::path& path, const VehicleArray& vehicles,
                       std::time_t now, std::optional<int> withinDays,
                       std::optional<std::filesystem::perms> newFileMode = std::nullopt);

// The same, with every write of the file going through `write`.
void WriteCalendarFile(const std::filesystem::path& path, const VehicleArray& vehicles,
                       std::time_t now, std::optional<int> withinDays, const WriteFunction& write);
