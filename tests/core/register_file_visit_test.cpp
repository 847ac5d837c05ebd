// The data file read record by record (VisitDataFile, and VisitDataFileTexts
// with the texts as the file holds them, and VisitCheckedDataFileTexts, which
// checks the file whole first): the records visited make exactly
// the register a load gives, trailing blanks included, and a damaged file
// gives the load's own error.
#include "datafile/register_file.h"
#include "records/garagiona_error.h"

#include "support/sample_register.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kExample = fs::path(GARAGIONA_TEST_DATA) / "data_file_example.txt";

// The register the visits of `path` describe, rebuilt record by record, or
// the text of the error that ended them.
std::string Visited(const fs::path& path) {
    VehicleArray vehicles;
    try {
        VisitDataFile(path, {[&](const CRecDx& vehicle) {
                                 auto copy = std::make_unique<CRecDx>();
                                 copy->m_text = vehicle.m_text;
                                 vehicles.push_back(std::move(copy));
                             },
                             [&](Category category, const CRecSx& entry) {
                                 CRecSx copy;
                                 copy.m_text = entry.m_text;
                                 vehicles.back()->Entries(category).push_back(std::move(copy));
                             }});
    } catch (const DamagedDataFileError& error) {
        return std::string("damaged: ") + error.what();
    }
    return DescribeRegister(vehicles);
}

// The same from the texts as the file holds them, through `visitFile`;
// `records` counts the records visited, even those of a visit that failed.
std::string VisitedTexts(const fs::path& path,
                         void (*visitFile)(const fs::path&,
                                           const ArchiveTextVisitor&) = &VisitDataFileTexts,
                         std::size_t* records = nullptr) {
    std::size_t counted = 0;
    if (records == nullptr) {
        records = &counted;
    }
    VehicleArray vehicles;
    const auto decoded = [](const ArchiveTexts& texts) {
        std::array<std::u16string, 5> made;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            made[i] = DecodeArchiveText(texts[i]);
        }
        return made;
    };
    try {
        visitFile(path, {[&](const ArchiveTexts& texts) {
                             ++*records;
                             auto vehicle = std::make_unique<CRecDx>();
                             const auto made = decoded(texts);
                             for (std::size_t i = 0; i < made.size(); ++i) {
                                 vehicle->SetText(static_cast<int>(i), made[i]);
                             }
                             vehicles.push_back(std::move(vehicle));
                         },
                         [&](Category category, const ArchiveTexts& texts) {
                             ++*records;
                             CRecSx entry;
                             const auto made = decoded(texts);
                             for (std::size_t i = 0; i < made.size(); ++i) {
                                 entry.SetText(static_cast<int>(i), made[i]);
                             }
                             vehicles.back()->Entries(category).push_back(std::move(entry));
                         }});
    } catch (const DamagedDataFileError& error) {
        return std::string("damaged: ") + error.what();
    }
    return DescribeRegister(vehicles);
}

std::string Loaded(const fs::path& path) {
    VehicleArray vehicles;
    try {
        LoadDataFile(path, vehicles, DamagedFileCopy::Skip);
    } catch (const DamagedDataFileError& error) {
        return std::string("damaged: ") + error.what();
    }
    return DescribeRegister(vehicles);
}

CRecSx Entry(const std::u16string& date, const std::u16string& amount) {
    CRecSx entry;
    entry.SetText(CRecSx::Data, date);
    entry.SetText(CRecSx::Importo, amount);
    return entry;
}

// Registers of the shapes that decide where blanks are added: categories
// ending with a filled entry, with a blank one, or empty; a last vehicle
// with a Tipo (a blank vehicle follows) and one without (none follows).
struct Shape {
    const char* name;
    std::function<VehicleArray()> make;
};

VehicleArray LastVehicleWithoutTipo() {
    VehicleArray vehicles = SampleRegister(u"a", 2, 1);
    vehicles.back()->SetText(CRecDx::Tipo, u"");
    return vehicles;
}

VehicleArray MixedCategoryEnds() {
    VehicleArray vehicles;
    auto vehicle = std::make_unique<CRecDx>();
    vehicle->m_text = {u"AB123CD", u"Utilitaria", u"", u"", u""};
    vehicle->Entries(Category::Bollo).push_back(Entry(u"01/02/2024", u"100"));
    vehicle->Entries(Category::Revisione).push_back(Entry(u"01/02/2024", u""));
    vehicle->Entries(Category::Revisione).push_back(Entry(u"", u""));
    vehicle->Entries(Category::Carburante).push_back(Entry(u"", u""));
    vehicle->Entries(Category::Carburante).push_back(Entry(u"03/04/2024", u"50"));
    vehicles.push_back(std::move(vehicle));
    return vehicles;
}

