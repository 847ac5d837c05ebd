#pragma once

#include <QTranslator>

// The Italian of the texts of Qt's print dialog (and of the file dialog it
// opens) that Qt's own Italian translation, qtbase_it, leaves in English:
// "Pages", "Double Sided Printing", "Advanced" and a few more. Answers only
// those, each in its Qt context, and nothing else, so it sits beside Qt's
// translation rather than replacing it.
class PrintDialogTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;
};
