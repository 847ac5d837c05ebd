#include "reports/deadline_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <span>
#include <utility>

// How the exchange sort orders lines of equal date. In a pass at o the line
// at o is carried along the run and exchanged with every line smaller than
// the one carried, so each prefix minimum moves to the place of the next one
// and the first smallest line lands at o. Seen from the lines of one key v,
// with the lines of greater keys left out, the run reads
//     G0 L G1 L G2 ... L Gm
// where the Gi are the (possibly empty) groups of v lines and each L one line
// of a smaller key. While smaller lines are left, each pass takes out the
// first L; when v lines stand before it, the first of them is carried to the
// place of that L, behind the others. So with F = G0, each L turns F by one
// (its first line to its end) and each group is appended: F = turn(F, l) + Gi.
// Once no smaller line is left the v lines are taken out in the order F has.
//
// The turns and appends are tracked on a list kept in slots with a start: a
// turn moves the start, an append inserts the group's lines before the start
// and moves the start past them. Where each insertion lands is found
// afterwards, last insertion first, by counting free slots.

namespace {

// Counts over positions 0..n-1 (a Fenwick tree).
class PositionCounts {
public:
    explicit PositionCounts(std::size_t n) : m_tree(n + 1, 0) {}

    // Every position counted once.
    static PositionCounts AllOnce(std::size_t n) {
        PositionCounts counts(n);
        for (std::size_t i = 1; i <= n; ++i) {
            counts.m_tree[i] = LowBit(i);
        }
        return counts;
    }

    void Add(std::size_t position, std::size_t delta) {
        for (std::size_t i = position + 1; i < m_tree.size(); i += LowBit(i)) {
            m_tree[i] += delta;
        }
    }

    // The counts of [begin, end).
    std::size_t Count(std::size_t begin, std::size_t end) const {
        return begin >= end ? 0 : Prefix(end) - Prefix(begin);
    }

    // The position of the counted one with `before` counted ones before it,
    // when every count is 0 or 1.
    std::size_t FindCounted(std::size_t before) const {
        std::size_t at = 0;
        std::size_t step = 1;
        while (step * 2 < m_tree.size()) {
            step *= 2;
        }
        for (; step > 0; step /= 2) {
            if (at + step < m_tree.size() && m_tree[at + step] <= before) {
                at += step;
                before -= m_tree[at];
            }
        }
        return at;
    }

private:
    static std::size_t LowBit(std::size_t i) { return i & (~i + 1); }

    std::size_t Prefix(std::size_t end) const {
        std::size_t sum = 0;
        for (std::size_t i = end; i > 0; i -= LowBit(i)) {
            sum += m_tree[i];
        }
        return sum;
    }

    std::vector<std::size_t> m_tree;
};

// The positions of the readable keys, ordered by key and, for equal keys, by
// position: a radix sort of the keys less the smallest, eight bits at a time
// from the lowest, each pass stable, as many passes as the widest key needs.
// A date key spans about 34 bits, so five passes over the lines replace the
// comparisons of a merge sort, each of which looked a key up far away.
std::vector<std::size_t> ReadableByKey(const std::vector<std::int64_t>& keys) {
    struct Line {
        std::uint64_t key; // less the smallest readable key
        std::size_t position;
    };
    std::vector<Line> lines;
    std::int64_t smallest = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != kUnreadableDateKey) {
            lines.push_back({0, i});
            smallest = std::min(smallest, keys[i]);
        }
    }
    std::uint64_t widest = 0;
    for (Line& line : lines) {
        line.key =
            static_cast<std::uint64_t>(keys[line.position]) - static_cast<std::uint64_t>(smallest);
        widest |= line.key;
    }
    constexpr unsigned kDigitBits = 8;
    constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
    std::vector<Line> sorted(lines.size());
    for (unsigned shift = 0; shift < 64 && (widest >> shift) != 0; shift += kDigitBits) {
        std::array<std::size_t, kDigits> starts{};
        for (const Line& line : lines) {
            ++starts[(line.key >> shift) & (kDigits - 1)];
        }
        std::size_t start = 0;
        for (std::size_t& count : starts) {
            start += std::exchange(count, start);
        }
        for (const Line& line : lines) {
            sorted[starts[(line.key >> shift) & (kDigits - 1)]++] = line;
        }
        lines.swap(sorted);
    }
    std::vector<std::size_t> positions(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        positions[i] = lines[i].position;
    }
    return positions;
}

struct Insertion {
    std::size_t slot;  // where the group goes in the list as it stands then
    std::size_t first; // its first line, an index into the lines of the key
    std::size_t count;
};

// Places the lines of one key within one run [runBegin, runEnd), at
// `positions` (ascending), into `order`; `smaller` counts the lines of smaller
// keys.
void PlaceEqualKeys(std::span<const std::size_t> positions, std::size_t runBegin,
                    std::size_t runEnd, const PositionCounts& smaller,
                    std::vector<std::size_t>& order) {
    const std::size_t firstPlace = runBegin + smaller.Count(runBegin, runEnd);
    if (positions.size() == 1) {
        order[firstPlace] = positions[0];
        return;
    }
    std::vector<Insertion> insertions;
    std::size_t size = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::size_t between = i == 0 ? 0 : smaller.Count(positions[i - 1] + 1, positions[i]);
        if (i == 0 || between > 0) {
            start = size == 0 ? 0 : (start + between) % size;
            insertions.push_back({start, i, 0});
        }
        ++insertions.back().count;
        ++start;
        ++size;
    }
    start = (start + smaller.Count(positions.back() + 1, runEnd)) % size;

    PositionCounts free = PositionCounts::AllOnce(size);
    std::vector<std::size_t> slots(size);
    for (auto insertion = insertions.rbegin(); insertion != insertions.rend(); ++insertion) {
        for (std::size_t k = 0; k < insertion->count; ++k) {
            const std::size_t slot = free.FindCounted(insertion->slot);
            free.Add(slot, ~std::size_t{0});
            slots[slot] = positions[insertion->first + k];
        }
    }
    for (std::size_t slot = 0; slot < size; ++slot) {
        order[firstPlace + (slot + size - start) % size] = slots[slot];
    }
}

} // namespace

std::vector<std::size_t> DeadlineOrder(const std::vector<std::int64_t>& keys) {
    const std::size_t n = keys.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});

    // The run of readable keys each line belongs to.
    std::vector<std::size_t> runBegin(n);
    std::vector<std::size_t> runEnd(n);
    for (std::size_t i = 0; i < n; ++i) {
        runBegin[i] = i > 0 && keys[i - 1] != kUnreadableDateKey ? runBegin[i - 1] : i;
    }
    for (std::size_t i = n; i-- > 0;) {
        runEnd[i] = i + 1 < n && keys[i + 1] != kUnreadableDateKey ? runEnd[i + 1] : i + 1;
    }

    const std::vector<std::size_t> byKey = ReadableByKey(keys);

    PositionCounts smaller(n);
    for (std::size_t first = 0; first < byKey.size();) {
        std::size_t last = first;
        while (last < byKey.size() && keys[byKey[last]] == keys[byKey[first]]) {
            ++last;
        }
        for (std::size_t from = first; from < last;) {
            const std::size_t run = runBegin[byKey[from]];
            std::size_t to = from;
            while (to < last && runBegin[byKey[to]] == run) {
                ++to;
            }
            PlaceEqualKeys(std::span(byKey).subspan(from, to - from), run, runEnd[byKey[from]],
                           smaller, order);
            from = to;
        }
        for (std::size_t i = first; i < last; ++i) {
            smaller.Add(byKey[i], 1);
        }
        first = last;
    }
    return order;
}
