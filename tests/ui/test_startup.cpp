// Start-up of the main window and the ways it ends: first start, import of
// the exchange file, the settings file, a damaged data file, Salva, the exit
// button, Escape and the close box, and the About box.

#include "app/about_dlg.h"
#include "exchange/exchange_export.h"
#include "platform/report_list_view.h"
#include "settings/ini.h"
#include "support/form_driving.h"
#include "support/window_fixture.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Mario Rossi", u"44"};
// Second in the damaged register, so that cutting the end of the file hits this vehicle and leaves
// the first one readable.
const VehicleTexts kGolf = {u"EF456GH", u"Golf", u"03/04/2015", u"Giulia Bianchi", u"81"};

QByteArray IniBytes(const Ini& ini) {
    const std::string bytes = ini.ToBytes();
    // The size is passed explicitly, so a null byte would not end the copy early.
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

Ini ReadIni(const QString& path) {
    Ini ini;
    // `encodeName` gives the path in the encoding Qt itself uses for file names, so both libraries
    // open the same file even if a folder name is not plain ASCII.
    ini.Read(std::filesystem::path(QFile::encodeName(path).toStdString()));
    return ini;
}

// Puts the stored widths in the order of `ColumnWidths`, so that the two can be compared as
// arrays.
std::array<int, 5> IniWidths(const Ini& ini) {
    return {ini.m_col_0, ini.m_col_1, ini.m_col_2, ini.m_col_3, ini.m_col_4};
}

// A register whose first vehicle has one Bollo entry, so that it has a line
// in the exchange file.
VehicleArray RegisterWithEntry(const VehicleTexts& texts) {
    // Just the date (column 0) and the amount (column 2) of the first entry are set.
    VehicleArray vehicles = MakeRegister({texts});
    vehicles[0]->SetEntryText(Category::Bollo, 0, 0, u"01/02/2012");
    vehicles[0]->SetEntryText(Category::Bollo, 0, 2, u"120,50");
    return vehicles;
}

QByteArray ExchangeBytes(const VehicleArray& vehicles) {
    const std::string bytes = ExportExchangeBytes(vehicles);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Runs the shown window's modal loop; `step` runs inside it.
int RunWindow(CGARAGIONADlg& window, std::function<void()> step) {
    // Queued before `exec`, which blocks until the window ends; the timer fires once its loop
    // runs. `step` is moved into the lambda, so the callback owns it.
    QTimer::singleShot(0, &window, [&window, step = std::move(step)] {
        step();
        if (window.isVisible()) {
            // −1 is neither `Rejected` (0) nor `Accepted` (1), so a step that leaves the window
            // open makes the caller's comparison fail instead of blocking the test for good.
            window.done(-1); // the step did not end the window
        }
    });
    return window.exec();
}

} // namespace

// Each test builds its own `WindowFixture`, puts the files it needs into the fixture's folder and
// then calls `Start`; files written later would be missed by that start-up. The checks compare
// what the window shows, what the scripted prompts recorded and what is on the disk afterwards.
// Tests about closing go through `RunWindow`, since they need the modal loop and its result.
class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartWithNoFiles();
    void exchangeFileFillsAMissingRegister_data();
    void exchangeFileFillsAMissingRegister();
    void settingsFileGivesTheFontButNotTheWidths();
    void damagedDataFileStartsWithTheVehiclesRead();
    void damagedDataFileIsCopiedOnce();
    void controlsAndButtons();
    void salvaWritesTheRegisterAndTheColumnWidths();
    void endingTheWindow_data();
    void endingTheWindow();
    void enterInTheSummaryBoxKeepsTheWindow();
    void f1OpensTheAboutBox();
};

void TestStartup::firstStartWithNoFiles() {
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& vehicles = fixture.VehicleList();
    ReportListView& entries = fixture.EntryList();

    QCOMPARE(vehicles.GetItemCount(), 1);
    QCOMPARE(RowTexts(vehicles, 0), (QStringList{"", "", "", "", ""}));
    // The blank row of the list has a vehicle behind it, so an empty register has size 1 and not
    // 0.
    QCOMPARE(window.Vehicles().size(), std::size_t{1});
    // −1 stands for no vehicle selected; the blank row is not chosen by itself.
    QCOMPARE(window.SelectedVehicle(), -1);
    QCOMPARE(window.CurrentCategory(), 0);
    QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("radioBollo"))->isChecked());
    QCOMPARE(window.windowTitle(), QStringLiteral("GARAGIONA"));

    // Bollo columns, at the layout's widths; no rows before a vehicle is chosen.
    QCOMPARE(entries.GetColumnCount(), 3);
    QCOMPARE(entries.GetColumnHeading(0), QStringLiteral("Data"));
    QCOMPARE(entries.GetColumnWidth(0), 192);
    QCOMPARE(entries.GetColumnWidth(1), 320);
    QCOMPARE(entries.GetColumnWidth(2), 240);
    QCOMPARE(entries.GetItemCount(), 0);

    // Nothing written to the register until a change; the settings file has the defaults.
    QVERIFY(!QFile::exists(fixture.dir.DataFile()));
    // Start-up writes this file when it is missing, which `endingTheWindow` has to allow for.
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.ini")), IniBytes(Ini()));
    QVERIFY(fixture.prompts.messages.empty());
}