const Shape kShapes[] = {
    {"no vehicles", [] { return VehicleArray{}; }},
    {"sample register", [] { return SampleRegister(u"v", 3, 2); }},
    {"last vehicle without Tipo", LastVehicleWithoutTipo},
    {"categories ending filled, blank and empty", MixedCategoryEnds},
};

TEST(RegisterFileVisit, TheVisitsMakeTheRegisterALoadGives) {
    const TempDir dir;
    for (const Shape& shape : kShapes) {
        const fs::path file = dir.File(std::string(shape.name) + ".txt");
        SaveDataFile(file, shape.make());
        EXPECT_EQ(Visited(file), Loaded(file)) << shape.name;
        EXPECT_EQ(VisitedTexts(file), Loaded(file)) << shape.name;
    }
    EXPECT_EQ(Visited(kExample), Loaded(kExample));
    EXPECT_EQ(VisitedTexts(kExample), Loaded(kExample));
    // No file: the trailing blank vehicle alone.
    EXPECT_EQ(Visited(dir.File("missing.txt")), Loaded(dir.File("missing.txt")));
    EXPECT_EQ(VisitedTexts(dir.File("missing.txt")), Loaded(dir.File("missing.txt")));
}

TEST(RegisterFileVisit, ADamagedFileGivesTheErrorOfTheLoadAtEveryCut) {
    const TempDir dir;
    const fs::path whole = dir.File("whole.txt");
    SaveDataFile(whole, MixedCategoryEnds());
    const std::string bytes = ReadFileBytes(whole);
    const fs::path cut = dir.File("cut.txt");
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        WriteFileBytes(cut, bytes.substr(0, size));
        const std::string visited = Visited(cut);
        // A cut file is damaged, except the empty one (no vehicle count to
        // read is the end of the file at its start, a damaged file too).
        EXPECT_EQ(visited.rfind("damaged: ", 0), 0U) << size;
        EXPECT_EQ(visited, Loaded(cut)) << size;
        EXPECT_EQ(VisitedTexts(cut), visited) << size;
    }
}

// Checked whole before its records are visited (as dump prints it): the
// register a load gives for a sound file; for a damaged one, at every cut,
// the load's error and not a record visited.
TEST(RegisterFileVisit, TheCheckedVisitGivesTheRegisterOrNoRecordAtAll) {
    const TempDir dir;
    for (const Shape& shape : kShapes) {
        const fs::path file = dir.File(std::string(shape.name) + ".txt");
        SaveDataFile(file, shape.make());
        EXPECT_EQ(VisitedTexts(file, &VisitCheckedDataFileTexts), Loaded(file)) << shape.name;
    }
    EXPECT_EQ(VisitedTexts(kExample, &VisitCheckedDataFileTexts), Loaded(kExample));
    EXPECT_EQ(VisitedTexts(dir.File("missing.txt"), &VisitCheckedDataFileTexts),
              Loaded(dir.File("missing.txt")));

    const fs::path whole = dir.File("whole.txt");
    SaveDataFile(whole, SampleRegister(u"c", 3, 2));
    const std::string bytes = ReadFileBytes(whole);
    const fs::path cut = dir.File("cut.txt");
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        WriteFileBytes(cut, bytes.substr(0, size));
        std::size_t records = 0;
        const std::string visited = VisitedTexts(cut, &VisitCheckedDataFileTexts, &records);
        EXPECT_EQ(visited.rfind("damaged: ", 0), 0U) << size;
        EXPECT_EQ(visited, Loaded(cut)) << size;
        EXPECT_EQ(records, 0U) << size;
    }
}

TEST(RegisterFileVisit, WhatAVisitThrowsIsNotTakenForDamage) {
    const TempDir dir;
    const fs::path file = dir.File("Garagiona.txt");
    SaveDataFile(file, SampleRegister(u"w", 1, 1));
    const auto failingWrite = [](Category, const CRecSx&) {
        throw GaragionaError("Disco pieno durante l'accesso a /x.csv.");
    };
    const auto failingTextsWrite = [&](Category category, const ArchiveTexts&) {
        failingWrite(category, CRecSx());
    };
    const std::function<void()> visits[] = {
        [&] {
            VisitDataFile(file, {[](const CRecDx&) {}, failingWrite});
        },
        [&] {
            VisitDataFileTexts(file, {[](const ArchiveTexts&) {}, failingTextsWrite});
        },
    };
    for (const auto& visit : visits) {
        try {
            visit();
            ADD_FAILURE() << "the visit's error was swallowed";
        } catch (const DamagedDataFileError&) {
            ADD_FAILURE() << "the visit's error was taken for a damaged file";
        } catch (const GaragionaError& error) {
            EXPECT_STREQ(error.what(), "Disco pieno durante l'accesso a /x.csv.");
        }
    }
}

} // namespace
