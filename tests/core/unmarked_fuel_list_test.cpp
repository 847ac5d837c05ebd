// Registers whose fill-ups carry no mark and are listed in date order: each
// row's Km/Euro and Km/Litro are the entry list's classic ones (the distance
// to the next row over this row's amount, the price times that, the last two
// rows without), and the expense summary is its classic text followed by the
// average consumption. The formulas are written out here and compared over
// many random registers.
#include "support/expense_summary_fixture.h"

#include "records/field_text.h"
#include "reports/fuel_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// "%0.2f" through FormatAmount; a value that rounds to zero shows no minus.
std::u16string A(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.2f", value);
    std::string text = buffer;
    if (text == "-0.00") {
        text = "0.00";
    }
    return FormatAmount(Ascii(text));
}

std::u16string D(std::int64_t value) {
    return Ascii(std::to_string(value));
}

struct Day {
    int year, month, day;
};

Day DayOf(std::time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

std::u16string DateText(const Day& d) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", d.day, d.month, d.year);
    return Ascii(buffer);
}

// A random list of 2 to 14 fill-ups ending between 01/01/2023 and
// 15/06/2024, each 0 to 60 days after the one before (a reading higher than
// the one before on the same day), Km mostly rising but now and then lower,
// amounts and prices now and then empty.
EntryArray RandomFuelList(std::mt19937& random) {
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int count = pick(2, 14);
    const std::time_t lastDay = 1672574400 + std::time_t{86400} * pick(0, 530);
    std::vector<std::time_t> days(static_cast<std::size_t>(count));
    days.back() = lastDay;
    for (int i = count - 2; i >= 0; --i) {
        days[static_cast<std::size_t>(i)] =
            days[static_cast<std::size_t>(i) + 1] - std::time_t{86400} * pick(0, 60);
    }
    const std::array<std::u16string, 5> descriptions = {u"", u"Pieno", u"Esso", u"Q8 via Roma",
                                                        u"pieno self"};
    EntryArray entries;
    int km = pick(1, 200000);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i > 0) {
            const bool sameDay = days[k] == days[k - 1];
            km += sameDay || i == 1 || pick(0, 9) > 0 ? pick(1, 1500) : -pick(0, 800);
        }
        CRecSx entry;
        entry.m_text[CRecSx::Data] = DateText(DayOf(days[k]));
        entry.m_text[CRecSx::Descrizione] = descriptions[static_cast<std::size_t>(
            pick(0, static_cast<int>(descriptions.size()) - 1))];
        const int cents = pick(0, 12000);
        entry.m_text[CRecSx::Importo] =
            pick(0, 9) == 0 ? u""
                            : FormatAmount(Ascii(std::to_string(cents / 100) + "." +
                                                 std::to_string(100 + cents % 100).substr(1)));
        entry.m_text[CRecSx::Km] = D(km);
        const int thousandths = pick(500, 2500);
        entry.m_text[CRecSx::EuroLitro] =
            pick(0, 7) == 0 ? u""
                            : Ascii(std::to_string(thousandths / 1000) + "," +
                                    std::to_string(1000 + thousandths % 1000).substr(1));
        entries.push_back(std::move(entry));
    }
    entries.emplace_back(); // the blank row
    return entries;
}

// Row i's figures by the classic rule, for i < n - 2.
struct Classic {
    std::int64_t distance;
    double amount, price, kmPerEuro, kmPerLitre;
};

Classic ClassicFigures(const EntryArray& e, std::size_t i) {
    Classic c{};
    c.distance =
        std::int64_t{TextToInt(e[i + 1].m_text[CRecSx::Km])} - TextToInt(e[i].m_text[CRecSx::Km]);
    c.amount = AmountToDouble(e[i].m_text[CRecSx::Importo]);
    c.price = AmountToDouble(e[i].m_text[CRecSx::EuroLitro]);
    c.kmPerEuro = c.amount == 0 ? 0 : static_cast<double>(c.distance) / c.amount;
    c.kmPerLitre = c.price * c.kmPerEuro;
    return c;
}

