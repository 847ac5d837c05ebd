// The session that owns a data file: its saves write what SaveDataFile
// writes, undo and redo give every earlier state back byte for byte, nothing
// is written over a file that could not be read or while another process
// holds the folder's lock, and the first write of a day keeps the file as it
// was in that day's backup.
#include "datafile/register_session.h"

#include "datafile/archive_writer.h"
#include "datafile/register_file.h"
#include "records/garagiona_error.h"

#include "support/failing_read.h"
#include "support/folder_files.h"
#include "support/local_noon.h"
#include "support/lock_held_elsewhere.h"
#include "support/sample_register.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class RegisterSessionTest : public testing::Test {
protected:
    TempDir m_dir;
    TempDir m_expected; // the registers the tests expect, saved apart
    fs::path m_file = m_dir.File("Garagiona.txt");
    std::time_t m_now = LocalNoon(2024, 6, 15);
    std::string m_original;

    void SetUp() override {
        SaveDataFile(m_file, SampleRegister(u"a", 1, 1));
        m_original = ReadFileBytes(m_file);
    }

    SessionEnvironment Environment() {
        SessionEnvironment env;
        env.clock = [this] { return m_now; };
        return env;
    }

    // The register as loaded from the original file and saved after each of
    // the first `edits` changes below, as SaveDataFile writes it; a save ends
    // every category in memory with a blank entry, which the next one writes.
    std::string SavedAfter(int edits) const {
        const fs::path original = m_expected.File("originale.txt");
        const fs::path expected = m_expected.File("atteso.txt");
        WriteFileBytes(original, m_original);
        VehicleArray vehicles;
        LoadDataFile(original, vehicles, DamagedFileCopy::Skip);
        SaveDataFile(expected, vehicles);
        for (int edit = 1; edit <= edits; ++edit) {
            Edit(vehicles, edit);
            SaveDataFile(expected, vehicles);
            EnsureTrailingBlankEntries(vehicles);
        }
        return ReadFileBytes(expected);
    }

    // Change number `edit` of the first vehicle.
    static void Edit(VehicleArray& vehicles, int edit) {
        if (edit == 1) {
            vehicles[0]->SetText(CRecDx::Tipo, u"Moto");
        } else {
            vehicles[0]->SetText(CRecDx::Targa, u"ZZ999ZZ");
        }
    }
};

TEST_F(RegisterSessionTest, UndoAndRedoWriteEachStateBackByteForByte) {
    // The original file is not what saving the loaded register writes (that
    // adds the trailing blank vehicle): undoing gives back the file itself.
    const std::vector<std::string> states = {m_original, SavedAfter(1), SavedAfter(2)};
    ASSERT_NE(states[0], SavedAfter(0));

    RegisterSession session(m_file, Environment());
    session.Load();
    enum class Act { Save, Undo, Redo };
    struct Step {
        Act act;
        std::size_t state; // the file's bytes after the step; a save makes change `state`
    };
    const Step steps[] = {{Act::Save, 1}, {Act::Save, 2}, {Act::Undo, 1}, {Act::Undo, 0},
                          {Act::Redo, 1}, {Act::Redo, 2}, {Act::Undo, 1}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        if (step.act == Act::Save) {
            session.Change("modifica " + std::to_string(step.state),
                           [&] { Edit(session.Vehicles(), static_cast<int>(step.state)); });
        } else {
            step.act == Act::Undo ? session.Undo() : session.Redo();
        }
        EXPECT_EQ(ReadFileBytes(m_file), states[step.state]);
        VehicleArray inFile;
        LoadDataFile(m_file, inFile, DamagedFileCopy::Skip);
        EXPECT_EQ(DescribeRegister(session.Vehicles()), DescribeRegister(inFile));
    }
}

// A change saved without a name is a step of its own: undoing it gives back
// the state before it, never merging it into the step before, and that step
// is still undone under its own name.
TEST_F(RegisterSessionTest, AChangeSavedWithoutANameIsAStepOfItsOwn) {
    RegisterSession session(m_file, Environment());
    session.Load();
    Edit(session.Vehicles(), 1);
    session.Save();
    EXPECT_TRUE(session.CanUndo());
    EXPECT_EQ(session.UndoLabel(), "modifica del registro");
    session.Undo();
    EXPECT_EQ(ReadFileBytes(m_file), m_original);
    EXPECT_FALSE(session.CanUndo());

    session.Redo();
    session.Change("modifica 2", [&] { Edit(session.Vehicles(), 2); });
    session.Vehicles()[0]->SetText(CRecDx::Intestatario, u"Anna Bianchi");
    session.Save();
    EXPECT_EQ(session.History().UndoSteps(), std::size_t{3});
    EXPECT_EQ(session.UndoLabel(), "modifica del registro");
    session.Undo();
    EXPECT_EQ(ReadFileBytes(m_file), SavedAfter(2));
    EXPECT_EQ(session.UndoLabel(), "modifica 2");
}

// A save that finds the register changed only by the blank rows that saves
// and reads add (the trailing blank entries, the blank vehicle at the end)
// records no step: the change before it is still the one undone.
TEST_F(RegisterSessionTest, ASaveOfTheBlankRowsAloneRecordsNoStep) {
    RegisterSession session(m_file, Environment());
    session.Load();
    session.Save(); // the blank vehicle the read added
    EXPECT_FALSE(session.CanUndo());
    const std::string beforeChange = ReadFileBytes(m_file);
    session.Change("modifica 1", [&] { Edit(session.Vehicles(), 1); });
    session.Save(); // the blank entries the first save gave the blank vehicle
    session.ReadBack();
    session.Save();
    EXPECT_EQ(session.History().UndoSteps(), std::size_t{1});
    EXPECT_EQ(session.UndoLabel(), "modifica 1");
    session.Undo();
    EXPECT_EQ(ReadFileBytes(m_file), beforeChange);
    EXPECT_EQ(session.Vehicles()[0]->m_text[CRecDx::Tipo], u"Auto a");
}

