#include "cli/commands.h"

#include <cstdio>
#include <string_view>

namespace {

struct Command {
    std::string_view name;
    std::string_view synopsis;
    int (*run)(const CommandArgs&);
};

constexpr Command kCommands[] = {
    {"dump", "dump DATAFILE             print the register as text", &RunDump},
    {"rewrite", "rewrite DATAFILE OUTFILE  write the register as the program saves it",
     &RunRewrite},
    {"summary", "summary DATAFILE PLATE    expense summary of a vehicle", &RunSummary},
    {"deadlines",
     "deadlines DATAFILE [--within DAYS [--km KM]]  deadline summary, or only what is due",
     &RunDeadlines},
    {"export", "export DATAFILE CSVFILE   write the exchange file", &RunExport},
    {"import", "import [--force] CSVFILE DATAFILE  rebuild the register from an exchange file",
     &RunImport},
    {"import-from",
     "import-from fuelio|lubelogger FILE DATAFILE [--targa PLATE] [--dry-run]  add the history "
     "kept by another program",
     &RunImportFrom},
    {"backups", "backups DATAFOLDER        list the daily backups of the data file", &RunBackups},
};

void PrintUsage(std::FILE* out) {
    std::fputs("Usage: garagiona-cli COMMAND ARGS...\n"
               "The GARAGIONA vehicle register from the command line.\n\nCommands:\n",
               out);
    for (const Command& c : kCommands) {
        std::fprintf(out, "  %.*s\n", static_cast<int>(c.synopsis.size()), c.synopsis.data());
    }
    std::fputs("\n'garagiona-cli COMMAND --help' describes one command.\n", out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return 0;
    }
    CommandArgs args(argv + 2, argv + argc);
    for (const Command& c : kCommands) {
        if (c.name == name) {
            return c.run(args);
        }
    }
    std::fprintf(stderr, "garagiona-cli: unknown command '%s'\n", argv[1]);
    PrintUsage(stderr);
    return 2;
}
