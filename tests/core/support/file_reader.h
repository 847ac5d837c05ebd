#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What a real reader of a file made of it: a script of tests/readers run with
// Debian's Python (GARAGIONA_PYTHON3), which uses the readers other programs
// use (python3-openpyxl for a spreadsheet, python3-icalendar for a calendar).
struct ReaderRun {
    int status = -1;
    std::vector<std::string> lines; // what it printed, stdout and stderr, line by line
};

// Runs tests/readers/`script` on `file`.
ReaderRun ReadWith(const std::string& script, const std::filesystem::path& file);
