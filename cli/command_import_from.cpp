#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "datafile/register_session.h"
#include "exchange/car_report_files.h"
#include "exchange/car_report_plates.h"
#include "exchange/foreign_file.h"
#include "exchange/foreign_kind.h"
#include "exchange/foreign_merge.h"
#include "exchange/visible_text.h"
#include "records/code_page.h"
#include "records/garagiona_error.h"
#include "reports/calendar_day.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>

namespace {

constexpr const char* kUsage =
    "Uso: garagiona-cli import-from fuelio|lubelogger|drivvo|carreport FILE FILEDATI "
    "[--targa TARGA] [--dry-run]\n";

constexpr const char* kHelp =
    "Uso: garagiona-cli import-from fuelio|lubelogger|drivvo|carreport FILE FILEDATI "
    "[--targa TARGA] [--dry-run]\n"
    "Aggiunge al registro FILEDATI lo storico tenuto da un altro programma: un backup\n"
    "di Fuelio (vehicle-<id>-sync.csv, o un .zip che lo contiene), un export CSV di\n"
    "LubeLogger (rifornimenti, tagliandi, riparazioni, migliorie o tasse) o l'export\n"
    "CSV di un veicolo di Drivvo (rifornimenti, spese e servizi), o il backup CSV di\n"
    "Car Report o Autu Mandu (FILE è la cartella, uno dei suoi file .csv o uno .zip\n"
    "che la contiene: ogni auto va nel veicolo del suo nome, o in TARGA se è una). I\n"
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

// The checked command line. An empty plate means that none was given, and the plate in the foreign
// file is then used.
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
    if (positional.size() != 3 || (positional[0] != "fuelio" && positional[0] != "lubelogger" &&
                                   positional[0] != "drivvo" && positional[0] != "carreport")) {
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
    // A missing file is previewed as an empty register, so a dry run also works for a data file
    // that does not exist yet. A dangling link counts as existing and goes on to the load.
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

// What the file gives: one import for each vehicle it fills (one, but a
// car each of a Car Report backup), and the vehicle it goes into.
struct ReadFile {
    std::vector<ForeignImport> imports;
    std::vector<std::u16string> plates;
};

// Reads the file of the program named, or says why on stderr and gives the
// exit status.
std::optional<ReadFile> ReadProgramFile(const Args& args, int& status) {
    status = 1;
    ReadFile read;
    const std::u16string chosen = FromUtf8(args.plate);
    try {
        if (args.kind == "carreport") {
            const CarReportFiles files = ReadCarReportFiles(args.file);
            CarReportImport backup;
            if (files.found) {
                const std::optional<std::chrono::sys_days> today = LocalDay(std::time(nullptr));
                backup = ReadCarReportTables(files.tables, today.value_or(std::chrono::sys_days{}));
            }
            if (!files.found || !backup.readable) {
                std::fprintf(stderr, "garagiona-cli: %s: %s\n", VisibleText(args.file).c_str(),
                             (files.found ? backup.refusal : files.why).c_str());
                return std::nullopt;
            }
            read.plates = CarReportPlates(backup, chosen);
            read.imports = std::move(backup.cars);
            return read;
        }
        const std::string bytes = ReadForeignFile(args.file);
        // The content tells the kind of file, whatever program was named.
        read.imports.push_back(ReadForeignImport(bytes));
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return std::nullopt;
    }
    const ForeignImport& file = read.imports.front();
    if (!file.readable) {
        std::fprintf(stderr, "garagiona-cli: %s: %s\n", VisibleText(args.file).c_str(),
                     file.refusal.c_str());
        return std::nullopt;
    }
    read.plates.push_back(chosen.empty() ? file.plate : chosen);
    if (read.plates.front().empty()) {
        std::fprintf(
            stderr,
            "garagiona-cli: %s non dice di quale veicolo sia: indicane la targa con --targa\n",
            VisibleText(args.file).c_str());
        status = 2;
        return std::nullopt;
    }
    return read;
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
    int status = 0;
    const std::optional<ReadFile> read = ReadProgramFile(*parsed, status);
    if (!read) {
        return status;
    }
    const std::size_t count = read->imports.size();
    const std::string name = std::filesystem::path(parsed->file).filename().string();
    if (parsed->dryRun) {
        VehicleArray vehicles;
        if (!ReadForDryRun(parsed->dataFile, vehicles)) {
            return 1;
        }
        std::string preview;
        for (std::size_t i = 0; i < count; ++i) {
            preview +=
                ForeignPreviewText(MergeForeignImport(vehicles, read->imports[i], read->plates[i]),
                                   read->imports[i], name);
        }
        return OutputStatus(WriteToStdout(preview));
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
        std::string preview;
        int added = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const ForeignMerge merge =
                PreviewForeignImport(session.Vehicles(), read->imports[i], read->plates[i]);
            preview += ForeignPreviewText(merge, read->imports[i], name);
            added += merge.Added();
        }
        // The preview is out before the register is written; when it could
        // not be, nothing is written.
        if (OutputStatus(WriteToStdout(preview)) != 0) {
            return 1;
        }
        if (added > 0) { // nothing new: the register stays as it is
            session.Change("importazione da " + VisibleText(name), [&] {
                for (std::size_t i = 0; i < count; ++i) {
                    MergeForeignImport(session.Vehicles(), read->imports[i], read->plates[i]);
                }
            });
        }
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
