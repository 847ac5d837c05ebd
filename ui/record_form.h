#pragma once

#include <QDialog>

#include <array>
#include <ctime>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// The modal form "Inserimento dati" in which the five texts of a vehicle or of
// an expense entry are typed. The caller fills m_label and m_value, runs the
// form and, after OK, takes m_value back. Texts are std::u16string, as the
// records hold them, so callers copy fields in and out without conversions.
//
// Members are shown in the controls when the form is first shown; the
// controls are read back into m_value when the form is accepted.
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
    RecordForm(int labelWidth, int lastLabelWidth, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // Members into controls, controls into members (the labels are static).
    void ShowValues();
    void ReadValues();

    // The field edit i (0..4).
    QLineEdit* Edit(int i) const { return m_edits[static_cast<std::size_t>(i)]; }
    // Called with the field whose edit lost the keyboard focus, and on accept
    // with the field that still has it; the entry form tidies some fields.
    virtual void FieldLeft(int field);

private:
    int DuX(int du) const;
    int DuY(int du) const;

    std::array<QLineEdit*, 5> m_edits{};
    std::array<QLabel*, 5> m_labels{};
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_valuesShown = false;
    bool m_ended = false; // accepted or cancelled: a later focus loss tidies nothing
};

// Entry form: tidies the date (field 0), the amount (field 2) and the price
// per litre (field 4) each time the user leaves one of them.
class Crec : public RecordForm {
    Q_OBJECT
public:
    // `clock` gives the current time for the default year of a date;
    // std::time(nullptr) when empty.
    explicit Crec(std::function<std::time_t()> clock = {}, QWidget* parent = nullptr);
    ~Crec() override;

protected:
    void FieldLeft(int field) override;

private:
    void OnKillFocusAmount();
    void OnKillFocusDate();
    void OnKillFocusPrice();

    std::function<std::time_t()> m_clock;
};

// Vehicle form: returns the texts exactly as typed.
class CRecd : public RecordForm {
    Q_OBJECT
public:
    explicit CRecd(QWidget* parent = nullptr);
    ~CRecd() override;
};
