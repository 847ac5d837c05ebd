#pragma once

#include <QDialog>

// The About box: icon, picture, version line, credit line, link line and OK.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;
};
