#include "settings/font_metrics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

std::int64_t Abs(std::int64_t v) {
    return v < 0 ? -v : v;
}

int ClampToInt(std::int64_t v) {
    return static_cast<int>(v < kIntMin ? kIntMin : (v > kIntMax ? kIntMax : v));
}

// a * b / c with a 64-bit product, rounded to nearest, halves away from zero;
// -1 when c is 0 or the result does not fit in an int.
int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t magnitude = (Abs(product) + Abs(c) / 2) / Abs(c);
    const std::int64_t result = (product < 0) != (c < 0) ? -magnitude : magnitude;
    if (result < kIntMin || result > kIntMax) {
        return -1;
    }
    return static_cast<int>(result);
}

} // namespace

int FontHeightForCreation(int pixelsPerInch, int sizeTenths) {
    return ClampToInt(static_cast<std::int64_t>(pixelsPerInch) * sizeTenths / -720);
}

int FontHeightForChooser(int pixelsPerInch, int sizeTenths) {
    return ClampToInt(-static_cast<std::int64_t>(MulDiv(sizeTenths / 10, pixelsPerInch, 72)));
}

int DisplaySizeTenths(int sizeTenths) {
    return std::clamp(sizeTenths, kSmallestDisplaySizeTenths, kLargestDisplaySizeTenths);
}
