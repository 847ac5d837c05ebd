// The room made ahead in a thread's heap: nothing of it stays allocated, and
// a request beyond its bound is cut to it.
#include "datafile/thread_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <malloc.h>
#include <thread>

namespace {

// The bytes the C library counts as allocated, in every heap.
std::size_t AllocatedBytes() {
    return mallinfo2().uordblks;
}

TEST(ThreadHeap, TheRoomMadeOnAThreadKeepsNothingAllocated) {
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{20} << 20, SIZE_MAX}) {
        std::size_t before = 0;
        std::size_t after = 0;
        std::thread([&] {
            before = AllocatedBytes();
            ReserveThreadHeap(bytes);
            after = AllocatedBytes();
        }).join();
        // Within what the library's own bookkeeping of a heap may take.
        EXPECT_LE(after, before + (std::size_t{64} << 10)) << bytes;
    }
}

} // namespace
