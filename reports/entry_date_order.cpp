#include "reports/entry_date_order.h"

#include "reports/entry_day.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool IsBlank(const CRecSx& entry) {
    return std::all_of(entry.m_text.begin(), entry.m_text.end(),
                       [](const std::u16string& text) { return text.empty(); });
}

// Dated entries first, by day; the undated ones after them, all alike.
bool Before(const std::optional<EntryDay>& a, const std::optional<EntryDay>& b) {
    if (a && b) {
        return *a < *b;
    }
    return a.has_value() && !b.has_value();
}

} // namespace

bool SortEntriesByDate(EntryArray& entries) {
    std::size_t count = entries.size();
    if (count > 0 && IsBlank(entries.back())) {
        --count;
    }
    std::vector<std::pair<std::optional<EntryDay>, std::size_t>> order;
    order.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        order.emplace_back(ReadEntryDay(entries[i].m_text[CRecSx::Data]), i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return Before(a.first, b.first); });
    bool moved = false;
    for (std::size_t i = 0; i < count; ++i) {
        moved = moved || order[i].second != i;
    }
    if (!moved) {
        return false;
    }
    EntryArray sorted;
    sorted.reserve(entries.size());
    for (const auto& [day, i] : order) {
        sorted.push_back(std::move(entries[i]));
    }
    for (std::size_t i = count; i < entries.size(); ++i) {
        sorted.push_back(std::move(entries[i]));
    }
    entries = std::move(sorted);
    return true;
}

std::size_t PlaceByDate(const EntryArray& entries, std::u16string_view data) {
    const std::optional<EntryDay> day = ReadEntryDay(data);
    if (!day) {
        return entries.size();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::optional<EntryDay> other = ReadEntryDay(entries[i].m_text[CRecSx::Data]);
        if (other && *day < *other) {
            return i;
        }
    }
    return entries.size();
}
