#include "platform/user_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Room for the title bar's icon and buttons beside the caption.
constexpr int kTitleBarButtonsWidth = 160;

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
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    FitCaption(box);
    box.exec();
}

// A box is as narrow as its text: a short text under a long caption
// ("Esportazione terminata!!" over a path) would cut the caption in the title
// bar. A spacer as wide as the caption plus room for the title bar's buttons
// keeps it whole.
void FitCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    const int width = QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()) +
                      kTitleBarButtonsWidth;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

bool UserPrompts::AskYesNo(QWidget* owner, const QString& text, Icon icon,
                           DefaultAnswer preselected) {
    QMessageBox box(ToQt(icon), QStringLiteral("Attenzione!!"), text,
                    QMessageBox::Yes | QMessageBox::No, owner);
    // Italian whether or not Qt's own translation is installed; the
    // underlined letters are those of Qt's Italian buttons.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sì"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    box.setDefaultButton(preselected == DefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

int UserPrompts::RunModal(QDialog& dialog) {
    return dialog.exec();
}
