// The Fuelio backup reader on any bytes: it either refuses the file with a
// reason and nothing else, or gives at most three entries and one problem per
// line, problems in line order on lines the file has, and entries whose texts
// are in the forms the entry form leaves: a calendar date dd/mm/yyyy, Km as
// digits, Importo in the amount form, Euro/Litro as "1,789" on fill-ups
// only, a deadline with a Data or a Km but not both.
#include "exchange/fuelio_backup.h"
#include "records/field_text.h"
#include "reports/calendar_day.h"
#include "support/fuzz_check.h"
#include "support/fuzz_lines.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// No control character, no blank at either end.
bool IsTidy(const std::u16string& text) {
    const bool noControl =
        std::none_of(text.begin(), text.end(), [](char16_t c) { return c < u' ' || c == u'\x7f'; });
    return noControl && (text.empty() || (text.front() != u' ' && text.back() != u' '));
}

void CheckEntry(const ForeignEntry& entry) {
    const std::u16string& date = entry.texts[CRecSx::Data];
    const std::u16string& description = entry.texts[CRecSx::Descrizione];
    const std::u16string& amount = entry.texts[CRecSx::Importo];
    const std::u16string& km = entry.texts[CRecSx::Km];
    const std::u16string& price = entry.texts[CRecSx::EuroLitro];

    if (!date.empty()) {
        const std::optional<std::chrono::sys_days> day = ReadCalendarDay(date, 0);
        FuzzCheck(day.has_value() && DayText(*day) == date, "a Data is a calendar date dd/mm/yyyy");
    }
    FuzzCheck(!description.empty() && IsTidy(description), "a Descrizione is tidy text");
    if (!amount.empty()) {
        FuzzCheck(FormatAmount(amount) == amount, "an Importo is in the amount form");
    }
    if (!km.empty()) {
        FuzzCheck(km.size() <= 10 && AllDigits(km) && km.front() != u'0',
                  "a Km is a whole number above 0");
    }
    if (!price.empty()) {
        FuzzCheck(entry.category == Category::Carburante, "only a fill-up has a Euro/Litro");
        const std::size_t comma = price.find(u',');
        FuzzCheck(comma != std::u16string::npos && comma > 0 && price.size() == comma + 4 &&
                      AllDigits(std::u16string_view(price).substr(0, comma)) &&
                      AllDigits(std::u16string_view(price).substr(comma + 1)),
                  "a Euro/Litro has three decimals after a comma");
    }
    if (amount.empty()) {
        FuzzCheck(entry.category != Category::Carburante, "a fill-up has an Importo");
        FuzzCheck(date.empty() != km.empty(), "a deadline has a Data or a Km, not both");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ForeignImport read = ReadFuelioBackup(bytes);
    FuzzCheck(read.currency.empty(), "a Fuelio backup names no currency");
    if (!read.readable) {
        FuzzCheck(!read.refusal.empty(), "a refusal says why");
        FuzzCheck(read.entries.empty() && read.problems.empty() && read.plate.empty() &&
                      read.tipo.empty(),
                  "a refused file gives nothing else");
        return 0;
    }
    FuzzCheck(read.refusal.empty(), "a file read is not refused");
    FuzzCheck(IsTidy(read.plate) && IsTidy(read.tipo), "plate and Tipo are tidy text");
    const std::size_t lines = LineCount(bytes);
    FuzzCheck(read.entries.size() <= 3 * lines, "at most three entries per line");
    FuzzCheck(read.problems.size() <= lines, "at most one problem per line");
    std::size_t previous = 1;
    for (const ForeignProblem& problem : read.problems) {
        FuzzCheck(problem.line >= previous && problem.line <= lines,
                  "problems in line order, on lines of the file");
        FuzzCheck(!problem.why.empty(), "a problem says why");
        previous = problem.line;
    }
    for (const ForeignEntry& entry : read.entries) {
        CheckEntry(entry);
    }
    return 0;
}
