#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/source_file_mode.h"
#include "exchange/exchange_export.h"
#include "exchange/spreadsheet_export.h"
#include "records/garagiona_error.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr const char* kUsage = "Uso: garagiona-cli export FILEDATI FILECSV\n"
                               "     garagiona-cli export FILEDATI FILE.xlsx\n";

constexpr const char* kHelp =
    "Uso: garagiona-cli export FILEDATI FILECSV\n"
    "     garagiona-cli export FILEDATI FILE.xlsx\n"
    "Legge FILEDATI come fa il programma all'avvio e scrive FILECSV esattamente come\n"
    "il pulsante \"Esporta Excel\" del programma scrive il file di scambio: una riga\n"
    "per spesa, undici campi ciascuno seguito da ';', fine riga CR LF, un byte per\n"
    "carattere (Windows-1252). FILECSV è sostituito in modo atomico e mantiene i suoi\n"
    "permessi; uno nuovo prende quelli di FILEDATI.\n"
    "Un FILE che finisce in .xlsx è invece un foglio di calcolo, come lo scrive\n"
    "\"Esporta foglio di calcolo...\" del programma: i fogli Spese (una riga per\n"
    "spesa, con date e importi come date e numeri), Veicoli, Anni (le spese di ogni\n"
    "anno per veicolo e per categoria) e Scadenze. Ogni altra fine del nome dà il\n"
    "file di scambio.\n"
    "Stato d'uscita: 0 riuscito, 1 se FILEDATI manca o è danneggiato o il file non si\n"
    "può scrivere (il testo dell'errore va su stderr), 2 con argomenti errati.\n";

int ExportSpreadsheet(const std::string& dataFile, const std::string& path) {
    VehicleArray vehicles;
    if (!LoadRegisterForCli(dataFile, vehicles)) {
        return 1;
    }
    try {
        WriteSpreadsheetFile(path, vehicles, std::time(nullptr), SourceFileMode(dataFile));
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace

int RunExport(const CommandArgs& args) {
    if (WantsHelp(args)) {
        return PrintHelp(kHelp);
    }
    if (args.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (IsSpreadsheetPath(args[1])) {
        return ExportSpreadsheet(args[0], args[1]);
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
