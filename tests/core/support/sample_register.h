#pragma once

#include "records/rec_dx.h"

#include <string>
#include <string_view>

// A register for save tests: `vehicles` vehicles with `entries` filled entries
// in every category, each text carrying `mark`, so that two registers made
// with different marks differ in every text (and, with other counts, in size).
// Every category ends with its blank entry, as the window holds it.
VehicleArray SampleRegister(std::u16string_view mark, int vehicles = 2, int entries = 2);

// Every text of a register, one line per record, so that tests compare two
// registers and show a readable difference.
std::string DescribeRegister(const VehicleArray& vehicles);
