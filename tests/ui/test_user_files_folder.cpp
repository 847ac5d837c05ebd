// The folder of the user's files as the program prepares it at start: made
// private (0700) when missing, and every file the program then makes in it
// (the settings, the register, the lock) readable by the user alone (0600).
#include "app/exe_files.h"
#include "platform/instance_lock.h"
#include "records/register_file.h"
#include "settings/ini.h"

#include "support/scripted_prompts.h"
#include "support/temp_exe_dir.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstdio>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned kNobody = 65534;

// Runs `program` with `arguments` as the unprivileged user and group kNobody
// and returns its exit status, or -1 when it could not be run to its end.
int RunAsNobody(const QString& program, const QStringList& arguments) {
    QList<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments) {
        texts.append(argument.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
            ::execv(argv[0], argv.data());
        }
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

unsigned ModeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return 0;
    }
    return info.st_mode & 07777U;
}

} // namespace

class TestUserFilesFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ::umask(022); } // the usual umask, which leaves files readable by all

    void missingFolderIsMadePrivateAndSoAreItsFiles() {
        const TempExeDir home;
        QVERIFY(home.IsValid());
        const QString folder = home.File(QStringLiteral(".local/share/garagiona"));

        QCOMPARE(PrepareUserFilesFolder(folder), QString());

        QCOMPARE(ModeOf(folder), 0700U);
        QCOMPARE(ModeOf(home.File(QStringLiteral(".local"))), 0700U);
        ScriptedPrompts prompts;
        const std::unique_ptr<InstanceLock> lock =
            LockProgramFolder(InExeFolder(folder, QStringLiteral(".Garagiona.lock")), prompts);
        QVERIFY(lock != nullptr);
        QVERIFY(Ini().Write(ToFsPath(InExeFolder(folder, QStringLiteral("Garagiona.ini")))));
        SaveDataFile(ToFsPath(InExeFolder(folder, QStringLiteral("Garagiona.txt"))),
                     VehicleArray{});
        for (const char* name : {".Garagiona.lock", "Garagiona.ini", "Garagiona.txt"}) {
            QCOMPARE(ModeOf(InExeFolder(folder, QString::fromLatin1(name))), 0600U);
        }
    }

    void folderThatCannotBeMadeIsNamed() {
        const TempExeDir home;
        QVERIFY(home.Write(QStringLiteral("garagiona"), "not a folder"));
        const QString folder = home.File(QStringLiteral("garagiona"));

        QCOMPARE(PrepareUserFilesFolder(folder), QStringLiteral("Impossibile creare la cartella ") +
                                                     folder +
                                                     QStringLiteral(": al suo posto c'è un file."));
    }

    // The test program's own folder can be written, so it is the folder of
    // the user's files, as for a build or the ~/.local install. Root may
    // write any folder: as root, a copy of this program in a folder of user
    // 65534 runs this check as that user.
    void writableProgramFolderIsKept() {
        qputenv("XDG_DATA_HOME", "/nonexistent/xdg");
        if (::geteuid() != 0) {
            QCOMPARE(UserFilesFolder(), QCoreApplication::applicationDirPath());
            return;
        }
        const TempExeDir dir;
        QVERIFY(dir.IsValid());
        const QString copy =
            dir.File(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        for (const QString& path : {dir.Path(), copy}) {
            QCOMPARE(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
        }
        QCOMPARE(RunAsNobody(copy, {QStringLiteral("writableProgramFolderIsKept")}), 0);
    }
};

QTEST_MAIN(TestUserFilesFolder)
#include "test_user_files_folder.moc"
