#pragma once

#include <QPlainTextEdit>

// The summary box: a multi-line edit whose tab stops fall every eight average
// character widths of its font, as the report texts are laid out for (their
// labels are padded with one or two tabs to line up the figures).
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
