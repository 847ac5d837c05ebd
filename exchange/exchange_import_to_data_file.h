#pragma once

#include "exchange/exchange_import.h"

#include <filesystem>

class RegisterSession;

// The import of the command line: the register of the exchange file `csv`
// (read as ImportExchangeFile reads it, with the same refusals and messages)
// followed by the trailing blank vehicle (AppendTrailingBlankVehicle), saved
// over the data file of `session` (the bytes SaveDataFile would write). The
// file's bytes are read twice, once to count the vehicles the data file
// begins with and once to write them as they are read, so the register is
// never whole in memory.
//
// The data file is written only when the file is read whole, through
// RegisterSession::Replace: the day's backup of a data file that is there,
// then the atomic write. The folder's lock is the caller's to take first. A
// failed save leaves the data file as it was, adds the save's error (naming
// it) after the messages of the import, and makes `imported` false.
ImportResult ImportExchangeFileToDataFile(const std::filesystem::path& csv,
                                          RegisterSession& session);
