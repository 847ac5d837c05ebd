#include "ui/charts_picture.h"

#include "records/garagiona_error.h"
#include "ui/vehicle_charts.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 1200;

[[noreturn]] void CannotWrite(const QString& path) {
    throw GaragionaError(
        QStringLiteral("Impossibile scrivere il file %1.").arg(path).toStdString());
}

void PaintInto(VehicleCharts& charts, QPaintDevice& device, const QString& path) {
    QPainter painter;
    if (!painter.begin(&device)) {
        CannotWrite(path);
    }
    const double scale =
        std::min(device.width() / double{kWidth}, device.height() / double{kHeight});
    painter.scale(scale, scale);
    charts.render(&painter);
    painter.end();
}

} // namespace

void WriteChartsPicture(const CRecDx& vehicle, const QString& path) {
    const QString ending = QFileInfo(path).suffix().toLower();
    if (ending != QStringLiteral("png") && ending != QStringLiteral("svg") &&
        ending != QStringLiteral("pdf")) {
        throw GaragionaError(QStringLiteral("Il grafico si scrive come .png, .svg o .pdf, non %1.")
                                 .arg(path)
                                 .toStdString());
    }
    VehicleCharts charts(vehicle);
    charts.setAttribute(Qt::WA_DontShowOnScreen);
    charts.resize(kWidth, kHeight);
    charts.show(); // lays the charts out; nothing reaches the screen
    if (ending == QStringLiteral("png")) {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32);
        image.fill(Qt::white);
        PaintInto(charts, image, path);
        if (!image.save(path, "PNG")) {
            CannotWrite(path);
        }
    } else if (ending == QStringLiteral("svg")) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(QSize(kWidth, kHeight));
        svg.setViewBox(QRect(0, 0, kWidth, kHeight));
        svg.setTitle(QStringLiteral("GARAGIONA: grafici"));
        PaintInto(charts, svg, path);
    } else {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setTitle(QStringLiteral("GARAGIONA: grafici"));
        PaintInto(charts, pdf, path);
    }
}
