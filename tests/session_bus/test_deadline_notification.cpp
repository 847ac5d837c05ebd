// garagiona --notifica on a private session bus (the test runs under
// dbus-run-session), with a stand-in notification service that records the
// Notify call and answers with the signals a real one sends. The program is
// a copy of the built one in a temporary folder, beside its data file.

#include "dated_register.h"
#include "fake_notifications.h"

#include "datafile/register_file.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// A file that is missing or cannot be opened reads as empty, so a caller that needs the file must
// check for that.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Day(int offset) {
    return QString::fromStdU16String(DayFromTodayText(offset));
}

} // namespace

// Each test gets a new folder holding a copy of the program. It writes a register there if it
// needs one, registers the service if there is to be one, and only then calls Start, since the
// program looks for both as it runs. Emit then plays the user's answer, and the exit code, the
// logs and the folder's files show what the program did.
class TestDeadlineNotification : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void notifiesWhatIsDueAndItsActionOpensTheProgram();
    void closingTheNotificationEndsTheReminder();
    void nothingDueSendsNothingUnlessTheDaysReachIt();
    void withoutServiceOrBusSaysSoAndEndsWithStatusZero_data();
    void withoutServiceOrBusSaysSoAndEndsWithStatusZero();
    void badDaysSayWhatIsWrong();

private:
    void CopyProgram();
    void WriteRegister(VehicleArray vehicles);
    void RegisterService();
    void Start(const QStringList& args, const QProcessEnvironment& env = {});
    void Emit(const QString& signal, const QVariantList& args);
    // Hidden files are listed so that the lock file counts too. The sort compares character codes,
    // which puts "Garagiona.txt" before "garagiona".
    QStringList FolderFiles() const {
        QStringList files = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        return files;
    }
    QString File(const QString& name) const { return m_dir->filePath(name); }

    // The program's output goes to files: the program it starts writes to the
    // same output, which must outlive the reminder's process.
    QByteArray Err() const { return ReadAll(m_logs->filePath(QStringLiteral("err"))); }
    QByteArray Out() const { return ReadAll(m_logs->filePath(QStringLiteral("out"))); }

    // Optional, so that init can make a new folder for each test and cleanup can remove it at a
    // chosen moment.
    std::optional<QTemporaryDir> m_dir;
    // Kept apart from m_dir so that the output files don't show up in FolderFiles.
    std::optional<QTemporaryDir> m_logs;
    std::unique_ptr<FakeNotifications> m_service;
    std::unique_ptr<QProcess> m_program;
};

void TestDeadlineNotification::init() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    m_dir.emplace();
    m_logs.emplace();
    CopyProgram();
}

void TestDeadlineNotification::cleanup() {
    // A test that fails midway can leave the reminder waiting for an answer. It is ended before
    // the folder it runs from is removed.
    if (m_program && m_program->state() != QProcess::NotRunning) {
        m_program->kill();
        m_program->waitForFinished();
    }
    m_program.reset();
    if (m_service) {
        // The session connection is shared by all the tests. If the name stayed registered, the
        // "no service" case would still find an owner for it; the object leaves the bus before it
        // is destroyed.
        QDBusConnection::sessionBus().unregisterService(kService);
        QDBusConnection::sessionBus().unregisterObject(kPath);
        m_service.reset();
    }
    m_dir.reset();
    m_logs.reset();
}

void TestDeadlineNotification::CopyProgram() {
    QVERIFY(QFile::copy(QStringLiteral(GARAGIONA_EXE), File(QStringLiteral("garagiona"))));
}

// Saves with the program's own writer, so the file has the form that the program reads back.
void TestDeadlineNotification::WriteRegister(VehicleArray vehicles) {
    SaveDataFile(QFile::encodeName(File(QStringLiteral("Garagiona.txt"))).toStdString(), vehicles);
}

