#include "reports/deadline_order.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

// Where the exchange sort puts lines of equal keys. Within one run, look at
// the lines of one key and the lines of smaller keys only. A pass that
// begins at a greater line goes on as if it began at the first line that is
// not greater: that one is carried from there, and greater lines only fill
// the places it leaves. So, while smaller lines are left, each pass either
// - begins at a smaller line: no line of the key moves, and a smaller line
//   is taken out; or
// - begins at a line of the key: it is carried to the place of the first
//   smaller line, behind the other lines of the key before that place, and
//   a smaller line is taken out.
// The lines of the key thus form a queue, in the order of their positions
// with the smaller lines between them: the first line of the key starts it,
// each later smaller line sends the head of the queue to its tail, and each
// later line of the key joins at the tail. Once no smaller line is left, the
// passes take the lines of the key out in the order of the queue.

namespace {

// How many of the positions 0..n-1 are counted, each 0 or 1 times, before a
// given one (a Fenwick tree).
class PositionCounts {
public:
    // Every position counted once, or none.
    PositionCounts(std::size_t n, bool all) : m_tree(n + 1, 0) {
        for (std::size_t i = 1; all && i <= n; ++i) {
            m_tree[i] = LowBit(i);
        }
    }

    void Count(std::size_t position) { Add(position, 1); }
    void Uncount(std::size_t position) { Add(position, ~std::size_t{0}); }

    // How many counted positions lie before `end`.
    std::size_t Before(std::size_t end) const {
        std::size_t sum = 0;
        for (std::size_t i = end; i > 0; i -= LowBit(i)) {
            sum += m_tree[i];
        }
        return sum;
    }

    // The counted position with `before` counted positions before it.
    std::size_t FindCounted(std::size_t before) const {
        std::size_t at = 0;
        std::size_t step = std::bit_floor(m_tree.size() - 1);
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

    void Add(std::size_t position, std::size_t delta) {
        for (std::size_t i = position + 1; i < m_tree.size(); i += LowBit(i)) {
            m_tree[i] += delta;
        }
    }

    std::vector<std::size_t> m_tree;
};

// Puts the lines of one key of the run that starts at `runBegin` (`lines`,
// their positions in ascending order) into `order` from `place` on, in the
// order of their queue. `smaller` counts the lines of smaller keys of the
// run, by their place in it; there are `place - runBegin` of them.
void PlaceEqualKeys(std::span<const std::size_t> lines, std::size_t runBegin, std::size_t place,
                    const PositionCounts& smaller, std::vector<std::size_t>& order) {
    const std::size_t m = lines.size();
    if (m == 1) {
        order[place] = lines[0];
        return;
    }
    // The queue as slots in a circle with a head: a line joins at the slot
    // of the head, before it, and the head moves on past it; a smaller line
    // moves the head on by one. `joinedAt` is the slot each line joins at,
    // counted among the slots there are when it joins.
    std::vector<std::size_t> joinedAt(m);
    std::size_t head = 0;
    std::size_t smallerBefore = 0; // smaller lines before the last line looked at
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t before = smaller.Before(lines[i] - runBegin);
        if (i > 0) {
            head = (head + before - smallerBefore) % i;
        }
        smallerBefore = before;
        joinedAt[i] = head++;
    }
    head = (head + (place - runBegin) - smallerBefore) % m;

    // Each line's slot in the full circle, the last to join first: it sits
    // at its slot among those not taken by lines that joined after it.
    PositionCounts untaken(m, true);
    std::vector<std::size_t> inSlot(m);
    for (std::size_t i = m; i-- > 0;) {
        const std::size_t slot = untaken.FindCounted(joinedAt[i]);
        untaken.Uncount(slot);
        inSlot[slot] = lines[i];
    }
    for (std::size_t slot = 0; slot < m; ++slot) {
        order[place + (slot + m - head) % m] = inSlot[slot];
    }
}

// Sorts the run of readable keys [begin, end) of `order` as the exchange
// sort does: by key, each key's lines in the order of their queue.
void SortRun(const std::vector<std::int64_t>& keys, std::size_t begin, std::size_t end,
             std::vector<std::size_t>& order) {
    std::vector<std::size_t> byKey(end - begin);
    std::iota(byKey.begin(), byKey.end(), begin);
    std::ranges::stable_sort(byKey, {}, [&keys](std::size_t line) { return keys[line]; });

    PositionCounts smaller(end - begin, false);
    for (std::size_t first = 0; first < byKey.size();) {
        std::size_t last = first + 1;
        while (last < byKey.size() && keys[byKey[last]] == keys[byKey[first]]) {
            ++last;
        }
        const std::span<const std::size_t> lines(byKey.data() + first, last - first);
        PlaceEqualKeys(lines, begin, begin + first, smaller, order);
        for (const std::size_t line : lines) {
            smaller.Count(line - begin);
        }
        first = last;
    }
}

} // namespace

std::vector<std::size_t> DeadlineOrder(const std::vector<std::int64_t>& keys) {
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (std::size_t begin = 0; begin < keys.size();) {
        std::size_t end = begin;
        while (end < keys.size() && keys[end] != kUnreadableDateKey) {
            ++end;
        }
        SortRun(keys, begin, end, order);
        begin = end + 1; // the unreadable line stays where it is
    }
    return order;
}
