#pragma once

#include "datafile/atomic_file.h"
#include "records/rec_dx.h"

#include <filesystem>
#include <string>
#include <string_view>

// The exchange file, its name in the folder of the executable, and the
// message box the window shows once the file has been written whole.
inline constexpr std::string_view kExchangeFileName = "Garagiona.csv";
inline constexpr std::string_view kExportDoneCaption = "Esportazione terminata!!";

// The whole register as the exchange file holds it: one line per entry, the
// trailing blank entries included, vehicles in register order and categories
// in their fixed order; a vehicle without entries gives no line. Each line is
// the five vehicle texts, the category keyword and the five entry texts, every
// field followed by ';', then CR LF. Field form: exchange_fields.h.
std::string ExportExchangeBytes(const VehicleArray& vehicles);

// Replaces `path` by the exchange file of the register (temporary file and
// rename, so a failed export leaves any old file whole). Throws GaragionaError
// naming the file when it cannot be written.
void WriteExchangeFile(const std::filesystem::path& path, const VehicleArray& vehicles);

// The same, a file that is not there yet getting exactly `newFileMode` (the
// window's export beside a register only its owner may read); an existing
// file keeps its own.
void WriteExchangeFile(const std::filesystem::path& path, const VehicleArray& vehicles,
                       std::filesystem::perms newFileMode);

// The same, with every write of the file going through `write` (the seam by
// which tests make a save fail at a chosen byte, datafile/atomic_file.h).
void WriteExchangeFile(const std::filesystem::path& path, const VehicleArray& vehicles,
                       const WriteFunction& write);

// The exchange file of the data file `dataFile` as the program would export
// it once loaded (LoadDataFile, no copy of a damaged file kept), written to
// `path` as its records are read, without the register being built in
// memory. A `path` that is not there yet gets the permission bits of
// `dataFile`, whatever the umask; an existing one keeps its own. Throws what
// LoadDataFile throws, or the error of the write; `path` is then left as it
// was.
void ExportDataFile(const std::filesystem::path& dataFile, const std::filesystem::path& path);
