#pragma once

#include "records/rec_dx.h"

#include <QDialog>

// "GARAGIONA: grafici - <Targa> - <Tipo>": the charts of one vehicle, drawn
// when the window opens; it keeps no link to the register.
class ChartsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChartsWindow(const CRecDx& vehicle, QWidget* parent = nullptr);
    ~ChartsWindow() override;
};
