#include "cli/cli_support.h"
#include "cli/commands.h"
#include "records/garagiona_error.h"
#include "records/register_file.h"

#include <cstdio>

namespace {

constexpr const char* kHelp =
    "Usage: garagiona-cli rewrite DATAFILE OUTFILE\n"
    "Loads DATAFILE as the program does at start-up (trailing blank entries and\n"
    "trailing blank vehicle included) and writes OUTFILE exactly as the program's\n"
    "save writes the data file. OUTFILE is replaced atomically.\n"
    "Exit status 0 on success, 1 when DATAFILE is missing or damaged or OUTFILE\n"
    "cannot be written (the error text goes to stderr), 2 on wrong arguments.\n";

} // namespace

int RunRewrite(const CommandArgs& args) {
    if (WantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.size() != 2) {
        std::fputs("Usage: garagiona-cli rewrite DATAFILE OUTFILE\n", stderr);
        return 2;
    }
    VehicleArray vehicles;
    if (!LoadRegisterForCli(args[0], vehicles)) {
        return 1;
    }
    try {
        SaveDataFile(args[1], vehicles);
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