// The classic summary of a vehicle with only these fuel entries, on
// kSummaryNow (the current year 2024, every entry in its window, readings
// in every year from the first one to 2023 or 2024), then the average:
// the km of the rows with figures that drove some km on some litres, over
// those litres.
std::u16string ClassicSummary(const EntryArray& e) {
    constexpr int kCurrentYear = 2024;
    std::array<double, 30> yearTotal{};
    std::array<int, 30> yearMin;
    std::array<int, 30> yearMax{};
    yearMin.fill(100000000);
    int overallMin = 500000;
    int overallMax = 0;
    double fuelTotal = 0;
    for (const CRecSx& entry : e) {
        const std::u16string& data = entry.m_text[CRecSx::Data];
        if (data.empty()) {
            continue;
        }
        const int d = kCurrentYear - TextToInt(data.substr(data.size() - 4));
        const auto slot = static_cast<std::size_t>(d);
        const double amount = AmountToDouble(entry.m_text[CRecSx::Importo]);
        yearTotal[slot] += amount;
        fuelTotal += amount;
        const int km = TextToInt(entry.m_text[CRecSx::Km]);
        yearMax[slot] = std::max(yearMax[slot], km);
        yearMin[slot] = std::min(yearMin[slot], km);
        overallMax = std::max(overallMax, km);
        overallMin = std::min(overallMin, km);
    }
    const double total = 0.0 + 0.0 + 0.0 + 0.0 + fuelTotal;
    const int kmTotal = overallMax - overallMin;
    std::u16string text = u"SPESE BOLLO:         \t 0,00\r\n"
                          u"SPESE REVISIONE:    \t 0,00\r\n"
                          u"SPESE ASSICURAZIONE:\t 0,00\r\n"
                          u"SPESE MANUTENZIONE:\t 0,00\r\n"
                          u"SPESE CARBURANTE:\t " +
                          A(fuelTotal) + u"\r\n\r\n";
    text += u"SPESE TOTALI:\t\t " + A(total) + u"\r\n";
    text += u"KM TOTALI:\t\t " + D(kmTotal) + u"\r\n";
    text += u"EURO/KM TOTALI:\t\t " + A(total / kmTotal) + u"\r\n";
    const std::u16string& start = e.front().m_text[CRecSx::Data];
    std::tm midnight{};
    midnight.tm_mday = TextToInt(start.substr(0, 2));
    midnight.tm_mon = TextToInt(start.substr(3, 2)) - 1;
    midnight.tm_year = TextToInt(start.substr(6, 4)) - 1900;
    midnight.tm_isdst = -1;
    const double seconds = std::difftime(kSummaryNow, std::mktime(&midnight));
    text += u"EURO/GG TOTALI:\t\t " + A(total / (seconds / 86400)) + u"\r\n";
    text += u"GIORNI TOTALI:\t\t " + D(static_cast<std::int64_t>(seconds / 86400)) + u"\r\n\r\n";
    for (std::size_t i = 0; i < 30; ++i) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%0.2f", yearTotal[i]);
        if (std::string(buffer) == "0.00") {
            continue;
        }
        const int km = i < 2 ? yearMax[i] - yearMin[i] : std::max(0, yearMin[i - 1] - yearMin[i]);
        std::snprintf(buffer, sizeof buffer, "%.4d", kCurrentYear - static_cast<int>(i));
        text += u"SPESE TOTALI ANNO " + Ascii(buffer) + u":\t " + A(yearTotal[i]) + u"\r\n";
        text += u"+ KM TOTALI:\t\t " + D(km) + u"\r\n";
        text += u"+ SPESE BOLLO:         \t 0,00\r\n"
                u"+ SPESE REVISIONE:    \t 0,00\r\n"
                u"+ SPESE ASSICURAZIONE:\t 0,00\r\n"
                u"+ SPESE MANUTENZIONE:\t 0,00\r\n"
                u"+ SPESE CARBURANTE:\t " +
                A(yearTotal[i]) + u"\r\n\r\n";
    }
    std::int64_t km = 0;
    double litres = 0;
    for (std::size_t i = 0; i + 2 < e.size(); ++i) {
        const Classic c = ClassicFigures(e, i);
        if (c.distance > 0 && c.price > 0 && c.amount / c.price > 0) {
            km += c.distance;
            litres += c.amount / c.price;
        }
    }
    if (km > 0) {
        text += u"CONSUMO MEDIO:\t\t " + A(static_cast<double>(km) / litres) + u" km/l - " +
                A(100.0 * litres / static_cast<double>(km)) + u" l/100 km\r\n\r\n";
    }
    return text;
}

TEST_F(ExpenseSummaryTest, UnmarkedListsInDateOrderKeepTheClassicFiguresAndSummary) {
    std::mt19937 random(20260325);
    for (int run = 0; run < 500; ++run) {
        const EntryArray entries = RandomFuelList(random);
        const std::vector<std::optional<FuelFigures>> figures = FuelFiguresByEntry(entries);
        ASSERT_EQ(figures.size(), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i + 2 >= entries.size()) {
                EXPECT_FALSE(figures[i]) << "run " << run << " row " << i;
                continue;
            }
            ASSERT_TRUE(figures[i]) << "run " << run << " row " << i;
            const Classic c = ClassicFigures(entries, i);
            const auto texts = FuelFigureTexts(*figures[i]);
            EXPECT_EQ(texts[0], A(c.kmPerEuro)) << "run " << run << " row " << i;
            EXPECT_EQ(texts[1], A(c.kmPerLitre)) << "run " << run << " row " << i;
        }
        Vehicle();
        m_vehicle.Entries(Category::Carburante) = entries;
        for (Category c : kAllCategories) {
            m_vehicle.EnsureBlankEntry(c);
        }
        const ExpenseSummary summary = Build();
        EXPECT_EQ(summary.startDateError, "") << "run " << run;
        EXPECT_EQ(summary.text, ClassicSummary(entries)) << "run " << run;
    }
}

} // namespace
