#pragma once

#include "records/category.h"
#include "records/rec_dx.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

// A deadline by date: an entry with a Data and no Importo (IsDeadlineEntry),
// or a revisione the law sets that the user has not typed (LegalRevisione).
// The pointers are into the register it was collected from and valid while
// that register is not changed.
struct DatedDeadline {
    const CRecDx* vehicle = nullptr;
    Category category = Category::Bollo;
    const CRecSx* entry = nullptr; // the entry typed; null for a computed revisione
    // The due day, the Data read as the entry form tidies it (NormalizeDate,
    // `now` giving a missing year); empty when it is no calendar date.
    std::optional<std::chrono::sys_days> day;
    // The line the due deadlines show for it (DueDeadlineLines): the start-up
    // summary's line, then " - SCADUTA" before today, " - DATA NON VALIDA"
    // without a day; LegalRevisioneLine for a computed one.
    std::u16string line;

    bool Computed() const { return entry == nullptr; }
};

// The deadlines by date of the register due by today + `days` on the local
// calendar at `now` (every one when `days` is empty), past ones included:
// oldest first; on the same day the typed ones first, then the computed
// revisioni, each kind in register order; those whose Data is no calendar day
// last, in register order. The computed revisioni are those of
// CollectLegalRevisioni; when the local day cannot be determined there are
// none and every typed deadline is listed.
std::vector<DatedDeadline> CollectDatedDeadlines(const VehicleArray& vehicles, std::time_t now,
                                                 std::optional<int> days);

// How far a deadline by date is from `today`: "SCADUTA" before it, "oggi",
// "manca 1 giorno", "mancano 12 giorni"; "DATA NON VALIDA" without a day.
// Empty when `today` is unknown.
std::u16string DatedDeadlineState(const DatedDeadline& deadline,
                                  std::optional<std::chrono::sys_days> today);
