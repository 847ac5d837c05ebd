#pragma once

#include <QPlainTextEdit>

// The summary box: a multi-line edit whose tab stops line up the figures of
// the reports (their labels are padded with one or two tabs) in whatever font
// the user chose.
class SummaryBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SummaryBox(QWidget* parent = nullptr);
    ~SummaryBox() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void UpdateTabStops();
};
