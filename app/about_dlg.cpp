/*
 * Builds the whole dialog in its constructor: icon, picture, a column of four text lines and the
 * OK button stand in one row. The widgets are children of the dialog, so Qt deletes them with it.
 * OK closes the box through accept.
 */
#include "app/about_dlg.h"

#include "platform/images.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Plain text stops Qt from detecting rich text, so markup characters in a line appear as typed.
QLabel* TextLine(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("GARAGIONA - Informazioni"));
    setWindowIcon(AppIcon());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setPixmap(AppIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutPicture"));
    picture->setPixmap(AboutPicture(96));

    auto* texts = new QVBoxLayout;
    texts->addWidget(
        TextLine(QStringLiteral("GARAGIONA 1.0"), QStringLiteral("versionLine"), this));
    texts->addWidget(TextLine(QStringLiteral("Registro dei veicoli e delle loro spese"),
                              QStringLiteral("creditLine"), this));
    texts->addWidget(TextLine(QStringLiteral("Software libero per Linux, scritto in C++ con Qt 6"),
                              QStringLiteral("linkLine"), this));
    texts->addWidget(TextLine(QStringLiteral("Licenza: GNU GPL versione 3 o successiva "
                                             "(GPL-3.0-or-later), senza alcuna garanzia"),
                              QStringLiteral("licenseLine"), this));
    // Takes the spare height below the lines, keeping them together at the top beside the taller
    // picture.
    texts->addStretch();

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(picture);
    // Stretch 1 against 0 elsewhere gives the texts any spare width.
    top->addLayout(texts, 1);
    top->addWidget(ok, 0, Qt::AlignTop);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    // Holds the dialog at its layout's size hint: the user cannot resize it, but longer text or a
    // larger font still enlarges it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // With the focus here, Space closes the box as well as Enter.
    ok->setFocus();
}

CAboutDlg::~CAboutDlg() = default;