void TestDeadlineNotification::RegisterService() {
    m_service = std::make_unique<FakeNotifications>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object goes on the bus before the name: whoever sees the name appear can call the object
    // at once.
    QVERIFY(bus.registerObject(kPath, m_service.get(), QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(kService));
}

// Runs the copy with --notifica first and `args` after it, so {"31"} gives "--notifica 31". A
// second call in one test replaces the process object, so the earlier program must have ended, and
// it empties both output files.
void TestDeadlineNotification::Start(const QStringList& args, const QProcessEnvironment& env) {
    m_program = std::make_unique<QProcess>();
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    // The program started by the action shows its window offscreen and ends.
    all.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    all.insert(QStringLiteral("GARAGIONA_QUIT_AFTER_SHOW"), QStringLiteral("1"));
    // Inserted last, so the caller's values win over the inherited ones, such as the bus address.
    all.insert(env);
    m_program->setProcessEnvironment(all);
    m_program->setStandardOutputFile(m_logs->filePath(QStringLiteral("out")));
    m_program->setStandardErrorFile(m_logs->filePath(QStringLiteral("err")));
    m_program->start(File(QStringLiteral("garagiona")),
                     QStringList{QStringLiteral("--notifica")} + args);
    QVERIFY(m_program->waitForStarted());
}

// The signal leaves from the connection that owns the service name, so to the program it comes
// from the service. The interface has the same name as the service, hence kService as the second
// argument.
void TestDeadlineNotification::Emit(const QString& signal, const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createSignal(kPath, kService, signal);
    message.setArguments(args);
    QVERIFY(QDBusConnection::sessionBus().send(message));
}

void TestDeadlineNotification::notifiesWhatIsDueAndItsActionOpensTheProgram() {
    // Seven deadlines are due: those at -3, 0, 5, 10, 20 and 30 days, and the Tagliando at 120.000
    // km, 700 km beyond the 119.300 of the last refuelling. The body lists five and counts the
    // other two. The one at 31 days falls outside the default range, and the refuelling itself is
    // no deadline.
    VehicleArray vehicles;
    vehicles.push_back(
        Vehicle(u"AB123CD", u"Panda",
                {{Category::Bollo, DayFromTodayText(-3), u"", u"", u""},
                 {Category::Revisione, DayFromTodayText(0), u"", u"", u""},
                 {Category::Assicurazione, DayFromTodayText(10), u"", u"", u""},
                 {Category::Carburante, DayFromTodayText(-20), u"Pieno", u"50,00", u"119.300"},
                 {Category::Manutenzione, u"", u"Tagliando", u"", u"120.000"}}));
    vehicles.push_back(Vehicle(u"ZZ999ZZ", u"Moto",
                               {{Category::Bollo, DayFromTodayText(30), u"", u"", u""},
                                {Category::Revisione, DayFromTodayText(31), u"", u"", u""},
                                {Category::Assicurazione, DayFromTodayText(5), u"", u"", u""},
                                {Category::Manutenzione, DayFromTodayText(20), u"", u"", u""}}));
    WriteRegister(std::move(vehicles));
    RegisterService();

    // The program is open on the same folder: it holds the folder's lock.
    const int lock = ::open(QFile::encodeName(File(QStringLiteral(".Garagiona.lock"))).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // The lock belongs to this open file and lasts until it is closed. O_CLOEXEC keeps the
    // programs started below from inheriting the descriptor, which would hold the lock past the
    // close.
    QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0);
    // Listed after the lock file was created, so that file is part of the expected state.
    const QStringList files = FolderFiles();
    const QByteArray data = ReadAll(File(QStringLiteral("Garagiona.txt")));
    // Without this check, two failed reads would compare as equal further down.
    QVERIFY(!data.isEmpty());

    Start({});
    // The waiting macro runs the event loop, which the service in this process needs to receive
    // and answer the Notify call.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->calls.size(), std::size_t{1}, 20000);
    const FakeNotifications::Call& call = m_service->calls[0];
    QCOMPARE(call.appName, QStringLiteral("GARAGIONA"));
    QCOMPARE(call.summary, QStringLiteral("GARAGIONA: scadenze"));
    // Lines run by date across both vehicles, not vehicle by vehicle. Only a past date gets
    // SCADUTA; today's does not.
    QCOMPARE(call.body, Day(-3) + QStringLiteral(" - SCADENZA BOLLO: AB123CD - SCADUTA\n") +
                            Day(0) + QStringLiteral(" - SCADENZA REVISIONE: AB123CD\n") + Day(5) +
                            QStringLiteral(" - SCADENZA ASSICURAZIONE: ZZ999ZZ\n") + Day(10) +
                            QStringLiteral(" - SCADENZA ASSICURAZIONE: AB123CD\n") + Day(20) +
                            QStringLiteral(" - SCADENZA MANUTENZIONE: ZZ999ZZ\n"
                                           "e altre 2 scadenze"));
    QCOMPARE(call.actions, (QStringList{QStringLiteral("apri"), QStringLiteral("Apri GARAGIONA")}));
    QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("garagiona"));

    // It waits for the answer, having written nothing.
    QVERIFY(!m_program->waitForFinished(300));
    QCOMPARE(FolderFiles(), files);
    QCOMPARE(ReadAll(File(QStringLiteral("Garagiona.txt"))), data);

    // The user closes the open program, then chooses the action: the program
    // starts (and, at its start, writes its settings file with the defaults).
    ::close(lock);
    // 42 is the first id the service gives, and "apri" is the key sent in the actions. The lock
    // had to be released first, so that the program started by the action can take it.
    Emit(QStringLiteral("ActionInvoked"), {uint{42}, QStringLiteral("apri")});
    QVERIFY(m_program->waitForFinished(20000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
    // The started program writes to the same output; the reminder said nothing.
    QVERIFY2(!Err().contains("GARAGIONA:"), Err().constData());
    // The second program is not a child of this test, so its end is seen only through the folder.
    // The settings file must be waited for first: before that program takes the lock, the lock
    // would look free as well.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(File(QStringLiteral("Garagiona.ini"))), 20000);
    // Wait for the started program to end: it lets go of the folder's lock.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            // Opened without O_CREAT, so a missing lock file counts as not free. The macro repeats
            // this probe, and closing the descriptor at once gives back a lock just taken.
            const int fd =
                ::open(QFile::encodeName(File(QStringLiteral(".Garagiona.lock"))).constData(),
                       O_RDWR | O_CLOEXEC);
            const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (fd >= 0) {
                ::close(fd);
            }
            return free;
        }(),
        20000);
}

