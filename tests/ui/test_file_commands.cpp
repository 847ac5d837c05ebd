// garagiona's own arguments, --grafico, --stampa and --libretto run as a user runs them:
// the program copied into a folder of its own, beside a register, started
// without a display, under the usual umask 022.

#include "support/entry_register.h"
#include "support/temp_exe_dir.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Runs the built program as a child process and judges it from outside: by its exit status, its
// two output streams, the bytes of its files and the names left in the folder. Before each test
// row init makes a new folder with a copy of the program and a register of one vehicle, so no row
// sees the files of another. RunProgram starts the copy there and returns a Run, which the tests
// compare with their data tables. The status -1 of a default Run matches none of the expected
// statuses, so a run without a result fails its test.
struct Run {
    int status = -1;
    QString errors;
    QString output;
};

// `fileSizeLimit`, when above 0, is the most bytes the program may write to
// one file: a write past it fails as on a full disk.
Run RunProgram(const TempExeDir& dir, const QStringList& args, rlim_t fileSizeLimit = 0) {
    QProcess program;
    program.setWorkingDirectory(dir.Path());
    // This runs in the child between fork and exec, so the umask, the limit and the ignored signal
    // do not touch the test's own process. Keep it to plain system calls: memory allocation or
    // locks can hang at that point.
    program.setChildProcessModifier([fileSizeLimit] {
        ::umask(022);
        if (fileSizeLimit > 0) {
            // The soft and the hard limit are equal, so a program without privileges cannot raise
            // its limit again. Both the limit and the ignored signal outlive exec and so reach the
            // program. With a limit of 2000, a file can grow to 2000 bytes and the next write
            // fails with an error.
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the program
        }
    });
    // The full path picks the copy in the test folder, whatever is installed on the machine.
    program.start(dir.File(QStringLiteral("garagiona")), args);
    // The result is false when the program could not be started as well as after 60 seconds. A
    // program still running is killed when the QProcess is destroyed on return.
    if (!program.waitForFinished(60000)) {
        return {};
    }
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardError()),
            QString::fromUtf8(program.readAllStandardOutput())};
}

// Every name in the folder, files and folders, sorted.
QStringList Names(const TempExeDir& dir) {
    // Hidden is needed to see names with a leading dot, such as .Garagiona.lock; without it such a
    // leftover would go unnoticed.
    QStringList names =
        QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Puts expected names in the order that Names uses, so a table may list them in any order. The
// sort is by character code: "Garagiona.txt" comes before "garagiona" because capitals come first.
QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

} // namespace

class TestFileCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void programArguments_data();
    void programArguments();
    void qtOptionsStillOpenTheWindow();
    void writesOnlyTheFileAsked_data();
    void writesOnlyTheFileAsked();
    void refusals_data();
    void refusals();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void linkAsOutputIsReplaced_data();
    void linkAsOutputIsReplaced();

private:
    // The folder of the current test row. It is replaced by init before the next one, so nothing
    // may keep a path into it across rows.
    std::unique_ptr<TempExeDir> m_dir;
};

void TestFileCommands::init() {
    m_dir = std::make_unique<TempExeDir>();
    // QFile::copy carries the permissions over, so the copy can be executed.
    QVERIFY(QFile::copy(QStringLiteral(GARAGIONA_EXE), m_dir->File(QStringLiteral("garagiona"))));
    VehicleArray vehicles =
        MakeRegister({{u"AB123CD", u"Fiat Panda", u"01/02/2010", u"Mario Rossi", u"44"}});
    AddEntries(*vehicles[0], Category::Bollo, {{u"15/03/2023", u"Tassa", u"1.234,50", u"", u""}});
    WriteRegister(m_dir->DataFile(), vehicles);
}

void TestFileCommands::programArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    // Tells which stream has to hold the text; the other one has to be empty.
    QTest::addColumn<bool>("onStderr");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("secondLine");
    const QString usage = QStringLiteral("Uso: garagiona [OPZIONE]");
    QTest::newRow("-h") << QStringList{"-h"} << 0 << false << usage
                        << QStringLiteral(
                               "Registro dei veicoli e delle loro spese. Senza opzioni apre la "
                               "finestra.");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << false << usage
                            << QStringLiteral(
                                   "Registro dei veicoli e delle loro spese. Senza opzioni apre "
                                   "la finestra.");
    // The output is a single line with a line end, so splitting it gives "GARAGIONA 1.0" and an
    // empty second text.
    QTest::newRow("--version") << QStringList{"--version"} << 0 << false
                               << QStringLiteral("GARAGIONA 1.0") << QString();
    QTest::newRow("unknown option")
        << QStringList{"--colore"} << 2 << true
        << QStringLiteral("garagiona: opzione sconosciuta: --colore") << usage;
    QTest::newRow("stray argument")
        << QStringList{"Garagiona.txt"} << 2 << true
        << QStringLiteral("garagiona: argomento inatteso: Garagiona.txt") << usage;
    // -platform takes "offscreen" as its value, so AB123CD is the first argument that belongs to
    // nothing.
    QTest::newRow("stray after a Qt option")
        << QStringList{"-platform", "offscreen", "AB123CD"} << 2 << true
        << QStringLiteral("garagiona: argomento inatteso: AB123CD") << usage;
    QTest::newRow("Qt option without its value")
        << QStringList{"-style"} << 2 << true
        << QStringLiteral("garagiona: all'opzione -style manca il valore") << usage;
    // Help is given only when asked for alone: with a further argument the whole call is refused.
    QTest::newRow("help with more") << QStringList{"--help", "x"} << 2 << true
                                    << QStringLiteral("garagiona: argomento inatteso: x") << usage;
}

