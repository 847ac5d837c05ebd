// "Importa da un altro programma...": the file chosen, the preview, then
// Importa adds the entries as one change that Ctrl+Z takes back whole;
// Annulla adds nothing.

#include "support/entry_register.h"
#include "support/window_fixture.h"

#include "platform/report_list_view.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The register's one vehicle, so row 0 of the list. Its first text is the name by which the
// preview refers to it.
const VehicleTexts kPanda = {u"AB123CD", u"Panda", u"01/02/2010", u"Rossi", u"40"};

// A LubeLogger export of two fill-ups.
const char kFuelRecords[] = "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,"
                            "MissedFuelUp,Notes,Tags\n"
                            "13/03/2024,10600,30,53.70,0,True,False,,\n"
                            "28/03/2024,11050,25,45.00,0,False,False,A1,\n";

// Chooses `path` in the file dialog as LubeLogger's export.
void ChooseLubeLoggerFile(ScriptedPrompts& prompts, const QString& path) {
    // Queued rather than run: the handler acts when the import opens its file dialog. It must be
    // queued before the preview's handler, since the file is asked for first.
    prompts.QueueForm([path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files != nullptr);
        // Picks the format by the filter's visible text, which must match the dialog's wording
        // exactly.
        files->selectNameFilter(QStringLiteral("Esportazione CSV di LubeLogger (*.csv)"));
        files->selectFile(path);
        dialog.accept(); // as the Open button with the file chosen
    });
}

// Writes the fuel records beside the register, starts the window on the
// Panda and has the file dialog choose them.
CGARAGIONADlg& StartWithTheFuelFileChosen(WindowFixture& fixture) {
    const QString csv = fixture.dir.File(QStringLiteral("fuel.csv"));
    QFile out(csv);
    out.open(QIODevice::WriteOnly);
    out.write(kFuelRecords);
    // Flushes the records to disk, so the import reads the complete file.
    out.close();
    // The caller has to write the register before this, or the list would have no row 0 to click.
    CGARAGIONADlg& window = fixture.Start();
    // The import goes to the selected vehicle, as the preview's "nel veicolo AB123CD" confirms.
    ClickRow(fixture.VehicleList(), 0);
    ChooseLubeLoggerFile(fixture.prompts, csv);
    return window;
}

} // namespace

// Both tests compare the register's bytes with a copy taken before the window starts.
class TestProgramImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void previewThenImportThenUndo();
    void annullaAddsNothing();
};

void TestProgramImport::previewThenImportThenUndo() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    CGARAGIONADlg& window = StartWithTheFuelFileChosen(fixture);
    QString preview;
    // Reads the text before clicking, while the preview dialog still exists.
    fixture.prompts.QueueForm([&preview](QDialog& dialog) {
        preview = dialog.findChild<QPlainTextEdit*>(QStringLiteral("previewText"))->toPlainText();
        dialog.findChild<QPushButton*>(QStringLiteral("importButton"))->click();
    });
    window.OnImportFromProgram();

    // Fails if either dialog did not open, in which case its handler would still be waiting.
    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(preview, QStringLiteral("Importazione da fuel.csv nel veicolo AB123CD:\n"
                                     "  Carburante: 2 spese\n"));
    // Read from disk and not from the window, so this also shows that the import was saved.
    const VehicleArray saved = ReadRegister(fixture.dir.DataFile());
    // The unit price is derived from cost and quantity: 53.70 / 30 = 1.790, and 45.00 / 25 = 1.800
    // for the next entry. IsFillToFull gives "Pieno" or "Parziale", and a note such as A1 is
    // appended after a dash.
    QCOMPARE(EntryAt(saved, 0, Category::Carburante, 0),
             (EntryTexts{u"13/03/2024", u"Pieno", u"53,70", u"10600", u"1,790"}));
    QCOMPARE(EntryAt(saved, 0, Category::Carburante, 1),
             (EntryTexts{u"28/03/2024", u"Parziale - A1", u"45,00", u"11050", u"1,800"}));
    QCOMPARE(window.findChild<QAction*>(QStringLiteral("undoAction"))->text(),
             QStringLiteral("Annulla: importazione da fuel.csv"));

    // A single undo has to remove both entries and restore the file byte for byte, not just to an
    // equivalent content.
    QTest::keyClick(&fixture.VehicleList(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);
}

void TestProgramImport::annullaAddsNothing() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    CGARAGIONADlg& window = StartWithTheFuelFileChosen(fixture);
    // The file is still chosen as before; the import is abandoned at the preview.
    fixture.prompts.QueueForm([](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    window.OnImportFromProgram();

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);
    // The file could be unchanged while the window's own data is not, so the entries in memory are
    // checked too.
    QCOMPARE(EntryAt(window.Vehicles(), 0, Category::Carburante, 0), EntryTexts{});
}

QTEST_MAIN(TestProgramImport)
#include "test_program_import.moc"
