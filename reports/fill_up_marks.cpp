#include "reports/fill_up_marks.h"

#include <array>
#include <cstddef>
#include <optional>

namespace {

struct FuelWord {
    std::u16string_view word; // in lower case
    Fuel fuel;
};

constexpr std::array<FuelWord, 6> kFuelWords = {{
    {u"benzina", Fuel::Benzina},
    {u"gasolio", Fuel::Gasolio},
    {u"diesel", Fuel::Gasolio},
    {u"gpl", Fuel::Gpl},
    {u"metano", Fuel::Metano},
    {u"elettrico", Fuel::Elettrico},
}};

constexpr std::u16string_view kMissedWord = u"mancato";

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Letters and digits, accented letters included: what a word is made of.
bool IsWordChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c >= 0x80;
}

// Whether `text` holds `lower` (a lower-case text) at `at`, in any case.
bool HasAt(std::u16string_view text, std::size_t at, std::u16string_view lower) {
    if (at > text.size() || text.size() - at < lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if (Lower(text[at + i]) != lower[i]) {
            return false;
        }
    }
    return true;
}

std::size_t FindAnyCase(std::u16string_view text, std::u16string_view lower, std::size_t from = 0) {
    for (std::size_t at = from; at + lower.size() <= text.size(); ++at) {
        if (HasAt(text, at, lower)) {
            return at;
        }
    }
    return std::u16string_view::npos;
}

std::size_t FirstNonBlank(std::u16string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    return at;
}

// The first fuel word of `text`: where it begins and ends, and its fuel.
struct FoundFuel {
    std::size_t from = 0;
    std::size_t to = 0;
    Fuel fuel = Fuel::Unnamed;
};

std::optional<FoundFuel> FirstFuelWord(std::u16string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (!IsWordChar(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && IsWordChar(text[end])) {
            ++end;
        }
        for (const FuelWord& word : kFuelWords) {
            if (end - at == word.word.size() && HasAt(text, at, word.word)) {
                return FoundFuel{at, end, word.fuel};
            }
        }
        at = end;
    }
    return std::nullopt;
}

// The words of the marks in lower case, as HasAt compares them.
constexpr std::u16string_view kFull = u"pieno";
constexpr std::u16string_view kPartial = u"parziale";
constexpr std::u16string_view kAfterMissed = u"(dopo un rifornimento mancato)";

// A leading "Pieno" counts as a word of its own, not the start of a longer one.
bool StartsWithFullWord(std::u16string_view text, std::size_t at) {
    return HasAt(text, at, kFull) &&
           (at + kFull.size() == text.size() || !IsWordChar(text[at + kFull.size()]));
}

// `word` put into `text` at `at`, with one blank between it and the words
// either side.
void InsertWord(std::u16string& text, std::size_t at, std::u16string_view word) {
    std::u16string piece(word);
    if (at > 0 && !IsBlank(text[at - 1])) {
        piece.insert(piece.begin(), u' ');
    }
    if (at < text.size() && !IsBlank(text[at])) {
        piece.push_back(u' ');
    }
    text.insert(at, piece);
}

// The characters from `from` to `to` taken out, leaving one blank where the
// words either side meet and none at the ends.
void RemoveSpan(std::u16string& text, std::size_t from, std::size_t to) {
    text.erase(from, to - from);
    while (from < text.size() && IsBlank(text[from]) && (from == 0 || IsBlank(text[from - 1]))) {
        text.erase(from, 1);
    }
    if (from == text.size()) {
        while (from > 0 && IsBlank(text[from - 1])) {
            text.erase(--from, 1);
        }
    }
}

// Where the words of a missed fill-up go: after a leading "Parziale" or
// "Pieno", else at the start of the text.
std::size_t MissedPlace(std::u16string_view text) {
    const std::size_t lead = FirstNonBlank(text);
    if (HasAt(text, lead, kPartial)) {
        return lead + kPartial.size();
    }
    if (StartsWithFullWord(text, lead)) {
        return lead + kFull.size();
    }
    return lead;
}

