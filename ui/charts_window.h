#pragma once

#include "records/rec_dx.h"

#include <QDialog>
#include <QRect>

// "GARAGIONA: grafici - <Targa> - <Tipo>": the charts of one vehicle, drawn
// when the window opens; it keeps no link to the register. It opens inside
// the free area of its screen (panels excluded), the charts scrolling when
// they do not fit, "Chiudi" always in view below them.
class ChartsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChartsWindow(const CRecDx& vehicle, QWidget* parent = nullptr);
    ~ChartsWindow() override;

    // Sizes and places the window so that its frame lies inside `available`,
    // the free area of a screen (QScreen::availableGeometry); the constructor
    // does it for the screen the window opens on.
    void FitInto(const QRect& available);
};
