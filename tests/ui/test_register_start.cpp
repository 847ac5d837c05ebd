// The register's session begun before the toolkit starts: its lock taken and
// its first read under way for an existing folder, nothing made for a missing
// one, no read while a running program holds the lock, and the begun session
// dropped, lock and all, when the folder of the run turns out to be another.
#include "app/register_start.h"
#include "datafile/instance_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path FsPath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

// A session environment whose reads of the data file are counted.
struct CountedReads {
    std::shared_ptr<std::atomic<int>> reads = std::make_shared<std::atomic<int>>(0);
    SessionEnvironment Environment() const {
        SessionEnvironment env;
        env.read = [reads = reads](int fd, char* buffer, std::size_t size) {
            ++*reads;
            return static_cast<long>(::read(fd, buffer, size));
        };
        return env;
    }
};

// A program folder that can be written, holding the example register.
fs::path ProgramFolderWithRegister(const QTemporaryDir& dir) {
    const fs::path folder = FsPath(dir.path());
    fs::copy_file(fs::path(GARAGIONA_TEST_DATA) / "data_file_example.txt", DataFileIn(folder));
    return folder;
}

bool LockHeldElsewhere(const fs::path& folder) {
    return InstanceLock(folder / kLockFileName).GetState() == InstanceLock::State::HeldElsewhere;
}

} // namespace

class TestRegisterStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheRegisterOfAnExistingFolder();
    void makesNothingForAMissingFolder();
    void readsNothingWhileAnotherProgramHoldsTheLock();
    void dropsTheBegunSessionForAnotherFolder();
    void findsTheFolderAsTheToolkitDoes();
};

void TestRegisterStart::readsTheRegisterOfAnExistingFolder() {
    QTemporaryDir dir;
    const fs::path folder = ProgramFolderWithRegister(dir);
    const CountedReads counted;
    RegisterStart start(DataFolderPlaces{folder, "", FsPath(dir.path())}, counted.Environment());
    QVERIFY(LockHeldElsewhere(folder)); // taken before the toolkit

    const std::unique_ptr<RegisterSession> session = start.SessionFor(folder);
    QVERIFY(LockHeldElsewhere(folder));
    QCOMPARE(session->TakeLock().GetState(), InstanceLock::State::Held);
    session->Load();
    QVERIFY(*counted.reads > 0);                          // through the session's own read function
    QCOMPARE(session->Vehicles().size(), std::size_t{2}); // AB123CD and the blank row
    QVERIFY(session->Vehicles()[0]->m_text[CRecDx::Targa] == u"AB123CD");
    QVERIFY(start.SessionFor(folder) != session); // taken once: a new one after
}

void TestRegisterStart::makesNothingForAMissingFolder() {
    QTemporaryDir dir;
    // The program's folder is missing, so not writable: the XDG folder, not there yet.
    const fs::path home = FsPath(dir.path());
    const fs::path folder = home / ".local/share/garagiona";
    RegisterStart start(DataFolderPlaces{home / "missing", "", home}, {});
    QVERIFY(!fs::exists(home / ".local"));

    fs::create_directories(folder); // as the start prepares it, after the toolkit
    const std::unique_ptr<RegisterSession> session = start.SessionFor(folder);
    QCOMPARE(session->TakeLock().GetState(), InstanceLock::State::Held);
    QVERIFY(session->DataFile() == DataFileIn(folder));
}

void TestRegisterStart::readsNothingWhileAnotherProgramHoldsTheLock() {
    QTemporaryDir dir;
    const fs::path folder = ProgramFolderWithRegister(dir);
    const InstanceLock running(folder / kLockFileName);
    QCOMPARE(running.GetState(), InstanceLock::State::Held);
    const CountedReads counted;
    RegisterStart start(DataFolderPlaces{folder, "", FsPath(dir.path())}, counted.Environment());
    const std::unique_ptr<RegisterSession> session = start.SessionFor(folder);
    QCOMPARE(session->TakeLock().GetState(), InstanceLock::State::HeldElsewhere);
    QTest::qWait(20); // a read started by mistake would have begun by now
    QCOMPARE(counted.reads->load(), 0);
}

void TestRegisterStart::dropsTheBegunSessionForAnotherFolder() {
    QTemporaryDir first;
    QTemporaryDir second;
    const fs::path begunFor = ProgramFolderWithRegister(first);
    const fs::path other = ProgramFolderWithRegister(second);
    RegisterStart start(DataFolderPlaces{begunFor, "", FsPath(first.path())}, {});
    QVERIFY(LockHeldElsewhere(begunFor));

    const std::unique_ptr<RegisterSession> session = start.SessionFor(other);
    QVERIFY(session->DataFile() == DataFileIn(other));
    QVERIFY(LockHeldElsewhere(other));
    QVERIFY(!LockHeldElsewhere(begunFor)); // let go with the begun session
    session->Load();
    QCOMPARE(session->Vehicles().size(), std::size_t{2});
}

// The program compares the folder found here with the toolkit's
// (UserFilesFolder): both start from the same executable and home.
void TestRegisterStart::findsTheFolderAsTheToolkitDoes() {
    const DataFolderPlaces places = PlacesOfThisRun();
    QVERIFY(places.programFolder == FsPath(QCoreApplication::applicationDirPath()));
    QVERIFY(places.home == FsPath(QDir::homePath()));
    QCOMPARE(QString::fromStdString(places.xdgDataHome), qEnvironmentVariable("XDG_DATA_HOME"));
}

QTEST_MAIN(TestRegisterStart)
#include "test_register_start.moc"
