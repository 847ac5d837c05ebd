// The reminders in the main window: the deadlines by odometer at the end of
// the start-up summary, and the context-menu item that switches the reminder
// at login on and off by writing and removing the autostart entry.

#include "support/entry_register.h"
#include "support/window_fixture.h"

#include "platform/autostart_entry.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// Starts with a slash, so the tests append it straight to a configuration folder, either the
// temporary one or `.config` under the home folder.
const QString kEntryName = QStringLiteral("/autostart/garagiona-scadenze.desktop");

// Opens the window's context menu and answers it with `answer`, given the
// reminder item; returns whether the item was checked when the menu opened
// (nothing when the menu or the item could not be found).
std::optional<bool> UseContextMenu(CGARAGIONADlg& window,
                                   const std::function<void(QAction&)>& answer) {
    std::optional<bool> checked;
    // The timer is queued before the event is sent, because the open menu holds `sendEvent` in an
    // event loop of its own and the callback has to run inside it. The lambda refers to locals of
    // this function, so it must run before the function returns.
    QTimer::singleShot(0, &window, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu open, `checked` stays empty, and a comparison with true or false then
        // fails.
        if (menu == nullptr) {
            return;
        }
        if (auto* item = menu->findChild<QAction*>(QStringLiteral("remindersAtLogin"))) {
            // Read before `answer` runs, since triggering a checkable item flips it. The value
            // returned is therefore the state the menu opened with, even after `Toggle`.
            checked = item->isChecked();
            answer(*item);
        }
        // Ends the menu's event loop so that `sendEvent` can return, also when the item was not
        // found.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            window.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&window, &event);
    return checked;
}

void Toggle(QAction& item) {
    item.trigger();
}

// For opening the menu just to read the state of the item.
void LeaveAlone(QAction&) {}

} // namespace

// Tests the reminder against a throwaway configuration folder, so the real autostart entries of
// the user are not touched. `init` points `XDG_CONFIG_HOME` at that folder before each test and
// `cleanup` undoes it. The window tests work through the context menu and look at the file and the
// messages that result, while the last two tests call the functions for the entry's text and path
// directly.
class TestRemindersAtLogin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startUpSummaryEndsWithTheOdometerDeadlines();
    void menuItemWritesAndRemovesTheAutostartEntry();
    void entryFolderThatCannotBeMadeIsReported();
    void execQuotesThePathOfTheProgram_data();
    void execQuotesThePathOfTheProgram();
    void configFolderDefaultsToDotConfig();

private:
    // Optional so that each run gets a new folder: `emplace` makes it, and `reset` destroys the
    // object, which deletes the folder from the disk.
    std::optional<QTemporaryDir> m_config;
};

void TestRemindersAtLogin::init() {
    m_config.emplace();
    // Must be set before the menu is used, as the path of the entry depends on it.
    qputenv("XDG_CONFIG_HOME", m_config->path().toLocal8Bit());
}

void TestRemindersAtLogin::cleanup() {
    // Also clears the values that `configFolderDefaultsToDotConfig` puts in the variable itself.
    qunsetenv("XDG_CONFIG_HOME");
    m_config.reset();
}

