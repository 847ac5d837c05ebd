#pragma once

#include "records/rec_dx.h"

#include <string>

// The coming deadlines of all vehicles: one line "date - SCADENZA label: plate"
// for every entry that has a Data and no Importo, collected vehicle by vehicle
// and category by category, then sorted by date. Every line ends with CR LF.
std::u16string BuildDeadlineSummaryText(const VehicleArray& vehicles);

// What the summary box shows at start-up: BuildDeadlineSummaryText, then the
// deadlines by odometer (OdometerDeadlineSection) when there are any.
std::u16string BuildStartupDeadlineText(const VehicleArray& vehicles);

// A deadline entry: a Data and no Importo.
bool IsDeadlineEntry(const CRecSx& entry);

// "date - SCADENZA label: plate", the line of a deadline entry.
std::u16string DeadlineLine(const CRecDx& vehicle, Category category, const CRecSx& entry);
