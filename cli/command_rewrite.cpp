#include "cli/cli_support.h"
#include "cli/commands.h"
#include "records/garagiona_error.h"
#include "records/register_session.h"

#include <cstdio>
#include <utility>

namespace {

constexpr const char* kHelp =
    "Usage: garagiona-cli rewrite DATAFILE OUTFILE\n"
    "Loads DATAFILE as the program does at start-up (trailing blank entries and\n"
    "trailing blank vehicle included) and writes OUTFILE exactly as the program's\n"
    "save writes the data file, and as the save replaces it: atomically, an\n"
    "existing OUTFILE kept as it was before the day's first write in the day's\n"
    "backup (backup/Garagiona-YYYY-MM-DD.txt beside Garagiona.txt) and keeping its\n"
    "permission bits, a new one getting those of DATAFILE. Nothing is written while\n"
    "GARAGIONA is open on the folder of OUTFILE.\n"
    "Exit status 0 on success, 1 when DATAFILE is missing or damaged, OUTFILE\n"
    "cannot be written or GARAGIONA is open on its folder (the error text goes to\n"
    "stderr), 2 on wrong arguments.\n";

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
    // The lock before the read: rewriting a file in place, no running
    // program may save it in between.
    RegisterSession session(args[1], CliSessionEnvironment());
    if (!LockForCliWrite(session, args[0])) {
        return 1;
    }
    VehicleArray vehicles;
    if (!LoadRegisterForCli(args[0], vehicles)) {
        return 1;
    }
    session.Vehicles() = std::move(vehicles);
    try {
        session.Save();
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
