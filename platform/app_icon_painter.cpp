/*
 * Paints the application icon on a 64 x 64 square: a rounded background, the car, then a coin at
 * the upper right. PaintedAppIcon passes the pixel size through RenderDrawing's callback to
 * PaintAppIcon, which uses it to choose the detail. PaintCar takes its colours from the caller, as
 * the picture in about_picture_painter.cpp draws the same car. Later shapes cover earlier ones, so
 * the order of the calls matters.
 */
#include "platform/image_painters.h"

#include "platform/render_drawing.h"

#include <QPainter>
#include <QPainterPath>

// The drawing is also written out by hand in res/garagiona.svg: keep the two
// in step.

namespace {

const QColor kBackground(0x25, 0x63, 0xEB);
const QColor kCoin(0xFB, 0xBF, 0x24);
const QColor kCoinRing(0xD9, 0x77, 0x06);
const QColor kCoinSign(0x92, 0x40, 0x0E);

void PaintCoin(QPainter& painter, bool withSign) {
    painter.setPen(QPen(Qt::white, 2.0));
    painter.setBrush(kCoin);
    painter.drawEllipse(QPointF(49, 15), 10.5, 10.5);
    if (!withSign)
        return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kCoinRing, 1.2));
    painter.drawEllipse(QPointF(49, 15), 7.8, 7.8);

    // The euro sign: an open ring and two bars.
    QPen sign(kCoinSign, 2.0, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(sign);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc runs
    // from 50 to 310 degrees and leaves a gap of 100 degrees on the right.
    painter.drawArc(QRectF(45.0, 10.0, 10.0, 10.0), 50 * 16, 260 * 16);
    sign.setWidthF(1.5);
    painter.setPen(sign);
    painter.drawLine(QPointF(43.5, 13.6), QPointF(49.5, 13.6));
    painter.drawLine(QPointF(43.5, 16.6), QPointF(49.0, 16.6));
}

} // namespace

void PaintCar(QPainter& painter, const CarColours& colours) {
    QPainterPath body;
    body.moveTo(10, 44);
    body.lineTo(10, 37);
    body.quadTo(10, 32, 15, 31.5);
    body.lineTo(19, 31);
    body.lineTo(25, 22.5);
    body.quadTo(26.5, 21, 28.5, 21);
    body.lineTo(39, 21);
    body.quadTo(41, 21, 42.5, 22.5);
    body.lineTo(50, 31);
    body.lineTo(52, 31.5);
    body.quadTo(55, 32.5, 55, 36);
    body.lineTo(55, 44);
    body.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.body);
    painter.drawPath(body);

    // Two closed outlines in one path; the strip from x 33 to 35 stays in the body colour as the
    // pillar between the windows.
    QPainterPath windows;
    windows.moveTo(22, 31);
    windows.lineTo(27, 24);
    windows.lineTo(33, 24);
    windows.lineTo(33, 31);
    windows.closeSubpath();
    windows.moveTo(35, 31);
    windows.lineTo(35, 24);
    windows.lineTo(40, 24);
    windows.lineTo(46, 31);
    windows.closeSubpath();
    painter.setBrush(colours.windows);
    painter.drawPath(windows);

    painter.setBrush(QColor(0xFD, 0xE0, 0x47)); // headlight
    painter.drawRect(QRectF(52.5, 36.5, 2.5, 2.5));
    painter.setBrush(QColor(0xEF, 0x44, 0x44)); // tail light
    painter.drawRect(QRectF(10, 36.5, 2, 2.5));

    for (const double x : {20.0, 45.0}) {
        // `surround` should match what lies behind the car, so that the ring looks like a gap
        // between wheel and body.
        painter.setPen(QPen(colours.surround, 2.0));
        painter.setBrush(QColor(0x1F, 0x29, 0x37));
        painter.drawEllipse(QPointF(x, 44), 6.5, 6.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE2, 0xE8, 0xF0));
        painter.drawEllipse(QPointF(x, 44), 2.4, 2.4);
    }
}

void PaintAppIcon(QPainter& painter, int pixelSize) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBackground);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
    PaintCar(painter, {Qt::white, QColor(0x93, 0xC5, 0xFD), kBackground});
    // At 16 pixels one unit is a quarter of a pixel, so the 1.2 wide ring would be 0.3 pixels;
    // below 24 the coin stays plain.
    PaintCoin(painter, pixelSize >= 24);
}

QImage PaintedAppIcon(int size) {
    return RenderDrawing(size, 64, [size](QPainter& painter) { PaintAppIcon(painter, size); });
}
