#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// An odometer reading as people write it in Italy: "40000", "40.000",
// "40 000", "40000 km". The number starts at the first digit (a '-' right in
// front of it makes it negative); a '.' or a blank followed by exactly three
// digits continues it, as long as the first group has at most three digits.
// Anything else ends the number. Values beyond 32 bits are clamped.
// No reading at all when the text holds no digit (empty, "n.d.", "-", "?").
std::optional<std::int32_t> OdometerReading(std::u16string_view text);
