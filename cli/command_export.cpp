#include "cli/cli_support.h"
#include "cli/commands.h"
#include "exchange/exchange_export.h"
#include "records/garagiona_error.h"

#include <cstdio>

namespace {

constexpr const char* kUsage = "Uso: garagiona-cli export FILEDATI FILECSV\n";

constexpr const char* kHelp =
    "Uso: garagiona-cli export FILEDATI FILECSV\n"
    "Legge FILEDATI come fa il programma all'avvio e scrive FILECSV esattamente come\n"
    "il pulsante \"Esporta Excel\" del programma scrive il file di scambio: una riga\n"
    "per spesa, undici campi ciascuno seguito da ';', fine riga CR LF, un byte per\n"
    "carattere (Windows-1252). FILECSV è sostituito in modo atomico e mantiene i suoi\n"
    "permessi; uno nuovo prende quelli di FILEDATI.\n"
    "Stato d'uscita: 0 riuscito, 1 se FILEDATI manca o è danneggiato o FILECSV non si\n"
    "può scrivere (il testo dell'errore va su stderr), 2 con argomenti errati.\n";

} // namespace

int RunExport(const CommandArgs& args) {
    if (WantsHelp(args)) {
        return PrintHelp(kHelp);
    }
    if (args.size() != 2) {
        std::fputs(kUsage, stderr);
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
