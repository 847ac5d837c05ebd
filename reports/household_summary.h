#pragma once

#include "records/rec_dx.h"

#include <ctime>
#include <string>

// The household's year, as the summary box shows it: for the last ten years
// (of the current one and the 29 before it, local calendar at `now`) whose
// spending over all the vehicles does not round to zero, most recent first, a
// block with the household's total of the year and the spending of each
// vehicle ("Targa - Tipo"), then per category a block with the household's
// total of each of those years. The figures are those of each vehicle's own
// summary (reports/expense_totals.h); the blank row with no Targa and no Tipo
// is no vehicle. Every line ends with CR LF.
std::u16string BuildHouseholdSummaryText(const VehicleArray& vehicles, std::time_t now);
