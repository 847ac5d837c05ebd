#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include <memory>

// The logical font the chooser opens with and returns: face, size in tenths
// of a point, weight (100 thin ... 400 normal ... 700 bold), effects, colour.
struct ChosenFont {
    QString faceName;
    int sizeTenths = 100;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;
};

// Font chooser with text colour: face, size (halves allowed), weight,
// italic, underline, strike-out, one of the sixteen basic colours or a custom
// colour, a sample line, OK and Cancel.
class FontChooser : public QDialog {
    Q_OBJECT
public:
    explicit FontChooser(const ChosenFont& initial, QWidget* parent = nullptr);
    ~FontChooser() override;
    ChosenFont Chosen() const;

private:
    void UpdateSample();

    struct Widgets;
    std::unique_ptr<Widgets> m_w;
};
