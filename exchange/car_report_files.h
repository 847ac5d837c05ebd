#pragma once

#include "exchange/car_report_csv.h"

#include <filesystem>
#include <string>

// The files of a Car Report or Autu Mandu CSV backup as a person points at
// them: the folder ("Car Report CSV", "CSV"), any CSV file in it, or a zip
// of the folder.

struct CarReportFiles {
    // False when the files cannot be taken (no car.csv, a damaged zip, more
    // than 64 MiB in all); `why` then says so in Italian.
    bool found = true;
    std::string why;
    CarReportTables tables;
};

// Reads the tables ReadCarReportTables reads, each that is there, bounded as
// a file of another program is (kForeignFileMaxBytes in all). Throws
// GaragionaError "Errore durante la lettura di %1: %2." naming a file that
// is there but cannot be read.
CarReportFiles ReadCarReportFiles(const std::filesystem::path& path);
