// Merging the entries read from another program's file into the register:
// the vehicle found or added before the blank row, nothing added twice, and
// the preview the user reads before confirming.
#include "exchange/foreign_merge.h"

#include <gtest/gtest.h>

#include <memory>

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

    // The last argument is the plate chosen by the user; it can stay empty here because the file
    // carries its own.
    const ForeignMerge merge = MergeForeignImport(vehicles, file, u"");

    // Fatal on purpose: the checks below index up to vehicles[2], which would be out of range had
    // the merge added no vehicle.
    ASSERT_EQ(vehicles.size(), 3u);
    EXPECT_EQ(vehicles[1]->m_text[CRecDx::Targa], u"AB123CD");
    EXPECT_EQ(vehicles[1]->m_text[CRecDx::Tipo], u"Fiat Panda");
    EXPECT_TRUE(vehicles[2]->m_text[CRecDx::Targa].empty());
    ASSERT_EQ(vehicles[1]->Entries(Category::Carburante).size(), 2u);
    EXPECT_EQ(vehicles[1]->Entries(Category::Carburante)[1].m_text[CRecSx::Km], u"10900");
    EXPECT_EQ(merge.Added(), 4);
    // The preview lists categories in its own order, tax before fuel, although the file has the
    // refuellings first, and leaves out categories without new entries.
    EXPECT_EQ(ForeignPreviewText(merge, file, "vehicle-1-sync.csv"),
              "Importazione da vehicle-1-sync.csv nel veicolo AB123CD (nuovo: Fiat Panda):\n"
              "  Bollo: 1 spesa, di cui 1 scadenza\n"
              "  Manutenzione: 1 spesa, di cui 1 scadenza\n"
              "  Carburante: 2 spese\n");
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
TEST(ForeignMerge, TheVehicleNamedByTheUser) {
    ForeignImport file;
    file.entries = {Entry(Category::Bollo, {u"31/01/2024", u"Tassa", u"182,40", u"", u""})};
    // Rows that could not be read do not hold up the merge of the others; they are only listed in
    // the preview with their line numbers.
    file.problems = {{7, "data non valida: 2024-13-01"}, {9, "importo non valido: abc"}};
    file.currency = "USD";

    VehicleArray vehicles = GolfRegister();
    // Neither the file nor the caller gives a plate, so there is no vehicle to add to, and the
    // register must not gain an empty one.
    EXPECT_EQ(MergeForeignImport(vehicles, file, u"").Added(), 0);
    EXPECT_EQ(vehicles.size(), 2u);

    // The plate matches the Golf, so the entry goes into that row and no vehicle is added. The
    // entry has an amount, so the preview counts it as an expense without a deadline.
    const ForeignMerge intoGolf = MergeForeignImport(vehicles, file, u"EF456GH");
    EXPECT_EQ(vehicles[0]->Entries(Category::Bollo).size(), 1u);
    EXPECT_EQ(ForeignPreviewText(intoGolf, file, "tax.csv"),
              "Importazione da tax.csv nel veicolo EF456GH:\n"
              "  Bollo: 1 spesa\n"
              "Righe non lette: 2\n"
              "  riga 7: data non valida: 2024-13-01\n"
              "  riga 9: importo non valido: abc\n"
              "Gli importi non sono in euro (USD): sono presi come sono, senza conversione.\n");

    // The new vehicle takes index 1 and pushes the blank row to index 2, as it does when the plate
    // comes from the file.
    const ForeignMerge newOne = MergeForeignImport(vehicles, file, u"ZZ999ZZ");
    EXPECT_TRUE(newOne.newVehicle);
    ASSERT_EQ(vehicles.size(), 3u);
    EXPECT_EQ(vehicles[1]->m_text[CRecDx::Tipo], u"ZZ999ZZ");
}

} // namespace
