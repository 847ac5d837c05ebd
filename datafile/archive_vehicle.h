#pragma once

#include "records/category.h"
#include "records/rec_dx.h"
#include "records/rec_sx.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A vehicle in the form the archive writer takes from a reader that writes
// the data file as it reads, never building the register: its five texts,
// and the entries of each category already in the data file's form of their
// five texts (archive_string.h), one entry after the other. The writer adds
// each entry's reference tag, which depends on the records written before.
//
// One ArchiveVehicle is refilled for vehicle after vehicle: Clear keeps its
// memory, so that a long file is read without an allocation for each vehicle
// or entry.
class ArchiveVehicle {
public:
    using EntryTexts = std::array<std::u16string_view, CRecSx::kFieldCount>;
    // The texts of an entry as Windows-1252 bytes (code_page.h).
    using EntryCp1252 = std::array<std::string_view, CRecSx::kFieldCount>;

    // No texts and no entries: the blank vehicle.
    void Clear();

    // Text i of CRecDx (Targa, Tipo, ...), i below CRecDx::kFieldCount.
    void SetText(std::size_t i, std::u16string_view text) { m_text[i] = text; }
    std::u16string_view Text(std::size_t i) const { return m_text[i]; }

    // Appends an entry with the texts of CRecSx to `category`.
    void AddEntry(Category category, const EntryTexts& texts);
    // The same for the texts those bytes are in Windows-1252, put in the data
    // file's form straight from the bytes.
    void AddEntryCp1252(Category category, const EntryCp1252& bytes);

    std::size_t EntryCount(Category category) const { return Of(category).ends.size(); }
    // The data file's form of the texts of entry `index` of `category`.
    std::string_view EntryBytes(Category category, std::size_t index) const;

    // True when some entry holds a text that is not empty.
    bool AnyEntryText() const { return m_anyEntryText; }

private:
    struct Entries {
        std::string bytes;             // the entries' texts, one entry after the other
        std::vector<std::size_t> ends; // where each entry ends in `bytes`
    };
    template <typename Texts, typename Put>
    void Add(Category category, const Texts& texts, Put put);
    Entries& Of(Category category) { return m_entries[static_cast<std::size_t>(category)]; }
    const Entries& Of(Category category) const {
        return m_entries[static_cast<std::size_t>(category)];
    }

    std::array<std::u16string, CRecDx::kFieldCount> m_text;
    std::array<Entries, kCategoryCount> m_entries;
    bool m_anyEntryText = false;
};
