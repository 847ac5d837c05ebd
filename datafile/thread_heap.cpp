#include "datafile/thread_heap.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

// Below the 128 KiB from which the C library maps a block on its own, so
// that each comes from the thread's heap and grows it.
constexpr std::size_t kStepBytes = std::size_t{120} << 10;
// Under the 64 MiB a thread's heap holds at most: beyond, the library starts
// another heap, and freeing the first one would give back what was made.
constexpr std::size_t kMaxBytes = std::size_t{56} << 20;

} // namespace

void ReserveThreadHeap(std::size_t bytes) {
    bytes = std::min(bytes, kMaxBytes);
    try {
        std::vector<std::unique_ptr<char[]>> steps;
        steps.reserve(bytes / kStepBytes + 1);
        for (std::size_t made = 0; made < bytes; made += kStepBytes) {
            // Not filled: only the library's note at the head of each block
            // touches its pages.
            steps.push_back(std::make_unique_for_overwrite<char[]>(kStepBytes));
        }
    } catch (const std::bad_alloc&) {
        // No room to be had: the heap grows as the reading goes.
    }
}
