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

void PlaceAddedByDate(EntryArray& entries, std::size_t kept) {
    if (kept >= entries.size()) {
        return;
    }
    // The latest day among the first i + 1 entries kept: the first of them
    // dated later than a day is the first whose latest is later than it.
    std::vector<std::optional<EntryDay>> latest(kept);
    std::optional<EntryDay> running;
    for (std::size_t i = 0; i < kept; ++i) {
        const std::optional<EntryDay> day = ReadEntryDay(entries[i].m_text[CRecSx::Data]);
        if (day && (!running || *running < *day)) {
            running = day;
        }
        latest[i] = running;
    }
    struct Added {
        std::size_t place; // before the entry kept there; `kept` for the end
        std::optional<EntryDay> day;
        std::size_t at;
    };
    std::vector<Added> added;
    added.reserve(entries.size() - kept);
    for (std::size_t at = kept; at < entries.size(); ++at) {
        const std::optional<EntryDay> day = ReadEntryDay(entries[at].m_text[CRecSx::Data]);
        std::size_t place = kept;
        if (day) {
            const auto later = std::partition_point(
                latest.begin(), latest.end(),
                [&](const std::optional<EntryDay>& l) { return !l || !(*day < *l); });
            place = static_cast<std::size_t>(later - latest.begin());
        }
        added.push_back({place, day, at});
    }
    std::stable_sort(added.begin(), added.end(), [](const Added& a, const Added& b) {
        if (a.place != b.place) {
            return a.place < b.place;
        }
        return Before(a.day, b.day);
    });
    EntryArray placed;
    placed.reserve(entries.size());
    auto next = added.begin();
    for (std::size_t i = 0; i <= kept; ++i) {
        for (; next != added.end() && next->place == i; ++next) {
            placed.push_back(std::move(entries[next->at]));
        }
        if (i < kept) {
            placed.push_back(std::move(entries[i]));
        }
    }
    entries = std::move(placed);
}
