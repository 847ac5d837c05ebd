#pragma once

#include "platform/user_prompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QDialog;

// Prompts that no person has to answer: messages and questions are recorded,
// questions are answered from a queue, and modal forms are driven by queued
// callbacks while the form runs its real modal loop.
class ScriptedPrompts : public UserPrompts {
public:
    struct Message {
        QString text;
        QString caption;
        Icon icon;
    };
    struct Question {
        QString text;
        Icon icon;
        DefaultAnswer preselected;
    };
    // Called once the form is shown, inside its modal loop; it must end the
    // form (click OK or Cancel, press Enter or Escape).
    using FormDriver = std::function<void(QDialog&)>;

    void ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                     Icon icon) override;
    bool AskYesNo(QWidget* owner, const QString& text, Icon icon,
                  DefaultAnswer preselected) override;
    int RunModal(QDialog& dialog) override;

    void QueueAnswer(bool yes) { m_answers.push_back(yes); }
    void QueueForm(FormDriver driver) { m_drivers.push_back(std::move(driver)); }

    std::vector<Message> messages;
    std::vector<Question> questions;
    QStringList formTitles; // window titles of the forms run, in order
    // Questions and forms that came without a scripted answer (answered No,
    // cancelled), and forms their driver left open (cancelled).
    int unscripted = 0;

    bool AllAnswersUsed() const { return m_answers.empty() && m_drivers.empty(); }

private:
    std::deque<bool> m_answers;
    std::deque<FormDriver> m_drivers;
};
