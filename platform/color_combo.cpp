/*
 * Keeps a chosen colour behind a combo box whose last item is a command and not a colour. A change
 * of item, by the user or by code, reaches OnIndexChanged, which records it in m_colorIndex unless
 * it is that last item. OnActivated, which Qt calls for the user's choices alone, opens the dialog
 * for it. SetColor selects a matching basic colour or hands the colour to SetCustomColor.
 */
#include "platform/color_combo.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

struct BasicColor {
    const char* name;
    QRgb rgb;
};

// The sixteen colours of the classic font chooser, in its order.
constexpr std::array<BasicColor, 16> kBasicColors{{
    {"Nero", 0x000000},
    {"Marrone", 0x800000},
    {"Verde", 0x008000},
    {"Verde oliva", 0x808000},
    {"Blu marino", 0x000080},
    {"Viola", 0x800080},
    {"Verde acqua", 0x008080},
    {"Grigio", 0x808080},
    {"Argento", 0xC0C0C0},
    {"Rosso", 0xFF0000},
    {"Verde lime", 0x00FF00},
    {"Giallo", 0xFFFF00},
    {"Blu", 0x0000FF},
    {"Fucsia", 0xFF00FF},
    {"Azzurro", 0x00FFFF},
    {"Bianco", 0xFFFFFF},
}};
// The place of the custom item, 16, right after the basic colours at 0 to 15. Until a custom
// colour is set, "Personalizzato..." stands there.
constexpr int kCustomIndex = static_cast<int>(kBasicColors.size());

QIcon Swatch(const QColor& color) {
    QPixmap swatch(20, 14);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // An outline one pixel wide is drawn one pixel beyond the rectangle's width and height, so
    // without the -1 its right and bottom sides would fall outside the picture.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

QString CustomText(const QColor& color) {
    return QStringLiteral("Personalizzato %1").arg(color.name().toUpper());
}

} // namespace

ColorCombo::ColorCombo(QWidget* parent) : QComboBox(parent) {
    for (const BasicColor& basic : kBasicColors) {
        const QColor color(basic.rgb);
        addItem(Swatch(color), QString::fromLatin1(basic.name), color);
    }
    // Carries no colour as data, which is why m_colorIndex must not point to it.
    addItem(QStringLiteral("Personalizzato..."));
    // One more than the 17 items present, so that the list still opens without scrolling once the
    // custom item is added.
    setMaxVisibleItems(count() + 1);
    connect(this, &QComboBox::currentIndexChanged, this, &ColorCombo::OnIndexChanged);
    connect(this, &QComboBox::activated, this, &ColorCombo::OnActivated);
}

QColor ColorCombo::Color() const {
    return itemData(m_colorIndex).value<QColor>();
}

void ColorCombo::SetColor(const QColor& color) {
    // Transparency is dropped, as the table's colours have none, and an invalid colour becomes
    // black.
    const QColor opaque = color.isValid() ? QColor(color.rgb()) : QColor(Qt::black);
    for (int i = 0; i < kCustomIndex; ++i) {
        if (itemData(i).value<QColor>().rgb() == opaque.rgb()) {
            setCurrentIndex(i);
            return;
        }
    }
    SetCustomColor(opaque);
}

void ColorCombo::OnIndexChanged(int index) {
    if (index < 0 || index == MoreIndex())
        return; // the dialog, opened on activation, decides
    const QColor before = Color();
    m_colorIndex = index;
    if (Color() != before)
        Q_EMIT colorChanged(Color());
}

void ColorCombo::OnActivated(int index) {
    if (index != MoreIndex())
        return;
    const QColor chosen = QColorDialog::getColor(Color(), this, QStringLiteral("Colore"));
    // Cancelling gives an invalid colour. The box then goes back to the item chosen before, and as
    // the colour is the same no colorChanged is sent.
    if (chosen.isValid())
        SetColor(chosen);
    else
        setCurrentIndex(m_colorIndex);
}

void ColorCombo::SetCustomColor(const QColor& color) {
    // The first custom colour inserts the item and moves "Personalizzato..." from 16 to 17; later
    // ones overwrite it, so there is at most one.
    if (!m_hasCustom) {
        insertItem(kCustomIndex, QString());
        m_hasCustom = true;
    }
    setItemIcon(kCustomIndex, Swatch(color));
    setItemText(kCustomIndex, CustomText(color));
    setItemData(kCustomIndex, color);
    if (currentIndex() == kCustomIndex)
        OnIndexChanged(kCustomIndex); // same item, new colour
    else
        setCurrentIndex(kCustomIndex);
}
