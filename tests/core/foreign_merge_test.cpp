// Merging the entries read from another program's file into the register:
// the vehicle found or added before the blank row, nothing added twice,
// nothing there before changed or lost, and the preview the user reads
// before confirming.
#include "exchange/foreign_merge.h"
#include "reports/odometer_deadlines.h"

#include "support/register_kept.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The texts go in the order date, description, amount, odometer reading, price per litre, with an
// empty text for whatever the entry lacks.
ForeignEntry Entry(Category category, std::array<std::u16string, 5> texts) {
    return ForeignEntry{category, std::move(texts)};
}

// Two refuellings and two entries without an amount. The missing amount is what makes the last two
// count as deadlines ("scadenza") in the preview, one known by its reading and the other by its
// date.
ForeignImport PandaFile() {
    ForeignImport file;
    file.plate = u"AB123CD";
    file.tipo = u"Fiat Panda";
    file.entries = {
        Entry(Category::Carburante, {u"05/03/2024", u"Pieno", u"50,00", u"10600", u"1,789"}),
        Entry(Category::Carburante, {u"20/03/2024", u"Parziale", u"20,00", u"10900", u"1,799"}),
        Entry(Category::Manutenzione, {u"", u"Service: Tagliando", u"", u"20000", u""}),
        Entry(Category::Bollo, {u"31/01/2025", u"Tax: Bollo", u"", u"", u""}),
    };
    return file;
}

// A register of one vehicle and the blank row after it.
VehicleArray GolfRegister() {
    // The Golf is at index 0 and the blank row at index 1. The tests find vehicles by these
    // positions, so a change here shifts the indices they expect.
    VehicleArray vehicles;
    auto golf = std::make_unique<CRecDx>();
    golf->m_text = {u"EF456GH", u"Golf", u"", u"", u""};
    vehicles.push_back(std::move(golf));
    vehicles.push_back(std::make_unique<CRecDx>());
    return vehicles;
}

TEST(ForeignMerge, ANewVehicleGoesBeforeTheBlankRowAndSaysSo) {
    VehicleArray vehicles = GolfRegister();
    const ForeignImport file = PandaFile();

    const ForeignMerge merge = MergeForeignImport(vehicles, file, u"");

    ASSERT_EQ(vehicles.size(), 3u);
    EXPECT_EQ(vehicles[1]->m_text[CRecDx::Targa], u"AB123CD");
    EXPECT_EQ(vehicles[1]->m_text[CRecDx::Tipo], u"Fiat Panda");
    EXPECT_TRUE(vehicles[2]->m_text[CRecDx::Targa].empty());
    ASSERT_EQ(vehicles[1]->Entries(Category::Carburante).size(), 2u);
    EXPECT_EQ(vehicles[1]->Entries(Category::Carburante)[1].m_text[CRecSx::Km], u"10900");
    EXPECT_EQ(merge.Added(), 4);
    EXPECT_EQ(ForeignPreviewText(merge, file, "vehicle-1-sync.csv"),
              "Importazione da vehicle-1-sync.csv nel veicolo AB123CD (nuovo: Fiat Panda):\n"
              "  Bollo: 1 spesa, di cui 1 scadenza, il 31/01/2025\n"
              "  Manutenzione: 1 spesa, di cui 1 scadenza\n"
              "  Carburante: 2 spese, dal 05/03/2024 al 20/03/2024, totale 70,00\n");
}

TEST(ForeignMerge, ThePreviewChangesNothing) {
    VehicleArray vehicles = GolfRegister();
    const ForeignImport file = PandaFile();
    // The preview must give the same counts the merge will give, here 4 new entries, while the
    // register keeps its 2 rows.
    const ForeignMerge preview = PreviewForeignImport(vehicles, file, u"");
    EXPECT_TRUE(preview.newVehicle);
    EXPECT_EQ(preview.Added(), 4);
    EXPECT_EQ(vehicles.size(), 2u);

    MergeForeignImport(vehicles, file, u"");
    // After the real merge the plate is found in the register, so the vehicle is no longer new and
    // both refuellings count as duplicates under their category.
    const ForeignMerge again = PreviewForeignImport(vehicles, file, u"");
    EXPECT_FALSE(again.newVehicle);
    EXPECT_EQ(again.duplicates[static_cast<std::size_t>(Category::Carburante)], 2);
    EXPECT_EQ(vehicles[1]->Entries(Category::Carburante).size(), 2u);
}

