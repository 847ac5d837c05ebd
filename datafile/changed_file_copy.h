#pragma once

#include <ctime>
#include <filesystem>
#include <string_view>

// The version of the data file that another program wrote while a session
// held it, kept beside the file before the session's save replaces it:
// "<name>.modificato-YYYY-MM-DD-hhmmss<ext>" by the local time of `now`
// (Garagiona.modificato-2024-06-15-120000.txt), then "-2", "-3", ... before
// the extension when that name is taken, never over an earlier file. Written
// atomically, readable and writable by its owner alone (0600). Returns the
// copy's path; throws GaragionaError naming the data file when it cannot be
// made.
std::filesystem::path KeepChangedFileCopy(const std::filesystem::path& dataFile,
                                          std::string_view bytes, std::time_t now);
