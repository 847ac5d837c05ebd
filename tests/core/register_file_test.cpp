#include "datafile/register_file.h"
#include "records/garagiona_error.h"

#include "support/archive_bytes.h"
#include "support/sample_register.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An empty type matters here: a last vehicle without a Tipo stops another blank one from being
// appended.
std::unique_ptr<CRecDx> Vehicle(std::u16string plate, std::u16string type) {
    auto vehicle = std::make_unique<CRecDx>();
    vehicle->SetText(CRecDx::Targa, std::move(plate));
    vehicle->SetText(CRecDx::Tipo, std::move(type));
    return vehicle;
}

// Two vehicles with a few entries, as the window would hold them.
VehicleArray SmallRegister() {
    VehicleArray vehicles;
    vehicles.push_back(Vehicle(u"AB123CD", u"Auto"));
    vehicles[0]->SetEntryText(Category::Bollo, 0, CRecSx::Data, u"01/02/2012");
    vehicles[0]->SetEntryText(Category::Bollo, 0, CRecSx::Importo, u"120,50");
    vehicles[0]->SetEntryText(Category::Carburante, 0, CRecSx::Km, u"10000");
    vehicles.push_back(Vehicle(u"XY987ZW", u"Moto"));
    vehicles[1]->SetEntryText(Category::Revisione, 0, CRecSx::Descrizione, u"Revisione\tbiennale");
    return vehicles;
}

// Gives the error text, or "no error" when the load succeeds, so an expected failure that never
// comes shows up as a text mismatch. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const fs::path& path, VehicleArray& vehicles,
                    DamagedFileCopy copy = DamagedFileCopy::Keep) {
    try {
        LoadDataFile(path, vehicles, copy);
    } catch (const GaragionaError& error) {
        return error.what();
    }
    return "no error";
}

// The folder must be declared before the path, because members are initialized in declaration
// order and the path is built from the folder. Each test gets its own fixture, hence its own empty
// folder.
class RegisterFile : public testing::Test {
protected:
    TempDir m_dir;
    fs::path m_file = m_dir.File("Garagiona.txt");
};

TEST_F(RegisterFile, AMissingFileLeavesTheRegisterAndAddsTheBlankVehicle) {
    VehicleArray vehicles;
    vehicles.push_back(Vehicle(u"AB123CD", u"Auto")); // as an import leaves it
    LoadDataFile(m_file, vehicles);
    ASSERT_EQ(vehicles.size(), 2u);
    EXPECT_EQ(vehicles[0]->m_text[CRecDx::Targa], u"AB123CD");
    EXPECT_TRUE(vehicles[1]->m_text[CRecDx::Tipo].empty());
    // The load adds the vehicle without any entries; EnsureTrailingBlankEntries is what gives it
    // one per category.
    EXPECT_TRUE(vehicles[1]->Entries(Category::Bollo).empty());
}

TEST_F(RegisterFile, AFolderInPlaceOfTheFileCountsAsNotOpenable) {
    fs::create_directory(m_file);
    VehicleArray vehicles;
    // The load must return normally: an exception here would fail the test. The result is the same
    // single blank vehicle that a missing file gives an empty register.
    LoadDataFile(m_file, vehicles);
    EXPECT_EQ(vehicles.size(), 1u);
}

struct BlankVehicleCase {
    const char* name;
    std::vector<std::pair<std::u16string, std::u16string>> vehicles; // plate, type
    bool appended;
};

class TrailingBlankVehicle : public testing::TestWithParam<BlankVehicleCase> {};

