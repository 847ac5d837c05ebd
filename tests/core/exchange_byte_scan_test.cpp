#include "exchange/exchange_byte_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every byte value at the first, middle and last places of texts of 64 and
// 17 bytes: only ';', the quote, CR and LF are found.
TEST(ExchangeByteScan, FindsExactlyTheFieldBytes) {
    const std::string found = ";\"\r\n";
    for (const std::size_t count : {std::size_t{64}, std::size_t{17}}) {
        for (int value = 0; value < 256; ++value) {
            for (const std::size_t at :
                 {std::size_t{0}, std::size_t{15}, std::size_t{16}, count - 1}) {
                std::string bytes(count, 'x');
                bytes[at] = static_cast<char>(value);
                const bool marked = found.find(static_cast<char>(value)) != std::string::npos;
                EXPECT_EQ(ExchangeByteScan(bytes).Next(0), marked ? at : count)
                    << count << " " << value << " " << at;
            }
        }
    }
}

TEST(ExchangeByteScan, NextFindsEachInTurnAcrossBlocks) {
    std::string bytes(150, 'x');
    const std::vector<std::size_t> places = {0, 1, 63, 64, 65, 127, 128, 149};
    for (const std::size_t place : places) {
        bytes[place] = ';';
    }
    ExchangeByteScan scan(bytes);
    std::vector<std::size_t> seen;
    for (std::size_t from = 0;; ++from) {
        from = scan.Next(from);
        if (from == bytes.size()) {
            break;
        }
        seen.push_back(from);
    }
    EXPECT_EQ(seen, places);
    EXPECT_EQ(scan.Next(2), 63U); // back to an earlier place
    EXPECT_EQ(ExchangeByteScan("").Next(0), 0U);
}

} // namespace