void TestRemindersAtLogin::startUpSummaryEndsWithTheOdometerDeadlines() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({{u"AB123CD", u"Panda", u"01/02/2010", u"", u""}});
    AddEntries(*vehicles[0], Category::Bollo, {{u"31/01/2025", u"Bollo", u"", u"", u""}});
    // The odometer reading of this refuelling, 119.300, is the one the distance left is counted
    // from.
    AddEntries(*vehicles[0], Category::Carburante,
               {{u"01/06/2024", u"Pieno", u"50,00", u"119.300", u"1,800"}});
    // It has a reading but no date, so it belongs under the deadlines by odometer: 120.000 −
    // 119.300 leaves the 700 km expected below.
    AddEntries(*vehicles[0], Category::Manutenzione, {{u"", u"Tagliando", u"", u"120.000", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();

    // Between them, the revisione the law set: registered 01/02/2010 and in
    // use, with no inspection recorded, it was due by 28/02/2014.
    QCOMPARE(QString::fromStdU16String(window.SummaryText()),
             QStringLiteral("31/01/2025 - SCADENZA BOLLO: AB123CD\r\n"
                            "\r\n"
                            "REVISIONI DI LEGGE:\r\n"
                            "28/02/2014 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)\r\n"
                            "\r\n"
                            "SCADENZE A KM:\r\n"
                            "AB123CD Panda - MANUTENZIONE: Tagliando a 120.000 km - mancano "
                            "700 km\r\n"));
    // The box holds the same report with plain line feeds, where `SummaryText` has CR LF.
    QCOMPARE(window.findChild<QPlainTextEdit*>(QStringLiteral("summaryBox"))->toPlainText(),
             QStringLiteral("31/01/2025 - SCADENZA BOLLO: AB123CD\n\nREVISIONI DI LEGGE:\n"
                            "28/02/2014 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)\n"
                            "\nSCADENZE A KM:\n"
                            "AB123CD Panda - MANUTENZIONE: Tagliando a 120.000 km - mancano "
                            "700 km\n"));
}

void TestRemindersAtLogin::menuItemWritesAndRemovesTheAutostartEntry() {
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();
    const QString path = m_config->path() + kEntryName;

    // Opening the menu and closing it again must not write an entry.
    QCOMPARE(UseContextMenu(window, LeaveAlone), std::optional<bool>(false));
    QVERIFY(!QFile::exists(path));

    // The item was off when the menu opened, hence false here although the trigger switches it on.
    QCOMPARE(UseContextMenu(window, Toggle), std::optional<bool>(false));
    QFile entry(path);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // The expected text holds this path without quotes, so the comparison needs a test program
    // whose own path has no blank or other character that calls for them.
    const QString program = QCoreApplication::applicationFilePath();
    QCOMPARE(entry.readAll(), QByteArray("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=GARAGIONA: scadenze\n"
                                         "Comment=Avvisa all'accesso delle scadenze dei veicoli\n"
                                         "Exec=" +
                                         program.toUtf8() +
                                         " --notifica\n"
                                         "TryExec=" +
                                         program.toUtf8() +
                                         "\n"
                                         "Icon=garagiona\n"
                                         "Terminal=false\n"));

    // True shows that the menu found the entry written by the previous toggle; this toggle then
    // removes it.
    QCOMPARE(UseContextMenu(window, Toggle), std::optional<bool>(true));
    QVERIFY(!QFile::exists(path));

    // An entry made by hand shows as the reminder switched on.
    QVERIFY(QDir().mkpath(m_config->path() + QStringLiteral("/autostart")));
    // An empty file is enough: the item goes by the presence of the entry and not by its content.
    QFile byHand(path);
    QVERIFY(byHand.open(QIODevice::WriteOnly));
    byHand.close();
    QCOMPARE(UseContextMenu(window, LeaveAlone), std::optional<bool>(true));
    QVERIFY(fixture.prompts.messages.empty());
}

void TestRemindersAtLogin::entryFolderThatCannotBeMadeIsReported() {
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();
    // A file where the autostart folder should be.
    QFile blocker(m_config->path() + QStringLiteral("/autostart"));
    // Opening for writing creates the file, and a folder of the same name can then no longer be
    // made.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QCOMPARE(UseContextMenu(window, Toggle), std::optional<bool>(false));
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QCOMPARE(fixture.prompts.messages[0].text,
             QStringLiteral("Avviso all'accesso non attivato: impossibile creare la cartella ") +
                 m_config->path() + QStringLiteral("/autostart."));
    // After the failure the item is off again when the menu reopens, because no entry exists.
    QCOMPARE(UseContextMenu(window, LeaveAlone), std::optional<bool>(false));
}

void TestRemindersAtLogin::execQuotesThePathOfTheProgram_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QByteArray>("tryExec"); // a session skips the entry once this is gone
    QTest::newRow("plain") << QStringLiteral("/usr/local/share/garagiona/garagiona")
                           << QByteArray("Exec=/usr/local/share/garagiona/garagiona --notifica\n")
                           << QByteArray("TryExec=/usr/local/share/garagiona/garagiona\n");
    // The quotes enclose the path alone, so `--notifica` remains an argument of its own. `TryExec`
    // takes the path without quotes even with blanks in it.
    QTest::newRow("blank") << QStringLiteral("/home/anna/i miei programmi/garagiona")
                           << QByteArray(
                                  "Exec=\"/home/anna/i miei programmi/garagiona\" --notifica\n")
                           << QByteArray("TryExec=/home/anna/i miei programmi/garagiona\n");
    // Two escapes add up in `Exec`: the quoting puts a backslash before `$` and `"`, then the file
    // format doubles that backslash. In the file `$` thus becomes `\\$`, while `TryExec` keeps it
    // bare.
    QTest::newRow("dollar and quote")
        << QStringLiteral("/opt/a$b\"c/garagiona")
        << QByteArray("Exec=\"/opt/a\\\\$b\\\\\"c/garagiona\" --notifica\n")
        << QByteArray("TryExec=/opt/a$b\"c/garagiona\n");
    // One backslash in the path becomes two by the quoting and four in the file; `TryExec` has the
    // file's doubling alone, so two. The percent sign is doubled in `Exec`, where a single one
    // would start a field code.
    QTest::newRow("backslash and percent")
        << QStringLiteral("/opt/a\\b%c/garagiona")
        << QByteArray("Exec=\"/opt/a\\\\\\\\b%%c/garagiona\" --notifica\n")
        << QByteArray("TryExec=/opt/a\\\\b%c/garagiona\n");
}

void TestRemindersAtLogin::execQuotesThePathOfTheProgram() {
    QFETCH(QString, program);
    QFETCH(QByteArray, exec);
    QFETCH(QByteArray, tryExec);
    const QByteArray text = AutostartEntryText(program);
    // `Exec=` also occurs inside `TryExec=`, but the expected piece ends in `--notifica`, which
    // the other line lacks.
    QVERIFY2(text.contains(exec), text.constData());
    QVERIFY2(text.contains(tryExec), text.constData());
}

void TestRemindersAtLogin::configFolderDefaultsToDotConfig() {
    const QString home = QDir::homePath();
    // An empty value and a relative path both count as if the variable were not set.
    for (const char* value : {"", "relativa/config"}) {
        qputenv("XDG_CONFIG_HOME", value);
        QCOMPARE(AutostartEntryPath(), home + QStringLiteral("/.config") + kEntryName);
    }
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(AutostartEntryPath(), home + QStringLiteral("/.config") + kEntryName);
    // An absolute path is taken as it stands. The changed result also shows that the variable is
    // read anew at each call.
    qputenv("XDG_CONFIG_HOME", "/tmp/altrove");
    QCOMPARE(AutostartEntryPath(), QStringLiteral("/tmp/altrove") + kEntryName);
}

// The `.moc` file is included below because the class with `Q_OBJECT` is declared in this source
// file and not in a header.
QTEST_MAIN(TestRemindersAtLogin)
#include "test_reminders_at_login.moc"