// A change that could not be saved stays in memory under its name: Undo
// takes it back to what the file holds, or the next save records it.
TEST_F(RegisterSessionTest, AChangeThatWasNotSavedKeepsItsName) {
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo" : "save");
        WriteFileBytes(m_file, m_original);
        RegisterSession session(m_file, Environment());
        session.Load();
        session.Change("modifica 1", [&] { Edit(session.Vehicles(), 1); });
        const fs::path away = m_expected.File("altrove");
        fs::rename(m_dir.Path(), away);
        EXPECT_THROW(session.Change("modifica 2", [&] { Edit(session.Vehicles(), 2); }),
                     GaragionaError);
        fs::rename(away, m_dir.Path());
        EXPECT_EQ(session.UndoLabel(), "modifica 2");
        EXPECT_EQ(ReadFileBytes(m_file), SavedAfter(1));
        if (undo) {
            session.Undo();
            EXPECT_EQ(ReadFileBytes(m_file), SavedAfter(1));
            EXPECT_EQ(session.Vehicles()[0]->m_text[CRecDx::Targa],
                      SampleRegister(u"a", 1, 1)[0]->m_text[CRecDx::Targa]);
            EXPECT_EQ(session.UndoLabel(), "modifica 1");
        } else {
            session.Save();
            EXPECT_EQ(ReadFileBytes(m_file), SavedAfter(2));
            EXPECT_EQ(session.History().UndoSteps(), std::size_t{2});
            EXPECT_EQ(session.UndoLabel(), "modifica 2");
        }
    }
}

// A register that did not come from the file must not replace it: the save
// is refused, and no backup is made, until a read goes through.
TEST_F(RegisterSessionTest, AfterAFailedReadNothingIsWrittenUntilALoadGoesThrough) {
    bool failing = true;
    SessionEnvironment env = Environment();
    const ReadFunction failed = FailingReadAt(0);
    env.read = [&](int fd, char* buffer, std::size_t size) {
        return failing ? failed(fd, buffer, size) : ::read(fd, buffer, size);
    };
    RegisterSession session(m_file, env);
    EXPECT_THROW(session.Load(), GaragionaError);
    EXPECT_NE(session.ReadFailure(), "");
    session.Vehicles() = SampleRegister(u"in memoria", 2, 1);

    EXPECT_THROW(session.Save(), GaragionaError);
    EXPECT_EQ(ReadFileBytes(m_file), m_original);
    EXPECT_EQ(FolderFiles(m_dir.Path()), std::vector<std::string>{"Garagiona.txt"});

    failing = false;
    session.Load();
    EXPECT_EQ(session.ReadFailure(), "");
    Edit(session.Vehicles(), 1);
    session.Save();
    VehicleArray inFile;
    LoadDataFile(m_file, inFile, DamagedFileCopy::Skip);
    EXPECT_EQ(inFile[0]->m_text[CRecDx::Tipo], u"Moto");
}

// A save keeps the file as it was before the day's first write in that day's
// backup; later writes the same day leave it as it is.
TEST_F(RegisterSessionTest, TheFirstWriteOfADayKeepsTheFileInThatDaysBackup) {
    struct Writer {
        const char* name;
        void (*write)(RegisterSession& session, int n);
    };
    const Writer writers[] = {
        {"save",
         [](RegisterSession& s, int n) {
             s.Vehicles()[0]->SetText(
                 CRecDx::Tipo, u"Tipo " + std::u16string(1, static_cast<char16_t>(u'0' + n)));
             s.Save();
         }},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        WriteFileBytes(m_file, m_original);
        fs::remove_all(m_dir.File("backup"));
        m_now = LocalNoon(2024, 6, 15);
        RegisterSession session(m_file, Environment());
        session.Load();

        writer.write(session, 1);
        const std::string afterFirst = ReadFileBytes(m_file);
        writer.write(session, 2);
        const std::string afterSecond = ReadFileBytes(m_file);
        EXPECT_NE(afterFirst, m_original);
        EXPECT_NE(afterSecond, afterFirst);
        m_now = LocalNoon(2024, 6, 16);
        writer.write(session, 3);

        EXPECT_EQ(
            FolderFiles(m_dir.File("backup")),
            (std::vector<std::string>{"Garagiona-2024-06-15.txt", "Garagiona-2024-06-16.txt"}));
        EXPECT_EQ(ReadFileBytes(m_dir.File("backup/Garagiona-2024-06-15.txt")), m_original);
        EXPECT_EQ(ReadFileBytes(m_dir.File("backup/Garagiona-2024-06-16.txt")), afterSecond);
    }
}

TEST_F(RegisterSessionTest, ASecondWriterIsRefusedWhileAnotherProcessHoldsTheLock) {
    {
        const LockHeldElsewhere garagiona(m_dir.Path());
        ASSERT_TRUE(garagiona.Held());
        RegisterSession session(m_file, Environment());
        try {
            session.LockForWriting();
            ADD_FAILURE() << "the lock held elsewhere was taken";
        } catch (const GaragionaError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "GARAGIONA è aperto sulla cartella " + m_dir.Path().string() + ": il file " +
                          m_file.string() +
                          " non è stato scritto. Chiudere GARAGIONA e riprovare.");
        }
    }
    RegisterSession session(m_file, Environment());
    EXPECT_NO_THROW(session.LockForWriting());
    EXPECT_EQ(session.TakeLock().GetState(), InstanceLock::State::Held);
}

} // namespace