// Help and version on standard output with status 0; anything the program
// does not know is one Italian line then the usage on standard error, status
// 2, and no window (so no file of the program's is made).
void TestFileCommands::programArguments() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(bool, onStderr);
    QFETCH(QString, firstLine);
    QFETCH(QString, secondLine);

    const Run run = RunProgram(*m_dir, args);

    QCOMPARE(run.status, status);
    const QString& shown = onStderr ? run.errors : run.output;
    QCOMPARE(onStderr ? run.output : run.errors, QString());
    const QStringList lines = shown.split(QLatin1Char('\n'));
    // Guards the two index accesses below and prints the whole text when it is too short.
    QVERIFY2(lines.size() >= 2, qPrintable(shown));
    QCOMPARE(lines[0], firstLine);
    QCOMPARE(lines[1], secondLine);
    QCOMPARE(Names(*m_dir), Sorted({QStringLiteral("Garagiona.txt"), QStringLiteral("garagiona")}));
}

// Qt's own options are still Qt's: the window opens (and, told to, closes at
// once), making its settings and lock beside the register, the user's alone.
void TestFileCommands::qtOptionsStillOpenTheWindow() {
    // The child inherits the test's environment, which is how the variable reaches it. It is
    // removed before the first check, because a failing QCOMPARE returns at once and would leave
    // it set for the later tests.
    qputenv("GARAGIONA_QUIT_AFTER_SHOW", "1");
    // The arguments cover an option with a separate value, one without a value, and one with two
    // dashes and its value after an equals sign.
    const Run run = RunProgram(*m_dir, {"-platform", "offscreen", "-reverse", "--style=Fusion"});
    qunsetenv("GARAGIONA_QUIT_AFTER_SHOW");

    QCOMPARE(run.status, 0);
    for (const char* name : {"Garagiona.ini", ".Garagiona.lock"}) {
        // Qt reports the rights of the owner and those of the current user separately, so mode
        // 0600 shows up as four flags. A right for the group or for others would make the
        // comparison fail.
        QCOMPARE(QFileInfo(m_dir->File(QString::fromLatin1(name))).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
}

void TestFileCommands::writesOnlyTheFileAsked_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("opening");
    QTest::newRow("grafico png") << QStringList{"--grafico", "AB123CD", "g.png"}
                                 << QByteArray("\x89PNG");
    QTest::newRow("grafico pdf") << QStringList{"--grafico", "ab123cd", "g.pdf"}
                                 << QByteArray("%PDF");
    QTest::newRow("stampa") << QStringList{"--stampa", "AB123CD", "s.pdf"} << QByteArray("%PDF");
    QTest::newRow("libretto") << QStringList{"--libretto", "AB123CD", "l.pdf"}
                              << QByteArray("%PDF");
}

void TestFileCommands::writesOnlyTheFileAsked() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, opening);
    // The bytes are kept from before the run to show afterwards that the program only read the
    // register. The name ends in an underscore because register is a reserved word.
    const QByteArray register_ = m_dir->Read(QStringLiteral("Garagiona.txt"));

    const Run run = RunProgram(*m_dir, args);

    QCOMPARE(run.status, 0);
    // Nothing but the program's own messages: none here, none of Qt's.
    QCOMPARE(run.errors, QString());
    // The output name is the third argument in every row; a new row has to keep that order.
    QVERIFY(m_dir->Read(args[2]).startsWith(opening));
    // Shared as any file of the user's: 0644 under the umask 022.
    QCOMPARE(QFileInfo(m_dir->File(args[2])).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                 QFile::ReadGroup | QFile::ReadOther);
    QCOMPARE(m_dir->Read(QStringLiteral("Garagiona.txt")), register_);
    QCOMPARE(Names(*m_dir),
             Sorted({QStringLiteral("Garagiona.txt"), args[2], QStringLiteral("garagiona")}));
}

