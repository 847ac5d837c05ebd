#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/utf8_output.h"
#include "records/garagiona_error.h"
#include "records/register_file.h"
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
    "Usage: garagiona-cli deadlines DATAFILE [--within DAYS [--km KM]]\n";

constexpr const char* kHelp =
    "Usage: garagiona-cli deadlines DATAFILE [--within DAYS [--km KM]]\n"
    "Without --within, prints the deadline summary of the register in DATAFILE as\n"
    "the program shows it at start-up: one line \"date - SCADENZA label: plate\" for\n"
    "every entry that has a Data and no Importo, sorted by date; then, when a\n"
    "vehicle in use has no Revisione deadline typed, a blank line, \"REVISIONI DI\n"
    "LEGGE:\" and the revisione the law sets for each, worked out from its\n"
    "Immatricolazione or last inspection and marked \"(calcolata)\", nearest first;\n"
    "then, when there are deadlines by odometer (entries with a Km and neither Data\n"
    "nor Importo), a blank line, \"SCADENZE A KM:\" and one line for each.\n"
    "With --within DAYS, prints only what is due: date deadlines up to DAYS days\n"
    "from today (0 to 36500; past ones too, marked SCADUTA), worked out revisioni\n"
    "among them, oldest first, then deadlines by odometer with at most KM km still\n"
    "to go (default 1000) or passed.\n"
    "Output is UTF-8 with LF line ends.\n"
    "Exit status 0 on success, 1 when the file is missing or damaged (the error\n"
    "text goes to stderr), 2 on wrong arguments.\n";

struct DeadlinesArgs {
    std::string dataFile;
    std::optional<DueWindow> due;
};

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
            std::optional<std::int32_t>& value = arg == "--within" ? days : km;
            if (value) {
                return BadArguments(arg + " is given twice");
            }
            if (i + 1 == args.size()) {
                return BadArguments(arg + " needs a number");
            }
            const std::int32_t max =
                arg == "--within" ? kMaxDueDays : std::numeric_limits<std::int32_t>::max();
            value = ReadCountArgument(args[++i], max);
            if (!value) {
                return BadArguments(arg + " takes a whole number from 0 to " + std::to_string(max) +
                                    ", not '" + args[i] + "'");
            }
        } else if (arg.starts_with("--")) {
            return BadArguments("unknown option '" + arg + "'");
        } else if (haveFile) {
            return BadArguments("only one DATAFILE, not also '" + arg + "'");
        } else {
            out.dataFile = arg;
            haveFile = true;
        }
    }
    if (!haveFile) {
        return BadArguments("DATAFILE is missing");
    }
    if (km && !days) {
        return BadArguments("--km goes with --within");
    }
    if (days) {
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
    DeadlineLines lines;
    LegalRevisioneSource legal(std::time(nullptr));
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
    return out.Finish() ? 0 : 1;
}

} // namespace

int RunDeadlines(const CommandArgs& args) {
    if (WantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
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
