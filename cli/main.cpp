#include "cli/commands.h"
#include "cli/standard_output.h"
#include "records/garagiona_error.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>

namespace {

// The views refer to string literals in the table, so they stay valid for the whole run.
struct Command {
    std::string_view name;
    std::string_view synopsis;
    std::string_view purpose; // one or more lines, split by '\n'
    int (*run)(const CommandArgs&);
};

constexpr Command kCommands[] = {
    {"dump", "dump FILEDATI", "stampa il registro come testo", &RunDump},
    {"rewrite", "rewrite FILEDATI FILEUSCITA", "scrive il registro come lo salva il programma",
     &RunRewrite},
    {"summary", "summary FILEDATI TARGA|--tutti",
     "stampa il riepilogo delle spese di un veicolo,\no della famiglia con --tutti", &RunSummary},
    {"fuel", "fuel FILEDATI TARGA", "stampa rifornimenti e consumo di un veicolo", &RunFuel},
    {"deadlines", "deadlines FILEDATI [--within GIORNI [--km KM]]",
     "stampa il riepilogo delle scadenze, o solo\nciò che è in scadenza", &RunDeadlines},
    {"export", "export FILEDATI FILECSV",
     "scrive il file di scambio, come \"Esporta Excel\";\no il foglio di calcolo di un FILE.xlsx",
     &RunExport},
    {"calendar", "calendar FILEDATI FILE.ics [--within GIORNI]",
     "scrive le scadenze in un calendario iCalendar", &RunCalendar},
    {"import", "import [--force] FILECSV FILEDATI",
     "ricostruisce il registro da un file di scambio", &RunImport},
    {"import-from",
     "import-from fuelio|lubelogger|drivvo|carreport FILE FILEDATI [--targa TARGA] [--dry-run]",
     "aggiunge lo storico tenuto da un altro programma", &RunImportFrom},
    {"backups", "backups CARTELLADATI", "elenca le copie di sicurezza del file dei dati",
     &RunBackups},
};

// Room any command needs to start. Under a limit on the process's memory so
// tight that even this is not there, the C++ library found no room either
// for the reserve it throws std::bad_alloc from, so the first allocation that
// fails would end the program rather than reach the catch in main.
constexpr std::size_t kStartRoom = std::size_t{64} << 10;

// The column where the purpose of each command begins; a longer synopsis has
// its purpose on the lines below it.
constexpr int kPurposeColumn = 32;

// Goes to stdout when help is asked for and to stderr after a wrong call, so the caller passes the
// stream.
void PrintUsage(std::FILE* out) {
    std::fputs("Uso: garagiona-cli COMANDO ARGOMENTI...\n"
               "GARAGIONA dalla riga di comando: il registro dei veicoli e delle loro spese.\n"
               "\nComandi:\n",
               out);
    for (const Command& c : kCommands) {
        const int used = 2 + static_cast<int>(c.synopsis.size());
        std::fprintf(out, "  %.*s", static_cast<int>(c.synopsis.size()), c.synopsis.data());
        // The spaces left up to the purpose column. "dump FILEDATI" uses 2 + 13 = 15, leaving 17;
        // the 33 characters of the import synopsis give 32 - 35 = -3, so its purpose moves to the
        // next line with the full indent.
        int indent = kPurposeColumn - used;
        if (indent < 2) {
            std::fputc('\n', out);
            indent = kPurposeColumn;
        }
        std::string_view purpose = c.purpose;
        while (!purpose.empty()) {
            // On the last line find gives npos, and substr then takes all that is left.
            const std::string_view line = purpose.substr(0, purpose.find('\n'));
            std::fprintf(out, "%*s%.*s\n", indent, "", static_cast<int>(line.size()), line.data());
            // Drops the line and its '\n'. The last line has no '\n', and the min keeps the count
            // within the view.
            purpose.remove_prefix(std::min(purpose.size(), line.size() + 1));
            indent = kPurposeColumn;
        }
    }
    std::fputs("\n'garagiona-cli COMANDO --help' descrive un comando.\n", out);
}

// Runs the command `argv` names; returns the exit status.
int Run(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return OutputStatus();
    }
    if (name == "--version") {
        if (argc > 2) {
            std::fprintf(stderr, "garagiona-cli: argomento inatteso: %s\n", argv[2]);
            return 2;
        }
        std::fputs("GARAGIONA " GARAGIONA_VERSION "\n", stdout); // as garagiona --version
        return OutputStatus();
    }
    CommandArgs args(argv + 2, argv + argc);
    for (const Command& c : kCommands) {
        if (c.name == name) {
            return c.run(args);
        }
    }
    std::fprintf(stderr, "garagiona-cli: comando sconosciuto '%s'\n", argv[1]);
    PrintUsage(stderr);
    return 2;
}

} // namespace

// Whatever a command throws ends it with its message on stderr and status 1;
// the commands write their files atomically, so nothing was left half written.
int main(int argc, char** argv) {
    KeepStandardDescriptorsOpen();
    void* room = std::malloc(kStartRoom);
    if (room == nullptr) {
        std::fputs("Memoria insufficiente.\n", stderr);
        return 1;
    }
    std::free(room);
    try {
        return Run(argc, argv);
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    } catch (const std::bad_alloc&) {
        // Under a limit on the process's memory, a command may find no room
        // even for its arguments: said, never a crash.
        std::fputs("Memoria insufficiente.\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Errore imprevisto: %s.\n", error.what());
    } catch (...) {
        std::fputs("Errore imprevisto.\n", stderr);
    }
    return 1;
}
