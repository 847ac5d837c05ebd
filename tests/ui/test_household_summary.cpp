// The household's summary in the window: the context menu puts it in the
// summary box, Ctrl+P prints it under its own heading, and choosing a vehicle
// shows that vehicle's summary again.

#include "support/context_menu_driving.h"
#include "support/entry_register.h"
#include "support/pdf_text.h"
#include "support/window_fixture.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Fiat Panda", u"01/02/2010", u"Mario Rossi", u"44"};
const VehicleTexts kVespa = {u"CD456EF", u"Vespa", u"01/02/2015", u"Anna Rossi", u"8"};

// The Panda spent 1.234,50 in 2023 and 50,00 + 40,00 in 2024; the Vespa
// nothing, and one amount of the Panda is no number.
VehicleArray FamilyRegister() {
    VehicleArray vehicles = MakeRegister({kPanda, kVespa});
    AddEntries(*vehicles[0], Category::Bollo, {{u"15/03/2023", u"Tassa", u"1.234,50", u"", u""}});
    AddEntries(*vehicles[0], Category::Carburante,
               {{u"01/03/2024", u"Pieno", u"50,00", u"10000", u"1,500"},
                {u"15/03/2024", u"Pieno", u"40,00", u"10600", u"1,600"},
                {u"20/03/2024", u"Pieno", u"tanti", u"10900", u"1,600"}});
    return vehicles;
}

} // namespace

class TestHouseholdSummary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuShowsPrintsAndGivesWayToAVehicle();
};

void TestHouseholdSummary::menuShowsPrintsAndGivesWayToAVehicle() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), FamilyRegister());
    CGARAGIONADlg& window = fixture.Start();

    QCOMPARE(ChooseMenuItem(window, QStringLiteral("householdSummary")), std::optional(true));
    const QString box = QString::fromStdU16String(window.SummaryText());
    QVERIFY2(box.startsWith(QStringLiteral("SPESE TOTALI ANNO 2024:\t 90,00\r\n"
                                           "+ AB123CD - Fiat Panda:\t 90,00\r\n"
                                           "+ CD456EF - Vespa:\t 0,00\r\n"
                                           "\r\n"
                                           "SPESE TOTALI ANNO 2023:\t 1.234,50\r\n")),
             qPrintable(box));

    const QString path = fixture.dir.File(QStringLiteral("famiglia.pdf"));
    fixture.prompts.QueueForm([&path](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        QVERIFY(print != nullptr);
        dialog.accept();
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
    });
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(fixture.prompts.AllAnswersUsed());
    const QString text = PdfText(path);
    QVERIFY2(text.startsWith(QStringLiteral("GARAGIONA Riepilogo della famiglia 15/06/2024")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("+ AB123CD - Fiat Panda: 90,00")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("SPESE BOLLO: + ANNO 2024: 0,00 + ANNO 2023: 1.234,50")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Pagina 1 di 1")), qPrintable(text));

    ClickRow(fixture.VehicleList(), 0);
    QVERIFY(window.SummaryText().starts_with(u"SPESE BOLLO:         \t 1.234,50\r\n"));
}

QTEST_MAIN(TestHouseholdSummary)
#include "test_household_summary.moc"
