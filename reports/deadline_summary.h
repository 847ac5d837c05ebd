#pragma once

#include "records/rec_dx.h"

#include <string>

// The coming deadlines of all vehicles: one line "date - SCADENZA label: plate"
// for every entry that has a Data and no Importo, collected vehicle by vehicle
// and category by category, then sorted by date. Every line ends with CR LF.
std::u16string BuildDeadlineSummaryText(const VehicleArray& vehicles);
