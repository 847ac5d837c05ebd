#pragma once

class QWidget;

// Shows a progress bar for its lifetime. An idle bar with nothing to show
// looks like an empty text field, so the window shows it only while a fill runs.
class ProgressShown {
public:
    explicit ProgressShown(QWidget& bar);
    ~ProgressShown();
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    QWidget& m_bar;
};