void TestStartup::exchangeFileFillsAMissingRegister_data() {
    QTest::addColumn<bool>("dataFileToo");
    QTest::addColumn<QStringList>("plates");
    // The empty plate is the blank vehicle that follows those read.
    QTest::newRow("data file missing") << false << QStringList{"CSV001", ""};
    QTest::newRow("both files: the exchange file is ignored") << true << QStringList{"DAT001", ""};
}

void TestStartup::exchangeFileFillsAMissingRegister() {
    QFETCH(bool, dataFileToo);
    QFETCH(QStringList, plates);
    WindowFixture fixture;
    QVERIFY(fixture.dir.Write(QStringLiteral("Garagiona.csv"),
                              ExchangeBytes(RegisterWithEntry({u"CSV001", u"Auto"}))));
    if (dataFileToo) {
        WriteRegister(fixture.dir.DataFile(), MakeRegister({{u"DAT001", u"Moto"}}));
    }
    // Taken before the start, so that the last comparison shows that start-up left the data file
    // as it was.
    const QByteArray dataBefore = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    CGARAGIONADlg& window = fixture.Start();

    QStringList shown;
    for (int row = 0; row < fixture.VehicleList().GetItemCount(); ++row) {
        shown << fixture.VehicleList().GetItemText(row, 0);
    }
    QCOMPARE(shown, plates);
    // `plates` counts the blank vehicle too, as the register does.
    QCOMPARE(window.Vehicles().size(), std::size_t(plates.size()));
    // The imported register reaches the data file with the next change only.
    QCOMPARE(QFile::exists(fixture.dir.DataFile()), dataFileToo);
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), dataBefore);
}

