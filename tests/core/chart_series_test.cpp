#include "reports/chart_series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
    std::u16string data, importo, km, euroLitro;
};

class ChartSeriesTest : public testing::Test {
protected:
    // Appends the rows to the category, then its trailing blank entry.
    void Add(Category category, const std::vector<Row>& rows) {
        int i = 0;
        for (const Row& row : rows) {
            m_vehicle.SetEntryText(category, i, CRecSx::Data, row.data);
            m_vehicle.SetEntryText(category, i, CRecSx::Importo, row.importo);
            m_vehicle.SetEntryText(category, i, CRecSx::Km, row.km);
            m_vehicle.SetEntryText(category, i, CRecSx::EuroLitro, row.euroLitro);
            ++i;
        }
        m_vehicle.EnsureBlankEntry(category);
    }

    // Three refuellings: 25 l for 500 km (20 km/l), 40 l for 600 km (15 km/l),
    // then the newest one, which has no figures yet; listed out of date order.
    void AddRefuellings() {
        Add(Category::Carburante, {{u"20/02/2023", u"60,00", u"10.500", u"1,50"},
                                   {u"10/01/2023", u"50,00", u"10.000", u"2,00"},
                                   {u"05/03/2023", u"40,00", u"11.100", u"1,60"}});
    }

    CRecDx m_vehicle;
};

TEST_F(ChartSeriesTest, SpendingCoversEveryYearFromFirstToLastPerCategory) {
    // The second row has an amount but no date, so it belongs to no year: 2021 stays at 100,50
    // instead of 1.099,50.
    Add(Category::Bollo, {{u"31/12/2021", u"100,50", u"", u""}, {u"", u"999,00", u"", u""}});
    Add(Category::Assicurazione, {{u"01/01/2023", u"1.234,50", u"", u""}});
    AddRefuellings();

    const std::vector<YearSpending> years = SpendingPerYear(m_vehicle);

    ASSERT_EQ(years.size(), 3u);
    EXPECT_EQ(years[0].year, 2021);
    EXPECT_DOUBLE_EQ(years[0].byCategory[0], 100.5);
    EXPECT_EQ(years[1].year, 2022);
    // 2022 has no entries but lies between 2021 and 2023, so it must still appear, with zero in
    // each category.
    for (double amount : years[1].byCategory) {
        EXPECT_EQ(amount, 0.0);
    }
    EXPECT_EQ(years[2].year, 2023);
    EXPECT_DOUBLE_EQ(years[2].byCategory[2], 1234.5);
    // Index 4 is Carburante: 60 + 50 + 40 = 150.
    EXPECT_DOUBLE_EQ(years[2].byCategory[4], 150.0);
    EXPECT_EQ(years[2].byCategory[0], 0.0);
}

TEST_F(ChartSeriesTest, NoDatedAmountGivesNoYears) {
    // One row lacks the date and the other the amount, so neither can be placed in a year.
    Add(Category::Manutenzione, {{u"", u"80,00", u"", u""}, {u"10/05/2020", u"", u"", u""}});
    EXPECT_TRUE(SpendingPerYear(m_vehicle).empty());
    EXPECT_TRUE(FuelEconomySeries(m_vehicle).empty());
    EXPECT_TRUE(LitrePriceSeries(m_vehicle).empty());
}

TEST_F(ChartSeriesTest, FuelEconomyFollowsTheEntryListFigures) {
    Add(Category::Carburante, {{u"10/01/2023", u"50,00", u"10.000", u"2,00"},
                               {u"20/02/2023", u"60,00", u"10.500", u"1,50"},
                               {u"05/03/2023", u"40,00", u"11.100", u"1,60"}});

    const std::vector<DatedValue> economy = FuelEconomySeries(m_vehicle);

    // Three refuellings give two values, each dated by the earlier of a pair: 50,00 / 2,00 = 25 l
    // over 10.500 - 10.000 = 500 km is 20 km/l. The last one has no later odometer reading.
    ASSERT_EQ(economy.size(), 2u);
    EXPECT_EQ(economy[0].day, (ChartDay{2023, 1, 10}));
    EXPECT_DOUBLE_EQ(economy[0].value, 20.0);
    EXPECT_EQ(economy[1].day, (ChartDay{2023, 2, 20}));
    EXPECT_DOUBLE_EQ(economy[1].value, 15.0);
}

