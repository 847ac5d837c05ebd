#include "settings/font_metrics.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct HeightCase {
    const char* name;
    int pixelsPerInch;
    int sizeTenths;
    int creation;
    int chooser;
};

class FontHeights : public testing::TestWithParam<HeightCase> {};

TEST_P(FontHeights, BothRules) {
    const HeightCase& c = GetParam();
    EXPECT_EQ(FontHeightForCreation(c.pixelsPerInch, c.sizeTenths), c.creation);
    EXPECT_EQ(FontHeightForChooser(c.pixelsPerInch, c.sizeTenths), c.chooser);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontHeights,
    testing::Values(
        // 10 points at 96 ppi: 13.33 both ways.
        HeightCase{"ppi96_size100", 96, 100, -13, -13},
        // 16.67: the creation truncates, the chooser rounds up.
        HeightCase{"ppi120_size100", 120, 100, -16, -17},
        // 10.5 points: the chooser is offered whole points only.
        HeightCase{"ppi96_size105", 96, 105, -14, -13},
        HeightCase{"ppi96_size120", 96, 120, -16, -16},
        // 9 points at 120 ppi: exactly 15 both ways.
        HeightCase{"ppi120_size90", 120, 90, -15, -15},
        // 3 points at 84 ppi: 3.5 exactly, MulDiv rounds the half away from zero.
        HeightCase{"ppi84_size30_half", 84, 30, -3, -4},
        // Below one point the chooser gets 0.
        HeightCase{"size5", 96, 5, 0, 0},
        // A negative size truncates toward zero, not down.
        HeightCase{"negative_size", 96, -105, 14, 13}),
    [](const testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

TEST(FontHeights, HugeSizesDoNotOverflow) {
    EXPECT_EQ(FontHeightForCreation(INT_MAX, INT_MAX), INT_MIN);
    // The chooser's division does not fit: MulDiv gives -1.
    EXPECT_EQ(FontHeightForChooser(INT_MAX, INT_MAX), 1);
}

struct DisplaySizeCase {
    const char* name;
    int stored;
    int shown;
};

class DisplaySizes : public testing::TestWithParam<DisplaySizeCase> {};

TEST_P(DisplaySizes, StayWithinSixToSeventyTwoPoints) {
    EXPECT_EQ(DisplaySizeTenths(GetParam().stored), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DisplaySizes,
    testing::Values(DisplaySizeCase{"default", 100, 100}, DisplaySizeCase{"half_point", 105, 105},
                    DisplaySizeCase{"six_points", 60, 60}, DisplaySizeCase{"just_below", 59, 60},
                    DisplaySizeCase{"zero", 0, 60}, DisplaySizeCase{"negative", -120, 60},
                    DisplaySizeCase{"int_min", INT_MIN, 60},
                    DisplaySizeCase{"seventy_two_points", 720, 720},
                    DisplaySizeCase{"just_above", 721, 720},
                    DisplaySizeCase{"five_hundred_points", 5000, 720},
                    DisplaySizeCase{"int_max", INT_MAX, 720}),
    [](const testing::TestParamInfo<DisplaySizeCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
