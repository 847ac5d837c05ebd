/*
 * Drives a form with simulated mouse and key events sent to widgets found by their object names.
 */
#include "form_driving.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

QLineEdit* FormEdit(QDialog& form, int i) {
    return form.findChild<QLineEdit*>(QStringLiteral("edit%1").arg(i));
}

bool ActivateForm(QDialog& form) {
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

void TypeInto(QDialog& form, int i, const QString& text) {
    QLineEdit* edit = FormEdit(form, i);
    if (edit == nullptr) {
        return;
    }
    QTest::mouseClick(edit, Qt::LeftButton);
    // The selection comes after the click, since a click places the cursor and drops any
    // selection.
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    // keyClicks sends nothing for an empty text, so Delete has to remove the selected one.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void FillAndConfirm(QDialog& form, const std::array<std::optional<QString>, 5>& fields) {
    ActivateForm(form);
    for (int i = 0; i < 5; ++i) {
        // A field without a value keeps its text, while an empty string clears it.
        if (const auto& value = fields[static_cast<std::size_t>(i)]) {
            TypeInto(form, i, *value);
        }
    }
    ClickOk(form);
}

void ClickButton(QDialog& form, const char* objectName) {
    if (auto* button = form.findChild<QPushButton*>(QLatin1String(objectName))) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}
