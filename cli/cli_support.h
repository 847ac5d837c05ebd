#pragma once

#include "datafile/register_session.h"
#include "records/rec_dx.h"

#include <string>
#include <string_view>
#include <vector>

// Loads the data file at `path` as the program does at start-up when the file
// exists: its vehicles with their trailing blank entries, then the trailing
// blank vehicle. Unlike the window it never writes beside the file (no copy
// of a damaged file). On any error (missing or unreadable file, damaged file)
// prints the error text to stderr and returns false.
bool LoadRegisterForCli(const std::string& path, VehicleArray& vehicles);

// The vehicle of `vehicles` (read from `path`) whose Targa is `plate`
// (UTF-8); when there is none, prints so to stderr and returns nullptr.
const CRecDx* VehicleForCli(const VehicleArray& vehicles, const std::string& path,
                            const std::string& plate);

// The checks LoadRegisterForCli makes before reading: true when `path` is a
// regular file that can be opened; otherwise prints why not and returns false.
bool DataFileReadableForCli(const std::string& path);

// Prints a report text to stdout as UTF-8 with its CR LF line ends as LF (a
// lone CR inside a text stays). Returns the exit status: 0, or 1 when stdout
// cannot be written (OutputStatus).
int PrintWithLfLineEnds(std::u16string_view text);

// Prints a command's help to stdout; returns the exit status, as
// PrintWithLfLineEnds does.
int PrintHelp(std::string_view help);

// True when `args` asks for help ("--help" or "-h" anywhere).
bool WantsHelp(const std::vector<std::string>& args);

// The surroundings of a command's session: its warnings (the day's backup
// that could not be made) go to stderr as one line each, "garagiona-cli: ...".
SessionEnvironment CliSessionEnvironment();

// Readies `session` for a command that makes its data file from the file
// `source`, a register or an exchange file made from one: a data file that
// is not there yet gets the permission bits of `source` (ModeMadeFrom); with
// an empty `source` (a register made from another program's file, whose bits
// say nothing of who may read a register), the owner's read and write bits
// alone. Then the folder's lock is taken. While a running GARAGIONA holds
// that lock, or the session refuses to write there, prints why nothing is
// written and returns false.
bool LockForCliWrite(RegisterSession& session, const std::string& source);
