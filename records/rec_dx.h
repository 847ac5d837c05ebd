#pragma once

#include "records/category.h"
#include "records/rec_sx.h"
#include "records/runtime_class.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

using EntryArray = std::vector<std::unique_ptr<CRecSx>>;

// A vehicle: five texts (Targa, Tipo, Immatricolazione, Intestatario, kW) and
// one owned entry array per category. Arrays never hold a null element.
class CRecDx : public RecordObject {
public:
    static constexpr int kFieldCount = 5;
    enum Field { Targa = 0, Tipo = 1, Immatricolazione = 2, Intestatario = 3, KW = 4 };

    CRecDx() = default;

    static const RuntimeClass& Class();
    const RuntimeClass& GetRuntimeClass() const override { return Class(); }

    void SetText(int i, std::u16string text) { m_text.at(static_cast<std::size_t>(i)) = std::move(text); }

    // Sets one field of entry `index`; index == count appends a blank entry
    // first; an index above count, or negative, changes nothing.
    void SetEntryText(Category category, int index, int field, std::u16string text);

    // A copy of one field of entry `index`; empty for any index that is not an entry.
    std::u16string GetEntryText(Category category, int index, int field) const;

    // Appends a blank entry unless the category already ends with one.
    void EnsureBlankEntry(Category category);

    EntryArray& Entries(Category c) { return m_entries[static_cast<std::size_t>(c)]; }
    const EntryArray& Entries(Category c) const { return m_entries[static_cast<std::size_t>(c)]; }

    std::array<std::u16string, kFieldCount> m_text;
    std::array<EntryArray, kCategoryCount> m_entries;
};

// The register: the vehicles in list order, each owned.
using VehicleArray = std::vector<std::unique_ptr<CRecDx>>;