TEST(ForeignMerge, TheSameFileAgainAddsNothing) {
    VehicleArray vehicles = GolfRegister();
    const ForeignImport file = PandaFile();
    MergeForeignImport(vehicles, file, u"");

    const ForeignMerge again = MergeForeignImport(vehicles, file, u"");

    EXPECT_EQ(again.Added(), 0);
    EXPECT_FALSE(again.newVehicle);
    EXPECT_EQ(vehicles.size(), 3u);
    EXPECT_EQ(vehicles[1]->Entries(Category::Carburante).size(), 2u);
    // The 4 duplicates are summed over the categories: two refuellings, one maintenance entry and
    // one tax entry.
    EXPECT_EQ(ForeignPreviewText(again, file, "f.csv"),
              "Importazione da f.csv nel veicolo AB123CD:\n"
              "  nessuna spesa da aggiungere\n"
              "Già presenti, non aggiunte di nuovo: 4\n");
}

// A file that names no vehicle goes into the one the user names; a plate not
// in the register makes a vehicle whose Tipo is the plate, so that its
// entries can be shown. Without any plate nothing changes.
// Per category the span of the dates, not the order of the file, and the
// total; miles and gallons made km and litres are said.
TEST(ForeignMerge, ThePreviewGivesDatesTotalsAndConversions) {
    ForeignImport file;
    file.plate = u"AB123CD";
    file.tipo = u"Fiat Panda";
    file.entries = {
        Entry(Category::Manutenzione, {u"10/02/2024", u"Tagliando", u"1.200,50", u"", u""}),
        Entry(Category::Manutenzione, {u"05/01/2023", u"Gomme", u"30,25", u"", u""}),
        Entry(Category::Manutenzione, {u"20/12/2024", u"Olio", u"0,10", u"", u""}),
        Entry(Category::Manutenzione, {u"", u"Cinghia", u"", u"90000", u""}),
    };
    const std::string head =
        "Importazione da backup.csv nel veicolo AB123CD (nuovo: Fiat Panda):\n"
        "  Manutenzione: 4 spese, di cui 1 scadenza, dal 05/01/2023 al 20/12/2024, totale "
        "1.230,85\n";
    const struct {
        bool miles;
        bool gallons;
        std::string said;
    } cases[] = {
        {false, false, ""},
        {true, false, "Le miglia sono convertite in km.\n"},
        {false, true, "I galloni sono convertiti in litri.\n"},
        {true, true, "Le miglia sono convertite in km e i galloni in litri.\n"},
    };
    for (const auto& c : cases) {
        file.milesConverted = c.miles;
        file.gallonsConverted = c.gallons;
        VehicleArray vehicles = GolfRegister();
        const ForeignMerge merge = MergeForeignImport(vehicles, file, u"");
        EXPECT_EQ(ForeignPreviewText(merge, file, "backup.csv"), head + c.said);
    }
}

TEST(ForeignMerge, TheVehicleNamedByTheUser) {
    ForeignImport file;
    file.entries = {Entry(Category::Bollo, {u"31/01/2024", u"Tassa", u"182,40", u"", u""})};
    file.problems = {{7, "data non valida: 2024-13-01"}, {9, "importo non valido: abc"}};
    file.currency = "USD";

    VehicleArray vehicles = GolfRegister();
    EXPECT_EQ(MergeForeignImport(vehicles, file, u"").Added(), 0);
    EXPECT_EQ(vehicles.size(), 2u);

    const ForeignMerge intoGolf = MergeForeignImport(vehicles, file, u"EF456GH");
    EXPECT_EQ(vehicles[0]->Entries(Category::Bollo).size(), 1u);
    EXPECT_EQ(ForeignPreviewText(intoGolf, file, "tax.csv"),
              "Importazione da tax.csv nel veicolo EF456GH:\n"
              "  Bollo: 1 spesa, il 31/01/2024, totale 182,40\n"
              "Righe non lette: 2\n"
              "  riga 7: data non valida: 2024-13-01\n"
              "  riga 9: importo non valido: abc\n"
              "Gli importi non sono in euro (USD): sono presi come sono, senza conversione.\n");

    const ForeignMerge newOne = MergeForeignImport(vehicles, file, u"ZZ999ZZ");
    EXPECT_TRUE(newOne.newVehicle);
    ASSERT_EQ(vehicles.size(), 3u);
    EXPECT_EQ(vehicles[1]->m_text[CRecDx::Tipo], u"ZZ999ZZ");
}

