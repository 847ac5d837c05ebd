#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The text of a PDF as `pdftotext -layout` lays it out, every run of blanks
// one blank; empty when pdftotext cannot read it.
QString PdfText(const QString& path);
// Its pages so, each one line of text.
QStringList PdfPages(const QString& path);

// Every word of a PDF with its box, as `pdftotext -bbox` gives them, and the
// size of the pages, in points.
struct PdfWords {
    QSizeF page;
    QList<QRectF> boxes;
};
PdfWords WordBoxes(const QString& path);