void TestStartup::settingsFileGivesTheFontButNotTheWidths() {
    WindowFixture fixture;
    Ini stored;
    stored.SetFontLabel(u"DejaVu Sans");
    stored.m_font_size = 120;
    stored.m_font_bold = 700;
    stored.m_font_italic = 1;
    // Red is in the lowest byte, the reverse of the usual RRGGBB order, in which this value would
    // be blue.
    stored.m_font_color = 0x0000FF; // red
    // Far from the layout's 192 and 320, so a start-up that took the stored widths would be
    // noticed.
    stored.m_col_0 = 11;
    stored.m_col_1 = 22;
    QVERIFY(fixture.dir.Write(QStringLiteral("Garagiona.ini"), IniBytes(stored)));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& vehicles = fixture.VehicleList();

    QCOMPARE(vehicles.font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(vehicles.font().bold(), true);
    QCOMPARE(vehicles.font().italic(), false); // effects wait for the next rebuild
    QCOMPARE(vehicles.GetTextColor(), QColor(Qt::red));
    // All five widths are still the layout's here, though the Bollo list shows three columns; the
    // unused ones turn to 0 with a save.
    QCOMPARE(window.ColumnWidths(), (std::array<int, 5>{192, 320, 240, 240, 240}));
    // A settings file that exists is read but not rewritten at start-up.
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.ini")), IniBytes(stored));

    // Saving also applies the font in full, so the italic held back at start-up now reaches both
    // lists.
    window.OnSave();
    QCOMPARE(vehicles.font().italic(), true);
    QCOMPARE(fixture.EntryList().font().italic(), true);
}

// The vehicles read before the damage come up in a working window: the blank
// row to add one, the settings, the category and its columns.
void TestStartup::damagedDataFileStartsWithTheVehiclesRead() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf}));
    QByteArray bytes = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    bytes.chop(5); // into the second vehicle's last text
    QVERIFY(fixture.dir.Write(QStringLiteral("Garagiona.txt"), bytes));
    CGARAGIONADlg& window = fixture.Start();

    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    const QString text = fixture.prompts.messages[0].text;
    const QString copy = fixture.dir.File(QStringLiteral("Garagiona.danneggiato.txt"));
    // The message is checked by its start, one piece of its middle and its end; the wording
    // between them is left open.
    QVERIFY2(text.startsWith(QStringLiteral("Il file dei dati ") + fixture.dir.DataFile() +
                             QStringLiteral(" è danneggiato.\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("salvata in ") + copy + QStringLiteral(".")),
             qPrintable(text));
    // One vehicle, the first: the second was cut off in its last text and is dropped as a whole.
    QVERIFY2(text.endsWith(
                 QStringLiteral("Sono mostrati i veicoli letti prima del punto danneggiato: 1.")),
             qPrintable(text));
    // The copy holds the damaged bytes unchanged, which matters because the save further down
    // replaces the data file.
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.danneggiato.txt")), bytes);

    // The vehicle that was read and the blank row.
    QCOMPARE(fixture.VehicleList().GetItemCount(), 2);
    QCOMPARE(fixture.VehicleList().GetItemText(0, 0), QStringLiteral("AB123CD"));
    QCOMPARE(fixture.VehicleList().GetItemText(1, 1), QString());
    QVERIFY(QFile::exists(fixture.dir.IniFile()));
    QCOMPARE(window.CurrentCategory(), 0);
    QCOMPARE(fixture.EntryList().GetColumnCount(), 3);

    // A vehicle is added on the blank row as always, and "Salva" writes no error.
    fixture.prompts.QueueForm([](QDialog& form) {
        FillAndConfirm(form, {QStringLiteral("ZZ999ZZ"), QStringLiteral("Furgone"), {}, {}, {}});
    });
    ClickRow(fixture.VehicleList(), 1);
    DoubleClickRow(fixture.VehicleList(), 1);
    window.OnSave();
    // Still the one message from the start: neither the new vehicle nor the save added another.
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QCOMPARE(fixture.VehicleList().GetItemCount(), 3);
    const VehicleArray saved = ReadRegister(fixture.dir.DataFile());
    // The vehicle read, the new one at index 1 and a new blank one behind it.
    QCOMPARE(saved.size(), std::size_t{3});
    QVERIFY(saved[1]->m_text[0] == u"ZZ999ZZ");
}

// Starting again over the same damaged file names the copy already made.
void TestStartup::damagedDataFileIsCopiedOnce() {
    WindowFixture fixture;
    // The length is given because the literal contains a null byte, at which the array would
    // otherwise end.
    QVERIFY(fixture.dir.Write(QStringLiteral("Garagiona.txt"), QByteArray("\x02\x00", 2)));
    fixture.Start();
    fixture.Start();

    QCOMPARE(fixture.prompts.messages.size(), std::size_t{2});
    // The same text means the same copy is named both times, not a second one.
    QCOMPARE(fixture.prompts.messages[1].text, fixture.prompts.messages[0].text);
    QCOMPARE(
        QDir(fixture.dir.Path()).entryList({QStringLiteral("Garagiona.danneggiato*")}, QDir::Files),
        QStringList{QStringLiteral("Garagiona.danneggiato.txt")});

    // Other damaged bytes get a copy of their own.
    QVERIFY(fixture.dir.Write(QStringLiteral("Garagiona.txt"), QByteArray("\x03\x00", 2)));
    fixture.Start();
    // The list is sorted by name, and `-` comes before `.` in character order, so the numbered
    // copy is first.
    QCOMPARE(
        QDir(fixture.dir.Path()).entryList({QStringLiteral("Garagiona.danneggiato*")}, QDir::Files),
        (QStringList{QStringLiteral("Garagiona.danneggiato-2.txt"),
                     QStringLiteral("Garagiona.danneggiato.txt")}));
}

void TestStartup::controlsAndButtons() {
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();

    const std::array<std::pair<const char*, const char*>, 4> buttons = {{
        {"saveButton", "Salva"},
        {"exitButton", "Esci"},
        {"settingsButton", "Impostazioni"},
        {"exportButton", "Esporta Excel"},
    }};
    for (const auto& [name, tip] : buttons) {
        auto* button = window.findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(button != nullptr, name);
        QCOMPARE(button->toolTip(), QLatin1String(tip));
        QVERIFY(!button->icon().isNull());
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one of them. Both properties must be off.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    auto* summary = window.findChild<QPlainTextEdit*>(QStringLiteral("summaryBox"));
    QVERIFY(summary != nullptr);
    QVERIFY(summary->isReadOnly());
    QCOMPARE(summary->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("buttonFrame")) != nullptr);
    QStringList labels;
    for (const char* name : {"radioBollo", "radioRevisione", "radioAssicurazione",
                             "radioManutenzione", "radioCarburante"}) {
        labels << window.findChild<QRadioButton*>(QLatin1String(name))->text();
    }
    QCOMPARE(labels,
             (QStringList{"Bollo", "Revisione", "Assicurazione", "Manutenzione", "Carburante"}));
    QVERIFY(!window.windowIcon().isNull());
}

void TestStartup::salvaWritesTheRegisterAndTheColumnWidths() {
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();
    // Changes 320 to 300, so the saved widths differ from the layout's and can be told apart after
    // the next start.
    fixture.EntryList().setColumnWidth(1, 300);

    window.OnSave();
    // The blank vehicle alone.
    QCOMPARE(QFileInfo(fixture.dir.DataFile()).size(), 44);
    // Bollo shows three columns: the widths of columns 3 and 4 become 0.
    const std::array<int, 5> widths = {192, 300, 240, 0, 0};
    QCOMPARE(window.ColumnWidths(), widths);
    // The file gets the same widths the window now reports, zeros included.
    QCOMPARE(IniWidths(ReadIni(fixture.dir.IniFile())), widths);
    QVERIFY(fixture.prompts.messages.empty());

    // The next start-up takes the layout's widths again.
    CGARAGIONADlg& again = fixture.Start();
    // The 300 just stored is in the file but is not applied.
    QCOMPARE(again.ColumnWidths(), (std::array<int, 5>{192, 320, 240, 240, 240}));
}

void TestStartup::endingTheWindow_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("widthsStored");
    QTest::addColumn<bool>("dragged");
    QTest::newRow("Escape") << "escape" << int(QDialog::Rejected) << false << false;
    QTest::newRow("close box") << "close" << int(QDialog::Rejected) << false << false;
    QTest::newRow("exit button") << "exit" << int(QDialog::Rejected) << true << false;
    QTest::newRow("Escape after a drag") << "escape" << int(QDialog::Rejected) << true << true;
    QTest::newRow("close box after a drag") << "close" << int(QDialog::Rejected) << true << true;
    QTest::newRow("exit button after a drag") << "exit" << int(QDialog::Rejected) << true << true;
}

