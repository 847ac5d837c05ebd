#include "cli/cli_support.h"
#include "cli/commands.h"
#include "reports/deadline_summary.h"

#include <cstdio>

namespace {

constexpr const char* kHelp =
    "Usage: garagiona-cli deadlines DATAFILE\n"
    "Prints the deadline summary of the register in DATAFILE, as the program shows\n"
    "it at start-up: one line \"date - SCADENZA label: plate\" for every entry that\n"
    "has a Data and no Importo, sorted by date. Output is UTF-8 with LF line ends.\n"
    "Exit status 0 on success, 1 when the file is missing or damaged (the error\n"
    "text goes to stderr), 2 on wrong arguments.\n";

} // namespace

int RunDeadlines(const CommandArgs& args) {
    if (WantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.size() != 1) {
        std::fputs("Usage: garagiona-cli deadlines DATAFILE\n", stderr);
        return 2;
    }
    VehicleArray vehicles;
    if (!LoadRegisterForCli(args[0], vehicles)) {
        return 1;
    }
    return PrintWithLfLineEnds(BuildDeadlineSummaryText(vehicles));
}
