#include "cli/cli_support.h"
#include "cli/commands.h"
#include "records/daily_backup.h"
#include "records/register_session.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kHelp =
    "Usage: garagiona-cli backups DATAFOLDER\n"
    "Lists the daily backups of the data file of DATAFOLDER (the folder holding\n"
    "Garagiona.txt), kept in DATAFOLDER/backup, oldest first, one line each:\n"
    "  DATE TAB VEHICLES vehicles TAB ENTRIES entries TAB PATH\n"
    "counting the vehicles and entries that are not blank. To restore one, copy it\n"
    "over DATAFOLDER/Garagiona.txt while the program is closed.\n"
    "Exit status 0 on success, 1 when a backup cannot be read (its error goes to\n"
    "stderr and the others are listed), 2 on wrong arguments.\n";

template <std::size_t N> bool Blank(const std::array<std::u16string, N>& texts) {
    return std::all_of(texts.begin(), texts.end(),
                       [](const std::u16string& text) { return text.empty(); });
}

struct Counts {
    int vehicles = 0;
    int entries = 0;
};

Counts Count(const VehicleArray& vehicles) {
    Counts counts;
    for (const auto& vehicle : vehicles) {
        counts.vehicles += Blank(vehicle->m_text) ? 0 : 1;
        for (const EntryArray& entries : vehicle->m_entries) {
            counts.entries += static_cast<int>(std::count_if(
                entries.begin(), entries.end(), [](const auto& e) { return !Blank(e->m_text); }));
        }
    }
    return counts;
}

} // namespace

int RunBackups(const CommandArgs& args) {
    if (WantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.size() != 1) {
        std::fputs("Usage: garagiona-cli backups DATAFOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path dataFile = DataFileIn(args[0]);
    const std::vector<BackupFile> backups = ListDailyBackups(dataFile);
    if (backups.empty()) {
        std::fprintf(stderr, "garagiona-cli: no backups in %s\n",
                     (dataFile.parent_path() / "backup").c_str());
    }
    int status = 0;
    for (const BackupFile& backup : backups) {
        VehicleArray vehicles;
        if (!LoadRegisterForCli(backup.path.string(), vehicles)) {
            status = 1;
            continue;
        }
        const Counts counts = Count(vehicles);
        std::printf("%s\t%d vehicles\t%d entries\t%s\n", backup.date.c_str(), counts.vehicles,
                    counts.entries, backup.path.c_str());
    }
    return std::fflush(stdout) == 0 ? status : 1;
}
