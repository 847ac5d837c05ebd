// The charts of a vehicle and the printed summary: drawn offscreen for a
// small register, the picture looked at and the PDF read back as text.

#include "support/entry_register.h"
#include "support/window_fixture.h"

#include "reports/expense_summary.h"
#include "ui/charts_picture.h"
#include "ui/summary_print.h"
#include "ui/vehicle_charts.h"

#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Fiat Panda", u"01/02/2010", u"Mario Rossi", u"44"};

VehicleArray PandaRegister() {
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Bollo, {{u"15/03/2023", u"Tassa", u"1.234,50", u"", u""}});
    AddEntries(*vehicles[0], Category::Carburante,
               {{u"01/03/2024", u"Pieno", u"50,00", u"10000", u"1,500"},
                {u"15/03/2024", u"Pieno", u"40,00", u"10600", u"1,600"},
                {u"30/03/2024", u"Pieno", u"45,00", u"11200", u"1,700"}});
    return vehicles;
}

// The text of a PDF as pdftotext lays it out, every run of blanks one blank.
QString PdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000)) {
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

QString OneLine(const QString& text) {
    return QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')).simplified();
}

} // namespace

class TestChartsAndPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pictureShowsTheChartsInTheCategoryColours();
    void pictureInEveryForm_data();
    void pictureInEveryForm();
    void chartWithoutDataSaysSo();
    void amountsInItalianNotation();
    void pdfHoldsTheSummaryLines();
    void f2OpensChartsOfTheChosenVehicleOnly();
    void ctrlPPrintsTheDeadlinesThroughThePrintDialog();
};

void TestChartsAndPrint::pictureShowsTheChartsInTheCategoryColours() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grafici.png"));
    WriteChartsPicture(*PandaRegister()[0], path);

    const QImage image(path);
    QVERIFY(!image.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
        }
    }
    QVERIFY2(colours.size() > 20, "the picture is blank");
    QVERIFY(colours.contains(0x2563EB)); // the Bollo bars
}

void TestChartsAndPrint::pictureInEveryForm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("opening");
    QTest::newRow("png") << QStringLiteral("g.png") << QByteArray("\x89PNG");
    QTest::newRow("svg") << QStringLiteral("g.svg") << QByteArray("<?xml");
    QTest::newRow("pdf") << QStringLiteral("g.PDF") << QByteArray("%PDF");
}

void TestChartsAndPrint::pictureInEveryForm() {
    QFETCH(QString, name);
    QFETCH(QByteArray, opening);
    QTemporaryDir dir;
    WriteChartsPicture(*PandaRegister()[0], dir.filePath(name));
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(opening));
}

void TestChartsAndPrint::chartWithoutDataSaysSo() {
    const VehicleArray vehicles = MakeRegister({kPanda});
    const VehicleCharts charts(*vehicles[0]);
    const auto empty = charts.findChildren<QLabel*>(QStringLiteral("emptyChart"));
    QCOMPARE(empty.size(), 3);
    QVERIFY(empty[0]->text().contains(QStringLiteral("Nessun dato")));
}

void TestChartsAndPrint::amountsInItalianNotation() {
    QCOMPARE(EuroText(1234.5), QStringLiteral("1.234,50 €"));
    QCOMPARE(EuroText(0.0), QStringLiteral("0,00 €"));
}

void TestChartsAndPrint::pdfHoldsTheSummaryLines() {
    const VehicleArray vehicles = PandaRegister();
    const std::u16string summary = BuildExpenseSummaryText(*vehicles[0], FixedNow()).text;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("riepilogo.pdf"));
    WriteSummaryPdf({QStringLiteral("AB123CD - Fiat Panda"), QStringLiteral("15/06/2024"), summary},
                    path);

    const QString text = PdfText(path);
    QVERIFY(text.startsWith(QStringLiteral("GARAGIONA AB123CD - Fiat Panda 15/06/2024")));
    QVERIFY(text.contains(QStringLiteral("SPESE BOLLO: 1.234,50")));
    int lines = 0;
    for (const QString& line : QString::fromStdU16String(summary).split(QStringLiteral("\r\n"))) {
        if (!OneLine(line).isEmpty()) {
            QVERIFY2(text.contains(OneLine(line)), qPrintable(line));
            ++lines;
        }
    }
    QVERIFY(lines > 10);
}

void TestChartsAndPrint::f2OpensChartsOfTheChosenVehicleOnly() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), PandaRegister());
    CGARAGIONADlg& window = fixture.Start();
    QTest::keyClick(&window, Qt::Key_F2);
    QVERIFY(fixture.prompts.formTitles.isEmpty()); // no vehicle chosen yet

    ClickRow(fixture.VehicleList(), 0);
    int charts = -1;
    fixture.prompts.QueueForm([&charts](QDialog& dialog) {
        charts = static_cast<int>(
            dialog.findChildren<QWidget*>(QStringLiteral("spendingChart")).size() +
            dialog.findChildren<QWidget*>(QStringLiteral("fuelEconomyChart")).size() +
            dialog.findChildren<QWidget*>(QStringLiteral("litrePriceChart")).size());
        dialog.reject();
    });
    QTest::keyClick(&window, Qt::Key_F2);
    QCOMPARE(fixture.prompts.formTitles,
             QStringList{QStringLiteral("GARAGIONA: grafici - AB123CD - Fiat Panda")});
    QCOMPARE(charts, 3);
}

void TestChartsAndPrint::ctrlPPrintsTheDeadlinesThroughThePrintDialog() {
    WindowFixture fixture;
    VehicleArray vehicles = PandaRegister();
    AddEntries(*vehicles[0], Category::Revisione, {{u"10/05/2026", u"Revisione", u"", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    const QString path = fixture.dir.File(QStringLiteral("stampa.pdf"));
    fixture.prompts.QueueForm([&path](QDialog& dialog) {
        QPrintDialog* print = qobject_cast<QPrintDialog*>(&dialog);
        QVERIFY(print != nullptr);
        // What a person picks in the dialog ("Stampa su file" as PDF), set
        // once the dialog has copied its own fields into the printer.
        dialog.accept();
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
    });
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);

    QVERIFY(fixture.prompts.AllAnswersUsed());
    const QString text = PdfText(path);
    QVERIFY2(text.startsWith(QStringLiteral("GARAGIONA Scadenze 15/06/2024")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("10/05/2026 - SCADENZA REVISIONE: AB123CD")));
}

QTEST_MAIN(TestChartsAndPrint)
#include "test_charts_and_print.moc"
