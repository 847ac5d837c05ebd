// The lock of the program's folder: a second start while the first runs is
// told "GARAGIONA è già aperto" and ends; once the first has ended, the next
// start takes the lock again. A lock file that cannot be used (a folder of
// that name, a file this user may not write) never keeps the program from
// starting: the user is told the file and the system's reason, and the
// program goes on without a lock, at every start.
#include "platform/instance_lock.h"
#include "platform/window_summons.h"

#include "support/scripted_prompts.h"
#include "support/temp_exe_dir.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

const QString kAlreadyOpen = QStringLiteral(
    "GARAGIONA è già aperto: usare la finestra già aperta, che tiene le ultime modifiche.");

QString UnusableText(const QString& path, int error) {
    return QStringLiteral("Impossibile usare il file di blocco ") + path + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(error)) +
           QStringLiteral(".\nGARAGIONA si apre comunque, ma senza blocco: non avviarne una "
                          "seconda copia finché ") +
           path + QStringLiteral(" non sarà eliminato o reso scrivibile.");
}

// One start over the lock at `path`: true when the program goes on, having
// said exactly `expected` (nothing when it is empty).
bool StartGoesOn(const QString& path, const QString& expected,
                 std::unique_ptr<InstanceLock>* kept = nullptr) {
    ScriptedPrompts prompts;
    std::unique_ptr<InstanceLock> lock = LockProgramFolder(path, prompts);
    const bool saidWhatWasExpected =
        expected.isEmpty() ? prompts.messages.empty()
                           : prompts.messages.size() == 1 && prompts.messages[0].text == expected &&
                                 prompts.messages[0].icon == UserPrompts::Icon::Exclamation;
    if (!saidWhatWasExpected) {
        qWarning("messages: %d, first: %s", static_cast<int>(prompts.messages.size()),
                 prompts.messages.empty() ? "" : qPrintable(prompts.messages[0].text));
        return false;
    }
    const bool goesOn = lock != nullptr;
    if (kept != nullptr) {
        *kept = std::move(lock);
    }
    return goesOn;
}

// Runs `check` in a child process as the user nobody, for whom a file root
// made with mode 0644 cannot be opened for writing; true when it held there.
bool HoldsAsAnotherUser(const QString& folder, const std::function<bool()>& check) {
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    const pid_t child = ::fork();
    if (child == 0) {
        const bool held = ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
        ::_exit(held ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace

class TestInstanceLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSecondStartEndsWhileTheFirstRuns();
    void aFolderInPlaceOfTheLockFileIsNamedAndTheProgramStarts();
    void aLockFileThisUserMayNotWriteIsNamedAndTheProgramStarts();
    void aSecondStartBringsTheOpenWindowToTheFront();
};

void TestInstanceLock::aSecondStartEndsWhileTheFirstRuns() {
    TempExeDir dir;
    const QString path = dir.File(QStringLiteral(".Garagiona.lock"));
    {
        std::unique_ptr<InstanceLock> first;
        QVERIFY(StartGoesOn(path, QString(), &first));
        QCOMPARE(first->GetState(), InstanceLock::State::Held);
        QVERIFY(!StartGoesOn(path, kAlreadyOpen));
        QVERIFY(!StartGoesOn(path, kAlreadyOpen));
    }
    // The first program has ended; its lock file is still there.
    QVERIFY(QFile::exists(path));
    QVERIFY(StartGoesOn(path, QString()));
}

// The running program listens for its folder; a second start calls it and
// says nothing. Only when no program answers is the user told.
void TestInstanceLock::aSecondStartBringsTheOpenWindowToTheFront() {
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    TempExeDir dir;
    TempExeDir otherDir;
    const QString path = dir.File(QStringLiteral(".Garagiona.lock"));
    ScriptedPrompts firstPrompts;
    std::unique_ptr<InstanceLock> first = LockProgramFolder(path, firstPrompts);
    QVERIFY(first != nullptr);
    const auto secondStart = [&path] {
        InstanceLock second(std::filesystem::path(QFile::encodeName(path).toStdString()));
        ScriptedPrompts prompts;
        const bool goesOn =
            TellLockState(second, path, prompts, [&path] { return SummonRunningWindow(path); });
        return std::make_pair(goesOn, prompts.messages.size());
    };

    // No program listens yet: the message, as before.
    QCOMPARE(secondStart(), std::make_pair(false, std::size_t{1}));

    WindowSummons summons(path);
    QVERIFY(summons.Listening());
    QSignalSpy called(&summons, &WindowSummons::summoned);
    QCOMPARE(secondStart(), std::make_pair(false, std::size_t{0}));
    QTRY_COMPARE(called.count(), 1);
    // The program of another folder is not called.
    QVERIFY(!SummonRunningWindow(otherDir.File(QStringLiteral(".Garagiona.lock"))));
    QTest::qWait(50);
    QCOMPARE(called.count(), 1);
    qunsetenv("XDG_RUNTIME_DIR");
}

void TestInstanceLock::aFolderInPlaceOfTheLockFileIsNamedAndTheProgramStarts() {
    TempExeDir dir;
    const QString path = dir.File(QStringLiteral(".Garagiona.lock"));
    QVERIFY(QDir().mkdir(path));
    const QString expected = UnusableText(path, EISDIR);
    std::unique_ptr<InstanceLock> lock;
    QVERIFY(StartGoesOn(path, expected, &lock));
    QCOMPARE(lock->GetState(), InstanceLock::State::Unusable);
    QVERIFY(StartGoesOn(path, expected)); // and at every start after it
}

void TestInstanceLock::aLockFileThisUserMayNotWriteIsNamedAndTheProgramStarts() {
    TempExeDir dir;
    const QString path = dir.File(QStringLiteral(".Garagiona.lock"));
    QVERIFY(dir.Write(QStringLiteral(".Garagiona.lock"), "4242\nGARAGIONA\naltro\n"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther));
    const QString expected = UnusableText(path, EACCES);
    const auto check = [&] { return StartGoesOn(path, expected) && StartGoesOn(path, expected); };
    if (::geteuid() == 0) {
        // Root may write any file: the check runs as another user.
        QVERIFY(HoldsAsAnotherUser(dir.Path(), check));
    } else {
        QVERIFY(check());
    }
}

QTEST_MAIN(TestInstanceLock)
#include "test_instance_lock.moc"
