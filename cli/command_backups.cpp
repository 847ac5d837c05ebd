#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "datafile/daily_backup.h"
#include "datafile/register_session.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kUsage = "Uso: garagiona-cli backups CARTELLADATI\n";

constexpr const char* kHelp =
    "Uso: garagiona-cli backups CARTELLADATI\n"
    "Elenca le copie di sicurezza del file dei dati di CARTELLADATI (la cartella che\n"
    "contiene Garagiona.txt), tenute in CARTELLADATI/backup, dalla più vecchia, una\n"
    "per riga:\n"
    "  DATA TAB N veicoli TAB N spese TAB PERCORSO\n"
    "contando i veicoli e le spese che non sono vuoti. Per ripristinarne una, la si\n"
    "copia su CARTELLADATI/Garagiona.txt mentre il programma è chiuso.\n"
    "Stato d'uscita: 0 riuscito, 1 se una copia non si può leggere (il suo errore va\n"
    "su stderr e le altre sono elencate), 2 con argomenti errati.\n";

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
        // Loading keeps the trailing blank vehicle and the blank entry closing each category, so
        // the raw sizes would be too high: two filled vehicles load as three records and count as
        // 2.
        counts.vehicles += Blank(vehicle->m_text) ? 0 : 1;
        for (const EntryArray& entries : vehicle->m_entries) {
            counts.entries += static_cast<int>(std::count_if(
                entries.begin(), entries.end(), [](const auto& e) { return !Blank(e.m_text); }));
        }
    }
    return counts;
}

// "1 veicolo", "3 veicoli", "0 veicoli".
std::string Counted(int count, const char* one, const char* many) {
    // The singular text carries its own number, while the plural is only the noun and gets the
    // number put in front.
    return count == 1 ? one : std::to_string(count) + " " + many;
}

} // namespace

int RunBackups(const CommandArgs& args) {
    if (WantsHelp(args)) {
        return PrintHelp(kHelp);
    }
    if (args.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::filesystem::path dataFile = DataFileIn(args[0]);
    const std::vector<BackupFile> backups = ListDailyBackups(dataFile);
    if (backups.empty()) {
        std::fprintf(stderr, "garagiona-cli: nessuna copia di sicurezza in %s\n",
                     (dataFile.parent_path() / "backup").c_str());
    }
    int status = 0;
    int outputError = 0;
    for (const BackupFile& backup : backups) {
        VehicleArray vehicles;
        if (!LoadRegisterForCli(backup.path.string(), vehicles)) {
            status = 1;
            continue;
        }
        const Counts counts = Count(vehicles);
        const std::string line =
            backup.date + "\t" + Counted(counts.vehicles, "1 veicolo", "veicoli") + "\t" +
            Counted(counts.entries, "1 spesa", "spese") + "\t" + backup.path.string() + "\n";
        outputError = WriteToStdout(line);
        if (outputError != 0) {
            break; // nothing more can be listed
        }
    }
    return OutputStatus(outputError) == 0 ? status : 1;
}
