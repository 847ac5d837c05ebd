// The charts of a vehicle and the printed summary: drawn offscreen for a
// small register, the picture looked at and the PDF read back as text.

#include "support/entry_register.h"
#include "support/pdf_text.h"
#include "support/window_fixture.h"

#include "records/garagiona_error.h"
#include "reports/expense_summary.h"
#include "ui/charts_picture.h"
#include "ui/charts_window.h"
#include "ui/summary_print.h"
#include "ui/vehicle_charts.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// The headings and titles expected below, "AB123CD - Fiat Panda", are made of the first two texts.
const VehicleTexts kPanda = {u"AB123CD", u"Fiat Panda", u"01/02/2010", u"Mario Rossi", u"44"};

// One vehicle with 1.234,50 of Bollo in 2023 and three refuellings in 2024, 50 + 40 + 45 = 135
// euro. Revisione, Assicurazione and Manutenzione stay without entries, and
// pictureDrawsEveryLegendKey depends on that, so add entries for a single test in that test and
// not here.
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
// What a person picks in the print dialog: "Stampa su file" as PDF into
// `path` (with the printer's margins when given), set once the dialog has
// copied its own fields into the printer.
std::function<int(QDialog&)> PrintToPdf(const QString& path,
                                        std::optional<QMarginsF> margins = std::nullopt) {
    // Path and margins are captured by value, so the callable can be used after the caller's
    // variables are gone. It serves both as the function PrintSummaryPage runs its dialog with,
    // where the returned Accepted counts, and inside a queued form driver, where the result is
    // dropped.
    return [path, margins](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        dialog.accept();
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        if (margins) {
            print->printer()->setPageMargins(*margins, QPageLayout::Millimeter);
        }
        return int{QDialog::Accepted};
    };
}

// A picture written as .png, .svg or .pdf, as pixels: the PDF's first page at
// 72 dpi, through pdftoppm.
QImage Pixels(const QString& path) {
    // The comparison minds the case: "g.PDF" would be handed to QImage as an ordinary picture, so
    // callers pass endings in lower case.
    const QString ending = QFileInfo(path).suffix();
    if (ending == QStringLiteral("svg")) {
        QSvgRenderer svg(path);
        QImage image(svg.defaultSize(), QImage::Format_ARGB32);
        // A new QImage holds uninitialised memory and the SVG paints just its own shapes, so the
        // ground has to be filled first.
        image.fill(Qt::white);
        QPainter painter(&image);
        svg.render(&painter);
        return image;
    }
    if (ending == QStringLiteral("pdf")) {
        // pdftoppm adds ".png" to the stem itself, and -singlefile keeps it from adding a page
        // number: "g.pdf" becomes "g.pdf-page.png". If the tool fails, the file is missing and the
        // QImage returned is null, which the caller has to check.
        const QString stem = path + QStringLiteral("-page");
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                           QStringLiteral("-singlefile"), path, stem});
        return QImage(stem + QStringLiteral(".png"));
    }
    return QImage(path);
}

// Whether some pixel has the colour, give or take the rounding of a PDF's
// colour figures.
bool HasColour(const QImage& image, QRgb colour) {
    // Looks at every pixel until the first hit. The alpha of both colours is ignored, so the
    // colour can be given as plain 0xRRGGBB.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // For 0x2563EB, which is 37, 99, 235, this accepts red from 35 to 39, green from 97 to
            // 101 and blue from 233 to 237.
            if (std::abs(qRed(pixel) - qRed(colour)) <= 2 &&
                std::abs(qGreen(pixel) - qGreen(colour)) <= 2 &&
                std::abs(qBlue(pixel) - qBlue(colour)) <= 2) {
                return true;
            }
        }
    }
    return false;
}

