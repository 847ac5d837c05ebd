#pragma once

#include "records/category.h"
#include "records/entry_array.h"
#include "records/rec_sx.h"
#include "records/record_texts.h"
#include "records/runtime_class.h"

#include <array>
#include <experimental/propagate_const>
#include <memory>
#include <string>
#include <vector>

// A vehicle: five texts (Targa, Tipo, Immatricolazione, Intestatario, kW) and
// one entry array per category.
class CRecDx : public RecordObject {
public:
    static constexpr int kFieldCount = 5;
    enum Field { Targa = 0, Tipo = 1, Immatricolazione = 2, Intestatario = 3, KW = 4 };

    CRecDx() = default;

    static const RuntimeClass& Class();
    const RuntimeClass& GetRuntimeClass() const override { return Class(); }

    // Replaces text i; std::out_of_range for an index outside 0..4.
    void SetText(int i, std::u16string_view text) { m_text.Set(static_cast<std::size_t>(i), text); }

    // Sets one field of entry `index`; index == count appends a blank entry
    // first; an index above count, or negative, changes nothing.
    void SetEntryText(Category category, int index, int field, std::u16string_view text);

    // A copy of one field of entry `index`; empty for any index that is not an entry.
    std::u16string GetEntryText(Category category, int index, int field) const;

    // Appends a blank entry unless the category already ends with one.
    void EnsureBlankEntry(Category category);

    EntryArray& Entries(Category c) { return m_entries[static_cast<std::size_t>(c)]; }
    const EntryArray& Entries(Category c) const { return m_entries[static_cast<std::size_t>(c)]; }

    RecordTexts<kFieldCount> m_text;
    std::array<EntryArray, kCategoryCount> m_entries;
};

// The register: the vehicles in list order, each owned. A const register
// gives const vehicles: reading a register through a const reference never
// changes it, not even by making an implied blank entry real.
using VehicleArray = std::vector<std::experimental::propagate_const<std::unique_ptr<CRecDx>>>;
