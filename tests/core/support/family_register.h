#pragma once

#include "records/rec_dx.h"

#include <ctime>

// A small household register whose sheets and calendar the tests work out by
// hand, judged on FamilyToday(), 15 June 2024 at noon on the local clock:
//
// AB123CD, Fiat Panda, registered 12/03/2021 (so its first revisione is due
// by 31/03/2025 and none is typed), Rossi, 51 kW:
//   Bollo          31/01/2025 "Bollo 2025" (a deadline, before the paid one
//                  in the list), 31/01/2024 "Bollo 2024" 182,40
//   Assicurazione  01/04/2024 "RC auto" 412,00, 01/04/2025 "RC auto" (a deadline)
//   Manutenzione   15/05/2024 "Tagliando" 1.234,50 at 40.000 km,
//                  "Cinghia" at 60.000 km (a deadline by odometer),
//                  "circa giugno" "Gomme" 80 (a Data that is no date)
//   Carburante     01/06/2024 40,00 at 40000 km, 1,600 per litre;
//                  10/06/2024 50,00 at 40500 km, 2,000;
//                  12/06/2024 30,00 at 41000 km, 1,500
// ZZ999ZZ, "Vespa è", registered 01/01/2010, no owner, kW "n.d.":
//   Bollo          28/02/2023 30,00, 28/02/2024 32,00
//   Revisione      20/07/2022 45,00 (so the next is due by 31/07/2024)
//   Assicurazione  10/06/2024 "Polizza €" (a deadline, passed)
// then the trailing blank vehicle; every category ends with its blank entry.
VehicleArray FamilyRegister();
std::time_t FamilyToday();
