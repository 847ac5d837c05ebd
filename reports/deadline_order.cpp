#include "reports/deadline_order.h"

#include <algorithm>
#include <array>
#include <bit>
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

// Counts over positions 0..n-1 (a Fenwick tree): the free slots of the list
// the lines of one key are placed in.
class PositionCounts {
public:
    explicit PositionCounts(std::size_t n) : m_tree(n + 1, 0) {}

    // Positions 0..n-1 now, every one counted once; the room is kept.
    void AllOnce(std::size_t n) {
        m_tree.resize(n + 1);
        for (std::size_t i = 1; i <= n; ++i) {
            m_tree[i] = LowBit(i);
        }
    }

    void Add(std::size_t position, std::size_t delta) {
        for (std::size_t i = position + 1; i < m_tree.size(); i += LowBit(i)) {
            m_tree[i] += delta;
        }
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

    std::vector<std::size_t> m_tree;
};

// Positions 0..n-1, each in the set or not, and how many of them before a
// position are: a bit a position, and the bits set counted by blocks of 64
// positions in a Fenwick tree. For 100,000 lines the bits take 12.5 KiB and
// the tree 6 KiB, so a count walks a dozen entries that stay in the nearest
// cache, where a tree of one count a position (800 KiB) missed it at nearly
// every step.
class PositionSet {
public:
    explicit PositionSet(std::size_t n) : m_words((n + 63) / 64, 0), m_blocks(m_words.size() + 1) {}

    // Puts `position` in the set; it is not in it yet.
    void Insert(std::size_t position) {
        const std::size_t word = position / 64;
        m_words[word] |= std::uint64_t{1} << (position % 64);
        for (std::size_t i = word + 1; i < m_blocks.size(); i += LowBit(i)) {
            ++m_blocks[i];
        }
    }

    // How many positions before `end` are in the set.
    std::size_t Before(std::size_t end) const {
        const std::size_t word = end / 64;
        std::size_t sum = 0;
        for (std::size_t i = word; i > 0; i -= LowBit(i)) {
            sum += m_blocks[i];
        }
        if (end % 64 != 0) {
            sum += static_cast<std::size_t>(
                std::popcount(m_words[word] & ((std::uint64_t{1} << (end % 64)) - 1)));
        }
        return sum;
    }

private:
    static std::size_t LowBit(std::size_t i) { return i & (~i + 1); }

    std::vector<std::uint64_t> m_words;
    std::vector<std::uint32_t> m_blocks;
};

// A readable line: its key less the smallest readable key, and its position.
struct KeyedLine {
    std::uint64_t key;
    std::size_t position;
};

// The readable lines, ordered by key and, for equal keys, by position: a
// radix sort of the keys less the smallest, eight bits at a time from the
// lowest, each pass stable. The counts of every pass are taken in one go
// over the lines, and a pass whose digit is the same for every line is left
// out: a date key spans about 24 bits over the years of a register, and its
// top digits are the same, so three passes over the lines replace the
// comparisons of a merge sort, each of which looked a key up far away.
std::vector<KeyedLine> ReadableByKey(const std::vector<std::int64_t>& keys) {
    std::vector<KeyedLine> lines;
    lines.reserve(keys.size());
    std::int64_t smallest = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != kUnreadableDateKey) {
            lines.push_back({0, i});
            smallest = std::min(smallest, keys[i]);
        }
    }
    constexpr unsigned kDigitBits = 8;
    constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
    constexpr std::size_t kPasses = 64 / kDigitBits;
    std::array<std::array<std::size_t, kDigits>, kPasses> starts{};
    for (KeyedLine& line : lines) {
        line.key =
            static_cast<std::uint64_t>(keys[line.position]) - static_cast<std::uint64_t>(smallest);
        for (std::size_t pass = 0; pass < kPasses; ++pass) {
            ++starts[pass][(line.key >> (pass * kDigitBits)) & (kDigits - 1)];
        }
    }
    std::vector<KeyedLine> sorted;
    for (std::size_t pass = 0; pass < kPasses; ++pass) {
        std::array<std::size_t, kDigits>& passStarts = starts[pass];
        if (std::find(passStarts.begin(), passStarts.end(), lines.size()) != passStarts.end()) {
            continue; // one digit for every line: the pass would move nothing
        }
        std::size_t start = 0;
        for (std::size_t& count : passStarts) {
            start += std::exchange(count, start);
        }
        sorted.resize(lines.size());
        const unsigned shift = static_cast<unsigned>(pass * kDigitBits);
        for (const KeyedLine& line : lines) {
            sorted[passStarts[(line.key >> shift) & (kDigits - 1)]++] = line;
        }
        lines.swap(sorted);
    }
    return lines;
}