// The title a picture carries: the PNG's Title text, the SVG's <title>, the
// PDF's Title as pdfinfo reads it.
QString PictureTitle(const QString& path) {
    const QString ending = QFileInfo(path).suffix();
    if (ending == QStringLiteral("png")) {
        return QImage(path).text(QStringLiteral("Title"));
    }
    QFile file(path);
    // An SVG that cannot be opened falls through to pdfinfo, which finds no title in it, so the
    // result is empty and the comparison fails.
    if (ending == QStringLiteral("svg") && file.open(QIODevice::ReadOnly)) {
        // The title is taken as it stands in the file: entities such as &amp; are not decoded, so
        // a vehicle text with such a character would need more work here.
        const auto match = QRegularExpression(QStringLiteral("<title>([^<]*)</title>"))
                               .match(QString::fromUtf8(file.readAll()));
        return match.captured(1);
    }
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished(30000)) {
        return {};
    }
    // pdfinfo prints one property a line, and MultilineOption lets ^ and $ match at the line ends
    // inside its output.
    const auto match =
        QRegularExpression(QStringLiteral("^Title: *(.*)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return match.captured(1).trimmed();
}

// A summary of many lines: "VOCE 1 ... 1,00" and so on.
std::u16string LongSummary(int lines) {
    // One arg(i) fills both places of the pattern: for 7 the line is "VOCE 7:", two tabs, "7,00"
    // and a CR LF pair.
    QString text;
    for (int i = 1; i <= lines; ++i) {
        text += QStringLiteral("VOCE %1:\t\t%1,00\r\n").arg(i);
    }
    return text.toStdU16String();
}

// The name belongs to the view, not to the chart in it. Null when there is no view of that name,
// for which the callers have to be prepared.
QChart* ChartNamed(const QWidget& charts, const QString& name) {
    const auto* view = charts.findChild<QChartView*>(name);
    return view == nullptr ? nullptr : view->chart();
}

// Where the plot area of a chart begins, in the coordinates of `charts`.
qreal PlotLeft(const QWidget& charts, const QString& name) {
    // The view is not checked for null, and the widget must be shown and laid out first, because
    // the plot area comes from the layout.
    const auto* view = charts.findChild<QChartView*>(name);
    // The corner goes from the chart to the scene, from there to the viewport and then to
    // `charts`. mapFromScene rounds to whole pixels, so two results that differ by less than 1 are
    // the same pixel column.
    const QPointF inScene = view->chart()->mapToScene(view->chart()->plotArea().topLeft());
    return view->viewport()->mapTo(&charts, view->mapFromScene(inScene)).x();
}

// A PDF point is 1/72 inch and an inch is 25.4 mm, so 15 mm are about 42.5 points.
constexpr qreal kPointsPerMm = 72.0 / 25.4;

// Brings a summary line into the form PdfText gives, so that the two can be compared: "VOCE 7:",
// two tabs and "7,00" become "VOCE 7: 7,00".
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
    void ctrlPPrintsTheDeadlinesThroughThePrintDialog_data();
    void ctrlPPrintsTheDeadlinesThroughThePrintDialog();
    void chartsWindowFitsTheScreen_data();
    void chartsWindowFitsTheScreen();
    void plotAreasShareOneLeftEdge();
    void chartWithOnePointShowsIt();
    void hoverTipStaysWhileTheMouseRests_data();
    void hoverTipStaysWhileTheMouseRests();
    void pictureDrawsEveryLegendKey_data();
    void pictureDrawsEveryLegendKey();
    void pictureNamesTheVehicle_data();
    void pictureNamesTheVehicle();
    void printToFileProposesTheWholeName();
    void everyPageHasMarginsHeadingAndNumber_data();
    void everyPageHasMarginsHeadingAndNumber();
    void printToFileThatFailsLeavesNothing();
    void printToFileReplacesALinkNotItsTarget();
};

void TestChartsAndPrint::pictureShowsTheChartsInTheCategoryColours() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grafici.png"));
    WriteChartsPicture(*PandaRegister()[0], path);

    const QImage image(path);
    QVERIFY(!image.isNull());
    QSet<QRgb> colours;
    // Every third pixel both ways is enough, since a patch of 3 by 3 pixels cannot slip between
    // the samples.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            // The mask drops the alpha byte, so that an opaque pixel equals the plain 0xRRGGBB
            // constant below.
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
        }
    }
    // An empty ground would give one colour or a few, while lines, bars and smoothed letters give
    // many shades.
    QVERIFY2(colours.size() > 20, "the picture is blank");
    QVERIFY(colours.contains(0x2563EB)); // the Bollo bars
}

