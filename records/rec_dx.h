#pragma once

#include "records/category.h"
#include "records/rec_sx.h"
#include "records/runtime_class.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The entries of one category of a vehicle, in list order.
using EntryArray = std::vector<CRecSx>;

// A vehicle: five texts (Targa, Tipo, Immatricolazione, Intestatario, kW) and
// one entry array per category.
class CRecDx : public RecordObject {
public:
    static constexpr int kFieldCount = 5;
    enum Field { Targa = 0, Tipo = 1, Immatricolazione = 2, Intestatario = 3, KW = 4 };

    CRecDx() = default;

    static const RuntimeClass& Class();
    const RuntimeClass& GetRuntimeClass() const override { return Class(); }

    // Replaces text i with a string of the text's own length (assigned into
    // a short string, a text would get room to grow); std::out_of_range for
    // an index outside 0..4.
    void SetText(int i, std::u16string_view text) {
        m_text.at(static_cast<std::size_t>(i)) = std::u16string(text);
    }

    // Sets one field of entry `index`; index == count appends a blank entry
    // first; an index above count, or negative, changes nothing.
    void SetEntryText(Category category, int index, int field, std::u16string_view text);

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
