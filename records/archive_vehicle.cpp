#include "records/archive_vehicle.h"

#include "records/archive_string.h"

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

void ArchiveVehicle::AddEntry(Category category, const EntryTexts& texts) {
    Entries& entries = Of(category);
    std::size_t bytes = 0;
    for (const std::u16string_view text : texts) {
        bytes += ArchiveStringBytes(text.size());
        m_anyEntryText = m_anyEntryText || !text.empty();
    }
    const std::size_t begin = entries.bytes.size();
    entries.bytes.resize(begin + bytes);
    char* out = entries.bytes.data() + begin;
    for (const std::u16string_view text : texts) {
        out = PutArchiveString(out, text);
    }
    entries.ends.push_back(entries.bytes.size());
}

// `index` must be below EntryCount, as `ends` is read unchecked; the view holds until Clear or the
// next entry added to `category`.
std::string_view ArchiveVehicle::EntryBytes(Category category, std::size_t index) const {
    const Entries& entries = Of(category);
    // Two blank entries of five 4-byte texts give ends 20 and 40, so entry 1 begins at 20.
    const std::size_t begin = index == 0 ? 0 : entries.ends[index - 1];
    return std::string_view(entries.bytes).substr(begin, entries.ends[index] - begin);
}
