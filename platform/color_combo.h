#pragma once

#include <QColor>
#include <QComboBox>

// A choice of text colour: the sixteen basic colours with their swatches, a
// custom colour when one is in use, and "Personalizzato..." last, which opens
// the colour dialog.
class ColorCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ColorCombo(QWidget* parent = nullptr);

    QColor Color() const;
    // A colour outside the sixteen becomes the custom item.
    void SetColor(const QColor& color);

Q_SIGNALS:
    void colorChanged(const QColor& color);

private:
    void OnIndexChanged(int index);
    void OnActivated(int index);
    void SetCustomColor(const QColor& color);
    int MoreIndex() const { return count() - 1; }

    int m_colorIndex = 0; // the item whose colour is chosen, never "Personalizzato..."
    bool m_hasCustom = false;
};