// The rule for an entry already there: the same category, Data, Km and
// Importo; Descrizione and Euro/Litro are not looked at. Each case imports
// its two entries into a vehicle without entries, so that the second is
// compared with the first.
struct DuplicateCase {
    const char* label;
    ForeignEntry first;
    ForeignEntry second;
    int added;
    int duplicates;
};

void PrintTo(const DuplicateCase& c, std::ostream* out) {
    *out << c.label;
}

const DuplicateCase kDuplicateCases[] = {
    {"parking_and_tolls_the_same_day_without_km",
     Entry(Category::Manutenzione, {u"10/03/2024", u"Parking", u"2,00", u"", u""}),
     Entry(Category::Manutenzione, {u"10/03/2024", u"Tolls", u"5,00", u"", u""}), 2, 0},
    {"same_day_km_and_amount_other_description",
     Entry(Category::Manutenzione, {u"10/03/2024", u"Parking", u"2,00", u"1500", u""}),
     Entry(Category::Manutenzione, {u"10/03/2024", u"Tolls", u"2,00", u"1500", u""}), 1, 1},
    {"same_day_and_amount_other_km",
     Entry(Category::Carburante, {u"10/03/2024", u"Pieno", u"50,00", u"1500", u"1,789"}),
     Entry(Category::Carburante, {u"10/03/2024", u"Pieno", u"50,00", u"1800", u"1,789"}), 2, 0},
    {"same_km_and_amount_other_day",
     Entry(Category::Carburante, {u"10/03/2024", u"Pieno", u"50,00", u"1500", u"1,789"}),
     Entry(Category::Carburante, {u"11/03/2024", u"Pieno", u"50,00", u"1500", u"1,789"}), 2, 0},
    {"other_price_a_litre_only",
     Entry(Category::Carburante, {u"10/03/2024", u"Pieno", u"50,00", u"1500", u"1,789"}),
     Entry(Category::Carburante, {u"10/03/2024", u"Pieno", u"50,00", u"1500", u"1,799"}), 1, 1},
    {"the_same_in_another_category",
     Entry(Category::Bollo, {u"31/01/2024", u"Tassa", u"182,40", u"", u""}),
     Entry(Category::Revisione, {u"31/01/2024", u"Tassa", u"182,40", u"", u""}), 2, 0},
};

class ForeignMergeDuplicate : public testing::TestWithParam<DuplicateCase> {};

TEST_P(ForeignMergeDuplicate, AnEntryIsLeftOutOnlyWhenDataKmAndImportoAreThere) {
    const DuplicateCase& c = GetParam();
    ForeignImport file;
    file.plate = u"AB123CD";
    file.entries = {c.first, c.second};
    VehicleArray vehicles = GolfRegister();

    const ForeignMerge merge = MergeForeignImport(vehicles, file, u"EF456GH");

    EXPECT_EQ(merge.Added(), c.added);
    int duplicates = 0;
    for (const int n : merge.duplicates) {
        duplicates += n;
    }
    EXPECT_EQ(duplicates, c.duplicates);
    const CRecDx& golf = *vehicles[0];
    EXPECT_EQ(golf.Entries(c.first.category)[0].m_text, c.first.texts);
    if (c.added == 2) {
        EXPECT_EQ(golf.Entries(c.second.category).back().m_text, c.second.texts);
    }
}

INSTANTIATE_TEST_SUITE_P(Rule, ForeignMergeDuplicate, testing::ValuesIn(kDuplicateCases),
                         [](const testing::TestParamInfo<DuplicateCase>& info) {
                             return std::string(info.param.label);
                         });

