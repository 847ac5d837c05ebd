// "Importa da un altro programma...": the file chosen, the preview, then
// Importa adds the entries as one change that Ctrl+Z takes back whole;
// Annulla adds nothing; a Fuelio backup goes to the vehicle of its plate, a
// LubeLogger or Drivvo file to the vehicle chosen, the cars of a Car Report
// backup each to the vehicle of its name; the same file again writes nothing.

#include "support/entry_register.h"
#include "support/window_fixture.h"

#include "platform/report_list_view.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <filesystem>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Panda", u"01/02/2010", u"Rossi", u"40"};
const VehicleTexts kGolf = {u"EF456GH", u"Golf", u"03/04/2015", u"Bianchi", u"85"};

const QString kFuelioFilter = QStringLiteral("Backup di Fuelio (*.csv *.zip)");
const QString kLubeLoggerFilter = QStringLiteral("Esportazione CSV di LubeLogger (*.csv)");
const QString kDrivvoFilter = QStringLiteral("Esportazione CSV di Drivvo (*.csv)");
const QString kCarReportFilter =
    QStringLiteral("Backup CSV di Car Report o Autu Mandu (*.csv *.zip)");

// A LubeLogger export of two fill-ups.
const char kFuelRecords[] = "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,"
                            "MissedFuelUp,Notes,Tags\n"
                            "13/03/2024,10600,30,53.70,0,True,False,,\n"
                            "28/03/2024,11050,25,45.00,0,False,False,A1,\n";

// Chooses `path` in the file dialog as the file of the program `filter` names.
void ChooseFile(ScriptedPrompts& prompts, const QString& path, const QString& filter) {
    prompts.QueueForm([path, filter](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files != nullptr);
        files->selectNameFilter(filter);
        files->selectFile(path);
        dialog.accept(); // as the Open button with the file chosen
    });
}

void ChooseLubeLoggerFile(ScriptedPrompts& prompts, const QString& path) {
    ChooseFile(prompts, path, kLubeLoggerFilter);
}

// Answers the preview with Importa.
void ImportOnPreview(ScriptedPrompts& prompts, QString* preview = nullptr) {
    prompts.QueueForm([preview](QDialog& dialog) {
        if (preview != nullptr) {
            *preview =
                dialog.findChild<QPlainTextEdit*>(QStringLiteral("previewText"))->toPlainText();
        }
        dialog.findChild<QPushButton*>(QStringLiteral("importButton"))->click();
    });
}

std::filesystem::path PathOf(const QString& file) {
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

// Writes the fuel records beside the register; gives their path.
QString WriteFuelFile(const WindowFixture& fixture) {
    const QString csv = fixture.dir.File(QStringLiteral("fuel.csv"));
    QFile out(csv);
    out.open(QIODevice::WriteOnly);
    out.write(kFuelRecords);
    out.close();
    return csv;
}

// Writes the fuel records beside the register, starts the window on the
// Panda and has the file dialog choose them.
CGARAGIONADlg& StartWithTheFuelFileChosen(WindowFixture& fixture) {
    const QString csv = WriteFuelFile(fixture);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    ChooseLubeLoggerFile(fixture.prompts, csv);
    return window;
}

} // namespace

class TestProgramImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void previewThenImportThenUndo();
    void annullaAddsNothing();
    void theVehicleTheEntriesGoTo_data();
    void theVehicleTheEntriesGoTo();
    void theSameFileAgainWritesNothing();
    void drivvoPreviewThenImportThenUndo();
    void carReportPreviewThenImportThenUndo();
    void theKindIsToldByTheContentNotByTheFilter();
};

void TestProgramImport::previewThenImportThenUndo() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    CGARAGIONADlg& window = StartWithTheFuelFileChosen(fixture);
    QString preview;
    fixture.prompts.QueueForm([&preview](QDialog& dialog) {
        preview = dialog.findChild<QPlainTextEdit*>(QStringLiteral("previewText"))->toPlainText();
        dialog.findChild<QPushButton*>(QStringLiteral("importButton"))->click();
    });
    window.OnImportFromProgram();

    QVERIFY(fixture.prompts.AllAnswersUsed());
    // 53,70 + 45,00.
    QCOMPARE(preview,
             QStringLiteral("Importazione da fuel.csv nel veicolo AB123CD:\n"
                            "  Carburante: 2 spese, dal 13/03/2024 al 28/03/2024, totale 98,70\n"));
    const VehicleArray saved = ReadRegister(fixture.dir.DataFile());
    QCOMPARE(EntryAt(saved, 0, Category::Carburante, 0),
             (EntryTexts{u"13/03/2024", u"Pieno", u"53,70", u"10600", u"1,790"}));
    QCOMPARE(EntryAt(saved, 0, Category::Carburante, 1),
             (EntryTexts{u"28/03/2024", u"Parziale - A1", u"45,00", u"11050", u"1,800"}));
    QCOMPARE(window.findChild<QAction*>(QStringLiteral("undoAction"))->text(),
             QStringLiteral("Annulla: importazione da fuel.csv"));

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

