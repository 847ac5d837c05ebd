// The spreadsheet and the calendars from the window's context menu: "Esporta
// foglio di calcolo...", "Esporta scadenze nel calendario..." (a file dialog
// on the documents folder, the file written, a message naming it) and "Tieni
// aggiornato il calendario" (the file asked once, kept in the user's
// configuration, written again after every change of the register).

#include "support/entry_register.h"
#include "support/form_driving.h"
#include "support/window_fixture.h"

#include "platform/report_list_view.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// No Immatricolazione: no revisione is worked out, the calendars hold the
// typed deadlines alone.
const VehicleTexts kPanda = {u"AB123CD", u"Fiat Panda", u"", u"Rossi", u"44"};

// The items of the window's context menu, by object name, with whether each
// is enabled and checked, read while the menu is open.
struct MenuItem {
    QString text;
    bool checkable = false;
    bool checked = false;
};

std::map<QString, MenuItem> OpenMenuItems(CGARAGIONADlg& window) {
    std::map<QString, MenuItem> items;
    QTimer::singleShot(0, &window, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (!action->objectName().isEmpty()) {
                items[action->objectName()] = {action->text(), action->isCheckable(),
                                               action->isChecked()};
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            window.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&window, &event);
    return items;
}

// Has the save dialog note the file it proposes, then choose `path`.
void ChooseFile(ScriptedPrompts& prompts, const QString& path, QString* proposed = nullptr) {
    prompts.QueueForm([path, proposed](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files != nullptr);
        QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
        if (proposed != nullptr) {
            *proposed = files->selectedFiles().value(0);
        }
        files->selectFile(path);
        dialog.accept(); // as the Save button with the file chosen
    });
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds a Bollo deadline on `data` through the entry form: one change of the
// register, saved.
void TypeBolloDeadline(WindowFixture& fixture, const QString& data) {
    ClickCategory(fixture.Window(), Category::Bollo);
    ClickRow(fixture.VehicleList(), 0);
    const int blank = fixture.EntryList().GetItemCount() - 1;
    ClickRow(fixture.EntryList(), blank);
    fixture.prompts.QueueForm([data](QDialog& form) {
        FillAndConfirm(
            form, {data, QStringLiteral("Bollo 2025"), std::nullopt, std::nullopt, std::nullopt});
    });
    DoubleClickRow(fixture.EntryList(), blank);
}

} // namespace

class TestSpreadsheetAndCalendar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void menuOffersTheItems();
    void spreadsheetGoesWhereChosen();
    void calendarGoesWhereChosen();
    void cancelWritesNothing();
    void keptCalendarFollowsEveryChange();
    void keptCalendarIsWrittenAtStartButNotFromAnUnreadRegister();
    void keptCalendarThatCannotBeWrittenIsSaidOnce();

private:
    QString Documents() const { return m_home->filePath(QStringLiteral("Documents")); }
    QString ConfigFile() const {
        return m_config->filePath(QStringLiteral("garagiona/garagiona.conf"));
    }
    // The file the configuration keeps up to date; empty when none.
    QString KeptPath() const {
        return QSettings(ConfigFile(), QSettings::IniFormat)
            .value(QStringLiteral("calendario/file"))
            .toString();
    }

    std::optional<QTemporaryDir> m_home;
    std::optional<QTemporaryDir> m_config;
    QByteArray m_oldHome;
};

void TestSpreadsheetAndCalendar::init() {
    m_home.emplace();
    m_config.emplace();
    QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("Documents")));
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", m_home->path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_config->path().toLocal8Bit());
}

void TestSpreadsheetAndCalendar::cleanup() {
    qputenv("HOME", m_oldHome);
    qunsetenv("XDG_CONFIG_HOME");
    m_config.reset();
    m_home.reset();
}

