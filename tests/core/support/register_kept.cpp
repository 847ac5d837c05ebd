#include "support/register_kept.h"

#include "records/code_page.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

using Texts = RegisterCopy::Texts;

template <typename Record> Texts TextsOf(const Record& record) {
    Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = std::u16string(record.m_text[i]);
    }
    return texts;
}

std::string Shown(const Texts& texts) {
    std::string shown = "{";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        shown += (i == 0 ? "\"" : ", \"") + ToUtf8(texts[i]) + "\"";
    }
    return shown + "}";
}

bool AllEmpty(const Texts& texts) {
    return std::all_of(texts.begin(), texts.end(),
                       [](const std::u16string& text) { return text.empty(); });
}

std::string Where(std::size_t vehicle, Category category) {
    return "vehicle " + std::to_string(vehicle) + ", " + std::string(CategoryKeyword(category));
}

// The entries of one category after the merge against those before: the
// first `kept` of those before as they were and in their order, `added` more
// among them (an imported entry goes by its date).
std::string CompareEntries(const std::vector<Texts>& before, const std::vector<Texts>& after,
                           std::size_t kept, std::size_t added, const std::string& where) {
    if (after.size() != kept + added) {
        return where + ": " + std::to_string(after.size()) + " entries, expected " +
               std::to_string(kept) + " kept and " + std::to_string(added) + " added";
    }
    std::size_t found = 0; // of those kept, in their order
    for (std::size_t i = 0; i < after.size() && found < kept; ++i) {
        found += after[i] == before[found] ? 1 : 0;
    }
    if (found < kept) {
        return where + ", entry " + std::to_string(found) + ": " + Shown(before[found]) +
               " is no longer there in its order";
    }
    return {};
}

} // namespace

RegisterCopy CopyOfRegister(const VehicleArray& vehicles) {
    RegisterCopy copy;
    for (const auto& vehicle : vehicles) {
        RegisterCopy::Vehicle& made = copy.vehicles.emplace_back();
        made.texts = TextsOf(*vehicle);
        for (const Category category : kAllCategories) {
            for (const CRecSx& entry : vehicle->Entries(category)) {
                made.entries[static_cast<std::size_t>(category)].push_back(TextsOf(entry));
            }
        }
    }
    return copy;
}

std::string WhatTheMergeLost(const RegisterCopy& before, const VehicleArray& after,
                             const ForeignMerge& merge) {
    const RegisterCopy now = CopyOfRegister(after);
    // The vehicle merged into: the first with the plate, as the merge finds it.
    std::optional<std::size_t> target;
    for (std::size_t i = 0; i < now.vehicles.size() && !merge.plate.empty(); ++i) {
        if (now.vehicles[i].texts[CRecDx::Targa] == merge.plate) {
            target = i;
            break;
        }
    }
    const std::size_t made = merge.newVehicle ? 1 : 0;
    if (now.vehicles.size() != before.vehicles.size() + made) {
        return std::to_string(now.vehicles.size()) + " vehicles after the merge, " +
               std::to_string(before.vehicles.size()) + " before" +
               (made == 1 ? " and one new" : "");
    }
    if ((made == 1 || merge.Added() > 0) && !target) {
        return "no vehicle with the plate merged into";
    }
    if (made == 1) {
        for (const Category category : kAllCategories) {
            const auto c = static_cast<std::size_t>(category);
            const std::string lost = CompareEntries({}, now.vehicles[*target].entries[c], 0,
                                                    static_cast<std::size_t>(merge.entries[c]),
                                                    Where(*target, category));
            if (!lost.empty()) {
                return lost;
            }
        }
    }
    std::size_t is = 0; // the place after the merge of vehicle `was`
    for (std::size_t was = 0; was < before.vehicles.size(); ++was, ++is) {
        if (made == 1 && is == *target) {
            ++is; // the new vehicle is none of those before
        }
        const RegisterCopy::Vehicle& old = before.vehicles[was];
        const RegisterCopy::Vehicle& kept = now.vehicles[is];
        if (kept.texts != old.texts) {
            return "vehicle " + std::to_string(was) + ": was " + Shown(old.texts) + ", is " +
                   Shown(kept.texts);
        }
        const bool mergedInto = made == 0 && target && is == *target;
        for (const Category category : kAllCategories) {
            const auto c = static_cast<std::size_t>(category);
            const std::vector<Texts>& entries = old.entries[c];
            const auto added = static_cast<std::size_t>(mergedInto ? merge.entries[c] : 0);
            // Only the first entry added may take the place of a blank last one.
            const bool blankFilled = added > 0 && !entries.empty() && AllEmpty(entries.back());
            const std::string lost =
                CompareEntries(entries, kept.entries[c], entries.size() - (blankFilled ? 1 : 0),
                               added, Where(was, category));
            if (!lost.empty()) {
                return lost;
            }
        }
    }
    return {};
}
