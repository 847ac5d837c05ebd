#include "exchange/foreign_merge.h"

#include "exchange/visible_text.h"
#include "records/code_page.h"
#include "records/field_text.h"
#include "reports/entry_date_order.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// An entry with nothing but a Descrizione is no deadline either: it counts as an entry only.
bool IsDeadline(const ForeignEntry& entry) {
    return entry.texts[CRecSx::Importo].empty() &&
           (!entry.texts[CRecSx::Data].empty() || !entry.texts[CRecSx::Km].empty());
}

bool AllEmpty(const CRecSx& entry) {
    return std::all_of(entry.m_text.begin(), entry.m_text.end(),
                       [](std::u16string_view text) { return text.empty(); });
}

// The texts that make two entries of a category the same for the merge:
// Data, Km and Importo.
struct DuplicateKey {
    std::u16string_view data;
    std::u16string_view km;
    std::u16string_view importo;

    template <typename Texts>
    explicit DuplicateKey(const Texts& texts)
        : data(texts[CRecSx::Data]), km(texts[CRecSx::Km]), importo(texts[CRecSx::Importo]) {}

    bool operator==(const DuplicateKey&) const = default;
    bool Empty() const { return data.empty() && km.empty() && importo.empty(); }

    std::size_t Hash() const {
        const std::hash<std::u16string_view> hash;
        std::size_t h = hash(data);
        for (const std::u16string_view text : {km, importo}) {
            h ^= hash(text) + 0x9e3779b97f4a7c15U + (h << 6) + (h >> 2);
        }
        return h;
    }
};

// One category of the vehicle merged into: an index of the entries it holds
// by their key, so that each entry of the file is looked up rather than
// compared with every entry, and where the next entry goes. The entries there
// before are indexed once, sorted by their key's hash; those the merge adds,
// in a hash table.
//
// An entry goes after the entries of the category, then, once all are added,
// before the first entry there before dated later. Only an entry whose five
// texts are all empty at the end of the category is the blank row where a
// new entry goes, and only that one is filled: an entry with any text in it,
// a deadline by odometer that holds only a Km for one, is kept as it is.
class CategoryMerge {
public:
    CategoryMerge(CRecDx& vehicle, Category category, std::size_t coming)
        : m_vehicle(vehicle), m_category(category) {
        const EntryArray& entries = Entries();
        m_blankRow = !entries.empty() && AllEmpty(entries.back());
        const std::size_t kept = entries.size() - (m_blankRow ? 1 : 0);
        m_there.reserve(kept);
        for (std::size_t i = 0; i < kept; ++i) {
            m_there.push_back({DuplicateKey(entries[i].m_text).Hash(), i});
        }
        std::sort(m_there.begin(), m_there.end(), ByHash);
        m_added.reserve(coming);
    }

    // Whether an entry there has the same Data, Km and Importo: the blank row
    // as well while it is there, as every entry of the category.
    bool AlreadyThere(const ForeignEntry& entry) const {
        const DuplicateKey key(entry.texts);
        return Holds(key) || (m_blankRow && key.Empty());
    }

    // Moves the entries added before the first entry there before dated
    // later (reports/entry_date_order.h), once the last is added: the index
    // no longer holds.
    void PlaceAddedByDate() {
        if (!m_added.empty()) {
            ::PlaceAddedByDate(m_vehicle.Entries(m_category), m_there.size());
        }
    }

    // Adds an entry that is not AlreadyThere.
    void Add(const ForeignEntry& entry) {
        EntryArray& entries = m_vehicle.Entries(m_category);
        if (!std::exchange(m_blankRow, false)) {
            entries.emplace_back();
        }
        CRecSx& added = entries.back();
        for (int f = 0; f < CRecSx::kFieldCount; ++f) {
            added.SetText(f, entry.texts[static_cast<std::size_t>(f)]);
        }
        m_added.emplace(DuplicateKey(entry.texts).Hash(), entries.size() - 1);
    }

private:
    // A key's hash and the place of the entry that has it.
    struct Indexed {
        std::size_t hash;
        std::size_t at;
    };

    static bool ByHash(const Indexed& a, const Indexed& b) { return a.hash < b.hash; }

    const EntryArray& Entries() const { return m_vehicle.Entries(m_category); }