// Only the last vehicle's Tipo counts. In LastHasTipo the blank first vehicle is ignored and two
// become three; in LastHasOnlyAPlate the plate X does not count as content, so the size stays at
// two.
TEST_P(TrailingBlankVehicle, IsAppendedWhenEmptyOrTheLastVehicleHasATipo) {
    VehicleArray vehicles;
    for (const auto& [plate, type] : GetParam().vehicles) {
        vehicles.push_back(Vehicle(plate, type));
    }
    const std::size_t before = vehicles.size();
    AppendTrailingBlankVehicle(vehicles);
    EXPECT_EQ(vehicles.size(), before + (GetParam().appended ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Rule, TrailingBlankVehicle,
    testing::Values(BlankVehicleCase{"EmptyRegister", {}, true},
                    BlankVehicleCase{"LastHasTipo", {{u"", u""}, {u"", u"Auto"}}, true},
                    BlankVehicleCase{
                        "LastHasOnlyAPlate", {{u"AB123CD", u"Auto"}, {u"X", u""}}, false},
                    BlankVehicleCase{"LastIsBlank", {{u"AB123CD", u"Auto"}, {u"", u""}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegisterFile, ACountOfZeroLoadsAsOneBlankVehicle) {
    WriteFileBytes(m_file, ArchiveBytes().Count(0).Bytes());
    // Starting from two vehicles shows that a readable file replaces the register even when it
    // holds none; the one vehicle left is the trailing blank.
    VehicleArray vehicles = SmallRegister();
    LoadDataFile(m_file, vehicles);
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_TRUE(vehicles[0]->m_text[CRecDx::Targa].empty());
}

TEST_F(RegisterFile, FirstSaveIs44BytesAndMemoryThenEndsWithBlankEntries) {
    VehicleArray vehicles;
    LoadDataFile(m_file, vehicles);
    // The save comes before the blank entries are added, so the 44 bytes are those of one vehicle
    // with no entries.
    SaveDataFile(m_file, vehicles);
    EnsureTrailingBlankEntries(vehicles);
    EXPECT_EQ(fs::file_size(m_file), 44u);
    for (Category c : kAllCategories) {
        ASSERT_EQ(vehicles[0]->Entries(c).size(), 1u);
        EXPECT_TRUE(vehicles[0]->Entries(c)[0].IsBlank());
    }
}

TEST_F(RegisterFile, SaveThenLoadGivesBackTheTextsWithTrailingBlanks) {
    const VehicleArray saved = SmallRegister();
    SaveDataFile(m_file, saved);
    VehicleArray vehicles;
    LoadDataFile(m_file, vehicles);
    ASSERT_EQ(vehicles.size(), 3u); // the last vehicle has a Tipo: a blank one follows
    for (std::size_t v = 0; v < saved.size(); ++v) {
        EXPECT_EQ(vehicles[v]->m_text, saved[v]->m_text);
        for (Category c : kAllCategories) {
            const EntryArray& before = saved[v]->Entries(c);
            const EntryArray& after = vehicles[v]->Entries(c);
            // Stops the test before back() is called on an empty list. A category saved empty
            // comes back with one blank entry, and the single filled Bollo entry comes back as
            // two.
            ASSERT_GE(after.size(), 1u);
            EXPECT_TRUE(after.back().IsBlank());
            // Runs over the saved entries only, as the loaded list may be one longer.
            for (std::size_t e = 0; e < before.size(); ++e) {
                EXPECT_EQ(after[e].m_text, before[e].m_text);
            }
        }
    }
    // The Carburante entry with only Km counts as blank: no second blank entry.
    EXPECT_EQ(vehicles[0]->Entries(Category::Carburante).size(), 1u);
    EXPECT_TRUE(vehicles[2]->Entries(Category::Bollo).empty());

    // Once a save has ended every category with a blank entry, saving and
    // loading is a fixed point.
    SaveDataFile(m_file, vehicles);
    // The third vehicle was added by the load and has no entries yet. Without this step the next
    // load would add them, and the save after it would differ from the bytes kept in once. Its
    // empty Tipo also keeps a fourth vehicle from being added.
    EnsureTrailingBlankEntries(vehicles);
    SaveDataFile(m_file, vehicles);
    const std::string once = ReadFileBytes(m_file);
    LoadDataFile(m_file, vehicles);
    SaveDataFile(m_file, vehicles);
    EXPECT_EQ(ReadFileBytes(m_file), once);
}

TEST_F(RegisterFile, AReadOnlyDataFileIsNotSavedAndNamedInTheError) {
    SaveDataFile(m_file, SmallRegister());
    const std::string before = ReadFileBytes(m_file);
    fs::permissions(m_file, fs::perms(0444));
    VehicleArray vehicles;
    // A register unlike the saved one, so that a write reaching the file would change its bytes.
    vehicles.push_back(Vehicle(u"NEW", u"Auto"));
    try {
        SaveDataFile(m_file, vehicles);
        FAIL() << "saved";
    } catch (const GaragionaError& error) {
        EXPECT_EQ(std::string(error.what()), "Accesso negato a " + m_file.string() + ".");
    }
    EXPECT_EQ(ReadFileBytes(m_file), before);
}

TEST_F(RegisterFile, ADamagedFileIsKeptAsACopyNamedInTheMessage) {
    // The class is registered with schema 1, so a stored 7 makes the reader reject the file at the
    // first vehicle.
    const std::string damaged = ArchiveBytes().Count(1).NewClass("CRecDx", 7).Bytes();
    WriteFileBytes(m_file, damaged);
    const std::string schema = m_file.string() + " contiene uno schema non corretto.";
    const fs::path first = m_dir.File("Garagiona.danneggiato.txt");
    const fs::path second = m_dir.File("Garagiona.danneggiato-2.txt");

    VehicleArray vehicles;
    EXPECT_EQ(ErrorOf(m_file, vehicles),
              schema + "\nUna copia del file danneggiato è stata salvata in " + first.string() +
                  ".");
    EXPECT_TRUE(vehicles.empty()); // no trailing blank vehicle after an error
    EXPECT_EQ(ReadFileBytes(first), damaged);
    EXPECT_EQ(ReadFileBytes(m_file), damaged);

    // A second damaged load never overwrites the first copy.
    WriteFileBytes(first, "earlier copy");
    EXPECT_EQ(ErrorOf(m_file, vehicles),
              schema + "\nUna copia del file danneggiato è stata salvata in " + second.string() +
                  ".");
    EXPECT_EQ(ReadFileBytes(first), "earlier copy");
    EXPECT_EQ(ReadFileBytes(second), damaged);
}

TEST_F(RegisterFile, ADamagedFileKeepsTheVehiclesReadCompletely) {
    SaveDataFile(m_file, SmallRegister());
    std::string bytes = ReadFileBytes(m_file);
    bytes.resize(bytes.size() - 3); // cut inside the second vehicle
    WriteFileBytes(m_file, bytes);
    VehicleArray vehicles;
    EXPECT_EQ(ErrorOf(m_file, vehicles, DamagedFileCopy::Skip),
              "Tentativo di accedere a un file senza nome oltre la fine.");
    // The kept vehicle has a Tipo, yet no blank one follows it: the error ends the load before
    // that step.
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0]->m_text[CRecDx::Targa], u"AB123CD");
    // The data file is the only thing in the folder, so Skip made no copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()), 1);
}

// A reload after an edit keeps the vehicles the edit left alone, down to
// their entries, and makes anew only the one it changed.
TEST_F(RegisterFile, AReloadKeepsTheVehiclesTheEditLeftAlone) {
    SaveDataFile(m_file, SmallRegister());
    VehicleArray vehicles;
    LoadDataFile(m_file, vehicles);
    // Addresses are remembered to tell a kept object from an equal new one. After the reload they
    // are only compared, never followed.
    const CRecDx* second = vehicles[1].get();
    // This address also holds only if the vehicle's entry list was not rebuilt or moved.
    const CRecSx* entry = &second->Entries(Category::Revisione)[0];

    VehicleArray edited = SmallRegister();
    edited[0]->SetEntryText(Category::Bollo, 0, CRecSx::Importo, u"99,00");
    SaveDataFile(m_file, edited);
    LoadDataFile(m_file, vehicles);
    ASSERT_EQ(vehicles.size(), 3u); // the two vehicles and the blank one
    EXPECT_EQ(vehicles[0]->Entries(Category::Bollo)[0].m_text[CRecSx::Importo], u"99,00");
    EXPECT_EQ(vehicles[1].get(), second);
    EXPECT_EQ(&vehicles[1]->Entries(Category::Revisione)[0], entry);
}

// A device error part way through a reload: the register in memory is the
// only whole copy left, and stays exactly as it was.
TEST_F(RegisterFile, AReadFailingPartWayThroughAReloadLeavesTheRegisterWhole) {
    SaveDataFile(m_file, SmallRegister());
    const std::size_t size = ReadFileBytes(m_file).size();
    VehicleArray vehicles = SmallRegister();
    // Makes memory differ from the file, so a reload that replaced the vehicle would show in the
    // description.
    vehicles[1]->SetText(CRecDx::KW, u"70");
    const std::string before = DescribeRegister(vehicles);
    std::size_t delivered = 0;
    // Delivers exactly the first half of the file over however many calls the loader makes, then
    // fails with EIO. For a file of 400 bytes, 200 are handed out and the next call returns -1.
    const ReadFunction failHalfWay = [&](int fd, char* buffer, std::size_t room) -> long {
        if (delivered >= size / 2) {
            errno = EIO;
            return -1;
        }
        // The cap keeps a large buffer from being filled past the halfway point. The subtraction
        // cannot wrap, since delivered is below size / 2 once the check above has passed.
        const long got = ::read(fd, buffer, std::min(room, size / 2 - delivered));
        delivered += static_cast<std::size_t>(got);
        return got;
    };
    try {
        LoadDataFile(m_file, vehicles, DamagedFileCopy::Keep, failHalfWay);
        FAIL() << "read";
    } catch (const DataFileReadError& error) {
        const std::string start = "Errore durante la lettura di " + m_file.string() + ": ";
        EXPECT_EQ(std::string(error.what()).substr(0, start.size()), start);
    }
    EXPECT_EQ(DescribeRegister(vehicles), before);
}

TEST_F(RegisterFile, AZeroLengthFileFailsAtOnce) {
    WriteFileBytes(m_file, "");
    VehicleArray vehicles = SmallRegister();
    const std::string text = ErrorOf(m_file, vehicles);
    // Only the first line is compared, because the default Keep adds a second one about the copy.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Tentativo di accedere a un file senza nome oltre la fine.");
    // Both vehicles in memory are gone: an empty file counts as damaged with nothing read
    // completely, not as a failed read.
    EXPECT_TRUE(vehicles.empty());
    // file_size throws when the file is absent, so this also proves that the empty copy was made.
    EXPECT_EQ(fs::file_size(m_dir.File("Garagiona.danneggiato.txt")), 0u);
}

TEST(RegisterFileCopy, SaysSoWhenTheCopyCannotBeMade) {
    // A file the reader rejects, in a folder where no file can be created.
    const fs::path path = "/proc/self/status";
    VehicleArray vehicles;
    const std::string text = ErrorOf(path, vehicles);
    // Takes what follows the first line. If there were no second line, npos + 1 would wrap to 0
    // and the whole text would be compared, failing the test.
    EXPECT_EQ(text.substr(text.find('\n') + 1),
              "Non è stato possibile salvare una copia del file danneggiato.");
}

} // namespace
