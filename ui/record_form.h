#pragma once

#include <QDialog>

#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UserPrompts;

// The current time, for the default year of a typed date; std::time(nullptr) when empty.
using FormClock = std::function<std::time_t()>;

// The modal form "Inserimento dati" in which the five texts of a vehicle or of
// an expense entry are typed. The caller fills m_label and m_value, runs the
// form and, after OK, takes m_value back. Texts are std::u16string, as the
// records hold them, so callers copy fields in and out without conversions.
//
// Members are shown in the controls when the form is first shown; the
// controls are read back into m_value when the form is accepted.
//
// The form opens with the keyboard focus in the first field, its text
// selected; Tab goes through the fields in order, then OK and Cancel; Enter is
// OK. Each form has one date field, tidied into dd/mm/yyyy as the user leaves
// it and again on OK. A text that is not a date stays as typed: OK then says
// "Data non valida: <text>" (through `prompts`) and puts the focus back in
// the field, and the form stays open until the date is mended or emptied, or
// the form is cancelled.
class RecordForm : public QDialog {
    Q_OBJECT
public:
    ~RecordForm() override;

    std::array<std::u16string, 5> m_label;
    std::array<std::u16string, 5> m_value;

    void accept() override;
    void done(int r) override;

protected:
    // labelWidth and lastLabelWidth in dialog units: the entry form has 50
    // for every label, the vehicle form 90 and 91 for the last one.
    // `prompts` shows the message about a date; the real message boxes when null.
    RecordForm(int labelWidth, int lastLabelWidth, int dateField, FormClock clock,
               UserPrompts* prompts, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // Members into controls, controls into members (the labels are static).
    void ShowValues();
    void ReadValues();

    // The field edit i (0..4).
    QLineEdit* Edit(int i) const { return m_edits[static_cast<std::size_t>(i)]; }
    QPushButton* OkButton() const { return m_okButton; }
    // Dialog units of the form's font, horizontal and vertical.
    int DuX(int du) const;
    int DuY(int du) const;
    // Called with the field whose edit lost the keyboard focus, and on accept
    // with the field that still has it; the entry form tidies some fields.
    virtual void FieldLeft(int field);

    // The date field becomes the date text of what it holds, when that is a
    // date; otherwise it keeps what was typed.
    void OnKillFocusDate();

    // Called on accept once the date is valid: false, after saying so and
    // with the focus put where the user is to type, keeps the form open.
    virtual bool FieldsAreComplete();
    UserPrompts& Prompts() const { return *m_prompts; }

private:
    // False, after saying so, when the date field holds no date.
    bool DateIsValid();

    std::array<QLineEdit*, 5> m_edits{};
    std::array<QLabel*, 5> m_labels{};
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    int m_dateField;
    FormClock m_clock;
    UserPrompts* m_prompts;
    std::unique_ptr<UserPrompts> m_ownPrompts; // the real message boxes when none are given
    bool m_valuesShown = false;
    bool m_ended = false; // accepted or cancelled: a later focus loss tidies nothing
};

// Entry form: tidies the date (field 0), the amount (field 2) and the price
// per litre (field 4) each time the user leaves one of them.
class Crec : public RecordForm {
    Q_OBJECT
public:
    explicit Crec(FormClock clock = {}, UserPrompts* prompts = nullptr, QWidget* parent = nullptr);
    ~Crec() override;

    // For a Carburante entry: under the fields, the tick boxes "Pieno" and
    // "Dopo un rifornimento non registrato" and the choice of fuel
    // ("Carburante": empty, Benzina, Gasolio, GPL, Metano), which show the
    // marks the Descrizione (field 1) holds (reports/fill_up_marks.h) and,
    // when changed, write them at its start, the rest of the text as typed.
    // Text typed into the Descrizione moves them as the field is left. Call
    // before the form is shown; the form grows to hold them.
    void ShowFillUpMarks();

protected:
    void FieldLeft(int field) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnKillFocusAmount();
    void OnKillFocusPrice();
    void ShowMarksOfDescription();
    void OnMarksChosen();

    QCheckBox* m_fullBox = nullptr; // these three only on a Carburante form
    QCheckBox* m_afterMissedBox = nullptr;
    QComboBox* m_fuelChoice = nullptr;
};

// Vehicle form: returns the texts as typed, but for the registration date
// ("Immatricolazione", field 2), which is a date like any other; refuses OK
// for a vehicle without Tipo.
class CRecd : public RecordForm {
    Q_OBJECT
public:
    explicit CRecd(FormClock clock = {}, UserPrompts* prompts = nullptr, QWidget* parent = nullptr);
    ~CRecd() override;

protected:
    void FieldLeft(int field) override;
    // A vehicle needs its Tipo: with any field filled and Tipo empty, OK says
    // "Il Tipo è obbligatorio." and puts the cursor in Tipo.
    bool FieldsAreComplete() override;
};
