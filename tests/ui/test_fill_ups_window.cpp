// The fill-ups in the window: the marks of the Carburante form ("Pieno",
// "Dopo un rifornimento non registrato", the fuel) written into the
// Descrizione and read back from it, and "Ordina per data" as one change
// that Ctrl+Z takes back to the data file byte for byte.

#include "platform/report_list_view.h"
#include "support/entry_register.h"
#include "support/form_driving.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Fiat Panda", u"01/02/2010", u"Rossi", u"44"};

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// What the marks of a Carburante form show: "Pieno" ticked, "Dopo un
// rifornimento non registrato" ticked, the fuel chosen.
struct ShownMarks {
    bool full = false;
    bool afterMissed = false;
    QString fuel;
    bool operator==(const ShownMarks&) const = default;
};

char* toString(const ShownMarks& marks) {
    return QTest::toString(QStringLiteral("%1 %2 \"%3\"")
                               .arg(marks.full ? "Pieno" : "-")
                               .arg(marks.afterMissed ? "mancato" : "-")
                               .arg(marks.fuel));
}

QCheckBox* FullBox(QDialog& form) {
    return form.findChild<QCheckBox*>(QStringLiteral("fullBox"));
}

QCheckBox* AfterMissedBox(QDialog& form) {
    return form.findChild<QCheckBox*>(QStringLiteral("afterMissedBox"));
}

QComboBox* FuelChoice(QDialog& form) {
    return form.findChild<QComboBox*>(QStringLiteral("fuelChoice"));
}

ShownMarks MarksOf(QDialog& form) {
    return {FullBox(form)->isChecked(), AfterMissedBox(form)->isChecked(),
            FuelChoice(form)->currentText()};
}

// Chooses `fuel` with the keyboard, as a user steps through the choice.
void ChooseFuel(QDialog& form, const QString& fuel) {
    QComboBox* choice = FuelChoice(form);
    choice->setFocus(Qt::TabFocusReason);
    QTest::keyClick(choice, Qt::Key_Home);
    while (choice->currentText() != fuel && choice->currentIndex() + 1 < choice->count()) {
        QTest::keyClick(choice, Qt::Key_Down);
    }
}

QString Description(QDialog& form) {
    return FormEdit(form, 1)->text();
}

// Runs the context menu's item `name`.
void UseContextMenuItem(CGARAGIONADlg& window, const char* name) {
    QTimer::singleShot(0, [name] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        QAction* item = menu->findChild<QAction*>(QLatin1String(name));
        menu->close();
        if (item != nullptr && item->isEnabled()) {
            item->trigger();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            window.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&window, &event);
}

QStringList Column(const ReportListView& list, int column) {
    QStringList texts;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        texts << list.GetItemText(row, column);
    }
    return texts;
}

} // namespace

class TestFillUpsWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void marksAreWrittenIntoTheDescriptionAndReadBack();
    void aNewFillUpIsFullAndItsMarksAreStored();
    void otherCategoriesHaveNoMarks();
    void sortByDateThenUndoGivesTheFileBack();
};

void TestFillUpsWindow::marksAreWrittenIntoTheDescriptionAndReadBack() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Carburante,
               {{u"15/02/2026", u"Parziale GPL - Esso", u"20,00", u"11210", u"0,700"}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickCategory(window, Category::Carburante);
    ClickRow(fixture.VehicleList(), 0);

    QList<ShownMarks> shown;
    QStringList descriptions;
    fixture.prompts.QueueForm([&](QDialog& form) {
        ActivateForm(form);
        shown << MarksOf(form);
        QTest::mouseClick(FullBox(form), Qt::LeftButton);
        descriptions << Description(form);
        QTest::mouseClick(AfterMissedBox(form), Qt::LeftButton);
        descriptions << Description(form);
        ChooseFuel(form, QStringLiteral("Metano"));
        descriptions << Description(form);
        shown << MarksOf(form);
        // Typed into the Descrizione, the marks follow as the field is left.
        TypeInto(form, 1, QStringLiteral("parziale benzina, Q8"));
        QTest::keyClick(FormEdit(form, 1), Qt::Key_Tab);
        shown << MarksOf(form);
        QTest::mouseClick(AfterMissedBox(form), Qt::LeftButton);
        descriptions << Description(form);
        ClickOk(form);
    });
    ClickRow(fixture.EntryList(), 0);
    DoubleClickRow(fixture.EntryList(), 0);

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(shown, (QList<ShownMarks>{{false, false, QStringLiteral("GPL")},
                                       {true, true, QStringLiteral("Metano")},
                                       {false, false, QStringLiteral("Benzina")}}));
    QCOMPARE(descriptions,
             (QStringList{"Pieno GPL - Esso", "Pieno (dopo un rifornimento mancato) GPL - Esso",
                          "Pieno (dopo un rifornimento mancato) Metano - Esso",
                          "parziale (dopo un rifornimento mancato) benzina, Q8"}));
    const QString stored = QStringLiteral("parziale (dopo un rifornimento mancato) benzina, Q8");
    QCOMPARE(Q(EntryAt(window.Vehicles(), 0, Category::Carburante, 0)[CRecSx::Descrizione]),
             stored);
    const VehicleArray saved = ReadRegister(fixture.dir.DataFile());
    QCOMPARE(Q(EntryAt(saved, 0, Category::Carburante, 0)[CRecSx::Descrizione]), stored);

    // Opened again, the form reads the marks back from what was stored.
    fixture.prompts.QueueForm([&](QDialog& form) {
        shown << MarksOf(form);
        ClickCancel(form);
    });
    ClickRow(fixture.EntryList(), 0);
    DoubleClickRow(fixture.EntryList(), 0);
    QCOMPARE(shown.last(), (ShownMarks{false, true, QStringLiteral("Benzina")}));
}

