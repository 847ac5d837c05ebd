#include "cli/cli_support.h"
#include "cli/commands.h"
#include "exchange/foreign_merge.h"
#include "exchange/fuelio_backup.h"
#include "exchange/lubelogger_csv.h"
#include "records/code_page.h"
#include "records/garagiona_error.h"
#include "records/register_session.h"
#include "records/whole_file.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

constexpr const char* kUsage =
    "Usage: garagiona-cli import-from fuelio|lubelogger FILE DATAFILE [--targa PLATE] "
    "[--dry-run]\n";

constexpr const char* kHelp =
    "Usage: garagiona-cli import-from fuelio|lubelogger FILE DATAFILE [--targa PLATE] "
    "[--dry-run]\n"
    "Adds to the register DATAFILE the history kept by another program: a Fuelio\n"
    "backup (vehicle-<id>-sync.csv, or a .zip holding it) or a LubeLogger CSV\n"
    "export (fuel, service, repair, upgrade or tax records). Fill-ups go to\n"
    "Carburante, costs to the category they belong to, reminders become\n"
    "deadlines; miles and gallons become km and litres. The entries go into the\n"
    "vehicle whose plate is PLATE (for Fuelio, the plate the backup names when\n"
    "PLATE is not given), which is added when the register has none. An entry\n"
    "already there (same category, Data, Km and Importo) is not added again, so\n"
    "importing a file twice adds nothing. What is added, and every row that could\n"
    "not be read, goes to stdout first; with --dry-run nothing is written.\n"
    "DATAFILE is written as the program saves it: atomically, the register it\n"
    "replaces kept in the day's backup, and never while GARAGIONA is open on its\n"
    "folder.\n"
    "Exit status 0 when written (or with --dry-run), 1 when FILE cannot be read or\n"
    "is not of that program, DATAFILE is damaged or cannot be written, or GARAGIONA\n"
    "is open on its folder (nothing is written), 2 on wrong arguments.\n";

struct Args {
    std::string kind;
    std::string file;
    std::string dataFile;
    std::string plate;
    bool dryRun = false;
};

std::optional<Args> Parse(const CommandArgs& args) {
    Args parsed;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dry-run") {
            parsed.dryRun = true;
        } else if (args[i] == "--targa" && i + 1 < args.size()) {
            parsed.plate = args[++i];
        } else if (args[i].starts_with("--")) {
            return std::nullopt;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 3 || (positional[0] != "fuelio" && positional[0] != "lubelogger")) {
        return std::nullopt;
    }
    parsed.kind = positional[0];
    parsed.file = positional[1];
    parsed.dataFile = positional[2];
    return parsed;
}

// The register of DATAFILE as a dry run sees it: read, never written.
bool ReadForDryRun(const std::string& path, VehicleArray& vehicles) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        AppendTrailingBlankVehicle(vehicles);
        return true;
    }
    return LoadRegisterForCli(path, vehicles);
}

} // namespace

int RunImportFrom(const CommandArgs& args) {
    if (WantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    const std::optional<Args> parsed = Parse(args);
    if (!parsed) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    ForeignImport file;
    try {
        const std::string bytes = ReadWholeFile(parsed->file);
        file = parsed->kind == "fuelio" ? ReadFuelioBackupFile(bytes) : ReadLubeLoggerCsv(bytes);
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    if (!file.readable) {
        std::fprintf(stderr, "garagiona-cli: %s: %s\n", parsed->file.c_str(), file.refusal.c_str());
        return 1;
    }
    const std::u16string plate = parsed->plate.empty() ? file.plate : FromUtf8(parsed->plate);
    if (plate.empty()) {
        std::fprintf(stderr, "garagiona-cli: %s names no vehicle: give its plate with --targa\n",
                     parsed->file.c_str());
        return 2;
    }
    const std::string name = std::filesystem::path(parsed->file).filename().string();
    if (parsed->dryRun) {
        VehicleArray vehicles;
        if (!ReadForDryRun(parsed->dataFile, vehicles)) {
            return 1;
        }
        std::fputs(
            ForeignPreviewText(MergeForeignImport(vehicles, file, plate), file, name).c_str(),
            stdout);
        return 0;
    }
    RegisterSession session(parsed->dataFile, CliSessionEnvironment());
    if (!LockForCliWrite(session, parsed->file)) {
        return 1;
    }
    try {
        session.Load();
        const ForeignMerge merge = MergeForeignImport(session.Vehicles(), file, plate);
        std::fputs(ForeignPreviewText(merge, file, name).c_str(), stdout);
        if (merge.Added() > 0) { // nothing new: the register stays as it is
            session.NoteChange("importazione da " + name);
            session.Save();
        }
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
