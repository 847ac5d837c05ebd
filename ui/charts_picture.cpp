#include "ui/charts_picture.h"

#include "platform/output_file.h"
#include "records/garagiona_error.h"
#include "ui/vehicle_charts.h"

#include <QBuffer>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegion>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 1200;
// The band at the top holding the picture's title.
constexpr int kTitleHeight = 50;

[[noreturn]] void CannotWrite(const QString& path) {
    throw GaragionaError(
        QStringLiteral("Impossibile scrivere il file %1.").arg(path).toStdString());
}

// Paints the charts as they are laid out: each chart's scene straight onto
// the painter, the rest as widgets. (QWidget::render of a chart view inside
// another widget clips its legend to the first key on a PDF page.)
void RenderCharts(VehicleCharts& charts, QPainter& painter) {
    charts.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    for (QWidget* child : charts.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible()) {
            continue;
        }
        if (auto* view = qobject_cast<QChartView*>(child)) {
            const QWidget* viewport = view->viewport();
            const QRect target(viewport->mapTo(&charts, QPoint(0, 0)), viewport->size());
            view->scene()->render(&painter, QRectF(target),
                                  view->mapToScene(viewport->rect()).boundingRect());
        } else {
            child->render(&painter, child->pos());
        }
    }
}

// The title, then the charts under it: a picture of kWidth x kHeight in the
// device's pixels, across the middle of a wider device; never scaled, so
// that it is the same picture in every form.
void PaintInto(VehicleCharts& charts, const QString& title, QPaintDevice& device,
               const QString& path) {
    QPainter painter;
    if (!painter.begin(&device)) {
        CannotWrite(path);
    }
    painter.translate(std::max(0, (device.width() - kWidth) / 2), 0);
    QFont font = charts.font();
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, kWidth, kTitleHeight), Qt::AlignCenter, title);
    painter.translate(0, kTitleHeight);
    RenderCharts(charts, painter);
    if (!painter.end()) {
        CannotWrite(path);
    }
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
    const QString title = ChartsTitle(vehicle);
    VehicleCharts charts(vehicle);
    charts.setAttribute(Qt::WA_DontShowOnScreen);
    charts.resize(kWidth, kHeight - kTitleHeight);
    charts.show(); // lays the charts out; nothing reaches the screen
    // The charts lay out their axes and legends on posted events: all of them
    // run before the picture is taken, or it shows the layout of a smaller size.
    QCoreApplication::sendPostedEvents();

    // The picture is made in memory, then saved whole or not at all.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (ending == QStringLiteral("png")) {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32);
        image.fill(Qt::white);
        PaintInto(charts, title, image, path);
        image.setText(QStringLiteral("Title"), title);
        if (!image.save(&buffer, "PNG")) {
            CannotWrite(path);
        }
    } else if (ending == QStringLiteral("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(kWidth, kHeight));
        svg.setViewBox(QRect(0, 0, kWidth, kHeight));
        svg.setTitle(title);
        PaintInto(charts, title, svg, path);
    } else {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        // As many dots to the inch as make the picture's pixels fill the page.
        const QRectF inches = pdf.pageLayout().paintRect(QPageLayout::Inch);
        pdf.setResolution(static_cast<int>(
            std::ceil(std::max(kWidth / inches.width(), kHeight / inches.height()))));
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("GARAGIONA"));
        PaintInto(charts, title, pdf, path);
    }
    buffer.close();
    WriteOutputFile(path, bytes);
}