// Where the fuel's name goes: after those words, when they are there.
std::size_t FuelPlace(std::u16string_view text) {
    std::size_t at = MissedPlace(text);
    std::size_t next = at;
    while (next < text.size() && IsBlank(text[next])) {
        ++next;
    }
    if (HasAt(text, next, kAfterMissed)) {
        at = next + kAfterMissed.size();
    }
    return at;
}

void WritePartial(std::u16string& text, bool partial) {
    const std::size_t lead = FirstNonBlank(text);
    if (!partial) {
        text.replace(lead, kPartial.size(), kFullWord);
    } else if (StartsWithFullWord(text, lead)) {
        text.replace(lead, kFull.size(), kPartialWord);
    } else {
        InsertWord(text, lead, kPartialWord);
    }
}

void WriteAfterMissed(std::u16string& text, bool afterMissed) {
    if (afterMissed) {
        InsertWord(text, MissedPlace(text), kAfterMissedWords);
        return;
    }
    if (const std::size_t at = FindAnyCase(text, kAfterMissed); at != std::u16string::npos) {
        RemoveSpan(text, at, at + kAfterMissed.size());
    }
    // Any other word with "mancato" in it goes too, or the text would still
    // read as after a missed fill-up.
    for (std::size_t at = FindAnyCase(text, kMissedWord); at != std::u16string::npos;
         at = FindAnyCase(text, kMissedWord)) {
        std::size_t from = at;
        std::size_t to = at + kMissedWord.size();
        while (from > 0 && !IsBlank(text[from - 1])) {
            --from;
        }
        while (to < text.size() && !IsBlank(text[to])) {
            ++to;
        }
        RemoveSpan(text, from, to);
    }
}

void WriteFuel(std::u16string& text, Fuel fuel) {
    if (const auto found = FirstFuelWord(text)) {
        RemoveSpan(text, found->from, found->to);
    }
    if (fuel != Fuel::Unnamed) {
        InsertWord(text, FuelPlace(text), FuelName(fuel));
        return;
    }
    while (const auto found = FirstFuelWord(text)) {
        RemoveSpan(text, found->from, found->to);
    }
}

} // namespace

FillUpMarks ReadFillUpMarks(std::u16string_view description) {
    FillUpMarks marks;
    marks.partial = HasAt(description, FirstNonBlank(description), kPartial);
    marks.afterMissed = FindAnyCase(description, kMissedWord) != std::u16string_view::npos;
    if (const auto found = FirstFuelWord(description)) {
        marks.fuel = found->fuel;
    }
    return marks;
}

std::u16string WriteFillUpMarks(std::u16string_view description, const FillUpMarks& marks) {
    std::u16string text(description);
    const FillUpMarks read = ReadFillUpMarks(text);
    if (read.partial != marks.partial) {
        WritePartial(text, marks.partial);
    }
    if (read.afterMissed != marks.afterMissed) {
        WriteAfterMissed(text, marks.afterMissed);
    }
    if (ReadFillUpMarks(text).fuel != marks.fuel) {
        WriteFuel(text, marks.fuel);
    }
    return text;
}

std::u16string FillUpLead(const FillUpMarks& marks) {
    std::u16string lead(marks.partial ? kPartialWord : kFullWord);
    if (marks.afterMissed) {
        lead.append(u" ").append(kAfterMissedWords);
    }
    if (marks.fuel != Fuel::Unnamed) {
        lead.append(u" ").append(FuelName(marks.fuel));
    }
    return lead;
}

std::u16string_view FuelName(Fuel fuel) {
    switch (fuel) {
    case Fuel::Benzina:
        return u"Benzina";
    case Fuel::Gasolio:
        return u"Gasolio";
    case Fuel::Gpl:
        return u"GPL";
    case Fuel::Metano:
        return u"Metano";
    case Fuel::Elettrico:
        return u"Elettrico";
    case Fuel::Unnamed:
        break;
    }
    return {};
}

std::u16string_view FuelUnit(Fuel fuel) {
    switch (fuel) {
    case Fuel::Metano:
        return u"kg";
    case Fuel::Elettrico:
        return u"kWh";
    default:
        return u"l";
    }
}
