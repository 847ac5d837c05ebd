#pragma once

#include "exchange/car_report_csv.h"

#include <string>
#include <vector>

// The vehicle each car of a Car Report backup goes into, by its Targa: the
// vehicle `chosen` (by --targa, or in the window's list) when the backup
// holds one car; otherwise, or with none chosen, each car's own name, found
// or added as a Fuelio vehicle without a plate is. The cars' notes say where
// a car went when it is not the vehicle of its name.
std::vector<std::u16string> CarReportPlates(CarReportImport& backup, const std::u16string& chosen);
