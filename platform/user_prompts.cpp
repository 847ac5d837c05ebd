#include "platform/user_prompts.h"

#include <QDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon ToQt(UserPrompts::Icon icon) {
    switch (icon) {
    case UserPrompts::Icon::Stop:
        return QMessageBox::Critical;
    case UserPrompts::Icon::Exclamation:
        return QMessageBox::Warning;
    case UserPrompts::Icon::Information:
        return QMessageBox::Information;
    case UserPrompts::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void UserPrompts::ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                              Icon icon) {
    QMessageBox box(ToQt(icon), caption, text, QMessageBox::Ok, owner);
    box.exec();
}

bool UserPrompts::AskYesNo(QWidget* owner, const QString& text, Icon icon,
                           DefaultAnswer preselected) {
    QMessageBox box(ToQt(icon), QStringLiteral("Attenzione!!"), text,
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(preselected == DefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

int UserPrompts::RunModal(QDialog& dialog) {
    return dialog.exec();
}
