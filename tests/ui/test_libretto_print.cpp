// The libretto of a vehicle in the window: the context menu's item, greyed
// out until a vehicle is chosen, the print dialog proposing its name, and
// the PDF read back as text, page by page.

#include "support/context_menu_driving.h"
#include "support/entry_register.h"
#include "support/pdf_text.h"
#include "support/window_fixture.h"

#include "ui/libretto_print.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Fiat Panda", u"10/03/2019", u"Mario Rossi", u"51"};

// Registered 10/03/2019, inspected late on 12/04/2023 (due by 31/03/2023);
// fuel in 2024 only, 1000 km on 50 litres.
VehicleArray PandaRegister() {
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Bollo, {{u"15/01/2024", u"Bollo", u"245,30", u"", u""}});
    AddEntries(*vehicles[0], Category::Revisione,
               {{u"12/04/2023", u"Revisione", u"79,02", u"21000", u""}});
    AddEntries(*vehicles[0], Category::Manutenzione,
               {{u"05/05/2022", u"Tagliando", u"350,00", u"20500", u""},
                {u"06/06/2021", u"Gomme", u"tanti", u"", u""}});
    AddEntries(*vehicles[0], Category::Carburante,
               {{u"05/01/2024", u"Pieno", u"75,25", u"21600", u"1,505"},
                {u"01/06/2024", u"Pieno", u"82,10", u"22600", u"1,642"}});
    return vehicles;
}

} // namespace

class TestLibrettoPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void greyedOutWithoutAChosenVehicle();
    void printedToFileUnderItsNamePageByPage();
    void longPartGoesOnWithItsHeadsWithinTheMargins();
};

void TestLibrettoPrint::greyedOutWithoutAChosenVehicle() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), PandaRegister());
    CGARAGIONADlg& window = fixture.Start();
    QCOMPARE(ChooseMenuItem(window, QStringLiteral("printLibretto")), std::optional(false));
    // The blank row is no vehicle either.
    ClickRow(fixture.VehicleList(), 1);
    QCOMPARE(ChooseMenuItem(window, QStringLiteral("printLibretto")), std::optional(false));
    QVERIFY(fixture.prompts.AllAnswersUsed());
}

void TestLibrettoPrint::printedToFileUnderItsNamePageByPage() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), PandaRegister());
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    const QString path = fixture.dir.File(QStringLiteral("libretto.pdf"));
    QString proposed;
    fixture.prompts.QueueForm([&](QDialog& dialog) {
        const auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        proposed = file == nullptr ? QString() : QFileInfo(file->text()).fileName();
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        QVERIFY(print != nullptr);
        dialog.accept();
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
    });
    QCOMPARE(ChooseMenuItem(window, QStringLiteral("printLibretto")), std::optional(true));
    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(proposed, QStringLiteral("Libretto - AB123CD - Fiat Panda.pdf"));

    const QStringList pages = PdfPages(path);
    QCOMPARE(pages.size(), 6);
    const QString heading = QStringLiteral("GARAGIONA Libretto - AB123CD - Fiat Panda 15/06/2024 ");
    const QStringList expected = {
        QStringLiteral("Il veicolo Targa AB123CD Tipo Fiat Panda Immatricolazione 10/03/2019 "
                       "Intestatario Mario Rossi kW 51 Lettura più alta del contachilometri "
                       "22.600 km (01/06/2024) Anni di possesso 5 (dal 10/03/2019)"),
        QStringLiteral("Revisioni Data Km Importo Nei termini di legge "
                       "12/04/2023 21000 79,02 no, scadeva il 31/03/2023 "
                       "Prossima revisione: 30/04/2025 (calcolata)"),
        QStringLiteral("Manutenzione Data Descrizione Km Importo 06/06/2021 Gomme tanti "
                       "05/05/2022 Tagliando 20500 350,00 Totale 350,00 Nessuna scadenza a km."),
        QStringLiteral("Carburante Anno Km Litri Spesa Consumo Per 100 km "
                       "2024 1.000 50,00 157,35 20,00 km/l 5,00 l/100 km "
                       "CONSUMO MEDIO: 20,00 km/l - 5,00 l/100 km"),
        QStringLiteral("Bollo e Assicurazione Anno Bollo Assicurazione 2024 245,30 0,00 "
                       "Totale 245,30 0,00"),
        QStringLiteral("Costo di possesso Anno Bollo Revisione Assicurazione Manutenzione "
                       "Carburante Totale 2022 0,00 0,00 0,00 350,00 0,00 350,00 "
                       "2023 0,00 79,02 0,00 0,00 0,00 79,02 "
                       "2024 245,30 0,00 0,00 0,00 157,35 402,65 "
                       "Totale 245,30 79,02 0,00 350,00 157,35 831,67"),
    };
    for (int i = 0; i < 6; ++i) {
        const QString& page = pages[i];
        QVERIFY2(page.startsWith(heading + expected[i]), qPrintable(page));
        QVERIFY2(page.endsWith(QStringLiteral("Pagina %1 di 6").arg(i + 1)), qPrintable(page));
    }
    QVERIFY2(pages[5].contains(QStringLiteral("Km percorsi (dai rifornimenti): 1.000 "
                                              "Costo al km: 0,83")),
             qPrintable(pages[5]));
}

