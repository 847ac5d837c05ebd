#include "cli/cli_support.h"
#include "cli/commands.h"
#include "records/code_page.h"
#include "reports/expense_summary.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr const char* kHelp =
    "Usage: garagiona-cli summary DATAFILE PLATE\n"
    "Prints the expense summary of the first vehicle of DATAFILE whose plate (Targa)\n"
    "is PLATE, as the program shows it when the vehicle is chosen, computed at the\n"
    "current local time. Output is UTF-8 with LF line ends.\n"
    "When the start date of the vehicle cannot be read, the summary is printed\n"
    "without the cost per day and the days, and a message goes to stderr.\n"
    "Exit status 0 on success, 1 when the file is missing or damaged or no vehicle\n"
    "has that plate (the error text goes to stderr), 2 on wrong arguments.\n";

const CRecDx* FindByPlate(const VehicleArray& vehicles, const std::u16string& plate) {
    for (const auto& vehicle : vehicles) {
        if (vehicle->m_text[CRecDx::Targa] == plate) {
            return vehicle.get();
        }
    }
    return nullptr;
}

} // namespace

int RunSummary(const CommandArgs& args) {
    if (WantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.size() != 2) {
        std::fputs("Usage: garagiona-cli summary DATAFILE PLATE\n", stderr);
        return 2;
    }
    VehicleArray vehicles;
    if (!LoadRegisterForCli(args[0], vehicles)) {
        return 1;
    }
    const CRecDx* vehicle = FindByPlate(vehicles, FromUtf8(args[1]));
    if (vehicle == nullptr) {
        std::fprintf(stderr, "garagiona-cli: %s: no vehicle has the plate '%s'\n", args[0].c_str(),
                     args[1].c_str());
        return 1;
    }
    const ExpenseSummary summary = BuildExpenseSummaryText(*vehicle, std::time(nullptr));
    if (!summary.startDateError.empty()) {
        std::fprintf(stderr, "%s\n", summary.startDateError.c_str());
    }
    return PrintWithLfLineEnds(summary.text);
}
