#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "cli/utf8_output.h"
#include "datafile/register_file.h"
#include "records/garagiona_error.h"
#include "reports/deadline_summary.h"
#include "reports/due_deadlines.h"
#include "reports/legal_revisione.h"
#include "reports/odometer_deadline_source.h"
#include "reports/odometer_deadlines.h"
#include "reports/report_text.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Uso: garagiona-cli deadlines FILEDATI [--within GIORNI [--km KM]]\n";

constexpr const char* kHelp =
    "Uso: garagiona-cli deadlines FILEDATI [--within GIORNI [--km KM]]\n"
    "Senza --within stampa il riepilogo delle scadenze del registro in FILEDATI come\n"
    "il programma lo mostra all'avvio: una riga \"data - SCADENZA CATEGORIA: targa\"\n"
    "per ogni spesa con una Data e senza Importo, in ordine di data; poi, quando un\n"
    "veicolo in uso non ha una scadenza di Revisione scritta, una riga vuota,\n"
    "\"REVISIONI DI LEGGE:\" e la revisione che la legge fissa per ciascuno, calcolata\n"
    "dall'Immatricolazione o dall'ultima revisione e segnata \"(calcolata)\", la più\n"
    "vicina per prima; poi, quando ci sono scadenze a km (spese con un Km e senza\n"
    "Data né Importo), una riga vuota, \"SCADENZE A KM:\" e una riga per ciascuna.\n"
    "Con --within GIORNI stampa solo ciò che è in scadenza: le scadenze a data fino a\n"
    "GIORNI giorni da oggi (da 0 a 36500; anche quelle passate, segnate SCADUTA),\n"
    "comprese le revisioni calcolate, dalla più vecchia, poi le scadenze a km a cui\n"
    "mancano al massimo KM km (1000 se non indicato) o già superate.\n"
    "L'uscita è in UTF-8 con fine riga LF.\n"
    "Stato d'uscita: 0 riuscito, 1 se il file manca o è danneggiato (il testo\n"
    "dell'errore va su stderr), 2 con argomenti errati.\n";

struct DeadlinesArgs {
    std::string dataFile;
    // Empty when --within was not given, which selects the start-up summary.
    std::optional<DueWindow> due;
};

// Returns the status rather than nothing, so that the parser can report and leave in one
// statement.
int BadArguments(const std::string& reason) {
    std::fprintf(stderr, "garagiona-cli deadlines: %s\n%s", reason.c_str(), kUsage);
    return 2;
}

// Reads the arguments into `out`; returns 0, or the exit status of a wrong
// argument after saying what is wrong.
int ParseArgs(const CommandArgs& args, DeadlinesArgs& out) {
    std::optional<std::int32_t> days;
    std::optional<std::int32_t> km;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--within" || arg == "--km") {
            // A reference to the option's own slot, so both options share the checks below. A
            // filled slot means the option was already seen, since a failed reading returns at
            // once.
            std::optional<std::int32_t>& value = arg == "--within" ? days : km;
            if (value) {
                return BadArguments(arg + " è indicato due volte");
            }
            if (i + 1 == args.size()) {
                return BadArguments(arg + " vuole un numero");
            }
            const std::int32_t max =
                arg == "--within" ? kMaxDueDays : std::numeric_limits<std::int32_t>::max();
            // The increment consumes the number, so the next turn does not take it for the data
            // file. In "--within 30 dati.txt", 30 goes to the days and dati.txt becomes the file.
            value = ReadCountArgument(args[++i], max);
            if (!value) {
                return BadArguments(arg + " vuole un numero intero da 0 a " + std::to_string(max) +
                                    ", non '" + args[i] + "'");
            }
        } else if (arg.starts_with("--")) {
            return BadArguments("opzione sconosciuta '" + arg + "'");
        } else if (haveFile) {
            // Only a double dash marks an option here; an argument with a single dash is taken as
            // the file name.
            return BadArguments("un solo FILEDATI, non anche '" + arg + "'");
        } else {
            out.dataFile = arg;
            haveFile = true;
        }
    }
    if (!haveFile) {
        return BadArguments("manca FILEDATI");
    }
    // Checked after the loop, so --km may stand before --within.
    if (km && !days) {
        return BadArguments("--km si usa solo con --within");
    }
    if (days) {
        // "--within 30" alone gives a window of 30 days and 1000 km; "--km 0" is kept as 0,
        // because the default applies only when the option is absent.
        out.due = DueWindow{*days, km.value_or(1000)};
    }
    return 0;
}

// BuildStartupDeadlineText of the data file, with LF line ends.
int PrintStartupDeadlines(const std::string& path) {
    if (!DataFileReadableForCli(path)) {
        return 1;
    }
    // Read record by record: only the deadline lines, a few dates of each
    // vehicle for the revisioni the law sets and the little the deadlines by
    // odometer need are kept, never the whole register.
    const std::time_t now = std::time(nullptr);
    DeadlineLines lines(now);
    LegalRevisioneSource legal(now);
    OdometerDeadlineSource odometer;
    const CRecDx* vehicle = nullptr; // the vehicle being read, valid during its entries
    try {
        VisitDataFile(path, {[&](const CRecDx& read) {
                                 vehicle = &read;
                                 legal.Vehicle(read);
                                 odometer.Vehicle(read);
                             },
                             [&](Category category, const CRecSx& entry) {
                                 lines.Add(*vehicle, category, entry);
                                 legal.Entry(category, entry);
                                 odometer.Entry(category, entry);
                             }});
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    Utf8Output out(stdout);
    lines.ForEachInOrder([&](std::u16string_view line) {
        out.WithLfLineEnds(line);
        out.Ascii("\n");
    });
    const std::vector<LegalRevisione>& revisioni = legal.Revisioni();
    out.WithLfLineEnds(LegalRevisioneSection(revisioni, !lines.Empty()));
    out.WithLfLineEnds(
        OdometerDeadlineSection(odometer.Vehicles(), !lines.Empty() || !revisioni.empty()));
    out.Finish();
    return OutputStatus(out.Error());
}

} // namespace

int RunDeadlines(const CommandArgs& args) {
    if (WantsHelp(args)) {
        return PrintHelp(kHelp);
    }
    DeadlinesArgs parsed;
    if (const int status = ParseArgs(args, parsed); status != 0) {
        return status;
    }
    if (!parsed.due) {
        return PrintStartupDeadlines(parsed.dataFile);
    }
    VehicleArray vehicles;
    if (!LoadRegisterForCli(parsed.dataFile, vehicles)) {
        return 1;
    }
    std::u16string text;
    for (const std::u16string& line : DueDeadlineLines(vehicles, std::time(nullptr), *parsed.due)) {
        text.append(line).append(kReportLineEnd);
    }
    return PrintWithLfLineEnds(text);
}