// A category whose last entry holds text in Km or Euro/Litro alone (a
// deadline by odometer typed with only its Km, a price noted alone) keeps it:
// the entries of the file go after it. Only a last entry with all five texts
// empty is the blank row the first of them fills.
struct LastEntryCase {
    const char* label;
    std::array<std::u16string, 5> last;
    bool kept;
};

void PrintTo(const LastEntryCase& c, std::ostream* out) {
    *out << c.label;
}

const LastEntryCase kLastEntryCases[] = {
    {"odometer_deadline_km_only", {u"", u"", u"", u"150000", u""}, true},
    {"price_a_litre_only", {u"", u"", u"", u"", u"1,789"}, true},
    {"tagliando_at_km", {u"", u"Tagliando", u"", u"150000", u""}, true},
    {"blank_row", {u"", u"", u"", u"", u""}, false},
};

class ForeignMergeLastEntry : public testing::TestWithParam<LastEntryCase> {};

TEST_P(ForeignMergeLastEntry, IsKeptUnlessAllItsTextsAreEmpty) {
    const LastEntryCase& c = GetParam();
    VehicleArray vehicles = GolfRegister();
    CRecDx& golf = *vehicles[0];
    CRecSx first;
    first.m_text = {u"05/01/2024", u"Cambio olio", u"80,00", u"120000", u""};
    golf.Entries(Category::Manutenzione).push_back(first);
    CRecSx last;
    last.m_text = c.last;
    golf.Entries(Category::Manutenzione).push_back(last);
    ForeignImport file;
    file.entries = {Entry(Category::Manutenzione,
                          {u"10/03/2024", u"Service: Freni", u"240,00", u"131000", u""}),
                    Entry(Category::Manutenzione, {u"12/04/2024", u"Wash", u"15,00", u"", u""})};

    const ForeignMerge merge = MergeForeignImport(vehicles, file, u"EF456GH");

    EXPECT_EQ(merge.Added(), 2);
    const EntryArray& entries = golf.Entries(Category::Manutenzione);
    ASSERT_EQ(entries.size(), c.kept ? 4U : 3U);
    EXPECT_EQ(entries[0].m_text, first.m_text);
    if (c.kept) {
        EXPECT_EQ(entries[1].m_text, c.last);
    }
    EXPECT_EQ(entries[entries.size() - 2].m_text, file.entries[0].texts);
    EXPECT_EQ(entries.back().m_text, file.entries[1].texts);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignMergeLastEntry, testing::ValuesIn(kLastEntryCases),
                         [](const testing::TestParamInfo<LastEntryCase>& info) {
                             return std::string(info.param.label);
                         });

// The Tagliando due at Km 150.000, typed with only its Km as the last entry
// of Manutenzione, is still due after a Fuelio backup adds the costs of the
// year: in the register and among the deadlines by odometer.
TEST(ForeignMerge, AnOdometerDeadlineStaysDue) {
    VehicleArray vehicles = GolfRegister();
    CRecSx deadline;
    deadline.m_text = {u"", u"", u"", u"150000", u""};
    vehicles[0]->Entries(Category::Manutenzione).push_back(deadline);
    ForeignImport file;
    file.plate = u"EF456GH";
    file.entries = {
        Entry(Category::Manutenzione,
              {u"10/03/2024", u"Service: Tagliando", u"320,00", u"135000", u""}),
        Entry(Category::Carburante, {u"12/03/2024", u"Pieno", u"60,00", u"135400", u"1,789"})};

    MergeForeignImport(vehicles, file, u"");

    const std::vector<OdometerDeadline> due = CollectOdometerDeadlines(vehicles);
    ASSERT_EQ(due.size(), 1U);
    EXPECT_EQ(due[0].vehicle, vehicles[0].get());
    EXPECT_EQ(due[0].category, Category::Manutenzione);
    EXPECT_EQ(due[0].dueKm, 150000);
    EXPECT_EQ(due[0].kmToGo, 14600);
}