TEST_F(ChartSeriesTest, LitrePricesInDateOrderWithoutUndatedOrMissingPrices) {
    AddRefuellings();
    // Gives the blank fourth entry a date and no price, then a fifth entry a price and no date;
    // both must be left out.
    m_vehicle.SetEntryText(Category::Carburante, 3, CRecSx::Data, u"01/04/2023");
    m_vehicle.SetEntryText(Category::Carburante, 4, CRecSx::EuroLitro, u"1,90");

    const std::vector<DatedValue> prices = LitrePriceSeries(m_vehicle);

    ASSERT_EQ(prices.size(), 3u);
    EXPECT_EQ(prices[0].day, (ChartDay{2023, 1, 10}));
    EXPECT_DOUBLE_EQ(prices[0].value, 2.0);
    EXPECT_EQ(prices[1].day, (ChartDay{2023, 2, 20}));
    EXPECT_DOUBLE_EQ(prices[1].value, 1.5);
    EXPECT_EQ(prices[2].day, (ChartDay{2023, 3, 5}));
    EXPECT_DOUBLE_EQ(prices[2].value, 1.6);
}

// A car on benzina and GPL: a series for each fuel, each fill-up taken to
// the next of its own fuel (700 km on 36,00 EUR at 1,800: 35 km/l; 450 km on
// 21,00 at 0,700: 15 km/l; 370 km on 17,50 at 0,700: 14,8 km/l), and the
// prices of each.
TEST_F(ChartSeriesTest, OneSeriesForEachFuel) {
    Add(Category::Carburante, {{u"01/05/2025", u"36,00", u"60000", u"1,800"},
                               {u"03/05/2025", u"21,00", u"60100", u"0,700"},
                               {u"20/05/2025", u"17,50", u"60550", u"0,700"},
                               {u"01/06/2025", u"27,00", u"60700", u"1,800"},
                               {u"10/06/2025", u"14,00", u"60920", u"0,700"}});
    const std::u16string fuels[] = {u"Benzina", u"GPL", u"GPL", u"Benzina", u"Pieno GPL"};
    for (int i = 0; i < 5; ++i) {
        m_vehicle.SetEntryText(Category::Carburante, i, CRecSx::Descrizione, fuels[i]);
    }

    EXPECT_EQ(ChartedFuels(m_vehicle), (std::vector<Fuel>{Fuel::Benzina, Fuel::Gpl}));
    const std::vector<DatedValue> benzina = FuelEconomySeries(m_vehicle, Fuel::Benzina);
    ASSERT_EQ(benzina.size(), 1u);
    EXPECT_EQ(benzina[0].day, (ChartDay{2025, 5, 1}));
    EXPECT_DOUBLE_EQ(benzina[0].value, 35.0);
    const std::vector<DatedValue> gpl = FuelEconomySeries(m_vehicle, Fuel::Gpl);
    ASSERT_EQ(gpl.size(), 2u);
    EXPECT_EQ(gpl[0].day, (ChartDay{2025, 5, 3}));
    EXPECT_DOUBLE_EQ(gpl[0].value, 15.0);
    EXPECT_EQ(gpl[1].day, (ChartDay{2025, 5, 20}));
    EXPECT_DOUBLE_EQ(gpl[1].value, 14.8);
    EXPECT_EQ(FuelEconomySeries(m_vehicle).size(), 3u);
    EXPECT_TRUE(FuelEconomySeries(m_vehicle, Fuel::Metano).empty());

    const std::vector<DatedValue> prices = LitrePriceSeries(m_vehicle, Fuel::Gpl);
    ASSERT_EQ(prices.size(), 3u);
    EXPECT_DOUBLE_EQ(prices[2].value, 0.7);
    EXPECT_EQ(LitrePriceSeries(m_vehicle, Fuel::Benzina).size(), 2u);
}

// A top-up joins the stretch it falls in, whatever the list's order: 860 km
// from 28/01 to 05/03 on 45,00 + 20,00 EUR at 1,800, that is 36,11 l.
TEST_F(ChartSeriesTest, PartialFillUpsJoinTheirStretch) {
    Add(Category::Carburante, {{u"05/03/2026", u"40,00", u"11480", u"1,800"},
                               {u"10/01/2026", u"50,00", u"10000", u"1,800"},
                               {u"28/01/2026", u"45,00", u"10620", u"1,800"},
                               {u"15/02/2026", u"20,00", u"11210", u"1,800"},
                               {u"20/03/2026", u"35,00", u"11950", u"1,800"}});
    m_vehicle.SetEntryText(Category::Carburante, 3, CRecSx::Descrizione, u"Parziale");

    const std::vector<DatedValue> economy = FuelEconomySeries(m_vehicle);

    ASSERT_EQ(economy.size(), 3u);
    EXPECT_EQ(economy[0].day, (ChartDay{2026, 1, 10}));
    EXPECT_NEAR(economy[0].value, 22.32, 1e-9); // 620 km on 27,78 l
    EXPECT_EQ(economy[1].day, (ChartDay{2026, 1, 28}));
    EXPECT_NEAR(economy[1].value, 23.8154, 1e-4);
    EXPECT_EQ(economy[2].day, (ChartDay{2026, 3, 5}));
    EXPECT_NEAR(economy[2].value, 21.15, 1e-9); // 470 km on 22,22 l
}

} // namespace