struct Insertion {
    std::size_t slot;  // where the group goes in the list as it stands then
    std::size_t first; // its first line, an index into the lines of the key
    std::size_t count;
};

// What the placing of one key's lines works in, kept from key to key.
struct PlacingRoom {
    std::vector<Insertion> insertions;
    PositionCounts free{0};
    std::vector<std::size_t> slots;
};

// Places the lines of one key within one run starting at `runBegin`, `lines`
// (by ascending position), into `order`; `smaller` holds the positions of
// the lines of smaller keys, `smallerInRun` of those in the run.
void PlaceEqualKeys(std::span<const KeyedLine> lines, std::size_t runBegin,
                    std::size_t smallerInRun, const PositionSet& smaller, PlacingRoom& room,
                    std::vector<std::size_t>& order) {
    const std::size_t firstPlace = runBegin + smallerInRun;
    if (lines.size() == 1) {
        order[firstPlace] = lines[0].position;
        return;
    }
    const std::size_t smallerBeforeRun = smaller.Before(runBegin);
    std::vector<Insertion>& insertions = room.insertions;
    insertions.clear();
    std::size_t size = 0;
    std::size_t start = 0;
    // The smaller lines before the line of this key looked at last; none of
    // this key's lines is in `smaller`, so the count before a line is also
    // the count up to and with it.
    std::size_t smallerBefore = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t before = smaller.Before(lines[i].position);
        const std::size_t between = i == 0 ? 0 : before - smallerBefore;
        smallerBefore = before;
        if (i == 0 || between > 0) {
            start = size == 0 ? 0 : (start + between) % size;
            insertions.push_back({start, i, 0});
        }
        ++insertions.back().count;
        ++start;
        ++size;
    }
    start = (start + (smallerBeforeRun + smallerInRun - smallerBefore)) % size;

    PositionCounts& free = room.free;
    free.AllOnce(size);
    std::vector<std::size_t>& slots = room.slots;
    slots.resize(size);
    for (auto insertion = insertions.rbegin(); insertion != insertions.rend(); ++insertion) {
        for (std::size_t k = 0; k < insertion->count; ++k) {
            const std::size_t slot = free.FindCounted(insertion->slot);
            free.Add(slot, ~std::size_t{0});
            slots[slot] = lines[insertion->first + k].position;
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

    // The runs of readable keys lie between the unreadable ones. A key's
    // lines come by ascending position, so its runs are found from the
    // unreadable positions, few and close together in memory, rather than
    // looked up for each line in arrays as long as the lines.
    std::vector<std::size_t> unreadable;
    for (std::size_t i = 0; i < n; ++i) {
        if (keys[i] == kUnreadableDateKey) {
            unreadable.push_back(i);
        }
    }

    const std::vector<KeyedLine> byKey = ReadableByKey(keys);

    PositionSet smaller(n);
    // The lines of smaller keys in each run, run r ending at unreadable[r].
    std::vector<std::size_t> smallerInRun(unreadable.size() + 1, 0);
    PlacingRoom room;
    for (std::size_t first = 0; first < byKey.size();) {
        std::size_t last = first;
        while (last < byKey.size() && byKey[last].key == byKey[first].key) {
            ++last;
        }
        for (std::size_t from = first; from < last;) {
            const auto next =
                std::upper_bound(unreadable.begin(), unreadable.end(), byKey[from].position);
            const auto run = static_cast<std::size_t>(next - unreadable.begin());
            const std::size_t runBegin = next == unreadable.begin() ? 0 : *(next - 1) + 1;
            const std::size_t runEnd = next == unreadable.end() ? n : *next;
            std::size_t to = from;
            while (to < last && byKey[to].position < runEnd) {
                ++to;
            }
            PlaceEqualKeys(std::span(byKey).subspan(from, to - from), runBegin, smallerInRun[run],
                           smaller, room, order);
            smallerInRun[run] += to - from;
            from = to;
        }
        for (std::size_t i = first; i < last; ++i) {
            smaller.Insert(byKey[i].position);
        }
        first = last;
    }
    return order;
}
