#include "datafile/archive_vehicle.h"

#include "datafile/archive_string.h"

void ArchiveVehicle::Clear() {
    for (std::u16string& text : m_text) {
        text.clear();
    }
    for (Entries& entries : m_entries) {
        entries.bytes.clear();
        entries.ends.clear();
    }
    m_anyEntryText = false;
}

// Appends the form of each text, `put` writing one at a place with room for it.
template <typename Texts, typename Put>
void ArchiveVehicle::Add(Category category, const Texts& texts, Put put) {
    Entries& entries = Of(category);
    std::size_t bytes = 0;
    for (const auto text : texts) {
        bytes += ArchiveStringBytes(text.size());
        m_anyEntryText = m_anyEntryText || !text.empty();
    }
    const std::size_t begin = entries.bytes.size();
    entries.bytes.resize(begin + bytes);
    char* out = entries.bytes.data() + begin;
    for (const auto text : texts) {
        out = put(out, text);
    }
    entries.ends.push_back(entries.bytes.size());
}

void ArchiveVehicle::AddEntry(Category category, const EntryTexts& texts) {
    Add(category, texts,
        [](char* out, std::u16string_view text) { return PutArchiveString(out, text); });
}

void ArchiveVehicle::AddEntryCp1252(Category category, const EntryCp1252& bytes) {
    Add(category, bytes,
        [](char* out, std::string_view text) { return PutArchiveStringCp1252(out, text); });
}

std::string_view ArchiveVehicle::EntryBytes(Category category, std::size_t index) const {
    const Entries& entries = Of(category);
    const std::size_t begin = index == 0 ? 0 : entries.ends[index - 1];
    return std::string_view(entries.bytes).substr(begin, entries.ends[index] - begin);
}
