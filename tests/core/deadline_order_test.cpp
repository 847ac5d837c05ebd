// The deadline summary against the exchange sort it has always used, kept
// here as the reference, on thousands of random registers.
#include "records/field_text.h"
#include "reports/deadline_order.h"
#include "reports/deadline_summary.h"
#include "reports/report_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The summary as the exchange sort made it.
std::int64_t ReferenceDateKey(const std::u16string& line) {
    // The line begins with the entry's date text, so a date shorter than ten characters brings
    // part of what follows it into the head.
    const std::u16string head = line.substr(0, 10);
    // The size is tested before the subtraction because it is unsigned: a head of two characters
    // would otherwise wrap round to a huge position.
    const std::int64_t year = TextToInt(head.substr(head.size() < 4 ? 0 : head.size() - 4));
    const std::int64_t month = TextToInt(head.size() > 3 ? head.substr(3, 2) : std::u16string());
    const std::int64_t day = TextToInt(head.substr(0, 2));
    // A zero in any part marks the whole date as unusable, as with 00/05/2024; the sort below
    // treats -1 as a barrier, not as a small key.
    if (year == 0 || month == 0 || day == 0) {
        return -1;
    }
    // Year, month and day each get their own digits, so comparing keys compares dates. 15/06/2024
    // gives 3024106115, which is already too large for 32 bits.
    return ((year + 1000) * 1000 + (month + 100)) * 1000 + (day + 100);
}

// Selection and wording come from the program's own IsDeadlineEntry and DeadlineLine, so a
// difference from the summary under test points to the order or the line ends.
std::u16string ReferenceSummary(const VehicleArray& vehicles) {
    std::vector<std::u16string> lines;
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                if (IsDeadlineEntry(entry)) {
                    lines.push_back(DeadlineLine(*vehicle, category, entry));
                }
            }
        }
    }
    // Keys and positions are swapped together while the lines stay where they were collected;
    // order[i] ends as the index of the line to print at place i.
    std::vector<std::int64_t> keys;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        keys.push_back(ReferenceDateKey(lines[i]));
        order.push_back(i);
    }
    // Written as o + 1 < size so that an empty register does not make the unsigned size wrap below
    // zero.
    for (std::size_t o = 0; o + 1 < keys.size(); ++o) {
        for (std::size_t u = o + 1; u < keys.size(); ++u) {
            // Ends the pass for this o only. Lines beyond an unusable date are therefore never
            // compared with those before it, and the date itself keeps its place.
            if (keys[o] == -1 || keys[u] == -1) {
                break;
            }
            // Strictly less, so equal dates are not swapped with each other, though a swap with an
            // earlier date can still carry one past its equal.
            if (keys[u] < keys[o]) {
                std::swap(keys[o], keys[u]);
                std::swap(order[o], order[u]);
            }
        }
    }
    std::u16string text;
    for (std::size_t position : order) {
        text.append(lines[position]).append(kReportLineEnd);
    }
    return text;
}

// Widens char by char, which is right only for ASCII; the callers pass digits and slashes.
std::u16string Ascii(const std::string& text) {
    return {text.begin(), text.end()};
}

enum class Dates {
    Random,    // any day of ten years: few equal dates
    FewDays,   // one of four days: many equal dates
    Ascending, // days that never go back, each often repeated: equal dates
               // with nothing earlier between them, then a few earlier ones
};

// Builds a register from a seed, so the seed named in a failure gives the same register again with
// the same standard library. Make one object per register: the generator and m_day both carry on
// from call to call.
class RandomRegister {
public:
    RandomRegister(unsigned seed, Dates dates) : m_random(seed), m_dates(dates) {}

    VehicleArray Make() {
        VehicleArray vehicles;
        const int count = Uniform(1, 4);
        for (int v = 0; v < count; ++v) {
            auto vehicle = std::make_unique<CRecDx>();
            vehicle->m_text = {std::u16string{u'V', static_cast<char16_t>(u'0' + v)}, u"Auto", u"",
                               u"", u""};
            for (Category category : kAllCategories) {
                const int entries = Uniform(0, 6);
                for (int e = 0; e < entries; ++e) {
                    CRecSx entry;
                    // Initializers in braces are evaluated left to right, so the date is drawn
                    // before the amount and the sequence is fixed. One entry in five, on average,
                    // gets an amount.
                    entry.m_text = {Date(), std::u16string{u'n', static_cast<char16_t>(u'0' + e)},
                                    Uniform(0, 4) == 0 ? u"10,00" : u"", u"", u""};
                    vehicle->Entries(category).push_back(std::move(entry));
                }
            }
            vehicles.push_back(std::move(vehicle));
        }
        return vehicles;
    }

private:
    // Both ends are included, and low must not exceed high.
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }

    std::u16string Date() {
        static constexpr std::array<const char16_t*, 8> kOdd = {
            u"",           u"1/2/2025",          u"00/05/2024", u"12/00/2024",
            u"12/05/0000", u"31/12/2024 ore 10", u"domani",     u"7"};
        // One date in ten is an odd text, returned before m_day can move. The upper bound 7 must
        // follow the size of kOdd.
        if (Uniform(0, 9) == 0) {
            return kOdd[static_cast<std::size_t>(Uniform(0, 7))];
        }
        int day = 0;
        switch (m_dates) {
        case Dates::Random:
            day = Uniform(0, 3651);
            break;
        case Dates::FewDays:
            day = Uniform(0, 3) * 40;
            break;
        case Dates::Ascending:
            // The day moves on in about one draw of four, and one draw of eight goes back to some
            // day from 0 to m_day. As m_day lasts through the whole register, the dates rise
            // across vehicles and categories too.
            m_day += Uniform(0, 3) == 0 ? 1 : 0;
            day = Uniform(0, 7) == 0 ? Uniform(0, m_day) : m_day;
            break;
        }
        char text[32];
        // Months have 28 days here and years 336, so every number gives a real date without
        // calendar rules: day 40 becomes 13/02/2015.
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", day % 28 + 1, day / 28 % 12 + 1,
                      2015 + day / 336);
        return Ascii(text);
    }

    std::mt19937 m_random;
    Dates m_dates;
    int m_day = 0;
};

