#include "exchange/foreign_kind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string TestData(const char* name) {
    std::ifstream in(std::filesystem::path(GARAGIONA_TEST_DATA) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ForeignKind, ToldByTheContent) {
    const struct {
        const char* name;
        std::string bytes;
        ForeignKind kind;
    } cases[] = {
        {"a Fuelio backup", TestData("fuelio_km_litres.csv"), ForeignKind::Fuelio},
        {"a Fuelio backup in miles", TestData("fuelio_miles_us_gallons.csv"), ForeignKind::Fuelio},
        {"a zip archive", std::string("PK\x03\x04", 4) + std::string(40, '\0'),
         ForeignKind::Fuelio},
        {"LubeLogger fuel records", TestData("lubelogger_fuel.csv"), ForeignKind::LubeLogger},
        {"LubeLogger service records", TestData("lubelogger_service.csv"), ForeignKind::LubeLogger},
        {"LubeLogger tax records", TestData("lubelogger_tax.csv"), ForeignKind::LubeLogger},
        {"a header with a byte-order mark, a blank line and quotes",
         "\xEF\xBB\xBF\r\n \"date\" , \"ODOMETER\",Notes\r\n1/5/2024,12000,\r\n",
         ForeignKind::LubeLogger},
        {"Date alone", "Date,Notes\n1/5/2024,x\n", ForeignKind::Unknown},
        {"Cost not in the first line", "Note\nDate,Cost\n", ForeignKind::Unknown},
        {"a Drivvo export", TestData("drivvo_en_24.csv"), ForeignKind::Drivvo},
        {"the exchange file", TestData("exchange_two_vehicles.csv"), ForeignKind::Unknown},
        {"nothing", "", ForeignKind::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty() && c.kind != ForeignKind::Unknown);
        EXPECT_EQ(RecogniseForeignKind(c.bytes), c.kind);
    }
}

TEST(ForeignKind, EachKindReadByItsReaderAndNeitherRefusedNamingBoth) {
    ForeignKind kind = ForeignKind::Unknown;
    const ForeignImport lubelogger = ReadForeignImport(TestData("lubelogger_fuel.csv"), &kind);
    EXPECT_EQ(kind, ForeignKind::LubeLogger);
    EXPECT_TRUE(lubelogger.readable) << lubelogger.refusal;
    EXPECT_FALSE(lubelogger.entries.empty());

    const ForeignImport fuelio = ReadForeignImport(TestData("fuelio_km_litres.csv"), &kind);
    EXPECT_EQ(kind, ForeignKind::Fuelio);
    EXPECT_TRUE(fuelio.readable) << fuelio.refusal;
    EXPECT_FALSE(fuelio.plate.empty());

    const ForeignImport neither = ReadForeignImport("Targa;Tipo\n", &kind);
    EXPECT_EQ(kind, ForeignKind::Unknown);
    EXPECT_FALSE(neither.readable);
    EXPECT_EQ(neither.refusal,
              "non è né un backup di Fuelio (manca la sezione ## Vehicle) né un'esportazione CSV "
              "di LubeLogger (manca l'intestazione con Date e Cost) o di Drivvo (manca la "
              "sezione ##Refuelling, ##Expense o ##Service)");

    const ForeignImport drivvo = ReadForeignImport(TestData("drivvo_en_24.csv"), &kind);
    EXPECT_EQ(kind, ForeignKind::Drivvo);
    EXPECT_TRUE(drivvo.readable) << drivvo.refusal;
}

} // namespace