void TestChartsAndPrint::pictureInEveryForm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("opening");
    // The hex escape ends at the "P", which is no hex digit, so the first byte is 0x89 as in every
    // PNG file.
    QTest::newRow("png") << QStringLiteral("g.png") << QByteArray("\x89PNG");
    QTest::newRow("svg") << QStringLiteral("g.svg") << QByteArray("<?xml");
    // The ending is in capitals here on purpose of the row: the form must be found from "PDF" as
    // well as from "pdf".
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
    // The vehicle has no entries in any category, so each of the three charts has to show its
    // label instead of a drawing.
    const VehicleArray vehicles = MakeRegister({kPanda});
    const VehicleCharts charts(*vehicles[0]);
    const auto empty = charts.findChildren<QLabel*>(QStringLiteral("emptyChart"));
    QCOMPARE(empty.size(), 3);
    QVERIFY(empty[0]->text().contains(QStringLiteral("Nessun dato")));
}

void TestChartsAndPrint::amountsInItalianNotation() {
    // A dot parts the thousands, a comma the cents, and both decimals are written even when they
    // are zero.
    QCOMPARE(EuroText(1234.5), QStringLiteral("1.234,50 €"));
    QCOMPARE(EuroText(0.0), QStringLiteral("0,00 €"));
}

void TestChartsAndPrint::pdfHoldsTheSummaryLines() {
    const VehicleArray vehicles = PandaRegister();
    // The fixed clock keeps the summary the same on whatever day the test runs.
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
        // Blank lines are skipped, because an empty string is contained in any text and would
        // count as a line found.
        if (!OneLine(line).isEmpty()) {
            QVERIFY2(text.contains(OneLine(line)), qPrintable(line));
            ++lines;
        }
    }
    // Without this count the loop would pass on an empty summary, having compared nothing.
    QVERIFY(lines > 10);
}

void TestChartsAndPrint::f2OpensChartsOfTheChosenVehicleOnly() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), PandaRegister());
    CGARAGIONADlg& window = fixture.Start();
    // Had a form opened here, RunModal would have noted its title, and the list would not be
    // empty.
    QTest::keyClick(&window, Qt::Key_F2);
    QVERIFY(fixture.prompts.formTitles.isEmpty()); // no vehicle chosen yet

    ClickRow(fixture.VehicleList(), 0);
    // Stays -1 when the driver does not run, which tells that case from a dialog without charts.
    int charts = -1;
    fixture.prompts.QueueForm([&charts](QDialog& dialog) {
        charts = static_cast<int>(
            dialog.findChildren<QWidget*>(QStringLiteral("spendingChart")).size() +
            dialog.findChildren<QWidget*>(QStringLiteral("fuelEconomyChart")).size() +
            dialog.findChildren<QWidget*>(QStringLiteral("litrePriceChart")).size());
        // Ends the modal loop; the reference to `charts` is still good, since the driver runs
        // while the key press below is being handled.
        dialog.reject();
    });
    QTest::keyClick(&window, Qt::Key_F2);
    QCOMPARE(fixture.prompts.formTitles,
             QStringList{QStringLiteral("GARAGIONA: grafici - AB123CD - Fiat Panda")});
    QCOMPARE(charts, 3);
}

void TestChartsAndPrint::ctrlPPrintsTheDeadlinesThroughThePrintDialog_data() {
    QTest::addColumn<bool>("blankRowClicked");
    QTest::newRow("at the start") << false;
    // The blank row is no vehicle: the box and the print show the deadlines.
    QTest::newRow("after the vehicle, the blank row") << true;
}

