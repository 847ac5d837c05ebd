// The exchange file from the main window: the export button writes it next to
// the data file, and a start with only the exchange file imports it.

#include "support/entry_register.h"
#include "support/window_fixture.h"

#include "exchange/exchange_export.h"
#include "platform/report_list_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The export button and the import at start are tested through the main window, with files in the
// fixture's temporary folder and with messages recorded instead of shown. ExportExchangeBytes is
// the yardstick in both directions: the exported file must hold its bytes, and an imported
// register must yield the same bytes when exported again. An import alone must leave the data file
// unwritten.
const VehicleTexts kPanda = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Proprietario", u"44"};
const VehicleTexts kGolf = {u"EF456GH", u"Golf", u"03/04/2015", u"Giulia Bianchi", u"81"};

// One entry leaves its last two texts empty and the other fills all five, so both kinds of line
// are exported.
VehicleArray ExampleRegister() {
    VehicleArray vehicles = MakeRegister({kPanda, kGolf});
    AddEntries(*vehicles[0], Category::Bollo, {{u"15/03/2012", u"Tassa", u"183,50", u"", u""}});
    AddEntries(*vehicles[1], Category::Carburante,
               {{u"05/03/2012", u"Pieno", u"50,00", u"10600", u"1,789"}});
    return vehicles;
}

void ClickExport(CGARAGIONADlg& window) {
    // click() returns after the button's handler has run, so the file and the message can be
    // checked at once.
    window.findChild<QPushButton*>(QStringLiteral("exportButton"))->click();
}

// Runs in another current directory, restored at the end.
class OtherCurrentDir {
public:
    // m_dir and m_old are initialised before the body runs, so the old path is taken while it is
    // still the current one.
    OtherCurrentDir() : m_old(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    // The body runs before the members are destroyed: the process leaves the temporary folder
    // before QTemporaryDir removes it, which some systems refuse for a current directory.
    ~OtherCurrentDir() { QDir::setCurrent(m_old); }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_old;
};

} // namespace

class TestExchangeWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportWritesFileBesideDataFile();
    void unwritableExportNamesFileAndSkipsCompletion();
    void startWithOnlyExchangeFileImportsIt();
    void failedImportStartsEmptyAndSaysWhy();
    void unreadableLineIsNamedAndTheRestImported();
};

void TestExchangeWindow::exportWritesFileBesideDataFile() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), ExampleRegister());
    // Set before the window starts, so that a file name used without its folder would end up here
    // and be noticed.
    OtherCurrentDir elsewhere;
    CGARAGIONADlg& window = fixture.Start();

    ClickExport(window);

    const QByteArray written = fixture.dir.Read(QStringLiteral("Garagiona.csv"));
    QCOMPARE(written, QByteArray::fromStdString(ExportExchangeBytes(window.Vehicles())));
    // The comparison above uses the exporter itself and would miss a change of format. This
    // literal pins it: five vehicle texts, the category, five entry texts, each followed by a
    // semicolon, then CR LF.
    QVERIFY(written.startsWith(
        "AB123CD;Utilitaria;01/02/2010;Proprietario;44;BOLLO;15/03/2012;Tassa;183,50;;;\r\n"));
    QVERIFY(!QFile::exists(QDir(elsewhere.Path()).filePath(QStringLiteral("Garagiona.csv"))));
    QCOMPARE(fixture.prompts.messages.size(), std::size_t(1));
    // The full path of the file written.
    QCOMPARE(fixture.prompts.messages[0].text,
             fixture.dir.Path() + QStringLiteral("/Garagiona.csv"));
    QCOMPARE(fixture.prompts.messages[0].caption, QStringLiteral("Esportazione terminata!!"));
    QVERIFY(fixture.prompts.questions.empty());
}

