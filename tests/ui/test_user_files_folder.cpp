// The folder of the user's files as the program prepares it at start: made
// private (0700) when missing, and every file the program then makes in it
// (the settings, the register, its backups and exchange file, the lock)
// readable by the user alone (0600), whatever the umask. Files the user asks
// for elsewhere (a printed PDF, the autostart entry) follow the umask.
#include "app/exe_files.h"
#include "platform/autostart_entry.h"
#include "platform/instance_lock.h"
#include "platform/output_file.h"
#include "platform/report_list_view.h"
#include "settings/ini.h"

#include "support/form_driving.h"
#include "support/scripted_prompts.h"
#include "support/temp_exe_dir.h"
#include "support/window_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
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

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

void AddVehicle(WindowFixture& fixture, const QString& plate) {
    fixture.prompts.QueueForm([plate](QDialog& form) {
        FillAndConfirm(form, {plate, {}, {}, {}, {}});
    });
    const int blankRow = fixture.VehicleList().GetItemCount() - 1; // the blank row is last
    ClickRow(fixture.VehicleList(), blankRow);
    DoubleClickRow(fixture.VehicleList(), blankRow);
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
        // The process's umask is the user's still: it decides the files asked for elsewhere.
        QCOMPARE(CurrentUmask(), mode_t{022});
        ScriptedPrompts prompts;
        const std::unique_ptr<InstanceLock> lock =
            LockProgramFolder(InExeFolder(folder, QStringLiteral(".Garagiona.lock")), prompts);
        QVERIFY(lock != nullptr);
        QVERIFY(Ini().Write(ToFsPath(InExeFolder(folder, QStringLiteral("Garagiona.ini")))));
        for (const char* name : {".Garagiona.lock", "Garagiona.ini"}) {
            QCOMPARE(ModeOf(InExeFolder(folder, QString::fromLatin1(name))), 0600U);
        }
    }

    // The register the window makes, its backup of the day, its folder and
    // the exchange file, under the umask 022 of the test.
    void windowFilesAreTheUsersAlone() {
        WindowFixture fixture;
        CGARAGIONADlg& window = fixture.Start();
        AddVehicle(fixture, QStringLiteral("AB123CD")); // makes Garagiona.txt
        AddVehicle(fixture, QStringLiteral("CD456EF")); // keeps the first in the backup
        window.findChild<QPushButton*>(QStringLiteral("exportButton"))->click();

        QVERIFY(fixture.prompts.AllAnswersUsed());
        for (const char* name : {"Garagiona.txt", "Garagiona.ini", "Garagiona.csv",
                                 "backup/Garagiona-2024-06-15.txt"}) {
            QVERIFY2(QFileInfo::exists(fixture.dir.File(QString::fromLatin1(name))), name);
            QCOMPARE(ModeOf(fixture.dir.File(QString::fromLatin1(name))), 0600U);
        }
        QCOMPARE(ModeOf(fixture.dir.File(QStringLiteral("backup"))), 0700U);
    }

    // A PDF printed to a file, a chart, the autostart entry: the user shares
    // them as any other file of theirs, once the window has started.
    void filesAskedForElsewhereFollowTheUmask() {
        const TempExeDir home;
        QVERIFY(home.IsValid());
        QCOMPARE(PrepareUserFilesFolder(home.File(QStringLiteral("dati"))), QString());

        const QString pdf = home.File(QStringLiteral("riepilogo.pdf"));
        WriteOutputFile(pdf, QByteArray("%PDF-1.4\n"));
        QCOMPARE(ModeOf(pdf), 0644U);

        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.File(QStringLiteral("config"))));
        WriteAutostartEntry(QStringLiteral("/usr/bin/garagiona"));
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(ModeOf(home.File(QStringLiteral("config/autostart/garagiona-scadenze.desktop"))),
                 0644U);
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