// The Golf is chosen in the list: a Fuelio backup of the Panda goes to the
// Panda all the same, a LubeLogger export, which names no vehicle, to the
// Golf.
void TestProgramImport::theVehicleTheEntriesGoTo_data() {
    QTest::addColumn<bool>("fuelio");
    QTest::addColumn<int>("into");
    QTest::addColumn<EntryTexts>("firstFillUp");
    QTest::newRow("fuelio_to_its_plate")
        << true << 0 << EntryTexts{u"05/03/2024", u"Pieno", u"72,45", u"120500", u"1,789"};
    QTest::newRow("lubelogger_to_the_chosen")
        << false << 1 << EntryTexts{u"13/03/2024", u"Pieno", u"53,70", u"10600", u"1,790"};
}

void TestProgramImport::theVehicleTheEntriesGoTo() {
    QFETCH(bool, fuelio);
    QFETCH(int, into);
    QFETCH(EntryTexts, firstFillUp);
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf}));
    const QString file = fuelio ? QStringLiteral(GARAGIONA_TEST_DATA "/fuelio_km_litres.csv")
                                : WriteFuelFile(fixture);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 1);
    ChooseFile(fixture.prompts, file, fuelio ? kFuelioFilter : kLubeLoggerFilter);
    ImportOnPreview(fixture.prompts);
    window.OnImportFromProgram();

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{0});
    const VehicleArray saved = ReadRegister(fixture.dir.DataFile());
    QCOMPARE(saved.size(), std::size_t{3}); // no vehicle added
    QCOMPARE(EntryAt(saved, into, Category::Carburante, 0), firstFillUp);
    QCOMPARE(EntryAt(saved, 1 - into, Category::Carburante, 0), EntryTexts{});
}

// The file imported once and the window started again: the second import
// finds every entry there, and Importa then neither writes the register nor
// takes a backup nor adds a step to undo.
void TestProgramImport::theSameFileAgainWritesNothing() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    CGARAGIONADlg& first = StartWithTheFuelFileChosen(fixture);
    ImportOnPreview(fixture.prompts);
    first.OnImportFromProgram();
    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(EntryAt(first.Vehicles(), 0, Category::Carburante, 1).at(1),
             std::u16string(u"Parziale - A1"));

    QVERIFY(QDir(fixture.dir.File(QStringLiteral("backup"))).removeRecursively());
    const std::filesystem::path data = PathOf(fixture.dir.DataFile());
    const auto hourAgo = std::filesystem::last_write_time(data) - std::chrono::hours(1);
    std::filesystem::last_write_time(data, hourAgo);
    const QByteArray written = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    CGARAGIONADlg& window = StartWithTheFuelFileChosen(fixture);
    const QAction* undo = window.findChild<QAction*>(QStringLiteral("undoAction"));
    const QString undoText = undo->text();
    const bool undoEnabled = undo->isEnabled();
    QString preview;
    ImportOnPreview(fixture.prompts, &preview);
    window.OnImportFromProgram();

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(preview, QStringLiteral("Importazione da fuel.csv nel veicolo AB123CD:\n"
                                     "  nessuna spesa da aggiungere\n"
                                     "Già presenti, non aggiunte di nuovo: 2\n"));
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), written);
    QVERIFY(std::filesystem::last_write_time(data) == hourAgo);
    QVERIFY(!QFileInfo::exists(fixture.dir.File(QStringLiteral("backup"))));
    QCOMPARE(undo->text(), undoText);
    QCOMPARE(undo->isEnabled(), undoEnabled);
}

