// AmountToDouble and FormatAmount on any text: a finite value for every text,
// FormatAmount leaves its own results with a ',' unchanged, and an amount
// printed with two decimals reads back as the same amount once formatted.
#include "records/field_text.h"
#include "support/fuzz_check.h"
#include "support/fuzz_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Cents within the 32-bit range of the integer part the readers use.
constexpr std::int64_t kCentsRange = std::int64_t{INT32_MAX} * 100;

// "%0.2f" of a sum of `cents`, as the window prints sums, as UTF-16.
std::u16string PrintedSum(std::int64_t cents) {
    char buffer[32];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%0.2f", static_cast<double>(cents) / 100);
    return std::u16string(buffer, buffer + length);
}

void CheckPrintedSum(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(std::int64_t)) {
        return;
    }
    std::int64_t raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    const std::int64_t cents = raw % kCentsRange;
    const double value = AmountToDouble(FormatAmount(PrintedSum(cents)));
    // A tenth of a cent is far beyond rounding and far below a wrong amount.
    FuzzCheck(std::fabs(value - static_cast<double>(cents) / 100) < 1e-3,
              "a sum printed with %0.2f and formatted reads back as the same amount");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = TextFromBytes(data, size);
    FuzzCheck(std::isfinite(AmountToDouble(text)), "every text reads as a finite amount");

    const std::u16string formatted = FormatAmount(text);
    FuzzCheck(!text.empty() || formatted.empty(), "the empty text stays empty");
    if (formatted.find(u',') != std::u16string::npos) {
        FuzzCheck(FormatAmount(formatted) == formatted,
                  "FormatAmount leaves its own results with a ',' unchanged");
    }
    CheckPrintedSum(data, size);
    return 0;
}