// 120 maintenance entries do not fit on one sheet: the part goes on to the
// next with the table's heads again, every sheet numbered of all of them,
// and no word nearer the edge than 15 mm though the printer's margins are 5.
void TestLibrettoPrint::longPartGoesOnWithItsHeadsWithinTheMargins() {
    VehicleArray vehicles = PandaRegister();
    EntryArray& maintenance = vehicles[0]->Entries(Category::Manutenzione);
    for (int i = 1; i <= 120; ++i) {
        CRecSx entry;
        entry.m_text = {u"01/01/2020", u"Lavoro " + QString::number(i).toStdU16String(), u"1,00",
                        u"", u""};
        maintenance.insert(maintenance.begin(), std::move(entry));
    }
    const Libretto libretto = BuildLibretto(*vehicles[0], FixedNow());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("libretto.pdf"));
    PrintLibretto(libretto, QStringLiteral("15/06/2024"), nullptr, [&path](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        dialog.accept();
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        print->printer()->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        return int{QDialog::Accepted};
    });

    const QStringList pages = PdfPages(path);
    QVERIFY2(pages.size() >= 8, qPrintable(QString::number(pages.size())));
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY2(pages[i].startsWith(
                     QStringLiteral("GARAGIONA Libretto - AB123CD - Fiat Panda 15/06/2024")),
                 qPrintable(pages[i].left(80)));
        QVERIFY2(pages[i].endsWith(QStringLiteral("Pagina %1 di %2").arg(i + 1).arg(pages.size())),
                 qPrintable(pages[i].right(80)));
    }
    QVERIFY2(pages[3].startsWith(QStringLiteral("GARAGIONA Libretto - AB123CD - Fiat Panda "
                                                "15/06/2024 Data Descrizione Km Importo ")),
             qPrintable(pages[3].left(120)));
    QVERIFY(pages.join(QLatin1Char(' ')).contains(QStringLiteral("Totale 470,00")));

    constexpr qreal kPointsPerMm = 72.0 / 25.4;
    const PdfWords words = WordBoxes(path);
    QVERIFY(!words.boxes.isEmpty());
    const QRectF inside(15 * kPointsPerMm, 15 * kPointsPerMm,
                        words.page.width() - 30 * kPointsPerMm,
                        words.page.height() - 30 * kPointsPerMm);
    for (const QRectF& box : words.boxes) {
        QVERIFY(inside.contains(box));
    }
}

QTEST_MAIN(TestLibrettoPrint)
#include "test_libretto_print.moc"
