#include "pdf_text.h"

#include <QProcess>

namespace {

QString LaidOutText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000)) {
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

QString PdfText(const QString& path) {
    return LaidOutText(path).simplified();
}

QStringList PdfPages(const QString& path) {
    QStringList pages = LaidOutText(path).split(QLatin1Char('\f'));
    for (QString& page : pages) {
        page = page.simplified();
    }
    pages.removeAll(QString());
    return pages;
}