void TestChartsAndPrint::ctrlPPrintsTheDeadlinesThroughThePrintDialog() {
    QFETCH(bool, blankRowClicked);
    WindowFixture fixture;
    VehicleArray vehicles = PandaRegister();
    // The date of this entry is the one expected in the deadline line at the end, "10/05/2026 -
    // SCADENZA REVISIONE: AB123CD".
    AddEntries(*vehicles[0], Category::Revisione, {{u"10/05/2026", u"Revisione", u"", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    if (blankRowClicked) {
        ClickRow(fixture.VehicleList(), 0);
        // The register holds one vehicle, in row 0, so row 1 is the blank one.
        ClickRow(fixture.VehicleList(), 1);
    }
    const QString path = fixture.dir.File(QStringLiteral("stampa.pdf"));
    fixture.prompts.QueueForm([&path](QDialog& dialog) {
        // A failed QVERIFY leaves just this lambda. The form then stays open, and RunModal cancels
        // it and counts it as unscripted.
        QVERIFY(qobject_cast<QPrintDialog*>(&dialog) != nullptr);
        // accept() inside hides the dialog, so RunModal does not take it for one left open.
        PrintToPdf(path)(dialog);
    });
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);

    // Shows that the print dialog really came; otherwise the PDF read below would merely be
    // missing.
    QVERIFY(fixture.prompts.AllAnswersUsed());
    const QString text = PdfText(path);
    QVERIFY2(text.startsWith(QStringLiteral("GARAGIONA Scadenze 15/06/2024")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("10/05/2026 - SCADENZA REVISIONE: AB123CD")));
}

void TestChartsAndPrint::chartsWindowFitsTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768);
    // The area is the screen less its panel: 1080 - 32 = 1048 here, and 768 - 40 = 728 in the next
    // row. That row also starts at x = 1920, so a window placed as if the area began at 0 falls
    // outside.
    QTest::newRow("1920x1080 under a top panel") << QRect(0, 32, 1920, 1048);
    QTest::newRow("second screen 1366x768, bottom panel") << QRect(1920, 0, 1366, 728);
}

void TestChartsAndPrint::chartsWindowFitsTheScreen() {
    QFETCH(QRect, available);
    const VehicleArray vehicles = PandaRegister();
    ChartsWindow window(*vehicles[0]);
    window.FitInto(available);
    window.show();

    // The frame counts and not the inner geometry, because the title bar has to fit as well.
    const QRect frame = window.frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())));
    const QPushButton* close =
        window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    QCOMPARE(close->text(), QStringLiteral("Chiudi"));
    // isVisible() is also true for a button that lies beyond the edge of its window, so its
    // rectangle is compared with the frame in screen coordinates too.
    QVERIFY(close->isVisible());
    QVERIFY(frame.contains(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));
}

void TestChartsAndPrint::plotAreasShareOneLeftEdge() {
    // Amounts up to "14.000,00 €" beside prices of "2,000 €/l": axis labels
    // of different widths.
    VehicleArray vehicles = PandaRegister();
    // With the fuel the spending of 2024 comes to 12.000 + 135 = 12.135 euro.
    AddEntries(*vehicles[0], Category::Manutenzione,
               {{u"10/04/2024", u"Motore", u"12.000,00", u"", u""}});
    VehicleCharts charts(*vehicles[0]);
    charts.resize(900, 960);
    charts.show();
    // Lets the pending layout work run, so that PlotLeft measures the final plot areas.
    QCoreApplication::processEvents();

    const qreal spending = PlotLeft(charts, QStringLiteral("spendingChart"));
    // Both edges are whole pixels, so a difference below 1 means the same column.
    QVERIFY2(std::abs(PlotLeft(charts, QStringLiteral("fuelEconomyChart")) - spending) < 1,
             qPrintable(QString::number(PlotLeft(charts, QStringLiteral("fuelEconomyChart"))) +
                        QStringLiteral(" / ") + QString::number(spending)));
    QVERIFY2(std::abs(PlotLeft(charts, QStringLiteral("litrePriceChart")) - spending) < 1,
             qPrintable(QString::number(PlotLeft(charts, QStringLiteral("litrePriceChart"))) +
                        QStringLiteral(" / ") + QString::number(spending)));
}

