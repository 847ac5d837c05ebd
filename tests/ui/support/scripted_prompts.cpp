/*
 * Records each prompt and answers it from two first-in, first-out queues, one for questions and
 * one for forms.
 */
#include "scripted_prompts.h"

#include <QDialog>
#include <QTimer>

void ScriptedPrompts::ShowMessage(QWidget* /*owner*/, const QString& text, const QString& caption,
                                  Icon icon) {
    messages.push_back({text, caption, icon});
}

bool ScriptedPrompts::AskYesNo(QWidget* /*owner*/, const QString& text, Icon icon,
                               DefaultAnswer preselected) {
    questions.push_back({text, icon, preselected});
    if (m_answers.empty()) {
        ++unscripted;
        return false;
    }
    const bool yes = m_answers.front();
    m_answers.pop_front();
    return yes;
}

int ScriptedPrompts::RunModal(QDialog& dialog) {
    formTitles.push_back(dialog.windowTitle());
    if (m_drivers.empty()) {
        ++unscripted;
        return QDialog::Rejected;
    }
    FormDriver driver = std::move(m_drivers.front());
    m_drivers.pop_front();
    // The zero timer fires once exec() below runs the event loop, so the driver meets a form
    // already shown.
    QTimer::singleShot(0, &dialog, [this, &dialog, driver = std::move(driver)] {
        driver(dialog);
        // A form left open would keep exec() from returning and hang the test.
        if (dialog.isVisible()) {
            ++unscripted;
            dialog.reject();
        }
    });
    return dialog.exec();
}
