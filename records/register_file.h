#pragma once

#include "records/rec_dx.h"

#include <filesystem>

// The data file: the whole register in the object-archive byte layout.

// LoadData: when the data file exists and can be read, replaces `vehicles` by
// its contents; when it is missing or cannot be opened, leaves them unchanged.
// Then appends the trailing blank vehicle when the register is empty or its
// last vehicle has a Tipo. On a damaged file throws GaragionaError: `vehicles`
// then holds the vehicles read completely, and the damaged file has been kept
// as a copy beside it (named in the message).
void LoadDataFile(const std::filesystem::path& path, VehicleArray& vehicles);

// SaveData: writes the register atomically (temporary file, sync, rename).
// Throws GaragionaError naming the file when it cannot be written; the old
// file is then left whole.
void SaveDataFile(const std::filesystem::path& path, const VehicleArray& vehicles);