void TestChartsAndPrint::chartWithOnePointShowsIt() {
    // Two refuellings: one km/l figure, 600 km on 33,33 l (50,00 € at 1,500 €/l) = 18 km/l.
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Carburante,
               {{u"01/03/2024", u"Pieno", u"50,00", u"10000", u"1,500"},
                {u"15/03/2024", u"Pieno", u"40,00", u"10600", u"1,600"}});
    VehicleCharts charts(*vehicles[0]);
    charts.resize(900, 960);
    charts.show();
    QCoreApplication::processEvents();

    QChart* chart = ChartNamed(charts, QStringLiteral("fuelEconomyChart"));
    QVERIFY(chart != nullptr);
    auto* series = qobject_cast<QLineSeries*>(chart->series().value(0));
    // The first refuelling has no earlier km reading to measure from, so two refuellings give a
    // single point.
    QCOMPARE(series->count(), 1);
    // Compared as text with two decimals, since dividing by 1,5 leaves a rounding error in the
    // double.
    QCOMPARE(QString::number(series->at(0).y(), 'f', 2), QStringLiteral("18.00"));
    const auto* values = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    // With a single value the lowest and the highest are equal. The axis needs a finite range that
    // is wider than nothing, or the point could not be given a place on it.
    QVERIFY(std::isfinite(values->min()) && std::isfinite(values->max()));
    QVERIFY(values->min() <= 18.0 && 18.0 < values->max());
    const QPointF at = chart->mapToPosition(series->at(0), series);
    // Half a pixel of room on each side lets a point that sits on the border of the plot area pass
    // in spite of rounding.
    QVERIFY2(chart->plotArea().adjusted(-0.5, -0.5, 0.5, 0.5).contains(at),
             qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));

    // Two prices, 1,500 and 1,600 €/l: the axis spans them, not 0 to 1,600,
    // so that the change from one refuelling to the next shows.
    QChart* prices = ChartNamed(charts, QStringLiteral("litrePriceChart"));
    const auto* euros = qobject_cast<QValueAxis*>(prices->axes(Qt::Vertical).value(0));
    QVERIFY2(euros->min() >= 1.0 && euros->min() <= 1.5 && euros->max() >= 1.6 &&
                 euros->max() <= 2.0,
             qPrintable(QStringLiteral("%1 - %2").arg(euros->min()).arg(euros->max())));
}

void TestChartsAndPrint::hoverTipStaysWhileTheMouseRests_data() {
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("tip");
    QTest::newRow("bar") << QStringLiteral("spendingChart") << QStringLiteral("Bollo: 1.234,50 €");
    QTest::newRow("point") << QStringLiteral("litrePriceChart")
                           << QStringLiteral("15/03/2024: 1,600 €/l");
}

void TestChartsAndPrint::hoverTipStaysWhileTheMouseRests() {
    QFETCH(QString, chart);
    QFETCH(QString, tip);
    const VehicleArray vehicles = PandaRegister();
    VehicleCharts charts(*vehicles[0]);
    charts.resize(900, 960);
    charts.show();
    QCoreApplication::processEvents();
    const auto* view = charts.findChild<QChartView*>(chart);
    QAbstractSeries* series = view->chart()->series().value(0);

    // The mouse comes onto the 2023 bar of Bollo, or onto the point of 15/03/2024.
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
        // The signal is emitted directly, as no mouse moves in the test. Index 0 is the first
        // year, 2023, whose one expense is the Bollo of 1.234,50 that the tip names.
        Q_EMIT bars->hovered(true, 0, bars->barSets().value(0));
    } else {
        auto* line = qobject_cast<QLineSeries*>(series);
        // Here the point comes first and the state second, the other way round from the bars.
        // Point 1 is the second refuelling, at 1,600.
        Q_EMIT line->hovered(line->at(1), true);
    }
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);

    // The mouse rests there: Qt asks the view for its tooltip, which must
    // keep the one shown rather than take it away.
    QWidget* viewport = view->viewport();
    const QPoint middle = viewport->rect().center();
    // The event carries the position twice, in the viewport's coordinates and in those of the
    // screen.
    QHelpEvent rest(QEvent::ToolTip, middle, viewport->mapToGlobal(middle));
    QApplication::sendEvent(viewport, &rest);
    // A tooltip event that is not accepted is passed on to the parent widgets, which could then
    // replace the tip.
    QVERIFY(rest.isAccepted());
    QCOMPARE(QToolTip::text(), tip);
    // The tooltip is shared by the whole application, so it is taken away before the next row
    // looks at it.
    QToolTip::hideText();
}

