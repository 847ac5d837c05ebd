#pragma once

#include <QString>

class QDialog;
class QMessageBox;
class QWidget;

// Every modal interaction of the window goes through one object of this
// class, so that tests can answer questions and drive forms without a person.
class UserPrompts {
public:
    enum class Icon { None, Stop, Exclamation, Information };
    // The button that Enter presses in a question.
    enum class DefaultAnswer { Yes, No };

    virtual ~UserPrompts() = default;

    // A message box with an OK button.
    virtual void ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                             Icon icon);

    // The Yes/No question captioned "Attenzione!!"; true for Yes. A question
    // whose Yes cannot be undone makes No the default, so that a hurried
    // Enter keeps everything.
    virtual bool AskYesNo(QWidget* owner, const QString& text, Icon icon,
                          DefaultAnswer preselected);

    // Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int RunModal(QDialog& dialog);
};

// Widens `box` so that its caption fits in the title bar whole, however short
// its text.
void FitCaption(QMessageBox& box);