void TestSpreadsheetAndCalendar::menuOffersTheItems() {
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();
    const auto items = OpenMenuItems(window);
    QCOMPARE(items.at(QStringLiteral("exportSpreadsheet")).text,
             QStringLiteral("Esporta foglio di calcolo..."));
    QCOMPARE(items.at(QStringLiteral("exportCalendar")).text,
             QStringLiteral("Esporta scadenze nel calendario..."));
    const MenuItem& kept = items.at(QStringLiteral("keepCalendar"));
    QCOMPARE(kept.text, QStringLiteral("Tieni aggiornato il calendario"));
    QVERIFY(kept.checkable);
    QVERIFY(!kept.checked);
}

// The dialog proposes "GARAGIONA 2024-06-15.xlsx" (the fixed clock's day) in
// the documents folder; the message after the export names the file.
void TestSpreadsheetAndCalendar::spreadsheetGoesWhereChosen() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Bollo, {{u"31/01/2024", u"Bollo", u"182,40", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    const QString path = m_home->filePath(QStringLiteral("famiglia.xlsx"));
    QString proposed;
    ChooseFile(fixture.prompts, path, &proposed);
    window.OnExportSpreadsheet();

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(proposed, Documents() + QStringLiteral("/GARAGIONA 2024-06-15.xlsx"));
    QVERIFY(ReadAll(path).startsWith("PK\x03\x04")); // a zip, as every .xlsx is
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QCOMPARE(fixture.prompts.messages[0].text, path);
    QCOMPARE(fixture.prompts.messages[0].caption, QStringLiteral("Esportazione terminata!!"));
    QCOMPARE(QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("famiglia.xlsx")});
}