void TestChartsAndPrint::pictureDrawsEveryLegendKey_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << QStringLiteral("g.png");
    QTest::newRow("svg") << QStringLiteral("g.svg");
    QTest::newRow("pdf") << QStringLiteral("g.pdf");
}

void TestChartsAndPrint::pictureDrawsEveryLegendKey() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    WriteChartsPicture(*PandaRegister()[0], path);

    // Each form is turned into pixels first, so that one colour check serves all three.
    const QImage image = Pixels(path);
    QVERIFY(!image.isNull());
    // The Panda spent nothing on Revisione, Assicurazione and Manutenzione:
    // their colours can only come from the keys of the legend.
    const QList<QRgb> keys = {0x2563EB, 0x16A34A, 0x9333EA, 0xEA580C, 0xDC2626};
    for (const QRgb key : keys) {
        // Unlike the sampling in the first test this looks at every pixel, as the key of a legend
        // is small. On failure the colour is printed in hex.
        QVERIFY2(HasColour(image, key), qPrintable(QString::number(key, 16)));
    }
}

void TestChartsAndPrint::pictureNamesTheVehicle_data() {
    // Both tests use the same three file names; a _data slot can be called like any other method,
    // and adds its rows to the table of the test now running.
    pictureDrawsEveryLegendKey_data();
}

void TestChartsAndPrint::pictureNamesTheVehicle() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    WriteChartsPicture(*PandaRegister()[0], path);

    QCOMPARE(PictureTitle(path), QStringLiteral("GARAGIONA: grafici - AB123CD - Fiat Panda"));
    if (name.endsWith(QStringLiteral(".pdf"))) {
        // Drawn at the top too; NFKC undoes the "fi" ligature pdftotext gives.
        QVERIFY(PdfText(path)
                    .normalized(QString::NormalizationForm_KC)
                    .startsWith(QStringLiteral("GARAGIONA: grafici - AB123CD - Fiat Panda")));
    }
}

void TestChartsAndPrint::printToFileProposesTheWholeName() {
    QString proposed;
    // The dot in "1.4" matters: a name cut at its last dot would lose "4 GPL".
    const SummaryPage page{QStringLiteral("CD789EF - Fiat Punto 1.4 GPL"),
                           QStringLiteral("15/06/2024"), u"SPESE BOLLO:\t1,00"};
    PrintSummaryPage(page, nullptr, [&proposed](QDialog& dialog) {
        // "filename" is the name of the edit inside Qt's own print dialog. If it is not found, the
        // proposal stays empty and the comparison fails.
        const auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        proposed = file == nullptr ? QString() : QFileInfo(file->text()).fileName();
        // Answers as if the user had cancelled, without showing the dialog, so that nothing is
        // printed.
        return int{QDialog::Rejected};
    });
    QCOMPARE(proposed, QStringLiteral("GARAGIONA - CD789EF - Fiat Punto 1.4 GPL.pdf"));
}

void TestChartsAndPrint::everyPageHasMarginsHeadingAndNumber_data() {
    QTest::addColumn<bool>("throughDialog");
    QTest::newRow("--stampa") << false;
    // 5 mm is less than the 15 mm checked below, so this row passes only if the printing keeps its
    // own wider margins.
    QTest::newRow("print dialog, printer margins of 5 mm") << true;
}

