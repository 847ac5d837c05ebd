#include "cli/cli_support.h"
#include "cli/commands.h"
#include "records/code_page.h"
#include "reports/expense_summary.h"
#include "reports/household_summary.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr const char* kUsage = "Uso: garagiona-cli summary FILEDATI TARGA\n"
                               "     garagiona-cli summary FILEDATI --tutti\n";

constexpr const char* kHelp =
    "Uso: garagiona-cli summary FILEDATI TARGA\n"
    "     garagiona-cli summary FILEDATI --tutti\n"
    "Stampa il riepilogo delle spese del primo veicolo di FILEDATI con targa TARGA,\n"
    "come il programma lo mostra quando il veicolo è scelto, calcolato all'ora\n"
    "locale attuale. L'uscita è in UTF-8 con fine riga LF.\n"
    "Con --tutti stampa il riepilogo della famiglia: per ciascuno degli ultimi dieci\n"
    "anni con spese la spesa di ogni veicolo e il totale, poi per categoria il totale\n"
    "di ogni anno.\n"
    "Se la data di inizio del veicolo non si può leggere, il riepilogo è stampato\n"
    "senza il costo al giorno e i giorni, e un messaggio va su stderr.\n"
    "Stato d'uscita: 0 riuscito, 1 se il file manca o è danneggiato o nessun veicolo\n"
    "ha quella targa (il testo dell'errore va su stderr), 2 con argomenti errati.\n";

} // namespace

int RunSummary(const CommandArgs& args) {
    if (WantsHelp(args)) {
        return PrintHelp(kHelp);
    }
    if (args.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    VehicleArray vehicles;
    if (!LoadRegisterForCli(args[0], vehicles)) {
        return 1;
    }
    if (args[1] == "--tutti") {
        return PrintWithLfLineEnds(BuildHouseholdSummaryText(vehicles, std::time(nullptr)));
    }
    const CRecDx* vehicle = VehicleForCli(vehicles, args[0], args[1]);
    if (vehicle == nullptr) {
        return 1;
    }
    const ExpenseSummary summary = BuildExpenseSummaryText(*vehicle, std::time(nullptr));
    if (!summary.startDateError.empty()) {
        std::fprintf(stderr, "%s\n", summary.startDateError.c_str());
    }
    return PrintWithLfLineEnds(summary.text);
}