void TestSpreadsheetAndCalendar::calendarGoesWhereChosen() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Bollo, {{u"31/01/2025", u"Bollo", u"", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    const QString path = Documents() + QStringLiteral("/GARAGIONA scadenze.ics");
    QString proposed;
    ChooseFile(fixture.prompts, path, &proposed);
    window.OnExportCalendar();

    QCOMPARE(proposed, path);
    const QByteArray calendar = ReadAll(path);
    QVERIFY(calendar.startsWith("BEGIN:VCALENDAR\r\n"));
    QVERIFY(calendar.contains("SUMMARY:Bollo AB123CD (Fiat Panda) - Bollo\r\n"));
    QVERIFY(calendar.contains("DTSTART;VALUE=DATE:20250131\r\n"));
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QCOMPARE(fixture.prompts.messages[0].text, path);
}

void TestSpreadsheetAndCalendar::cancelWritesNothing() {
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();
    for (int i = 0; i < 3; ++i) {
        fixture.prompts.QueueForm([](QDialog& dialog) { dialog.reject(); });
    }
    window.OnExportSpreadsheet();
    window.OnExportCalendar();
    window.OnKeepCalendar(true);
    QVERIFY(fixture.prompts.AllAnswersUsed());
    QVERIFY(fixture.prompts.messages.empty());
    QCOMPARE(QDir(Documents()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    QCOMPARE(KeptPath(), QString());
}

// The tick asks for the file and writes it; every change of the register
// writes it again, with the new deadline; an undo takes the deadline out;
// the tick cleared leaves the file as it was from then on.
void TestSpreadsheetAndCalendar::keptCalendarFollowsEveryChange() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    CGARAGIONADlg& window = fixture.Start();
    const QString path = m_home->filePath(QStringLiteral("Sync/scadenze.ics"));
    QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("Sync")));
    ChooseFile(fixture.prompts, path);
    window.OnKeepCalendar(true);

    QCOMPARE(KeptPath(), path);
    QVERIFY(ReadAll(path).startsWith("BEGIN:VCALENDAR"));
    QVERIFY(!ReadAll(path).contains("BEGIN:VEVENT"));
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QCOMPARE(fixture.prompts.messages[0].text,
             QStringLiteral("Il calendario %1 sarà riscritto dopo ogni modifica del registro.")
                 .arg(path));
    QVERIFY(OpenMenuItems(window).at(QStringLiteral("keepCalendar")).checked);

    TypeBolloDeadline(fixture, QStringLiteral("31.1.2025"));
    QVERIFY(fixture.prompts.AllAnswersUsed());
    QVERIFY(ReadAll(path).contains("DTSTART;VALUE=DATE:20250131\r\n"));
    QVERIFY(ReadAll(path).contains("SUMMARY:Bollo AB123CD (Fiat Panda) - Bollo 2025\r\n"));

    QTest::keyClick(&fixture.VehicleList(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!ReadAll(path).contains("BEGIN:VEVENT"));

    window.OnKeepCalendar(false);
    QCOMPARE(KeptPath(), QString());
    const QByteArray left = ReadAll(path);
    TypeBolloDeadline(fixture, QStringLiteral("31.1.2025"));
    QCOMPARE(ReadAll(path), left);
    QVERIFY(!OpenMenuItems(window).at(QStringLiteral("keepCalendar")).checked);
    QCOMPARE(QDir(m_home->filePath(QStringLiteral("Sync"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("scadenze.ics")});
}

// A window started with a calendar kept writes it from the register read; a
// register whose file could not be read is not the family's, and would empty
// the phone's calendar: nothing is written then.
void TestSpreadsheetAndCalendar::keptCalendarIsWrittenAtStartButNotFromAnUnreadRegister() {
    const QString path = m_home->filePath(QStringLiteral("scadenze.ics"));
    {
        QSettings settings(ConfigFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("calendario/file"), path);
    }
    {
        WindowFixture fixture;
        VehicleArray vehicles = MakeRegister({kPanda});
        AddEntries(*vehicles[0], Category::Bollo, {{u"31/01/2025", u"Bollo", u"", u"", u""}});
        WriteRegister(fixture.dir.DataFile(), vehicles);
        fixture.Start();
        QVERIFY(ReadAll(path).contains("DTSTART;VALUE=DATE:20250131\r\n"));
    }
    {
        WindowFixture fixture;
        WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
        QFile::remove(path);
        fixture.readDataFile = [](int, char*, std::size_t) -> long {
            errno = EIO;
            return -1;
        };
        fixture.Start();
        QVERIFY(!QFile::exists(path));
    }
}

// The file's folder gone (a synchronised folder not mounted): the first
// change says so, naming the file; the next ones do not say it again; once
// the folder is back, the next change writes the file.
void TestSpreadsheetAndCalendar::keptCalendarThatCannotBeWrittenIsSaidOnce() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    CGARAGIONADlg& window = fixture.Start();
    const QString folder = m_home->filePath(QStringLiteral("Sync"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/scadenze.ics");
    ChooseFile(fixture.prompts, path);
    window.OnKeepCalendar(true);
    fixture.prompts.messages.clear();
    QVERIFY(QDir(folder).removeRecursively());

    TypeBolloDeadline(fixture, QStringLiteral("31.1.2025"));
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QCOMPARE(fixture.prompts.messages[0].text,
             QStringLiteral("Impossibile scrivere il file %1.\n"
                            "Il calendario sarà riscritto alla prossima modifica.")
                 .arg(path));
    QCOMPARE(fixture.prompts.messages[0].caption, QStringLiteral("Tieni aggiornato il calendario"));
    TypeBolloDeadline(fixture, QStringLiteral("31.1.2026"));
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});

    QVERIFY(QDir().mkdir(folder));
    TypeBolloDeadline(fixture, QStringLiteral("31.1.2027"));
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QVERIFY(ReadAll(path).contains("DTSTART;VALUE=DATE:20270131\r\n"));
    QVERIFY(ReadAll(path).contains("DTSTART;VALUE=DATE:20250131\r\n"));
}

QTEST_MAIN(TestSpreadsheetAndCalendar)
#include "test_spreadsheet_and_calendar.moc"