void TestChartsAndPrint::everyPageHasMarginsHeadingAndNumber() {
    QFETCH(bool, throughDialog);
    const SummaryPage page{QStringLiteral("AB123CD - Fiat Panda"), QStringLiteral("15/06/2024"),
                           LongSummary(150)};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("riepilogo.pdf"));
    if (throughDialog) {
        PrintSummaryPage(page, nullptr, PrintToPdf(path, QMarginsF(5, 5, 5, 5)));
    } else {
        WriteSummaryPdf(page, path);
    }

    // 150 lines of 11 points do not fit on one A4 sheet.
    const QStringList pages = PdfPages(path);
    QVERIFY(pages.size() >= 2);
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY2(pages[i].startsWith(QStringLiteral("GARAGIONA AB123CD - Fiat Panda 15/06/2024")),
                 qPrintable(pages[i].left(80)));
        // The numbers start at 1 and the total must match the pages found, as in "Pagina 1 di 3"
        // for the first of three.
        QVERIFY2(pages[i].contains(QStringLiteral("Pagina %1 di %2").arg(i + 1).arg(pages.size())),
                 qPrintable(pages[i].right(80)));
    }
    const QString all = pages.join(QLatin1Char(' '));
    // The first and the last line of the summary must both be there, so nothing was lost at the
    // start or after the last page break.
    QVERIFY(all.contains(QStringLiteral("VOCE 1: 1,00 ")));
    QVERIFY(all.contains(QStringLiteral("VOCE 150: 150,00")));

    const PdfWords words = WordBoxes(path);
    QVERIFY(!words.boxes.isEmpty());
    // Starts 15 mm in and is 30 mm smaller than the page, which leaves 15 mm on every side. On A4,
    // 595 points wide, the words must lie between about 42.5 and 552.5 points.
    const QRectF inside(15 * kPointsPerMm, 15 * kPointsPerMm,
                        words.page.width() - 30 * kPointsPerMm,
                        words.page.height() - 30 * kPointsPerMm);
    for (const QRectF& box : words.boxes) {
        QVERIFY2(inside.contains(box), qPrintable(QStringLiteral("%1,%2 %3,%4")
                                                      .arg(box.left())
                                                      .arg(box.top())
                                                      .arg(box.right())
                                                      .arg(box.bottom())));
    }
}

void TestChartsAndPrint::printToFileThatFailsLeavesNothing() {
    QTemporaryDir dir;
    // The folder "manca" does not exist, so the file cannot be created there.
    const QString path = dir.filePath(QStringLiteral("manca/riepilogo.pdf"));
    const SummaryPage page{QStringLiteral("AB123CD - Fiat Panda"), QStringLiteral("15/06/2024"),
                           u"SPESE BOLLO:\t1,00"};
    QString error;
    // If nothing is thrown, `error` stays empty and the check below fails, so the exception is
    // required and must name the path.
    try {
        PrintSummaryPage(page, nullptr, PrintToPdf(path));
    } catch (const GaragionaError& failure) {
        error = QString::fromUtf8(failure.what());
    }
    QVERIFY2(error.contains(QStringLiteral("manca/riepilogo.pdf")), qPrintable(error));
    // Hidden entries are listed too, so that a temporary file left behind under a dotted name
    // would be noticed, as would the folder "manca" if it had been created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestChartsAndPrint::printToFileReplacesALinkNotItsTarget() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Garagiona.txt"));
    const QString path = dir.filePath(QStringLiteral("riepilogo.pdf"));
    {
        // The block ends the life of this QFile, which flushes and closes it before the printing
        // starts.
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("il registro");
    }
    // link(target, path) makes `path` the symbolic link. Opening it for writing would follow it
    // and overwrite the target.
    QVERIFY(QFile::link(target, path));
    const SummaryPage page{QStringLiteral("AB123CD - Fiat Panda"), QStringLiteral("15/06/2024"),
                           u"SPESE BOLLO:\t1,00"};
    PrintSummaryPage(page, nullptr, PrintToPdf(path));

    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("il registro"));
    // The link itself must have given way to an ordinary file, which the next line reads as the
    // PDF.
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(PdfText(path).startsWith(QStringLiteral("GARAGIONA AB123CD - Fiat Panda")));
}

// Supplies main() with the QApplication that the widgets need. The class with Q_OBJECT stands in a
// .cpp file, so the code moc generates for it has to be included after it.
QTEST_MAIN(TestChartsAndPrint)
#include "test_charts_and_print.moc"
