#pragma once

#include "exchange/exchange_import.h"

#include <filesystem>

// The import of the command line: the register of the exchange file `csv`
// (read as ImportExchangeFile reads it, with the same refusals and messages)
// followed by the trailing blank vehicle (AppendTrailingBlankVehicle), saved
// as the data file `dataFile` (SaveDataFile). The file's bytes are read
// twice, once to count the vehicles the data file begins with and once to
// write them as they are read, so the register is never whole in memory.
//
// The data file is written only when the file is read whole; a failed save
// leaves it as it was, adds the save's error (naming it) after the messages
// of the import, and makes `imported` false.
ImportResult ImportExchangeFileToDataFile(const std::filesystem::path& csv,
                                          const std::filesystem::path& dataFile);