void TestExchangeWindow::unwritableExportNamesFileAndSkipsCompletion() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), ExampleRegister());
    // A folder in the file's place: nothing can be renamed over it.
    QVERIFY(QDir(fixture.dir.Path()).mkdir(QStringLiteral("Garagiona.csv")));
    CGARAGIONADlg& window = fixture.Start();

    ClickExport(window);

    QCOMPARE(fixture.prompts.messages.size(), std::size_t(1));
    const ScriptedPrompts::Message& message = fixture.prompts.messages[0];
    QVERIFY2(message.text.contains(fixture.dir.CsvFile()), qPrintable(message.text));
    // The completion caption must not appear, or the user would believe the file was written.
    QVERIFY(message.caption != QStringLiteral("Esportazione terminata!!"));
    // The failed export must leave what stood in the file's place.
    QVERIFY(QFileInfo(fixture.dir.CsvFile()).isDir());
}

void TestExchangeWindow::startWithOnlyExchangeFileImportsIt() {
    WindowFixture fixture;
    const VehicleArray example = ExampleRegister();
    QVERIFY(fixture.dir.Write(QStringLiteral("Garagiona.csv"),
                              QByteArray::fromStdString(ExportExchangeBytes(example))));
    CGARAGIONADlg& window = fixture.Start();

    // A complete import is silent; messages are kept for what could not be read.
    QVERIFY(fixture.prompts.messages.empty());
    // The two vehicles, then the trailing blank vehicle the load adds.
    QCOMPARE(window.Vehicles().size(), std::size_t(3));
    // Comparing the exports checks all the texts they contain at once, across both vehicles and
    // their entries.
    QCOMPARE(ExportExchangeBytes(window.Vehicles()), ExportExchangeBytes(example));
    QCOMPARE(fixture.VehicleList().GetItemCount(), 3);
    QCOMPARE(fixture.VehicleList().GetItemText(1, 0), QStringLiteral("EF456GH"));
    QVERIFY(!QFile::exists(fixture.dir.DataFile())); // written by the next change only
}

// A folder in the exchange file's place: nothing is imported, the message
// says why, and nothing is written until the user changes something.
void TestExchangeWindow::failedImportStartsEmptyAndSaysWhy() {
    WindowFixture fixture;
    QVERIFY(QDir(fixture.dir.Path()).mkdir(QStringLiteral("Garagiona.csv")));
    CGARAGIONADlg& window = fixture.Start();

    QCOMPARE(fixture.prompts.messages.size(), std::size_t(1));
    QCOMPARE(fixture.prompts.messages[0].text,
             fixture.dir.CsvFile() +
                 QStringLiteral(" non è un file (è una cartella, un dispositivo o una pipe): "
                                "importazione non eseguita."));
    QCOMPARE(window.Vehicles().size(), std::size_t(1)); // the trailing blank vehicle
    QCOMPARE(fixture.VehicleList().GetItemCount(), 1);
    // A saved empty register would leave a data file, and the next start would no longer find the
    // exchange file alone.
    QVERIFY(!QFile::exists(fixture.dir.DataFile()));
}

void TestExchangeWindow::unreadableLineIsNamedAndTheRestImported() {
    WindowFixture fixture;
    QVERIFY(fixture.dir.Write(
        QStringLiteral("Garagiona.csv"),
        "AB;Auto;;;;BOLLO;a;;;;;\r\nCD;Auto;;;;BOLLO;\"b;;;;;\r\nEF;Auto;;;;BOLLO;c;;;;;\r\n"));
    CGARAGIONADlg& window = fixture.Start();

    QCOMPARE(fixture.prompts.messages.size(), std::size_t(1));
    QCOMPARE(fixture.prompts.messages[0].text,
             fixture.dir.CsvFile() +
                 QStringLiteral(": riga 2 non importata (virgolette aperte e mai chiuse)."));
    // AB and EF, then the blank vehicle.
    QCOMPARE(window.Vehicles().size(), std::size_t(3));
    QCOMPARE(fixture.VehicleList().GetItemText(0, 0), QStringLiteral("AB"));
    // EF moves up to row 1: the rejected line leaves no empty vehicle behind.
    QCOMPARE(fixture.VehicleList().GetItemText(1, 0), QStringLiteral("EF"));
    // Even a partial import is not saved by itself, so the exchange file can still be corrected
    // and imported at another start.
    QVERIFY(!QFile::exists(fixture.dir.DataFile()));
}

QTEST_MAIN(TestExchangeWindow)
#include "test_exchange_window.moc"
