#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "datafile/register_session.h"
#include "exchange/drivvo_csv.h"
#include "exchange/foreign_file.h"
#include "exchange/foreign_merge.h"
#include "exchange/fuelio_backup.h"
#include "exchange/lubelogger_csv.h"
#include "exchange/visible_text.h"
#include "records/code_page.h"
#include "records/garagiona_error.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

constexpr const char* kUsage =
    "Uso: garagiona-cli import-from fuelio|lubelogger|drivvo FILE FILEDATI [--targa TARGA] "
    "[--dry-run]\n";

constexpr const char* kHelp =
    "Uso: garagiona-cli import-from fuelio|lubelogger|drivvo FILE FILEDATI [--targa TARGA] "
    "[--dry-run]\n"
    "Aggiunge al registro FILEDATI lo storico tenuto da un altro programma: un backup\n"
    "di Fuelio (vehicle-<id>-sync.csv, o un .zip che lo contiene), un export CSV di\n"
    "LubeLogger (rifornimenti, tagliandi, riparazioni, migliorie o tasse) o l'export\n"
    "CSV di un veicolo di Drivvo (rifornimenti, spese e servizi). I\n"
    "rifornimenti vanno in Carburante, i costi nella loro categoria, i promemoria\n"
    "diventano scadenze; miglia e galloni diventano km e litri. Le spese vanno nel\n"
    "veicolo con targa TARGA (per Fuelio, se TARGA non è indicata, la targa che il\n"
    "backup riporta), che è aggiunto se il registro non lo ha. Una spesa già presente\n"
    "(stessa categoria, Data, Km e Importo) non è aggiunta di nuovo, quindi importare\n"
    "due volte lo stesso file non aggiunge nulla. Ciò che è aggiunto, e ogni riga che\n"
    "non si è potuta leggere, va prima su stdout; con --dry-run non si scrive nulla.\n"
    "FILEDATI è scritto come lo salva il programma: in modo atomico, con il registro\n"
    "che sostituisce conservato nella copia di sicurezza del giorno, e mai mentre\n"
    "GARAGIONA è aperto sulla sua cartella.\n"
    "Stato d'uscita: 0 se scritto (o con --dry-run), 1 se FILE non si può leggere o\n"
    "non è di quel programma, se FILEDATI è danneggiato o non si può scrivere, o se\n"
    "GARAGIONA è aperto sulla sua cartella (non si scrive nulla), 2 con argomenti\n"
    "errati.\n";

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
    if (positional.size() != 3 ||
        (positional[0] != "fuelio" && positional[0] != "lubelogger" && positional[0] != "drivvo")) {
        return std::nullopt;
    }
    parsed.kind = positional[0];
    parsed.file = positional[1];
    parsed.dataFile = positional[2];
    return parsed;
}

// The register of FILEDATI as a dry run sees it: read, never written.
bool ReadForDryRun(const std::string& path, VehicleArray& vehicles) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        AppendTrailingBlankVehicle(vehicles);
        return true;
    }
    return LoadRegisterForCli(path, vehicles);
}

// A data file that is there (through a link too) must be a regular file that
// can be read: a pipe, a folder or a device in its place is refused before
// anything is read, never waited on nor replaced. Says why when it is not.
bool DataFileFitForImport(const std::string& path) {
    std::error_code error;
    return !std::filesystem::exists(std::filesystem::status(path, error)) ||
           DataFileReadableForCli(path);
}

} // namespace

int RunImportFrom(const CommandArgs& args) {
    if (WantsHelp(args)) {
        return PrintHelp(kHelp);
    }
    const std::optional<Args> parsed = Parse(args);
    if (!parsed) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    ForeignImport file;
    try {
        const std::string bytes = ReadForeignFile(parsed->file);
        file = parsed->kind == "fuelio"       ? ReadFuelioBackupFile(bytes)
               : parsed->kind == "lubelogger" ? ReadLubeLoggerCsv(bytes)
                                              : ReadDrivvoCsv(bytes);
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    if (!file.readable) {
        std::fprintf(stderr, "garagiona-cli: %s: %s\n", VisibleText(parsed->file).c_str(),
                     file.refusal.c_str());
        return 1;
    }
    const std::u16string plate = parsed->plate.empty() ? file.plate : FromUtf8(parsed->plate);
    if (plate.empty()) {
        std::fprintf(
            stderr,
            "garagiona-cli: %s non dice di quale veicolo sia: indicane la targa con --targa\n",
            VisibleText(parsed->file).c_str());
        return 2;
    }
    const std::string name = std::filesystem::path(parsed->file).filename().string();
    if (parsed->dryRun) {
        VehicleArray vehicles;
        if (!ReadForDryRun(parsed->dataFile, vehicles)) {
            return 1;
        }
        return OutputStatus(WriteToStdout(
            ForeignPreviewText(MergeForeignImport(vehicles, file, plate), file, name)));
    }
    if (!DataFileFitForImport(parsed->dataFile)) {
        return 1;
    }
    RegisterSession session(parsed->dataFile, CliSessionEnvironment());
    if (!LockForCliWrite(session, std::string())) {
        return 1;
    }
    try {
        session.Load();
        const ForeignMerge merge = PreviewForeignImport(session.Vehicles(), file, plate);
        // The preview is out before the register is written; when it could
        // not be, nothing is written.
        if (OutputStatus(WriteToStdout(ForeignPreviewText(merge, file, name))) != 0) {
            return 1;
        }
        if (merge.Added() > 0) { // nothing new: the register stays as it is
            session.Change("importazione da " + VisibleText(name),
                           [&] { MergeForeignImport(session.Vehicles(), file, plate); });
        }
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
