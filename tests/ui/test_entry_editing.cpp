// Entry editing: the double click opens the entry form on the row last
// clicked, OK writes the five texts back, and every answer saves and refills.

#include "support/entry_register.h"
#include "support/form_driving.h"
#include "support/window_fixture.h"

#include "platform/report_list_view.h"
#include "ui/record_form.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Mario Rossi", u"44"};

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// Keeps the field order, so one `QCOMPARE` against a list checks date, description, amount, km and
// price together.
QStringList Texts(const EntryTexts& texts) {
    QStringList list;
    for (const std::u16string& text : texts) {
        list << Q(text);
    }
    return list;
}

} // namespace

// The tests fill one vehicle's entries, start the window, click the vehicle to show them, then
// click and double click an entry row with a form answer queued. The single click sets
// `SelectedEntry()`, which names the row to edit; closing the form, by OK or Cancel, puts it back
// to -1. Results are checked in the window's own vehicles, in the file read back, and in the
// refilled list.
class TestEntryEditing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typingIntoBlankFuelRowStoresTidiedTexts();
    void labelsByCategory_data();
    void labelsByCategory();
    void cancelKeepsTextsButStillSaves();
    void bolloWritesBackUnlabelledFields();
    void nothingHappensWithoutRecordedRow_data();
    void nothingHappensWithoutRecordedRow();
};

// The category starts without entries, yet the list offers one blank row to type on. After OK that
// row holds the entry and a new blank one follows it, in the list and in the saved file alike.
void TestEntryEditing::typingIntoBlankFuelRowStoresTidiedTexts() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Carburante, {});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickCategory(window, Category::Carburante);
    ClickRow(fixture.VehicleList(), 0);
    QCOMPARE(fixture.EntryList().GetItemCount(), 1);

    QStringList shownValues;
    // The form's fields are read before anything is typed, to show that a blank row opens an empty
    // form.
    fixture.prompts.QueueForm([&](QDialog& form) {
        for (int i = 0; i < 5; ++i) {
            shownValues << FormEdit(form, i)->text();
        }
        FillAndConfirm(form, {"5.3.2012", "Pieno", "50", "10600", "1.789"});
    });
    ClickRow(fixture.EntryList(), 0);
    DoubleClickRow(fixture.EntryList(), 0);

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(fixture.prompts.formTitles.size(), std::size_t(1));
    QCOMPARE(fixture.prompts.formTitles[0], QStringLiteral("Inserimento dati"));
    QCOMPARE(shownValues, QStringList(5, QString()));
    // Tidying turns "5.3.2012" into "05/03/2012", "50" into "50,00" and "1.789" into "1,789";
    // "Pieno" and "10600" stay as typed.
    const QStringList stored = {"05/03/2012", "Pieno", "50,00", "10600", "1,789"};
    QCOMPARE(Texts(EntryAt(window.Vehicles(), 0, Category::Carburante, 0)), stored);
    const VehicleArray saved = ReadRegister(fixture.dir.DataFile());
    QCOMPARE(Texts(EntryAt(saved, 0, Category::Carburante, 0)), stored);
    QCOMPARE(saved[0]->Entries(Category::Carburante).size(), std::size_t(2));

    ReportListView& list = fixture.EntryList();
    QCOMPARE(list.GetItemCount(), 2);
    // A list row has seven columns and only the first five are the entry's texts, so the other two
    // are left out here. In the blank row below all seven must be empty.
    QCOMPARE(RowTexts(list, 0).mid(0, 5), stored);
    QCOMPARE(RowTexts(list, 1), QStringList(7, QString()));
    // The highlighted row and the recorded one are separate: the refill selects the last, blank
    // row, but `SelectedEntry()` is -1, so another edit needs a new click.
    QCOMPARE(list.GetNextSelectedItem(-1), 1);
    QCOMPARE(window.SelectedEntry(), -1);
}

// An empty label marks a field the category does not use: "Km" is named for Revisione,
// Manutenzione and Carburante, and "Euro/Litro" for Carburante alone. The category travels as an
// `int` and is cast back in the test.
void TestEntryEditing::labelsByCategory_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("Bollo") << int(Category::Bollo)
                           << QStringList{"Data", "Descrizione", "Importo", "", ""};
    QTest::newRow("Revisione") << int(Category::Revisione)
                               << QStringList{"Data", "Descrizione", "Importo", "Km", ""};
    QTest::newRow("Assicurazione")
        << int(Category::Assicurazione) << QStringList{"Data", "Descrizione", "Importo", "", ""};
    QTest::newRow("Manutenzione") << int(Category::Manutenzione)
                                  << QStringList{"Data", "Descrizione", "Importo", "Km", ""};
    QTest::newRow("Carburante") << int(Category::Carburante)
                                << QStringList{"Data", "Descrizione", "Importo", "Km",
                                               "Euro/Litro"};
}

// The entry has all five texts filled whatever the category, so the test also shows that a field
// without a label still receives its value, such as "1000" and "1,234" under Bollo.
void TestEntryEditing::labelsByCategory() {
    QFETCH(int, category);
    QFETCH(QStringList, labels);
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], static_cast<Category>(category),
               {{u"01/01/2024", u"Voce", u"10,00", u"1000", u"1,234"}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickCategory(window, static_cast<Category>(category));
    ClickRow(fixture.VehicleList(), 0);

    QStringList shownLabels;
    QStringList shownValues;
    fixture.prompts.QueueForm([&](QDialog& form) {
        // The cast to a reference throws if the queued form is of another type, so a wrong form
        // cannot pass unnoticed.
        auto& entryForm = dynamic_cast<Crec&>(form);
        for (const std::u16string& label : entryForm.m_label) {
            shownLabels << Q(label);
        }
        for (int i = 0; i < 5; ++i) {
            shownValues << FormEdit(form, i)->text();
        }
        ClickCancel(form);
    });
    ClickRow(fixture.EntryList(), 0);
    DoubleClickRow(fixture.EntryList(), 0);

    QCOMPARE(shownLabels, labels);
    QCOMPARE(shownValues, (QStringList{"01/01/2024", "Voce", "10,00", "1000", "1,234"}));
}