void TestDeadlineNotification::closingTheNotificationEndsTheReminder() {
    VehicleArray vehicles;
    vehicles.push_back(
        Vehicle(u"AB123CD", u"Panda", {{Category::Bollo, DayFromTodayText(1), u"", u"", u""}}));
    WriteRegister(std::move(vehicles));
    RegisterService();
    Start({});
    QTRY_COMPARE_WITH_TIMEOUT(m_service->calls.size(), std::size_t{1}, 20000);
    QCOMPARE(m_service->calls[0].body, Day(1) + QStringLiteral(" - SCADENZA BOLLO: AB123CD"));
    // Another program's notification does not count.
    Emit(QStringLiteral("NotificationClosed"), {uint{7}, uint{2}});
    // False means the program was still running after 300 ms, so the signal for id 7 did not end
    // it.
    QVERIFY(!m_program->waitForFinished(300));
    Emit(QStringLiteral("NotificationClosed"), {uint{42}, uint{2}});
    QVERIFY(m_program->waitForFinished(20000));
    QCOMPARE(m_program->exitCode(), 0);
    // Neither a settings file nor a lock file: the reminder leaves the folder as it found it.
    QCOMPARE(FolderFiles(),
             (QStringList{QStringLiteral("Garagiona.txt"), QStringLiteral("garagiona")}));
}

