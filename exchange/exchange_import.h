#pragma once

#include "records/rec_dx.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Messages of the import, shown by the window with an OK button.
inline constexpr std::string_view kExchangeFileMissingText = "File Garagiona.csv non esistente";
inline constexpr std::string_view kMemoryFullText = "Memoria Piena";

struct ImportResult {
    // False when the file could not be opened; nothing was imported then.
    bool opened = false;
    // Texts to show, in order (UTF-8).
    std::vector<std::string> messages;
};

// Appends to `vehicles` the register held by the bytes of an exchange file.
// Lines end with LF (a CR just before it is dropped); a last line without
// line end is read too; lines of any length are read whole. Fields are cut
// as exchange_fields.h says and decoded as Windows-1252.
//
// A line whose field 1 differs from the previous line's starts a new vehicle
// from fields 1 to 5; otherwise it belongs to the current one. A line whose
// field 6 is a category keyword (exact case) adds an entry from fields 7 to 11
// after the entries already read into that category of the vehicle, so a
// category that comes back later, or a next vehicle with the same plate, never
// overwrites an entry read before. Before each entry the category gets a
// trailing blank entry when it has none, and the entry is written there.
//
// When memory runs out on a line, that line's new vehicle is dropped, what is
// stored stays, "Memoria Piena" is added to the messages and reading goes on.
ImportResult ImportExchangeBytes(std::string_view bytes, VehicleArray& vehicles);

// The same from a file; when it cannot be opened, `opened` is false and the
// message is "File Garagiona.csv non esistente".
ImportResult ImportExchangeFile(const std::filesystem::path& path, VehicleArray& vehicles);
