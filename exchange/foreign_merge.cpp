/*
 * Adds the entries read from another program's file to one vehicle of the register and words the
 * result for the user. MergeForeignImport settles the plate, finds or creates the vehicle, then
 * skips, counts as a duplicate or adds each entry in file order. PreviewForeignImport runs that
 * same merge on a scratch array, so its counts come from the same code as those of the real merge.
 * ForeignPreviewText turns the counts and the import's problems into text and changes nothing. The
 * count arrays of ForeignMerge are indexed by the value of Category.
 */
#include "exchange/foreign_merge.h"

#include "records/code_page.h"

#include <algorithm>
#include <memory>

namespace {

// An entry with nothing but a Descrizione is no deadline either: it counts as an entry only.
bool IsDeadline(const ForeignEntry& entry) {
    return entry.texts[CRecSx::Importo].empty() &&
           (!entry.texts[CRecSx::Data].empty() || !entry.texts[CRecSx::Km].empty());
}

// Compares the three texts exactly as written, so "1.234,50" and "1234,50" would differ.
// Descrizione and Euro/Litro are left out: an entry whose description was edited after the first
// import is still recognised.
bool AlreadyThere(const CRecDx& vehicle, const ForeignEntry& entry) {
    for (const auto& existing : vehicle.Entries(entry.category)) {
        const auto& texts = existing.m_text;
        if (texts[CRecSx::Data] == entry.texts[CRecSx::Data] &&
            texts[CRecSx::Km] == entry.texts[CRecSx::Km] &&
            texts[CRecSx::Importo] == entry.texts[CRecSx::Importo]) {
            return true;
        }
    }
    return false;
}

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

// The entry goes where a new entry goes: on the blank last row of its
// category, which the next save puts back after it.
void AddEntry(CRecDx& vehicle, const ForeignEntry& entry) {
    // Must run before the size is taken: `last` is the index of the last row, which has to be a
    // blank one. With no row at all it would be -1, and with a filled one that entry would be
    // overwritten.
    vehicle.EnsureBlankEntry(entry.category);
    const int last = static_cast<int>(vehicle.Entries(entry.category).size()) - 1;
    for (int f = 0; f < CRecSx::kFieldCount; ++f) {
        vehicle.SetEntryText(entry.category, last, f, entry.texts[static_cast<std::size_t>(f)]);
    }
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

ForeignMerge MergeForeignImport(VehicleArray& vehicles, const ForeignImport& import,
                                const std::u16string& plate) {
    ForeignMerge merge;
    merge.plate = plate.empty() ? import.plate : plate;
    // Returns before VehicleFor, so a refused file or a missing plate creates no vehicle; the
    // counts stay 0.
    if (merge.plate.empty() || !import.readable) {
        return merge;
    }
    CRecDx& vehicle = VehicleFor(vehicles, merge.plate, import.tipo, merge);
    for (const ForeignEntry& entry : import.entries) {
        const auto c = static_cast<std::size_t>(entry.category);
        if (std::all_of(entry.texts.begin(), entry.texts.end(),
                        [](const std::u16string& text) { return text.empty(); })) {
            continue; // a blank row is no entry
        }
        // Looks at the vehicle as it is now, entries of earlier turns included: two rows of one
        // file with the same three texts give one entry and one duplicate.
        if (AlreadyThere(vehicle, entry)) {
            ++merge.duplicates[c];
            continue;
        }
        AddEntry(vehicle, entry);
        ++merge.entries[c];
        merge.deadlines[c] += IsDeadline(entry) ? 1 : 0;
    }
    return merge;
}

ForeignMerge PreviewForeignImport(const VehicleArray& vehicles, const ForeignImport& import,
                                  const std::u16string& plate) {
    // The merge done on a copy of the one vehicle it would touch.
    const std::u16string& target = plate.empty() ? import.plate : plate;
    // Holds one copied vehicle or none. When none has the plate the array stays empty, and the
    // merge then creates a vehicle in it and reports it as new.
    VehicleArray scratch;
    for (const auto& vehicle : vehicles) {
        if (!target.empty() && vehicle->m_text[CRecDx::Targa] == target) {
            auto copy = std::make_unique<CRecDx>();
            copy->m_text = vehicle->m_text;
            for (const Category category : kAllCategories) {
                for (const auto& entry : vehicle->Entries(category)) {
                    copy->Entries(category).push_back(entry);
                }
            }
            scratch.push_back(std::move(copy));
            break;
        }
    }
    return MergeForeignImport(scratch, import, plate);
}

std::string ForeignPreviewText(const ForeignMerge& merge, const ForeignImport& import,
                               std::string_view fileName) {
    std::string text =
        "Importazione da " + std::string(fileName) + " nel veicolo " + ToUtf8(merge.plate);
    if (merge.newVehicle) {
        text += " (nuovo: " + ToUtf8(merge.tipo) + ")";
    }
    text += ":\n";
    int duplicates = 0;
    for (const Category category : kAllCategories) {
        const auto c = static_cast<std::size_t>(category);
        // Summed before the `continue` below, since a category can have duplicates and nothing
        // added.
        duplicates += merge.duplicates[c];
        if (merge.entries[c] == 0) {
            continue;
        }
        text += "  " + ToUtf8(CategoryLabel(category)) + ": " +
                Count(merge.entries[c], "spesa", "spese");
        // With 3 entries of which 1 is a deadline the line ends "3 spese, di cui 1 scadenza".
        if (merge.deadlines[c] > 0) {
            text += ", di cui " + Count(merge.deadlines[c], "scadenza", "scadenze");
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
    if (!import.currency.empty()) {
        text += "Gli importi non sono in euro (" + import.currency +
                "): sono presi come sono, senza conversione.\n";
    }
    return text;
}
