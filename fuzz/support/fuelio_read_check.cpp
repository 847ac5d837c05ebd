#include "support/fuelio_read_check.h"

#include "records/field_text.h"
#include "reports/calendar_day.h"
#include "support/fuzz_check.h"
#include "support/fuzz_lines.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace {

// No control character in UTF-8 text: no byte below 0x20, no DEL, no C1
// character (0xC2 then 0x80 to 0x9F). What a message quotes is visible.
bool HasNoControlByte(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0U;
        if (byte < 0x20 || byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F)) {
            return false;
        }
    }
    return true;
}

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

void CheckFuelioRead(const ForeignImport& read, std::size_t lines) {
    FuzzCheck(read.currency.empty(), "a Fuelio backup names no currency");
    if (!read.readable) {
        FuzzCheck(!read.refusal.empty(), "a refusal says why");
        FuzzCheck(HasNoControlByte(read.refusal), "a refusal quotes the file as visible text");
        FuzzCheck(read.entries.empty() && read.problems.empty() && read.plate.empty() &&
                      read.tipo.empty(),
                  "a refused file gives nothing else");
        return;
    }
    FuzzCheck(read.refusal.empty(), "a file read is not refused");
    FuzzCheck(IsTidy(read.plate) && IsTidy(read.tipo), "plate and Tipo are tidy text");
    FuzzCheck(read.entries.size() <= 3 * lines, "at most three entries per line");
    FuzzCheck(read.problems.size() <= lines, "at most one problem per line");
    std::size_t previous = 1;
    for (const ForeignProblem& problem : read.problems) {
        FuzzCheck(problem.line >= previous && problem.line <= lines,
                  "problems in line order, on lines of the file");
        FuzzCheck(!problem.why.empty(), "a problem says why");
        FuzzCheck(HasNoControlByte(problem.why), "a problem quotes the file as visible text");
        previous = problem.line;
    }
    for (const ForeignEntry& entry : read.entries) {
        CheckEntry(entry);
    }
}