// A Drivvo export, which names no vehicle, into the Golf chosen in the list:
// the preview says that the file names no currency; Ctrl+Z gives the data
// file back byte for byte.
void TestProgramImport::drivvoPreviewThenImportThenUndo() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf}));
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 1);
    ChooseFile(fixture.prompts, QStringLiteral(GARAGIONA_TEST_DATA "/drivvo_en_24.csv"),
               kDrivvoFilter);
    QString preview;
    ImportOnPreview(fixture.prompts, &preview);
    window.OnImportFromProgram();

    QVERIFY(fixture.prompts.AllAnswersUsed());
    // Manutenzione: the toll 8,40 and the financing 35,00.
    QCOMPARE(preview, QStringLiteral("Importazione da drivvo_en_24.csv nel veicolo EF456GH:\n"
                                     "  Assicurazione: 1 spesa, il 10/05/2024, totale 250,00\n"
                                     "  Manutenzione: 2 spese, dal 20/05/2024 al 21/05/2024, "
                                     "totale 43,40\n"
                                     "  Carburante: 1 spesa, il 01/06/2024, totale 51,00\n"
                                     "Il file di Drivvo non indica la valuta: gli importi sono "
                                     "presi come sono, senza conversione.\n"));
    const VehicleArray saved = ReadRegister(fixture.dir.DataFile());
    QCOMPARE(EntryAt(saved, 1, Category::Carburante, 0),
             (EntryTexts{u"01/06/2024", u"Pieno Gasolio - Q8", u"51,00", u"8000", u"1,699"}));
    QCOMPARE(EntryAt(saved, 0, Category::Carburante, 0), EntryTexts{});

    QTest::keyClick(&fixture.VehicleList(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);
}

// A Car Report backup of two cars, one of its CSV files chosen: each car
// into a vehicle of its name, added, the Golf chosen in the list left as it
// is; the recurring costs counted up to the fixture's day, 15/06/2024. The
// totals: fuel 1.240,50 + 36,60, the Bollo paid twice 180,50.
void TestProgramImport::carReportPreviewThenImportThenUndo() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf}));
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 1);
    ChooseFile(fixture.prompts, QStringLiteral(GARAGIONA_TEST_DATA "/carreport_two_cars/car.csv"),
               kCarReportFilter);
    QString preview;
    ImportOnPreview(fixture.prompts, &preview);
    window.OnImportFromProgram();

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(preview,
             QStringLiteral("Importazione da car.csv nel veicolo Panda (nuovo: Panda):\n"
                            "  Assicurazione: 2 spese, di cui 1 scadenza, dal 01/04/2024 al "
                            "01/04/2025, totale 420,00\n"
                            "  Manutenzione: 3 spese, di cui 2 scadenze, dal 10/09/2025 al "
                            "10/09/2026, totale 250,00\n"
                            "  Carburante: 2 spese, dal 10/01/2026 al 25/01/2026, totale "
                            "1.277,10\n"
                            "Il backup contiene 2 auto: ognuna va nel veicolo del suo nome, non "
                            "in EF456GH.\n"
                            "1 entrata non importata (un costo di Car Report con importo "
                            "negativo è un'entrata)\n"
                            "Importazione da car.csv nel veicolo Vecchia Punto (nuovo: Vecchia "
                            "Punto):\n"
                            "  Bollo: 3 spese, di cui 1 scadenza, dal 28/02/2023 al "
                            "28/02/2025, totale 361,00\n"
                            "  Revisione: 1 spesa, di cui 1 scadenza, il 20/05/2025\n"
                            "  Manutenzione: 2 spese, di cui 2 scadenze, il 31/03/2026\n"
                            "  Carburante: 1 spesa, il 01/03/2025, totale 53,07\n"
                            "L'auto \"Vecchia Punto\" è accantonata dal 30/06/2025.\n"));
    const VehicleArray saved = ReadRegister(fixture.dir.DataFile());
    QCOMPARE(saved[2]->m_text[CRecDx::Targa], std::u16string(u"Panda"));
    QCOMPARE(saved[3]->m_text[CRecDx::Targa], std::u16string(u"Vecchia Punto"));
    QCOMPARE(EntryAt(saved, 2, Category::Carburante, 0),
             (EntryTexts{u"10/01/2026", u"Pieno Benzina - Eni, Via Roma", u"1.240,50", u"15230",
                         u"1,800"}));
    QCOMPARE(EntryAt(saved, 1, Category::Carburante, 0), EntryTexts{});

    QTest::keyClick(&fixture.VehicleList(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);
}

// A LubeLogger export chosen under the Fuelio filter (the dialog's first) is
// read as what it is.
void TestProgramImport::theKindIsToldByTheContentNotByTheFilter() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    const QString csv = WriteFuelFile(fixture);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    ChooseFile(fixture.prompts, csv, kFuelioFilter);
    ImportOnPreview(fixture.prompts);
    window.OnImportFromProgram();

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{0});
    QCOMPARE(EntryAt(ReadRegister(fixture.dir.DataFile()), 0, Category::Carburante, 0),
             (EntryTexts{u"13/03/2024", u"Pieno", u"53,70", u"10600", u"1,790"}));
}

QTEST_MAIN(TestProgramImport)
#include "test_program_import.moc"
