#pragma once

#include <QString>

class QDialog;
class QWidget;

// Every modal interaction of the window goes through one object of this
// class, so that tests can answer questions and drive forms without a person.
class UserPrompts {
public:
    enum class Icon { None, Stop, Exclamation, Information };

    virtual ~UserPrompts() = default;

    // A message box with an OK button.
    virtual void ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                             Icon icon);

    // The Yes/No question captioned "Attenzione!!"; true for Yes.
    virtual bool AskYesNo(QWidget* owner, const QString& text, Icon icon = Icon::None);

    // Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int RunModal(QDialog& dialog);
};