void TestDeadlineNotification::nothingDueSendsNothingUnlessTheDaysReachIt() {
    VehicleArray vehicles;
    // Nothing here is due by default. The Bollo is one day past the 30-day range, the Revisione
    // has a past date but is filled in with cost and km, so it counts as done, and the Tagliando
    // is 120.000 - 118.999 = 1001 km away.
    vehicles.push_back(
        Vehicle(u"AB123CD", u"Panda",
                {{Category::Bollo, DayFromTodayText(31), u"", u"", u""},
                 {Category::Revisione, DayFromTodayText(-1), u"Revisione", u"79,00", u"118.999"},
                 {Category::Manutenzione, u"", u"Tagliando", u"", u"120.000"}}));
    WriteRegister(std::move(vehicles));
    RegisterService();
    Start({});
    QVERIFY(m_program->waitForFinished(20000));
    QCOMPARE(m_program->exitCode(), 0);
    QCOMPARE(Err(), QByteArray());
    QCOMPARE(m_service->calls.size(), std::size_t{0});

    // The argument widens the range to 31 days and lets the Bollo in. It counts days only, so the
    // Tagliando stays out and the body has a single line.
    Start({QStringLiteral("31")});
    QTRY_COMPARE_WITH_TIMEOUT(m_service->calls.size(), std::size_t{1}, 20000);
    QCOMPARE(m_service->calls[0].body, Day(31) + QStringLiteral(" - SCADENZA BOLLO: AB123CD"));
}

// An empty `bus` keeps the inherited bus, on which this test registers no service. Otherwise it is
// a file name in the test folder.
void TestDeadlineNotification::withoutServiceOrBusSaysSoAndEndsWithStatusZero_data() {
    QTest::addColumn<QString>("bus");
    QTest::addColumn<QString>("message");
    QTest::newRow("no service") << QString()
                                << QStringLiteral("GARAGIONA: scadenze non notificate, nessun "
                                                  "servizio di notifica sul bus di sessione.\n");
    QTest::newRow("no bus") << QStringLiteral("nessun-bus")
                            << QStringLiteral("GARAGIONA: scadenze non notificate, nessun bus di "
                                              "sessione D-Bus.\n");
}

// One Italian line on standard error, with nothing of D-Bus's English in it,
// then the program ends as if all went well: at login there is nobody to tell
// otherwise.
void TestDeadlineNotification::withoutServiceOrBusSaysSoAndEndsWithStatusZero() {
    QFETCH(QString, bus);
    QFETCH(QString, message);
    VehicleArray vehicles;
    vehicles.push_back(
        Vehicle(u"AB123CD", u"Panda", {{Category::Bollo, DayFromTodayText(0), u"", u"", u""}}));
    WriteRegister(std::move(vehicles));
    QProcessEnvironment env;
    if (!bus.isEmpty()) {
        // Nothing creates a socket at that path, so connecting fails. Only the program's
        // environment changes; the test's own connection goes on working.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + File(bus));
    }
    Start({}, env);
    QVERIFY(m_program->waitForFinished(30000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
    const QString err = QString::fromUtf8(Err());
    // The whole output is compared, so one extra line from a library would fail the test.
    QCOMPARE(err, message);
    QCOMPARE(Out(), QByteArray());
}

void TestDeadlineNotification::badDaysSayWhatIsWrong() {
    // The service is there so that the zero calls at the end mean something. No register is
    // written: the argument is refused without one.
    RegisterService();
    Start({QStringLiteral("trenta")});
    QVERIFY(m_program->waitForFinished(20000));
    // A wrong argument gives status 2, unlike a missing service or bus, which ends with 0.
    QCOMPARE(m_program->exitCode(), 2);
    QCOMPARE(QString::fromUtf8(Err()),
             QStringLiteral("GARAGIONA: --notifica vuole un numero di giorni da 0 a 36500, non "
                            "'trenta'.\n"));
    QCOMPARE(m_service->calls.size(), std::size_t{0});
}

// The guiless main gives the event loop that D-Bus calls need without requiring a display.
QTEST_GUILESS_MAIN(TestDeadlineNotification)
#include "test_deadline_notification.moc"
