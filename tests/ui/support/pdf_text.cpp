#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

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

PdfWords WordBoxes(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000)) {
        return {};
    }
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    PdfWords words;
    const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    if (const auto match = page.match(html); match.hasMatch()) {
        words.page = QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        words.boxes.append(
            QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                   QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())));
    }
    return words;
}
