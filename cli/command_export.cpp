#include "cli/cli_support.h"
#include "cli/commands.h"
#include "exchange/exchange_export.h"
#include "records/garagiona_error.h"

#include <cstdio>

namespace {

constexpr const char* kHelp =
    "Usage: garagiona-cli export DATAFILE CSVFILE\n"
    "Loads DATAFILE as the program does at start-up and writes CSVFILE exactly as\n"
    "the program's export button writes the exchange file: one line per entry,\n"
    "eleven fields each followed by ';', CR LF line ends, one byte per character\n"
    "(Windows-1252). CSVFILE is replaced atomically, keeping its permission bits;\n"
    "a new one gets those of DATAFILE.\n"
    "Exit status 0 on success, 1 when DATAFILE is missing or damaged or CSVFILE\n"
    "cannot be written (the error text goes to stderr), 2 on wrong arguments.\n";

} // namespace

int RunExport(const CommandArgs& args) {
    if (WantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.size() != 2) {
        std::fputs("Usage: garagiona-cli export DATAFILE CSVFILE\n", stderr);
        return 2;
    }
    if (!DataFileReadableForCli(args[0])) {
        return 1;
    }
    try {
        ExportDataFile(args[0], args[1]);
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
