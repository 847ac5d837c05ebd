#pragma once

#include "records/rec_dx.h"

#include <cstdint>

// A register as it stands in memory after a load: `vehicles` vehicles with
// realistic Italian texts, each with `entriesPerCategory` filled entries in
// every category followed by one blank entry, and then the trailing blank
// vehicle (no entries). So the result holds vehicles + 1 records, and
// vehicles * 5 * entriesPerCategory filled entries.
//
// Entries of a category run in date order over the ten years before 2026; fuel
// entries carry increasing Km readings and a price per litre ("1,789"); amounts
// are in the "1.234,50" form. About one vehicle in ten has a deadline (a date
// in 2026 and an empty Importo) as the last filled entry of Bollo, Revisione
// and Assicurazione. The same seed always gives the same register.
VehicleArray GenerateRegister(int vehicles, int entriesPerCategory, unsigned seed = 1);

// Turns `count` filled entries of `vehicles` into deadlines (their Importo
// emptied), spread evenly over the register; all of them when there are fewer.
void MakeDeadlines(VehicleArray& vehicles, std::int64_t count);
