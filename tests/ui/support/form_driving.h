#pragma once

#include <QString>

#include <array>
#include <optional>

class QDialog;
class QLineEdit;
class QPushButton;

// Small steps for driving the record entry form and the About box in tests.

// The edit "edit<i>" of a form, or null.
QLineEdit* FormEdit(QDialog& form, int i);

// Makes the form the active window, so that the keyboard focus moves and
// focus-out events reach its edits. False when the window did not activate.
bool ActivateForm(QDialog& form);

// Clicks into edit i, selects its text and types `text` over it.
void TypeInto(QDialog& form, int i, const QString& text);

// Types the given fields (those with a value) one after the other, then
// clicks OK with the mouse.
void FillAndConfirm(QDialog& form, const std::array<std::optional<QString>, 5>& fields);

void ClickButton(QDialog& form, const char* objectName);
inline void ClickOk(QDialog& form) {
    ClickButton(form, "okButton");
}
inline void ClickCancel(QDialog& form) {
    ClickButton(form, "cancelButton");
}