void TestFillUpsWindow::aNewFillUpIsFullAndItsMarksAreStored() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Carburante, {});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickCategory(window, Category::Carburante);
    ClickRow(fixture.VehicleList(), 0);

    ShownMarks shown;
    fixture.prompts.QueueForm([&](QDialog& form) {
        ActivateForm(form);
        shown = MarksOf(form);
        TypeInto(form, 1, QStringLiteral("Esso"));
        QTest::mouseClick(FullBox(form), Qt::LeftButton);
        ChooseFuel(form, QStringLiteral("GPL"));
        FillAndConfirm(form, {"20.3.2026", std::nullopt, "21", "60100", "0.700"});
    });
    ClickRow(fixture.EntryList(), 0);
    DoubleClickRow(fixture.EntryList(), 0);

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(shown, (ShownMarks{true, false, QString()}));
    const EntryTexts stored = {u"20/03/2026", u"Parziale GPL Esso", u"21,00", u"60100", u"0,700"};
    QCOMPARE(EntryAt(window.Vehicles(), 0, Category::Carburante, 0), stored);
    QCOMPARE(EntryAt(ReadRegister(fixture.dir.DataFile()), 0, Category::Carburante, 0), stored);
}

void TestFillUpsWindow::otherCategoriesHaveNoMarks() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Manutenzione,
               {{u"01/01/2024", u"Parziale", u"10,00", u"1000", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickCategory(window, Category::Manutenzione);
    ClickRow(fixture.VehicleList(), 0);

    bool hasMarks = true;
    fixture.prompts.QueueForm([&](QDialog& form) {
        hasMarks = FullBox(form) != nullptr || AfterMissedBox(form) != nullptr ||
                   FuelChoice(form) != nullptr;
        ClickCancel(form);
    });
    ClickRow(fixture.EntryList(), 0);
    DoubleClickRow(fixture.EntryList(), 0);
    QVERIFY(!hasMarks);
}

void TestFillUpsWindow::sortByDateThenUndoGivesTheFileBack() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    // Last year's fill-ups imported after this year's, and an empty row
    // inserted among them.
    AddEntries(*vehicles[0], Category::Carburante,
               {{u"10/01/2026", u"Pieno", u"50,00", u"50000", u"2,000"},
                {u"10/02/2026", u"Pieno", u"40,00", u"50500", u"2,000"},
                {u"", u"", u"", u"", u""},
                {u"10/03/2026", u"Pieno", u"30,00", u"51000", u"2,000"},
                {u"10/11/2025", u"Pieno", u"60,00", u"49000", u"2,000"},
                {u"10/12/2025", u"Pieno", u"50,00", u"49500", u"2,000"}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickCategory(window, Category::Carburante);
    ClickRow(fixture.VehicleList(), 0);
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    ReportListView& list = fixture.EntryList();
    // 500 km at 2,000 EUR/l each time: 20,00, 25,00, none, none, 16,67, 20,00.
    QCOMPARE(Column(list, 6), (QStringList{"20,00", "25,00", "", "", "16,67", "20,00", ""}));

    UseContextMenuItem(window, "sortByDate");

    const QStringList sortedDates = {
        "10/11/2025", "10/12/2025", "10/01/2026", "10/02/2026", "10/03/2026", "", ""};
    QCOMPARE(Column(list, 0), sortedDates);
    QCOMPARE(Column(list, 6), (QStringList{"16,67", "20,00", "20,00", "25,00", "", "", ""}));
    QCOMPARE(Q(EntryAt(ReadRegister(fixture.dir.DataFile()), 0, Category::Carburante, 0)[0]),
             QStringLiteral("10/11/2025"));
    QAction* undo = window.findChild<QAction*>(QStringLiteral("undoAction"));
    QVERIFY(undo != nullptr);
    QCOMPARE(undo->text(),
             QStringLiteral("Annulla: ordinamento per data delle spese di Carburante del veicolo "
                            "AB123CD"));

    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);
    QCOMPARE(Column(list, 0).first(), QStringLiteral("10/01/2026"));
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{0});

    // A list in date order already is left alone: no change to undo.
    QTest::keyClick(&list, Qt::Key_Y, Qt::ControlModifier);
    const QByteArray sorted = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    UseContextMenuItem(window, "sortByDate");
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), sorted);
    QCOMPARE(undo->text(),
             QStringLiteral("Annulla: ordinamento per data delle spese di Carburante del veicolo "
                            "AB123CD"));
}

QTEST_MAIN(TestFillUpsWindow)
#include "test_fill_ups_window.moc"
