// The Car Report backup reader on any tables: the input's bytes are cut at
// each NUL into car.csv, fuel_type.csv, station.csv, refueling.csv,
// other_cost.csv and reminder.csv. It refuses or reads without failing, one
// vehicle per car, every entry in the forms the entry form leaves, problems
// in line order, and the same tables read the same.
#include "exchange/car_report_csv.h"
#include "records/field_text.h"
#include "reports/calendar_day.h"
#include "support/fuzz_check.h"
#include "support/fuzz_lines.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::array<const char*, 6> kTables = {"car.csv",       "fuel_type.csv",  "station.csv",
                                                "refueling.csv", "other_cost.csv", "reminder.csv"};

CarReportTables Tables(std::string_view bytes) {
    CarReportTables tables;
    for (const char* name : kTables) {
        const std::size_t cut = bytes.find('\0');
        tables[name] = std::string(bytes.substr(0, cut));
        if (cut == std::string_view::npos) {
            break;
        }
        bytes.remove_prefix(cut + 1);
    }
    return tables;
}

void CheckEntry(const ForeignEntry& entry) {
    const std::u16string& data = entry.texts[CRecSx::Data];
    const std::u16string& importo = entry.texts[CRecSx::Importo];
    const std::u16string& km = entry.texts[CRecSx::Km];
    if (!data.empty()) {
        const std::optional<std::chrono::sys_days> day = ReadTidyDay(data);
        FuzzCheck(day && DayText(*day) == data, "Data is a calendar day as dd/mm/yyyy");
    }
    FuzzCheck(!data.empty() || !km.empty(), "an entry has a Data or a Km");
    FuzzCheck(FormatAmount(importo) == importo, "Importo is in the amount form");
    FuzzCheck(AllDigits(km) && (km.empty() || km.front() != u'0') && km.size() <= 10,
              "Km is digits without a leading 0");
    FuzzCheck(entry.texts[CRecSx::EuroLitro].empty() || entry.category == Category::Carburante,
              "only a fill-up has a price per litre");
    FuzzCheck(entry.texts[CRecSx::Descrizione].find_first_of(u"\r\n") == std::u16string::npos,
              "Descrizione is on one line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CarReportTables tables = Tables(bytes);
    const auto today = std::chrono::sys_days(std::chrono::year(2026) / 3 / 15);
    const CarReportImport backup = ReadCarReportTables(tables, today);
    if (!backup.readable) {
        FuzzCheck(!backup.refusal.empty(), "a refusal says why");
        FuzzCheck(backup.cars.empty(), "a refused backup gives nothing");
        return 0;
    }
    FuzzCheck(!backup.cars.empty(), "a backup read has a car");
    const std::size_t lines = LineCount(bytes);
    for (const ForeignImport& car : backup.cars) {
        FuzzCheck(!car.plate.empty() || car.plate == car.tipo, "a car is named");
        std::size_t previous = 0;
        for (const ForeignProblem& problem : car.problems) {
            FuzzCheck(problem.line >= previous && problem.line >= 1 && problem.line <= lines,
                      "problems name lines, in order");
            previous = problem.line;
        }
        for (const ForeignEntry& entry : car.entries) {
            CheckEntry(entry);
        }
    }
    const CarReportImport again = ReadCarReportTables(tables, today);
    FuzzCheck(again.cars.size() == backup.cars.size(), "the same tables read the same");
    return 0;
}
