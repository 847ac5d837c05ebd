#include "cli/cli_support.h"
#include "cli/commands.h"
#include "exchange/exchange_import_to_data_file.h"
#include "records/register_session.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kHelp =
    "Usage: garagiona-cli import [--force] CSVFILE DATAFILE\n"
    "Rebuilds the register from the exchange file CSVFILE as the program does at\n"
    "start-up when its data file is missing (the import, then the trailing blank\n"
    "vehicle), and writes it to DATAFILE exactly as the program saves the data\n"
    "file. An existing DATAFILE is replaced only with --force, as the program's\n"
    "save replaces it: atomically, kept as it was before the day's first write in\n"
    "the day's backup (backup/Garagiona-YYYY-MM-DD.txt beside Garagiona.txt) and\n"
    "keeping its permission bits; a new DATAFILE gets those of CSVFILE. Nothing is\n"
    "written while GARAGIONA is open on the folder of DATAFILE.\n"
    "CSVFILE may also be the file as a spreadsheet saved it again (any line ends,\n"
    "quoted fields, UTF-8 or Windows-1252). Messages of the import go to stderr:\n"
    "lines that cannot be read are named by number and left out, the rest is\n"
    "written.\n"
    "Exit status 0 on success, 1 when CSVFILE cannot be opened, is not a regular\n"
    "file or cannot be read to its end (memory included), when DATAFILE exists\n"
    "without --force, cannot be written or GARAGIONA is open on its folder (the\n"
    "error text goes to stderr; DATAFILE is then left as it was), 2 on wrong\n"
    "arguments.\n";

constexpr const char* kUsage = "Usage: garagiona-cli import [--force] CSVFILE DATAFILE\n";

} // namespace

int RunImport(const CommandArgs& args) {
    if (WantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    const bool force = !args.empty() && args[0] == "--force";
    const std::size_t first = force ? 1 : 0;
    if (args.size() != first + 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& csvPath = args[first];
    const std::string& dataPath = args[first + 1];
    std::error_code error;
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(dataPath, error))) {
        std::fprintf(stderr, "garagiona-cli: %s already exists; give --force to replace it\n",
                     dataPath.c_str());
        return 1;
    }

    RegisterSession session(dataPath, CliSessionEnvironment());
    if (!LockForCliWrite(session, csvPath)) {
        return 1;
    }
    const ImportResult result = ImportExchangeFileToDataFile(csvPath, session);
    if (!result.opened) {
        std::fprintf(stderr, "garagiona-cli: cannot open %s\n", csvPath.c_str());
        return 1;
    }
    for (const std::string& message : result.messages) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    return result.imported ? 0 : 1;
}
