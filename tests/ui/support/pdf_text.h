#pragma once

#include <QString>
#include <QStringList>

// The text of a PDF as `pdftotext -layout` lays it out, every run of blanks
// one blank; empty when pdftotext cannot read it.
QString PdfText(const QString& path);
// Its pages so, each one line of text.
QStringList PdfPages(const QString& path);
