#pragma once

#include "records/rec_dx.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What is due for a reminder: the deadlines that need the user's attention now.
struct DueWindow {
    int days = 30;          // date deadlines up to this many days after today
    std::int32_t km = 1000; // odometer deadlines this close or passed
};

inline constexpr int kMaxDueDays = 36500;

// The due deadlines, one line each:
// - by date (an entry with a Data and no Importo, as in the start-up summary)
//   whose date falls on or before today + days on the local calendar at `now`,
//   oldest first, each line as in the start-up summary ("10/01/2025 - SCADENZA
//   BOLLO: AB123CD"); a date before today ends in " - SCADUTA". A Data is read
//   as the entry form tidies it (NormalizeDate), so 1/2/2025 is 1 February; a
//   Data that is no calendar date cannot be placed and is listed after the
//   others, ending in " - DATA NON VALIDA", so that it is not missed;
//   among them, in date order, the revisioni the law sets that the user has
//   not typed (LegalRevisione) due by today + days, each line as
//   LegalRevisioneLine gives it, ending in " (calcolata)"; a typed deadline
//   of the same day comes before such a line;
// - then by odometer (CollectOdometerDeadlines) with at most `km` km still to
//   go, passed ones included, in order of km still to go (OdometerDeadlineLine).
// `days` is taken from 0 to kMaxDueDays, `km` from 0.
std::vector<std::u16string> DueDeadlineLines(const VehicleArray& vehicles, std::time_t now,
                                             DueWindow window);

// A count given on a command line (days, km): decimal digits only, from 0 to
// `max`; empty for anything else.
std::optional<std::int32_t> ReadCountArgument(std::string_view text, std::int32_t max);