void TestFileCommands::refusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such plate") << QStringList{"--grafico", "ZZ999ZZ", "g.png"} << 2
                                   << QStringLiteral("nessun veicolo con targa ZZ999ZZ");
    QTest::newRow("picture form") << QStringList{"--grafico", "AB123CD", "g.jpg"} << 2
                                  << QStringLiteral(".png, .svg o .pdf");
    QTest::newRow("print form") << QStringList{"--stampa", "AB123CD", "s.png"} << 2
                                << QStringLiteral("--stampa scrive un file .pdf");
    QTest::newRow("no output") << QStringList{"--stampa", "AB123CD"} << 2
                               << QStringLiteral("uso: garagiona --stampa");
    QTest::newRow("folder missing")
        << QStringList{"--stampa", "AB123CD", "no/s.pdf"} << 1 << QStringLiteral("/no/s.pdf.");
    QTest::newRow("libretto form") << QStringList{"--libretto", "AB123CD", "l.png"} << 2
                                   << QStringLiteral("--libretto scrive un file .pdf");
    QTest::newRow("libretto, no output")
        << QStringList{"--libretto", "AB123CD"} << 2 << QStringLiteral("uso: garagiona --libretto");
    QTest::newRow("libretto, no such plate") << QStringList{"--libretto", "ZZ999ZZ", "l.pdf"} << 2
                                             << QStringLiteral("nessun veicolo con targa ZZ999ZZ");
    QTest::newRow("libretto, folder missing")
        << QStringList{"--libretto", "AB123CD", "no/l.pdf"} << 1 << QStringLiteral("/no/l.pdf.");
}

void TestFileCommands::refusals() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);

    const Run run = RunProgram(*m_dir, args);

    QCOMPARE(run.status, status);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    // A refused call leaves no output file, not even an empty one.
    QCOMPARE(Names(*m_dir), Sorted({QStringLiteral("Garagiona.txt"), QStringLiteral("garagiona")}));
}

void TestFileCommands::failedWriteLeavesNothing_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("fileSizeLimit");
    QTest::addColumn<QStringList>("names");
    const QStringList program = {QStringLiteral("Garagiona.txt"), QStringLiteral("garagiona")};
    QTest::newRow("grafico png, disk full")
        << QStringList{"--grafico", "AB123CD", "g.png"} << 2000 << program;
    QTest::newRow("grafico svg, disk full")
        << QStringList{"--grafico", "AB123CD", "g.svg"} << 2000 << program;
    QTest::newRow("grafico pdf, disk full")
        << QStringList{"--grafico", "AB123CD", "g.pdf"} << 2000 << program;
    QTest::newRow("stampa, disk full")
        << QStringList{"--stampa", "AB123CD", "s.pdf"} << 2000 << program;
    QTest::newRow("libretto, disk full")
        << QStringList{"--libretto", "AB123CD", "l.pdf"} << 2000 << program;
    QTest::newRow("grafico svg, no such folder")
        << QStringList{"--grafico", "AB123CD", "no/g.svg"} << 0 << program;
    QTest::newRow("grafico pdf, a file for folder")
        << QStringList{"--grafico", "AB123CD", "Garagiona.txt/g.pdf"} << 0 << program;
}

void TestFileCommands::failedWriteLeavesNothing() {
    QFETCH(QStringList, args);
    QFETCH(int, fileSizeLimit);
    QFETCH(QStringList, names);
    const QByteArray register_ = m_dir->Read(QStringLiteral("Garagiona.txt"));

    const Run run = RunProgram(*m_dir, args, static_cast<rlim_t>(fileSizeLimit));

    QCOMPARE(run.status, 1);
    QVERIFY2(run.errors.contains(QStringLiteral("Impossibile scrivere il file")),
             qPrintable(run.errors));
    // For g.png the text looked for is "/g.png.", so the message has to name the file asked for
    // and not some temporary one.
    QVERIFY2(run.errors.contains(QLatin1Char('/') + args[2] + QLatin1Char('.')),
             qPrintable(run.errors));
    // A partly written or temporary file left behind would appear here as an extra name.
    QCOMPARE(Names(*m_dir), Sorted(names));
    QCOMPARE(m_dir->Read(QStringLiteral("Garagiona.txt")), register_);
}

void TestFileCommands::linkAsOutputIsReplaced_data() {
    // This call also adds the columns args and opening, so it has to come before the row below.
    writesOnlyTheFileAsked_data();
    QTest::newRow("grafico svg") << QStringList{"--grafico", "AB123CD", "g.svg"}
                                 << QByteArray("<?xml");
}

// An output named by a link to another file, here the register: the link
// becomes the picture or the PDF, the register stays as it was.
void TestFileCommands::linkAsOutputIsReplaced() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, opening);
    const QByteArray register_ = m_dir->Read(QStringLiteral("Garagiona.txt"));
    // The link holds the bare name, which the system resolves from the link's own folder, so it
    // leads to the register beside it.
    QVERIFY(QFile::link(QStringLiteral("Garagiona.txt"), m_dir->File(args[2])));

    const Run run = RunProgram(*m_dir, args);

    QCOMPARE(run.status, 0);
    // Opening the output path for writing would follow the link and overwrite the register; equal
    // bytes show that this did not happen.
    QCOMPARE(m_dir->Read(QStringLiteral("Garagiona.txt")), register_);
    // isSymLink looks at the path itself and not at its target, so it tells a real file from a
    // link that still works.
    QVERIFY(!QFileInfo(m_dir->File(args[2])).isSymLink());
    QVERIFY(m_dir->Read(args[2]).startsWith(opening));
    QCOMPARE(Names(*m_dir),
             Sorted({QStringLiteral("Garagiona.txt"), args[2], QStringLiteral("garagiona")}));
}

QTEST_MAIN(TestFileCommands)
#include "test_file_commands.moc"
