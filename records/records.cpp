#include "records/rec_dx.h"
#include "records/rec_sx.h"

#include <string>
#include <utility>

namespace {

std::unique_ptr<RecordObject> MakeEntry() {
    return std::make_unique<CRecSx>();
}
std::unique_ptr<RecordObject> MakeVehicle() {
    return std::make_unique<CRecDx>();
}

constexpr RuntimeClass kEntryClass{"CRecSx", 1, &MakeEntry};
constexpr RuntimeClass kVehicleClass{"CRecDx", 1, &MakeVehicle};

} // namespace

const RuntimeClass& CRecSx::Class() {
    return kEntryClass;
}
const RuntimeClass& CRecDx::Class() {
    return kVehicleClass;
}

// Returns null for an unknown name; otherwise the pointer stays valid for the whole run.
const RuntimeClass* FindRuntimeClass(std::string_view name) {
    if (name == kVehicleClass.name) {
        return &kVehicleClass;
    }
    if (name == kEntryClass.name) {
        return &kEntryClass;
    }
    return nullptr;
}

void CRecDx::SetEntryText(Category category, int index, int field, std::u16string_view text) {
    EntryArray& entries = Entries(category);
    const auto n = static_cast<long long>(entries.size());
    if (index > n) {
        return;
    }
    // Copied before an entry is appended, which moves the entries: the text
    // may be one of theirs.
    std::u16string copy(text);
    if (index == n) {
        entries.emplace_back();
    }
    if (index < 0) {
        return;
    }
    entries[static_cast<std::size_t>(index)].m_text.at(static_cast<std::size_t>(field)) =
        std::move(copy);
}

std::u16string CRecDx::GetEntryText(Category category, int index, int field) const {
    const EntryArray& entries = Entries(category);
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        return {};
    }
    return entries[static_cast<std::size_t>(index)].m_text.at(static_cast<std::size_t>(field));
}

void CRecDx::EnsureBlankEntry(Category category) {
    EntryArray& entries = Entries(category);
    if (!entries.empty()) {
        if (entries.back().IsBlank()) {
            return;
        }
    }
    entries.emplace_back();
}
