// The LubeLogger CSV reader on any bytes: it refuses or reads without
// failing, gives at most one entry or problem per line, problems in line
// order within the file, and every entry in the forms the entry form leaves.
#include "exchange/lubelogger_csv.h"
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

// "1,789": digits, a comma, three digits; a '-' may open it.
bool IsPriceForm(std::u16string_view text) {
    if (!text.empty() && text.front() == u'-') {
        text.remove_prefix(1);
    }
    const std::size_t comma = text.find(u',');
    // The npos test is needed because npos + 4 wraps round to 3, so "123" without a comma would
    // otherwise pass. "-1,789" loses its sign above and leaves the comma at 1 and a size of 5,
    // which is 1 + 4.
    return comma != std::u16string_view::npos && comma > 0 && text.size() == comma + 4 &&
           AllDigits(text.substr(0, comma)) && AllDigits(text.substr(comma + 1));
}

// A field is judged by writing it again: a text that comes back changed from the day or amount
// functions was not in the form they produce. Data must be present here, while Km and Euro/Litro
// may be empty.
void CheckEntry(const ForeignEntry& entry, Category category) {
    FuzzCheck(entry.category == category, "every entry of a file has the file's category");
    const std::u16string& data = entry.texts[CRecSx::Data];
    const std::optional<std::chrono::sys_days> day = ReadCalendarDay(data, 0);
    FuzzCheck(day && DayText(*day) == data, "Data is a calendar day as dd/mm/yyyy");
    const std::u16string& importo = entry.texts[CRecSx::Importo];
    FuzzCheck(FormatAmount(importo) == importo, "Importo is in the amount form");
    const std::u16string& km = entry.texts[CRecSx::Km];
    // AllDigits accepts the empty text, so an entry without Km passes; the empty test comes before
    // front(), which needs a character. "0" fails, as it starts with 0.
    FuzzCheck(AllDigits(km) && (km.empty() || km.front() != u'0') && km.size() <= 10,
              "Km is digits without a leading 0");
    const std::u16string& price = entry.texts[CRecSx::EuroLitro];
    FuzzCheck(price.empty() || (category == Category::Carburante && IsPriceForm(price)),
              "Euro/Litro is a price of a refuelling with three decimals");
    const std::u16string& descrizione = entry.texts[CRecSx::Descrizione];
    FuzzCheck(descrizione.find_first_of(u"\r\n") == std::u16string::npos,
              "Descrizione is on one line");
}

void CheckRead(std::string_view bytes) {
    const ForeignImport file = ReadLubeLoggerCsv(bytes);
    FuzzCheck(file.plate.empty() && file.tipo.empty(), "the file names no vehicle");
    if (!file.readable) {
        FuzzCheck(!file.refusal.empty(), "a refusal says why");
        FuzzCheck(file.entries.empty() && file.problems.empty() && file.currency.empty(),
                  "a refused file gives nothing");
        return;
    }
    FuzzCheck(file.refusal.empty(), "a file read has no refusal");
    const std::size_t lines = LineCount(bytes);
    // The strict comparison leaves one line for the header: 5 lines allow at most 4 entries and
    // problems together. With no lines the bound becomes 1, so a readable result must then be
    // empty.
    FuzzCheck(file.entries.size() + file.problems.size() < std::max<std::size_t>(lines, 1),
              "at most one entry or problem per line after the header");
    std::size_t previous = 1;
    for (const ForeignProblem& problem : file.problems) {
        FuzzCheck(problem.line > previous && problem.line <= lines,
                  "problems name lines after the header, in order");
        FuzzCheck(!problem.why.empty(), "a problem says why");
        previous = problem.line;
    }
    if (!file.entries.empty()) {
        // The first entry stands for the whole file: its category is checked once, then CheckEntry
        // holds every entry to it.
        const Category category = file.entries.front().category;
        FuzzCheck(category == Category::Carburante || category == Category::Manutenzione ||
                      category == Category::Bollo,
                  "entries are refuellings, maintenance or taxes");
        for (const ForeignEntry& entry : file.entries) {
            CheckEntry(entry, category);
        }
    }

    // A second read catches results that depend on anything but the bytes. It compares the counts
    // and the currency, not the texts of the entries.
    const ForeignImport again = ReadLubeLoggerCsv(bytes);
    FuzzCheck(again.entries.size() == file.entries.size() &&
                  again.problems.size() == file.problems.size() && again.currency == file.currency,
              "the same bytes read the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckRead(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