void TestStartup::endingTheWindow() {
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(bool, widthsStored);
    QFETCH(bool, dragged);
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();
    QVERIFY(QFile::remove(fixture.dir.IniFile()));
    if (dragged) {
        fixture.EntryList().horizontalHeader()->resizeSection(1, 350);
    }
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const int ended = RunWindow(window, [&] {
        list.setFocus();
        if (how == QLatin1String("escape")) {
            QTest::keyClick(&list, Qt::Key_Escape);
        } else if (how == QLatin1String("close")) {
            window.close();
        } else {
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("exitButton")),
                              Qt::LeftButton);
        }
    });

    QCOMPARE(ended, result);
    QVERIFY(!QFile::exists(fixture.dir.DataFile()));
    QCOMPARE(QFile::exists(fixture.dir.IniFile()), widthsStored);
    if (widthsStored) {
        QCOMPARE(IniWidths(ReadIni(fixture.dir.IniFile())),
                 (std::array<int, 5>{192, dragged ? 350 : 320, 240, 0, 0}));
    }
}

// The summary box is for reading: Enter there neither types nor closes the window.
void TestStartup::enterInTheSummaryBoxKeepsTheWindow() {
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();
    auto* summary = window.findChild<QPlainTextEdit*>(QStringLiteral("summaryBox"));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Kept from before the typing, so the last check can show that the three letters did not get
    // in.
    const QString shown = summary->toPlainText();

    const int ended = RunWindow(window, [&] {
        summary->setFocus();
        QTest::keyClicks(summary, QStringLiteral("uno"));
        QTest::keyClick(summary, Qt::Key_Return);
        // A failure here leaves just the lambda; `RunWindow` then ends the window itself.
        QVERIFY(window.isVisible());
        // Escape still closes the window from inside the box, giving the result checked below.
        QTest::keyClick(summary, Qt::Key_Escape);
    });
    QCOMPARE(ended, int(QDialog::Rejected));
    QCOMPARE(summary->toPlainText(), shown);
}

void TestStartup::f1OpensTheAboutBox() {
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();
    QStringList texts;
    // The labels are read while the box is open, and the click on its button ends it so that the
    // key press below can return.
    fixture.prompts.QueueForm([&texts](QDialog& about) {
        for (const char* name : {"versionLine", "creditLine", "linkLine"}) {
            texts << about.findChild<QLabel*>(QLatin1String(name))->text();
        }
        QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("okButton")),
                          Qt::LeftButton);
    });
    QTest::keyClick(&fixture.VehicleList(), Qt::Key_F1);

    QCOMPARE(fixture.prompts.formTitles, QStringList{QStringLiteral("GARAGIONA - Informazioni")});
    // `value` gives an empty string for an index that is not there, so a callback that did not run
    // fails these checks without an access out of range.
    QCOMPARE(texts.value(0), QStringLiteral("GARAGIONA 1.0"));
    QVERIFY(!texts.value(1).isEmpty());
    QVERIFY(!texts.value(2).isEmpty());
    QCOMPARE(fixture.prompts.unscripted, 0);
    QVERIFY(window.isVisible());
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
