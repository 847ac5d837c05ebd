// garagiona-cli fuel: the Carburante rows as the entry list shows them, with
// their figures, then the average consumption.
#include "datafile/register_file.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

class CliFuelTest : public testing::Test {
protected:
    void SetUp() override {
        auto panda = std::make_unique<CRecDx>();
        panda->m_text = {u"AB123CD", u"Fiat Panda", u"", u"", u""};
        // At 1,800 EUR/l, a top-up on 15/02 with a tab in its text, and last
        // year's fill-up listed after this year's.
        const std::vector<std::array<std::u16string, 5>> rows = {
            {u"10/01/2026", u"Pieno", u"50,00", u"10000", u"1,800"},
            {u"28/01/2026", u"Pieno", u"45,00", u"10620", u"1,800"},
            {u"15/02/2026", u"Parziale\tQ8", u"20,00", u"11210", u"1,800"},
            {u"05/03/2026", u"Pieno", u"40,00", u"11480", u"1,800"},
            {u"20/03/2026", u"Pieno", u"35,00", u"11950", u"1,800"},
            {u"20/12/2025", u"Pieno", u"45,00", u"9500", u"1,800"}};
        for (const auto& texts : rows) {
            CRecSx entry;
            entry.m_text = texts;
            panda->Entries(Category::Carburante).push_back(std::move(entry));
        }
        auto golf = std::make_unique<CRecDx>();
        golf->m_text = {u"EF456GH", u"Golf", u"", u"", u""};
        m_vehicles.push_back(std::move(panda));
        m_vehicles.push_back(std::move(golf));
        for (auto& vehicle : m_vehicles) {
            for (Category c : kAllCategories) {
                vehicle->EnsureBlankEntry(c);
            }
        }
        SaveDataFile(DataFile(), m_vehicles);
    }

    std::string DataFile() const { return m_dir.File("Garagiona.txt").string(); }

    TempDir m_dir;
    VehicleArray m_vehicles;
};

// 20/12/2025 to 10/01/2026: 500 km on 45,00 EUR, 11,11 km/EUR and 20,00 km/l
// (25 l). With it the average is 2.450 km on 111,11 l: 22,05 km/l and
// 4,54 l/100 km.
TEST_F(CliFuelTest, PrintsTheRowsAndTheAverage) {
    const CliRun run = RunCli({"fuel", DataFile(), "AB123CD"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "10/01/2026\tPieno\t50,00\t10000\t1,800\t12,40\t22,32\n"
                       "28/01/2026\tPieno\t45,00\t10620\t1,800\t13,23\t23,82\n"
                       "15/02/2026\tParziale Q8\t20,00\t11210\t1,800\t\t\n"
                       "05/03/2026\tPieno\t40,00\t11480\t1,800\t11,75\t21,15\n"
                       "20/03/2026\tPieno\t35,00\t11950\t1,800\t\t\n"
                       "20/12/2025\tPieno\t45,00\t9500\t1,800\t11,11\t20,00\n"
                       "CONSUMO MEDIO:\t\t 22,05 km/l - 4,54 l/100 km\n");
}

// Output sent nowhere is said, never taken for an empty list.
TEST_F(CliFuelTest, AFullDiskIsSaid) {
    const CliRun run = RunCli({"fuel", DataFile(), "AB123CD"}, {0, 20, CliStdout::FullDisk});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Impossibile scrivere l'uscita: il disco \u00e8 pieno.\n");
}

TEST_F(CliFuelTest, AVehicleWithoutFillUpsPrintsNothing) {
    const CliRun run = RunCli({"fuel", DataFile(), "EF456GH"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliFuelTest, AnUnknownPlateFails) {
    const CliRun run = RunCli({"fuel", DataFile(), "ZZ999ZZ"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "garagiona-cli: " + DataFile() +
                           ": nessun veicolo con targa 'ZZ999ZZ' nel registro\n");
}

} // namespace
