#pragma once

#include "datafile/atomic_file.h"
#include "exchange/spreadsheet_sheets.h"
#include "records/rec_dx.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The register as a spreadsheet file (Office Open XML, .xlsx), written with
// libxlsxwriter: the sheets of SpreadsheetSheets, each with a bold heading
// row that stays in view, a filter on the headings and columns as wide as
// what they hold, printed on A4 across with its grid and the heading row on
// every page. Numbers are written as the format wants them whatever the
// locale. Texts are written as they are (the file is UTF-8 inside);
// a text longer than a cell can hold (32767 characters) keeps its start.

// Whether `path` names a spreadsheet file: it ends in ".xlsx", in any case.
bool IsSpreadsheetPath(const std::filesystem::path& path);

// The name proposed for the spreadsheet of the day of `now` on the local
// calendar: "GARAGIONA 2024-06-15.xlsx".
std::string ProposedSpreadsheetName(std::time_t now);

// The bytes of the file of `sheets`, created at `now`. libxlsxwriter can only
// write a file by its name: it writes into a ScratchFolder of its own, whose
// file is read back and removed. Throws GaragionaError naming `forFile`, the
// file the bytes are for, when they cannot be made.
std::string SpreadsheetBytes(const std::vector<Sheet>& sheets, std::time_t now,
                             const std::filesystem::path& forFile);

// Replaces `path` by the spreadsheet of the register judged at `now`, through
// the atomic save (a failure leaves any old file whole and nothing beside
// it); a file that is not there yet gets exactly `newFileMode` when given.
// Throws GaragionaError naming the file when it cannot be written.
void WriteSpreadsheetFile(const std::filesystem::path& path, const VehicleArray& vehicles,
                          std::time_t now,
                          std::optional<std::filesystem::perms> newFileMode = std::nullopt);

// The same, with every write of the file going through `write`.
void WriteSpreadsheetFile(const std::filesystem::path& path, const VehicleArray& vehicles,
                          std::time_t now, const WriteFunction& write);