// Random registers and random files: after every merge each entry there
// before is still there, text for text, in its place, with only what the
// merge says it added besides; the preview says what the merge then does and
// changes nothing. Texts come from small sets, so that entries already there,
// blank rows, entries of one text and vehicles of the same plate are common.
class RandomRegisters {
public:
    explicit RandomRegisters(std::uint32_t seed) : m_random(seed) {}

    VehicleArray Register() {
        VehicleArray vehicles;
        const int count = Below(4);
        for (int v = 0; v < count; ++v) {
            auto vehicle = std::make_unique<CRecDx>();
            vehicle->m_text = {Pick(kPlates), Pick(kTypes), u"", u"", u""};
            for (const Category category : kAllCategories) {
                const int entries = Below(5);
                for (int e = 0; e < entries; ++e) {
                    CRecSx entry;
                    entry.m_text = Texts();
                    vehicle->Entries(category).push_back(entry);
                }
            }
            vehicles.push_back(std::move(vehicle));
        }
        if (Below(3) > 0) {
            vehicles.push_back(std::make_unique<CRecDx>()); // the trailing blank row
        }
        return vehicles;
    }

    ForeignImport File() {
        ForeignImport file;
        file.readable = Below(10) > 0;
        file.plate = Pick(kPlates);
        file.tipo = Pick(kTypes);
        const int entries = Below(8);
        for (int e = 0; e < entries; ++e) {
            file.entries.push_back({kAllCategories[static_cast<std::size_t>(Below(5))], Texts()});
        }
        return file;
    }

    std::u16string Plate() { return Pick(kPlates); }

private:
    // Texts of an entry: each empty half of the time, all five empty now and
    // then (a blank row), one alone (a Km, a price) now and then.
    std::array<std::u16string, 5> Texts() {
        std::array<std::u16string, 5> texts;
        const int kind = Below(6);
        if (kind == 0) {
            return texts;
        }
        if (kind == 1) {
            const auto field = static_cast<std::size_t>(Below(5));
            texts[field] = kFieldTexts[field][1 + static_cast<std::size_t>(Below(2))];
            return texts;
        }
        for (std::size_t f = 0; f < texts.size(); ++f) {
            texts[f] = kFieldTexts[f][static_cast<std::size_t>(Below(3))];
        }
        return texts;
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    template <std::size_t N> std::u16string Pick(const std::array<const char16_t*, N>& texts) {
        return texts[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

    static constexpr std::array<const char16_t*, 4> kPlates = {u"AB123CD", u"EF456GH", u"ZZ999ZZ",
                                                               u""};
    static constexpr std::array<const char16_t*, 3> kTypes = {u"Panda", u"Golf", u""};
    // Per field: empty, then two texts.
    static constexpr std::array<std::array<const char16_t*, 3>, 5> kFieldTexts = {{
        {u"", u"10/03/2024", u"31/01/2025"},
        {u"", u"Tagliando", u"Parking"},
        {u"", u"2,00", u"5,00"},
        {u"", u"150000", u"20000"},
        {u"", u"1,789", u"1,799"},
    }};

    std::mt19937 m_random;
};

TEST(ForeignMerge, NothingThereBeforeIsLostWhateverTheRegisterAndTheFile) {
    RandomRegisters random(20240310);
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        VehicleArray vehicles = random.Register();
        const ForeignImport file = random.File();
        const std::u16string plate = random.Plate();
        const RegisterCopy before = CopyOfRegister(vehicles);

        const ForeignMerge preview = PreviewForeignImport(vehicles, file, plate);
        ASSERT_EQ(WhatTheMergeLost(before, vehicles, ForeignMerge{}), "");
        const ForeignMerge merge = MergeForeignImport(vehicles, file, plate);

        ASSERT_EQ(WhatTheMergeLost(before, vehicles, merge), "");
        EXPECT_EQ(preview.plate, merge.plate);
        EXPECT_EQ(preview.newVehicle, merge.newVehicle);
        EXPECT_EQ(preview.entries, merge.entries);
        EXPECT_EQ(preview.deadlines, merge.deadlines);
        EXPECT_EQ(preview.duplicates, merge.duplicates);
    }
}

} // namespace
