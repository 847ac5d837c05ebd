// The summary box of the main window: the deadlines at start-up, the expense
// summary of the vehicle clicked, and a start date that cannot be read.

#include "support/entry_register.h"
#include "support/window_fixture.h"

#include "reports/deadline_summary.h"
#include "reports/expense_summary.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <set>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Mario Rossi", u"44"};
// The registration date is read by position: its month reads as 0.
const VehicleTexts kOldCar = {u"MI000001", u"Spider", u"1/2/2024", u"Luca Ferrari", u"60"};

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// What the box shows of a report text: its lines, without the CR LF ends.
QString AsShown(const std::u16string& text) {
    return Q(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString BoxText(CGARAGIONADlg& window) {
    return window.findChild<QPlainTextEdit*>(QStringLiteral("summaryBox"))->toPlainText();
}

VehicleArray TwoVehicles() {
    VehicleArray vehicles = MakeRegister({kPanda, kOldCar});
    AddEntries(
        *vehicles[0], Category::Bollo,
        {{u"15/03/2024", u"Tassa", u"183,50", u"", u""}, {u"15/03/2025", u"Tassa", u"", u"", u""}});
    AddEntries(*vehicles[0], Category::Carburante,
               {{u"01/03/2024", u"Pieno", u"50,00", u"10000", u"1,500"},
                {u"15/03/2024", u"Pieno", u"40,00", u"10600", u"1,600"}});
    AddEntries(*vehicles[1], Category::Revisione,
               {{u"10/05/2024", u"Revisione", u"79,00", u"88000", u""},
                {u"10/05/2026", u"Prossima revisione", u"", u"", u""}});
    return vehicles;
}

} // namespace

class TestReportsWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpShowsDeadlines();
    void clickingVehicleShowsItsExpenseSummary();
    void unreadableStartDateShowsMessageAndShorterSummary();
    void figuresLineUpInAnyFont_data();
    void figuresLineUpInAnyFont();
};

void TestReportsWindow::startUpShowsDeadlines() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), TwoVehicles());
    CGARAGIONADlg& window = fixture.Start();

    // The Panda, registered in February 2010, in use, with no inspection
    // recorded: its first revisione was due by the end of February 2014. The
    // other car has its next one typed.
    const std::u16string deadlines =
        BuildDeadlineSummaryText(window.Vehicles()) +
        u"\r\nREVISIONI DI LEGGE:\r\n28/02/2014 - SCADENZA REVISIONE: AB123CD - SCADUTA "
        u"(calcolata)\r\n";
    QCOMPARE(Q(window.SummaryText()), Q(deadlines));
    QCOMPARE(BoxText(window), AsShown(deadlines));
    QVERIFY(BoxText(window).contains(QStringLiteral("15/03/2025 - SCADENZA BOLLO: AB123CD")));
    QVERIFY(BoxText(window).contains(QStringLiteral("10/05/2026 - SCADENZA REVISIONE: MI000001")));
    QVERIFY(fixture.prompts.messages.empty());
}

void TestReportsWindow::clickingVehicleShowsItsExpenseSummary() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), TwoVehicles());
    CGARAGIONADlg& window = fixture.Start();

    ClickRow(fixture.VehicleList(), 0);

    const ExpenseSummary summary = BuildExpenseSummaryText(*window.Vehicles()[0], FixedNow());
    QVERIFY(summary.startDateError.empty());
    QCOMPARE(Q(window.SummaryText()), Q(summary.text));
    QCOMPARE(BoxText(window), AsShown(summary.text));
    QVERIFY(BoxText(window).startsWith(QStringLiteral("SPESE BOLLO:         \t 183,50\n")));
    QVERIFY(BoxText(window).contains(QStringLiteral("GIORNI TOTALI:")));

    // Any category shows the summary of the whole vehicle.
    ClickCategory(window, Category::Carburante);
    QCOMPARE(BoxText(window), AsShown(summary.text));
    QVERIFY(fixture.prompts.messages.empty());
}

void TestReportsWindow::unreadableStartDateShowsMessageAndShorterSummary() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), TwoVehicles());
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    QVERIFY(fixture.prompts.messages.empty());

    ClickRow(fixture.VehicleList(), 1); // no fuel entry: the registration date counts

    const ExpenseSummary summary = BuildExpenseSummaryText(*window.Vehicles()[1], FixedNow());
    QVERIFY(!summary.startDateError.empty());
    QCOMPARE(fixture.prompts.messages.size(), std::size_t(1));
    const ScriptedPrompts::Message& message = fixture.prompts.messages[0];
    QCOMPARE(message.text, QString::fromStdString(summary.startDateError));
    QCOMPARE(message.caption, QStringLiteral("GARAGIONA"));
    QVERIFY(message.icon == UserPrompts::Icon::Exclamation);

    // The box shows the new vehicle, only without the days lines.
    QCOMPARE(BoxText(window), AsShown(summary.text));
    QVERIFY(BoxText(window).contains(QStringLiteral("SPESE REVISIONE:    \t 79,00")));
    QVERIFY(!BoxText(window).contains(QStringLiteral("EURO/GG TOTALI")));
    QVERIFY(!BoxText(window).contains(QStringLiteral("GIORNI TOTALI")));
    QCOMPARE(window.windowTitle(), QStringLiteral("GARAGIONA: MI000001 - Spider"));
}

void TestReportsWindow::figuresLineUpInAnyFont_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::newRow("DejaVu Sans 13 px") << "DejaVu Sans" << 13;
    QTest::newRow("DejaVu Sans 30 px") << "DejaVu Sans" << 30;
    QTest::newRow("Comic Neue 16 px") << "Comic Neue" << 16;
    QTest::newRow("DejaVu Sans Mono 14 px") << "DejaVu Sans Mono" << 14;
}

// Every figure after a label's tabs starts in one column, whether the label
// is followed by one tab or two.
void TestReportsWindow::figuresLineUpInAnyFont() {
    QFETCH(QString, face);
    QFETCH(int, pixels);
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), TwoVehicles());
    CGARAGIONADlg& window = fixture.Start();
    auto* box = window.findChild<QPlainTextEdit*>(QStringLiteral("summaryBox"));
    QFont font(face);
    font.setPixelSize(pixels);
    box->setFont(font);
    ClickRow(fixture.VehicleList(), 0);

    std::set<int> columns;
    int lines = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        const int tab = block.text().lastIndexOf(QLatin1Char('\t'));
        if (tab < 0) {
            continue;
        }
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + tab + 1);
        columns.insert(box->cursorRect(cursor).left());
        ++lines;
    }
    QVERIFY(lines >= 10);
    QVERIFY2(!columns.empty() && *columns.rbegin() - *columns.begin() <= 1,
             qPrintable(QStringLiteral("figures start at %1 to %2 px")
                            .arg(*columns.begin())
                            .arg(*columns.rbegin())));
}

QTEST_MAIN(TestReportsWindow)
#include "test_reports_window.moc"
