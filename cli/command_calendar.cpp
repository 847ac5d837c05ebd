#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/source_file_mode.h"
#include "exchange/calendar_export.h"
#include "records/garagiona_error.h"
#include "reports/due_deadlines.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage = "Uso: garagiona-cli calendar FILEDATI FILE.ics [--within GIORNI]\n";

constexpr const char* kHelp =
    "Uso: garagiona-cli calendar FILEDATI FILE.ics [--within GIORNI]\n"
    "Scrive le scadenze del registro in FILEDATI nel calendario FILE.ics (iCalendar,\n"
    "RFC 5545), che il calendario di un telefono o di un computer importa, come\n"
    "\"Esporta scadenze nel calendario...\" del programma: un evento di un giorno\n"
    "intero per ogni scadenza a data (le spese con una Data e senza Importo e le\n"
    "revisioni di legge calcolate), con due avvisi alle 9 di sette giorni e di un\n"
    "giorno prima. Ogni evento ha un UID fatto di targa, categoria, data e\n"
    "Descrizione: importato di nuovo, il calendario aggiorna gli eventi invece di\n"
    "raddoppiarli. Le scadenze a km, che non hanno una data, sono elencate nella\n"
    "descrizione del calendario.\n"
    "Con --within GIORNI solo le scadenze a data fino a GIORNI giorni da oggi (da 0\n"
    "a 36500), anche quelle passate.\n"
    "FILE.ics è sostituito in modo atomico e mantiene i suoi permessi; uno nuovo\n"
    "prende quelli di FILEDATI.\n"
    "Stato d'uscita: 0 riuscito, 1 se FILEDATI manca o è danneggiato o FILE.ics non\n"
    "si può scrivere (il testo dell'errore va su stderr), 2 con argomenti errati.\n";

int BadArguments(const std::string& reason) {
    std::fprintf(stderr, "garagiona-cli calendar: %s\n%s", reason.c_str(), kUsage);
    return 2;
}

} // namespace

int RunCalendar(const CommandArgs& args) {
    if (WantsHelp(args)) {
        return PrintHelp(kHelp);
    }
    std::vector<std::string> files;
    std::optional<int> within;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--within") {
            if (within) {
                return BadArguments("--within è indicato due volte");
            }
            if (i + 1 == args.size()) {
                return BadArguments("--within vuole un numero");
            }
            const std::optional<std::int32_t> days = ReadCountArgument(args[++i], kMaxDueDays);
            if (!days) {
                return BadArguments("--within vuole un numero intero da 0 a " +
                                    std::to_string(kMaxDueDays) + ", non '" + args[i] + "'");
            }
            within = *days;
        } else if (arg.starts_with("--")) {
            return BadArguments("opzione sconosciuta '" + arg + "'");
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    VehicleArray vehicles;
    if (!LoadRegisterForCli(files[0], vehicles)) {
        return 1;
    }
    try {
        WriteCalendarFile(files[1], vehicles, std::time(nullptr), within, SourceFileMode(files[0]));
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