void TestEntryEditing::cancelKeepsTextsButStillSaves() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Bollo,
               {{u"15/03/2023", u"Tassa", u"183,50", u"", u""},
                {u"15/03/2024", u"Tassa", u"190,00", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    // The window has already loaded the register, so the file can go. Finding it again after
    // Cancel proves that a save took place, which an unchanged file could not show.
    QVERIFY(QFile::remove(fixture.dir.DataFile()));

    fixture.prompts.QueueForm([](QDialog& form) {
        ActivateForm(form);
        TypeInto(form, 1, QStringLiteral("Cambiata"));
        TypeInto(form, 2, QStringLiteral("1"));
        ClickCancel(form);
    });
    ClickRow(fixture.EntryList(), 0);
    DoubleClickRow(fixture.EntryList(), 0);

    QVERIFY(fixture.prompts.AllAnswersUsed());
    const QStringList kept = {"15/03/2023", "Tassa", "183,50", "", ""};
    QCOMPARE(Texts(EntryAt(window.Vehicles(), 0, Category::Bollo, 0)), kept);
    QVERIFY(QFile::exists(fixture.dir.DataFile()));
    QCOMPARE(Texts(EntryAt(ReadRegister(fixture.dir.DataFile()), 0, Category::Bollo, 0)), kept);
    QCOMPARE(window.SelectedEntry(), -1);
    QCOMPARE(fixture.EntryList().GetItemCount(), 3);
    // Two entries and the blank row make three rows, and the refill selects the last one, index 2,
    // after Cancel just as after OK.
    QCOMPARE(fixture.EntryList().GetNextSelectedItem(-1), 2);
}

// Bollo names only the first three fields, but OK writes back all five: the "456" typed into the
// unnamed fourth field replaces "123".
void TestEntryEditing::bolloWritesBackUnlabelledFields() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Bollo,
               {{u"15/03/2024", u"Tassa", u"183,50", u"123", u"9.9"}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);

    fixture.prompts.QueueForm([](QDialog& form) {
        // `std::nullopt` leaves a field alone. The price "9.9" therefore keeps its point, whereas
        // a typed "1.789" is stored with a comma in the fuel test.
        FillAndConfirm(form, {std::nullopt, std::nullopt, std::nullopt, "456", std::nullopt});
    });
    ClickRow(fixture.EntryList(), 0);
    DoubleClickRow(fixture.EntryList(), 0);

    // The untouched price is written back as it was held.
    const QStringList stored = {"15/03/2024", "Tassa", "183,50", "456", "9.9"};
    QCOMPARE(Texts(EntryAt(window.Vehicles(), 0, Category::Bollo, 0)), stored);
    QCOMPARE(Texts(EntryAt(ReadRegister(fixture.dir.DataFile()), 0, Category::Bollo, 0)), stored);
}

void TestEntryEditing::nothingHappensWithoutRecordedRow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("right after an edit") << "after edit";
    QTest::newRow("row of a longer list") << "longer list";
    QTest::newRow("no vehicle chosen") << "no vehicle";
}

// Each case reaches the same double click in a different state: the recorded row just reset by an
// edit, a recorded row 3 that the shorter list no longer has, or no vehicle whose entries could be
// edited. In each, no form may open and no save may happen.
void TestEntryEditing::nothingHappensWithoutRecordedRow() {
    QFETCH(QString, how);
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Bollo,
               {{u"15/03/2022", u"A", u"1,00", u"", u""},
                {u"15/03/2023", u"B", u"2,00", u"", u""},
                {u"15/03/2024", u"C", u"3,00", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.EntryList();

    if (how != QLatin1String("no vehicle")) {
        ClickRow(fixture.VehicleList(), 0);
    }
    if (how == QLatin1String("after edit")) {
        // Cancel is enough here, since closing the form resets the recorded row whatever the
        // answer.
        fixture.prompts.QueueForm([](QDialog& form) { ClickCancel(form); });
        ClickRow(list, 1);
        DoubleClickRow(list, 1);
        QCOMPARE(window.SelectedEntry(), -1);
    } else if (how == QLatin1String("longer list")) {
        ClickRow(list, 3); // Bollo has four rows, Revisione none
        QCOMPARE(window.SelectedEntry(), 3);
        // Row 3 was the blank row after Bollo's three entries. Revisione has no entries, so an
        // index kept from the longer list would point past its end.
        ClickCategory(window, Category::Revisione);
    }
    // Counted at this point because the "after edit" case has already opened one form; the check
    // below compares 1 with 1 there, and 0 with 0 in the other cases.
    const std::size_t formsBefore = fixture.prompts.formTitles.size();
    // With the file gone, any save during the double click would create it again, so its absence
    // at the end shows that nothing was written.
    QVERIFY(QFile::remove(fixture.dir.DataFile()));

    // The double click on the empty part of the list: its first click selects nothing.
    const QPoint below(10, list.viewport()->height() - 5);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, below);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, below);

    QCOMPARE(fixture.prompts.formTitles.size(), formsBefore);
    QVERIFY(!QFile::exists(fixture.dir.DataFile()));
}

QTEST_MAIN(TestEntryEditing)
#include "test_entry_editing.moc"