    bool Holds(const DuplicateKey& key) const {
        const EntryArray& entries = Entries();
        const auto same = [&](std::size_t at) { return DuplicateKey(entries[at].m_text) == key; };
        const std::size_t hash = key.Hash();
        const auto [first, last] =
            std::equal_range(m_there.begin(), m_there.end(), Indexed{hash, 0}, ByHash);
        if (std::any_of(first, last, [&](const Indexed& there) { return same(there.at); })) {
            return true;
        }
        const auto [from, to] = m_added.equal_range(hash);
        return std::any_of(from, to, [&](const auto& added) { return same(added.second); });
    }

    CRecDx& m_vehicle;
    Category m_category;
    std::vector<Indexed> m_there;                              // the blank row left out
    std::unordered_multimap<std::size_t, std::size_t> m_added; // hash to place
    bool m_blankRow = false;
};

bool IsBlankRow(const CRecDx& vehicle) {
    return vehicle.m_text[CRecDx::Targa].empty() && vehicle.m_text[CRecDx::Tipo].empty();
}

// The vehicle with `plate`, or a new one before the trailing blank row.
CRecDx& VehicleFor(VehicleArray& vehicles, const std::u16string& plate, const std::u16string& tipo,
                   ForeignMerge& merge) {
    // The first vehicle with exactly this text is taken. `plate` must not be empty here, or the
    // trailing blank row would match; MergeForeignImport returns before that can happen.
    for (auto& vehicle : vehicles) {
        if (vehicle->m_text[CRecDx::Targa] == plate) {
            return *vehicle;
        }
    }
    auto added = std::make_unique<CRecDx>();
    added->SetText(CRecDx::Targa, plate);
    added->SetText(CRecDx::Tipo, tipo.empty() ? plate : tipo);
    merge.newVehicle = true;
    // Read back from the vehicle, so that the result names the text it really holds.
    merge.tipo = added->m_text[CRecDx::Tipo];
    // The emptiness test has to come first, as back() on an empty array is undefined;
    // PreviewForeignImport passes an empty array for a new vehicle.
    const auto at =
        !vehicles.empty() && IsBlankRow(*vehicles.back()) ? vehicles.end() - 1 : vehicles.end();
    return **vehicles.insert(at, std::move(added));
}

std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

// Deadlines are already counted in `entries`, so adding them here would count them twice.
int ForeignMerge::Added() const {
    int sum = 0;
    for (const int n : entries) {
        sum += n;
    }
    return sum;
}

namespace {

// A date dd/mm/yyyy as one number that orders like the days: yyyymmdd; 0 for
// a text of another form.
std::int64_t DayKey(std::u16string_view date) {
    if (date.size() != 10 || date[2] != u'/' || date[5] != u'/') {
        return 0;
    }
    const std::u16string_view digits[] = {date.substr(6, 4), date.substr(3, 2), date.substr(0, 2)};
    std::int64_t key = 0;
    for (const std::u16string_view part : digits) {
        for (const char16_t c : part) {
            if (c < u'0' || c > u'9') {
                return 0;
            }
            key = key * 10 + (c - u'0');
        }
    }
    return key;
}

// The first and the last date and the total of the entries added to category c.
void KeepSpan(ForeignMerge& merge, std::size_t c, const ForeignEntry& entry) {
    const std::u16string& date = entry.texts[CRecSx::Data];
    if (const std::int64_t key = DayKey(date); key != 0) {
        if (merge.firstDate[c].empty() || key < DayKey(merge.firstDate[c])) {
            merge.firstDate[c] = date;
        }
        if (merge.lastDate[c].empty() || key > DayKey(merge.lastDate[c])) {
            merge.lastDate[c] = date;
        }
    }
    merge.totalCents[c] +=
        static_cast<std::int64_t>(std::llround(AmountToDouble(entry.texts[CRecSx::Importo]) * 100));
}

// Cents in the amount form: 17005 is "170,05".
std::string CentsText(std::int64_t cents) {
    const bool negative = cents < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::string euros = std::to_string(magnitude / 100);
    std::string text;
    if (negative) {
        text.push_back('-');
    }
    for (std::size_t i = 0; i < euros.size(); ++i) {
        if (i > 0 && (euros.size() - i) % 3 == 0) {
            text.push_back('.');
        }
        text.push_back(euros[i]);
    }
    const auto rest = static_cast<unsigned>(magnitude % 100);
    text.push_back(',');
    text.push_back(static_cast<char>('0' + rest / 10));
    text.push_back(static_cast<char>('0' + rest % 10));
    return text;
}

} // namespace