std::string DatesName(const testing::TestParamInfo<Dates>& info) {
    switch (info.param) {
    case Dates::Random:
        return "Random";
    case Dates::FewDays:
        return "FewDays";
    case Dates::Ascending:
        return "Ascending";
    }
    // Not reached with the three values above. A new one needs its own case, since gtest refuses
    // an empty name.
    return "";
}

class DeadlineOrderTest : public testing::TestWithParam<Dates> {};

TEST_P(DeadlineOrderTest, OrderIsTheExchangeSortsOnRandomRegisters) {
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        const VehicleArray vehicles = RandomRegister(seed, GetParam()).Make();
        // ASSERT stops at the first seed that differs, instead of printing up to 2000 registers.
        ASSERT_EQ(BuildDeadlineSummaryText(vehicles), ReferenceSummary(vehicles))
            << "register of seed " << seed;
    }
}

// The exchange sort on the keys alone, for lists longer than a register of
// the random ones holds: thousands of lines, the counts of the lines before
// a place spanning many words and blocks.
std::vector<std::size_t> ReferenceOrder(std::vector<std::int64_t> keys) {
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    for (std::size_t o = 0; o + 1 < keys.size(); ++o) {
        for (std::size_t u = o + 1; u < keys.size(); ++u) {
            if (keys[o] == kUnreadableDateKey || keys[u] == kUnreadableDateKey) {
                break;
            }
            if (keys[u] < keys[o]) {
                std::swap(keys[o], keys[u]);
                std::swap(order[o], order[u]);
            }
        }
    }
    return order;
}

TEST(DeadlineOrder, OrderIsTheExchangeSortsOnLongLists) {
    struct List {
        std::size_t lines;
        int keys;       // distinct readable keys
        int unreadable; // one line in this many, 0 for none
    };
    const List lists[] = {{5000, 3, 0},   {5000, 40, 0}, {5000, 5000, 0}, {5000, 40, 7},
                          {5000, 4, 300}, {4097, 64, 0}, {300, 2, 2}};
    std::mt19937 random(11);
    for (const List& list : lists) {
        std::vector<std::int64_t> keys(list.lines);
        for (std::int64_t& key : keys) {
            const bool unreadable = list.unreadable != 0 && std::uniform_int_distribution<int>(
                                                                1, list.unreadable)(random) == 1;
            key = unreadable
                      ? kUnreadableDateKey
                      : 3020101101 + std::uniform_int_distribution<int>(0, list.keys - 1)(random);
        }
        EXPECT_EQ(DeadlineOrder(keys), ReferenceOrder(keys))
            << list.lines << " lines, " << list.keys << " keys, 1 in " << list.unreadable;
    }
}

TEST(DeadlineOrder, KeysYearsApartAreOrderedWithinEachRunOfReadableKeys) {
    // 31/12/9999, 15/06/2020, 01/01/0001, an unreadable date, 01/01/0001,
    // 15/06/2020. The keys of 9999 and 0001 lie 34 bits apart, and in their
    // low 32 bits 9999 comes before 2020.
    constexpr std::int64_t k9999 = 10999112131;
    constexpr std::int64_t k2020 = 3020106115;
    constexpr std::int64_t k0001 = 1001101101;
    EXPECT_EQ(DeadlineOrder({k9999, k2020, k0001, kUnreadableDateKey, k0001, k2020}),
              (std::vector<std::size_t>{2, 1, 0, 3, 4, 5}));
    EXPECT_EQ(DeadlineOrder({}), std::vector<std::size_t>{});
    EXPECT_EQ(DeadlineOrder({kUnreadableDateKey, kUnreadableDateKey}),
              (std::vector<std::size_t>{0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Dates, DeadlineOrderTest,
                         testing::Values(Dates::Random, Dates::FewDays, Dates::Ascending),
                         DatesName);

} // namespace
