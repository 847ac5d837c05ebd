#include "cli/cli_support.h"
#include "cli/commands.h"
#include "datafile/register_session.h"
#include "records/garagiona_error.h"

#include <cstdio>
#include <utility>

namespace {

constexpr const char* kUsage = "Uso: garagiona-cli rewrite FILEDATI FILEUSCITA\n";

constexpr const char* kHelp =
    "Uso: garagiona-cli rewrite FILEDATI FILEUSCITA\n"
    "Legge FILEDATI come fa il programma all'avvio (comprese le spese vuote in fondo\n"
    "e il veicolo vuoto finale) e scrive FILEUSCITA esattamente come il salvataggio\n"
    "del programma scrive il file dei dati, e come lo sostituisce: in modo atomico,\n"
    "con un FILEUSCITA già esistente conservato com'era prima della prima scrittura\n"
    "del giorno nella copia di sicurezza del giorno (backup/Garagiona-AAAA-MM-GG.txt\n"
    "accanto a Garagiona.txt) e con i suoi permessi; uno nuovo prende quelli di\n"
    "FILEDATI. Non si scrive nulla mentre GARAGIONA è aperto sulla cartella di\n"
    "FILEUSCITA.\n"
    "Stato d'uscita: 0 riuscito, 1 se FILEDATI manca o è danneggiato, se FILEUSCITA\n"
    "non si può scrivere o se GARAGIONA è aperto sulla sua cartella (il testo\n"
    "dell'errore va su stderr), 2 con argomenti errati.\n";

} // namespace

int RunRewrite(const CommandArgs& args) {
    if (WantsHelp(args)) {
        return PrintHelp(kHelp);
    }
    if (args.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The lock before the read: rewriting a file in place, no running
    // program may save it in between.
    RegisterSession session(args[1], CliSessionEnvironment());
    if (!LockForCliWrite(session, args[0])) {
        return 1;
    }
    VehicleArray vehicles;
    if (!LoadRegisterForCli(args[0], vehicles)) {
        return 1;
    }
    session.Vehicles() = std::move(vehicles);
    try {
        session.Save();
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
