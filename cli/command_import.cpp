#include "cli/cli_support.h"
#include "cli/commands.h"
#include "datafile/register_file.h"
#include "datafile/register_session.h"
#include "exchange/exchange_import.h"
#include "records/garagiona_error.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

constexpr const char* kHelp =
    "Uso: garagiona-cli import [--force] FILECSV FILEDATI\n"
    "Ricostruisce il registro dal file di scambio FILECSV come fa il programma\n"
    "all'avvio quando manca il suo file dei dati (l'importazione, poi il veicolo\n"
    "vuoto finale) e lo scrive in FILEDATI esattamente come il programma salva il\n"
    "file dei dati. Un FILEDATI già esistente è sostituito solo con --force, come lo\n"
    "sostituisce il salvataggio del programma: in modo atomico, conservato com'era\n"
    "prima della prima scrittura del giorno nella copia di sicurezza del giorno\n"
    "(backup/Garagiona-AAAA-MM-GG.txt accanto a Garagiona.txt) e con i suoi permessi;\n"
    "un FILEDATI nuovo prende quelli di FILECSV. Non si scrive nulla mentre GARAGIONA\n"
    "è aperto sulla cartella di FILEDATI.\n"
    "FILECSV può anche essere il file come l'ha salvato di nuovo un foglio di calcolo\n"
    "(qualsiasi fine riga, campi tra virgolette, UTF-8 o Windows-1252). I messaggi\n"
    "dell'importazione vanno su stderr: le righe che non si possono leggere sono\n"
    "indicate per numero e lasciate fuori, il resto è scritto.\n"
    "Stato d'uscita: 0 riuscito, 1 se FILECSV non si può aprire, non è un file\n"
    "normale o non si può leggere fino in fondo (memoria compresa), se FILEDATI\n"
    "esiste senza --force, non si può scrivere o GARAGIONA è aperto sulla sua\n"
    "cartella (il testo dell'errore va su stderr; FILEDATI resta com'era), 2 con\n"
    "argomenti errati.\n";

constexpr const char* kUsage = "Uso: garagiona-cli import [--force] FILECSV FILEDATI\n";

} // namespace

int RunImport(const CommandArgs& args) {
    if (WantsHelp(args)) {
        return PrintHelp(kHelp);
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
        std::fprintf(stderr, "garagiona-cli: %s esiste già: usa --force per sostituirlo\n",
                     dataPath.c_str());
        return 1;
    }

    RegisterSession session(dataPath, CliSessionEnvironment());
    if (!LockForCliWrite(session, csvPath)) {
        return 1;
    }
    // The register of the exchange file, then the trailing blank vehicle, as
    // the program makes it at start-up when its data file is missing; saved
    // as the program saves it. Only a file read whole is saved: otherwise the
    // data file stays as it was.
    VehicleArray vehicles;
    ImportResult result = ImportExchangeFile(csvPath, vehicles);
    if (result.imported) {
        AppendTrailingBlankVehicle(vehicles);
        session.Vehicles() = std::move(vehicles);
        try {
            session.Save();
        } catch (const GaragionaError& error) {
            // After the import's own messages.
            result.imported = false;
            result.messages.emplace_back(error.what());
        }
    }
    if (!result.opened) {
        std::fprintf(stderr, "garagiona-cli: impossibile aprire %s\n", csvPath.c_str());
        return 1;
    }
    for (const std::string& message : result.messages) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    return result.imported ? 0 : 1;
}
