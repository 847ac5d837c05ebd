// Hostile counts and lengths must not make the reader allocate more than the
// rest of the file could hold. This program replaces operator new to watch
// the largest single allocation.
#include "datafile/archive_reader.h"
#include "records/garagiona_error.h"

#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Largest size requested since the last reset to 0. It is constant-initialised, so allocations
// made while other globals are constructed already find it ready.
std::size_t largestAllocation = 0;

} // namespace

// Replaces the allocator for the whole program, standard containers included. The size is recorded
// before malloc is tried, so a huge request counts even when it fails. A request for 0 bytes asks
// for 1, because malloc(0) may return null while operator new must not.
[[gnu::noinline]] void* operator new(std::size_t size) {
    largestAllocation = std::max(largestAllocation, size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// Both forms of delete must use free, since the memory came from malloc; the sized form ignores
// the size.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Holds a function instead of finished bytes, so each file is built only when its test runs.
// Lambdas without captures convert to this pointer.
struct HostileCase {
    const char* name;
    ArchiveBytes (*bytes)();
};

class ArchiveReaderAllocation : public testing::TestWithParam<HostileCase> {};

// Gives every file a real body, so the limit is about 200000 bytes, far below what the claimed
// counts would need.
constexpr std::size_t kPadding = 100000;

TEST_P(ArchiveReaderAllocation, StaysWithinWhatTheFileCouldHold) {
    const std::string bytes = GetParam().bytes().Bytes();
    VehicleArray vehicles;
    // Reset after the file's bytes are built, so that building them is not charged to the reader.
    largestAllocation = 0;
    EXPECT_THROW(ReadArchive(bytes, "f", vehicles), GaragionaError);
    // The limit applies to the largest single request, not to the sum. The factor of two leaves
    // room for one-byte characters widened to char16_t: 100000 of them take 200000 bytes.
    EXPECT_LE(largestAllocation, 2 * bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Counts, ArchiveReaderAllocation,
                         testing::Values(HostileCase{"VehicleCount",
                                                     [] {
                                                         // Claims 4294967294 vehicles with only 100000 bytes
                                                         // behind the count.
                                                         return ArchiveBytes()
                                                             .Count(0xFFFFFFFE)
                                                             .Raw(std::string(kPadding, 'x'));
                                                     }},
                                         HostileCase{"VehicleCount64",
                                                     [] {
                                                         // The count reaches its 64-bit form after the two
                                                         // narrower fields are filled with ones. At 2^56,
                                                         // multiplying by an element size of 256 would wrap
                                                         // to 0, so a size check based on such a product
                                                         // could not be relied on.
                                                         return ArchiveBytes()
                                                             .U16(0xFFFF)
                                                             .U32(0xFFFFFFFF)
                                                             .U64(1ull << 56)
                                                             .Raw(std::string(kPadding, 'x'));
                                                     }},
                                         HostileCase{"EntryCount",
                                                     [] {
                                                         // One vehicle with five empty texts comes first, so
                                                         // the reader gets as far as the count of its first
                                                         // entry list.
                                                         return ArchiveBytes()
                                                             .Count(1)
                                                             .NewClass("CRecDx")
                                                             .EmptyTexts(5)
                                                             .Count(0xFFFFFFFE)
                                                             .Raw(std::string(kPadding, '\0'));
                                                     }},
                                         HostileCase{"TextLength",
                                                     [] {
                                                         // A wide text takes two bytes per character, so this
                                                         // length stands for 8589934588 bytes.
                                                         return ArchiveBytes()
                                                             .Count(1)
                                                             .NewClass("CRecDx")
                                                             .Raw("\xFF\xFE\xFF\xFF")
                                                             .U16(0xFFFF)
                                                             .U32(0xFFFFFFFE)
                                                             .Raw(std::string(kPadding, 'x'));
                                                     }},
                                         HostileCase{"NarrowTextLength",
                                                     [] {
                                                         // The same length without the wide prefix, at one
                                                         // byte per character, which takes the reader through
                                                         // its narrow text path.
                                                         return ArchiveBytes()
                                                             .Count(1)
                                                             .NewClass("CRecDx")
                                                             .U8(0xFF)
                                                             .U16(0xFFFF)
                                                             .U32(0xFFFFFFFE)
                                                             .Raw(std::string(kPadding, 'x'));
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
