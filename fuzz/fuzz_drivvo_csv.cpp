// The Drivvo CSV reader on any bytes: it refuses or reads without failing,
// gives at most three entries (a stop of three fuels) or one problem per
// line, problems in line order within the file, and every entry in the forms
// the entry form leaves.
#include "exchange/drivvo_csv.h"
#include "records/field_text.h"
#include "reports/calendar_day.h"
#include "support/fuzz_check.h"
#include "support/fuzz_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// "1,789": digits, a comma, three digits.
bool IsPriceForm(std::u16string_view text) {
    const std::size_t comma = text.find(u',');
    return comma != std::u16string_view::npos && comma > 0 && text.size() == comma + 4 &&
           AllDigits(text.substr(0, comma)) && AllDigits(text.substr(comma + 1));
}

void CheckEntry(const ForeignEntry& entry) {
    const std::u16string& data = entry.texts[CRecSx::Data];
    const std::optional<std::chrono::sys_days> day = ReadCalendarDay(data, 0);
    FuzzCheck(day && DayText(*day) == data, "Data is a calendar day as dd/mm/yyyy");
    const std::u16string& importo = entry.texts[CRecSx::Importo];
    FuzzCheck(!importo.empty() && FormatAmount(importo) == importo,
              "Importo is in the amount form");
    const std::u16string& km = entry.texts[CRecSx::Km];
    FuzzCheck(AllDigits(km) && (km.empty() || km.front() != u'0') && km.size() <= 10,
              "Km is digits without a leading 0");
    const std::u16string& price = entry.texts[CRecSx::EuroLitro];
    FuzzCheck(price.empty() || (entry.category == Category::Carburante && IsPriceForm(price)),
              "Euro/Litro is a price of a refuelling with three decimals");
    const std::u16string& descrizione = entry.texts[CRecSx::Descrizione];
    FuzzCheck(descrizione.find_first_of(u"\r\n") == std::u16string::npos,
              "Descrizione is on one line");
    FuzzCheck(entry.category != Category::Carburante || descrizione.starts_with(u"Pieno") ||
                  descrizione.starts_with(u"Parziale"),
              "a fill-up says whether the tank was filled");
}

void CheckRead(std::string_view bytes) {
    const ForeignImport file = ReadDrivvoCsv(bytes);
    FuzzCheck(file.plate.empty() && file.tipo.empty(), "the file names no vehicle");
    if (!file.readable) {
        FuzzCheck(!file.refusal.empty(), "a refusal says why");
        FuzzCheck(file.entries.empty() && file.problems.empty(), "a refused file gives nothing");
        return;
    }
    const std::size_t lines = LineCount(bytes);
    FuzzCheck(file.entries.size() + file.problems.size() <= 3 * lines,
              "at most three entries or one problem per line");
    std::size_t previous = 0;
    for (const ForeignProblem& problem : file.problems) {
        FuzzCheck(problem.line >= previous && problem.line >= 1 && problem.line <= lines,
                  "problems name lines of the file, in order");
        FuzzCheck(!problem.why.empty(), "a problem says why");
        previous = problem.line;
    }
    for (const ForeignEntry& entry : file.entries) {
        CheckEntry(entry);
    }
    const ForeignImport again = ReadDrivvoCsv(bytes);
    FuzzCheck(again.entries.size() == file.entries.size() &&
                  again.problems.size() == file.problems.size(),
              "the same bytes read the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckRead(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