ForeignMerge MergeForeignImport(VehicleArray& vehicles, const ForeignImport& import,
                                const std::u16string& plate) {
    ForeignMerge merge;
    merge.plate = plate.empty() ? import.plate : plate;
    if (merge.plate.empty() || !import.readable) {
        return merge;
    }
    CRecDx& vehicle = VehicleFor(vehicles, merge.plate, import.tipo, merge);
    std::array<std::size_t, kCategoryCount> coming{};
    for (const ForeignEntry& entry : import.entries) {
        ++coming[static_cast<std::size_t>(entry.category)];
    }
    std::array<std::optional<CategoryMerge>, kCategoryCount> categories;
    for (const ForeignEntry& entry : import.entries) {
        const auto c = static_cast<std::size_t>(entry.category);
        if (std::all_of(entry.texts.begin(), entry.texts.end(),
                        [](const std::u16string& text) { return text.empty(); })) {
            continue; // a blank row is no entry
        }
        std::optional<CategoryMerge>& category = categories[c];
        if (!category) {
            category.emplace(vehicle, entry.category, coming[c]);
        }
        if (category->AlreadyThere(entry)) {
            ++merge.duplicates[c];
            continue;
        }
        category->Add(entry);
        ++merge.entries[c];
        merge.deadlines[c] += IsDeadline(entry) ? 1 : 0;
        KeepSpan(merge, c, entry);
    }
    for (std::optional<CategoryMerge>& category : categories) {
        if (category) {
            category->PlaceAddedByDate();
        }
    }
    return merge;
}

ForeignMerge PreviewForeignImport(const VehicleArray& vehicles, const ForeignImport& import,
                                  const std::u16string& plate) {
    // The merge done on a copy of the one vehicle it would touch.
    const std::u16string& target = plate.empty() ? import.plate : plate;
    VehicleArray scratch;
    for (const auto& vehicle : vehicles) {
        if (!target.empty() && vehicle->m_text[CRecDx::Targa] == target) {
            auto copy = std::make_unique<CRecDx>();
            copy->m_text = vehicle->m_text;
            copy->m_entries = vehicle->m_entries;
            scratch.push_back(std::move(copy));
            break;
        }
    }
    return MergeForeignImport(scratch, import, plate);
}

std::string ForeignPreviewText(const ForeignMerge& merge, const ForeignImport& import,
                               std::string_view fileName) {
    std::string text =
        "Importazione da " + VisibleText(fileName) + " nel veicolo " + VisibleText(merge.plate);
    if (merge.newVehicle) {
        text += " (nuovo: " + VisibleText(merge.tipo) + ")";
    }
    text += ":\n";
    int duplicates = 0;
    for (const Category category : kAllCategories) {
        const auto c = static_cast<std::size_t>(category);
        duplicates += merge.duplicates[c];
        if (merge.entries[c] == 0) {
            continue;
        }
        text += "  " + ToUtf8(CategoryLabel(category)) + ": " +
                Count(merge.entries[c], "spesa", "spese");
        if (merge.deadlines[c] > 0) {
            text += ", di cui " + Count(merge.deadlines[c], "scadenza", "scadenze");
        }
        if (merge.firstDate[c] == merge.lastDate[c] && !merge.firstDate[c].empty()) {
            text += ", il " + ToUtf8(merge.firstDate[c]);
        } else if (!merge.firstDate[c].empty()) {
            text += ", dal " + ToUtf8(merge.firstDate[c]) + " al " + ToUtf8(merge.lastDate[c]);
        }
        if (merge.entries[c] > merge.deadlines[c]) { // deadlines alone have no amount
            text += ", totale " + CentsText(merge.totalCents[c]);
        }
        text += "\n";
    }
    if (merge.Added() == 0) {
        text += "  nessuna spesa da aggiungere\n";
    }
    if (duplicates > 0) {
        text += "Già presenti, non aggiunte di nuovo: " + std::to_string(duplicates) + "\n";
    }
    if (!import.problems.empty()) {
        text += "Righe non lette: " + std::to_string(import.problems.size()) + "\n";
        for (const ForeignProblem& problem : import.problems) {
            text += "  riga " + std::to_string(problem.line) + ": " + problem.why + "\n";
        }
    }
    if (import.milesConverted || import.gallonsConverted) {
        text += import.milesConverted && import.gallonsConverted
                    ? "Le miglia sono convertite in km e i galloni in litri.\n"
                : import.milesConverted ? "Le miglia sono convertite in km.\n"
                                        : "I galloni sono convertiti in litri.\n";
    }
    if (!import.currency.empty()) {
        text += "Gli importi non sono in euro (" + VisibleText(std::string_view(import.currency)) +
                "): sono presi come sono, senza conversione.\n";
    }
    for (const std::string& note : import.notes) {
        text += note + "\n";
    }
    return text;
}
