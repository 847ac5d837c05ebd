/*
 * Draws four button pictures as vector shapes on the caller's painter. The coordinates are fixed
 * and fit a square of 64 units, so any scaling has to be set on the painter beforehand. Shapes are
 * painted from back to front, each over the ones before it, which makes the order of the calls
 * part of the picture. Pen and brush are not restored at the end. The exit and export pictures
 * share PaintArrow.
 */
#include "platform/image_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// An arrow pointing right, its shaft from x0 to the tip at x1 on the line y,
// with a white outline so that it stands out over the picture behind it.
void PaintArrow(QPainter& painter, double x0, double x1, double y, const QColor& colour) {
    // Length of the head. From 26 to 61 the shaft ends at 47; it is 8 high and the head 22. The
    // arrow has to be longer than 14, or the shaft would fold back over the head.
    const double head = 14.0;
    QPolygonF arrow;
    arrow << QPointF(x0, y - 4) << QPointF(x1 - head, y - 4) << QPointF(x1 - head, y - 11)
          << QPointF(x1, y) << QPointF(x1 - head, y + 11) << QPointF(x1 - head, y + 4)
          << QPointF(x0, y + 4);
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPolygon(arrow);
}

} // namespace

void PaintExitImage(QPainter& painter) {
    painter.setPen(QPen(QColor(0x37, 0x41, 0x51), 3.0));
    painter.setBrush(QColor(0xE5, 0xE7, 0xEB));
    painter.drawRect(QRectF(10, 6, 30, 52)); // door frame
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xB4, 0x53, 0x09));
    painter.drawRoundedRect(QRectF(14, 10, 22, 46), 2, 2); // door leaf
    // Two darker panels, 3 units in from the sides of the leaf.
    painter.setBrush(QColor(0x92, 0x40, 0x0E));
    painter.drawRect(QRectF(17, 14, 16, 16));
    painter.drawRect(QRectF(17, 34, 16, 18));
    painter.setBrush(QColor(0xFD, 0xE6, 0x8A));
    painter.drawEllipse(QPointF(31, 33), 2.2, 2.2); // knob
    // Painted last, so that it lies over the door: it starts inside the leaf, which spans 14 to
    // 36, and ends outside the frame.
    PaintArrow(painter, 26, 61, 32, QColor(0xDC, 0x26, 0x26));
}

void PaintSaveImage(QPainter& painter) {
    // Three corners are rounded by curves whose control point is the square corner, e.g. from
    // 10,14 to 16,8 around 10,8. The top right one is cut straight, from 46,8 to 56,18.
    QPainterPath disk;
    disk.moveTo(10, 14);
    disk.quadTo(10, 8, 16, 8);
    disk.lineTo(46, 8);
    disk.lineTo(56, 18);
    disk.lineTo(56, 50);
    disk.quadTo(56, 56, 50, 56);
    disk.lineTo(16, 56);
    disk.quadTo(10, 56, 10, 50);
    disk.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1E, 0x40, 0xAF));
    painter.drawPath(disk);

    painter.setBrush(QColor(0xCB, 0xD5, 0xE1)); // metal shutter
    painter.drawRect(QRectF(20, 8, 24, 16));
    // The slot in the shutter is painted in the colour of the body, so that it looks like an
    // opening.
    painter.setBrush(QColor(0x1E, 0x40, 0xAF));
    painter.drawRect(QRectF(35, 11, 5, 10));

    painter.setBrush(Qt::white); // label
    painter.drawRoundedRect(QRectF(17, 31, 32, 22), 2, 2);
    painter.setPen(QPen(QColor(0x94, 0xA3, 0xB8), 2.0));
    painter.drawLine(QPointF(21, 38), QPointF(45, 38));
    painter.drawLine(QPointF(21, 45), QPointF(40, 45));
}

void PaintSettingsImage(QPainter& painter) {
    QPainterPath gear;
    gear.addEllipse(QPointF(32, 32), 18, 18);
    for (int tooth = 0; tooth < 8; ++tooth) {
        QPainterPath shape;
        // Each tooth is laid out above the origin, then turned by a multiple of 45 degrees and
        // moved to the centre: the transform set last is applied first. It reaches from 27 down to
        // 15 units from the centre, inside the disc of radius 18, so that the union leaves no gap.
        shape.addRoundedRect(QRectF(-5, -27, 10, 12), 2, 2);
        QTransform turn;
        turn.translate(32, 32);
        turn.rotate(45.0 * tooth);
        gear = gear.united(turn.map(shape));
    }
    QPainterPath hole;
    hole.addEllipse(QPointF(32, 32), 7.5, 7.5);
    // The hole is cut out of the shape instead of being painted over it, so the background shows
    // through.
    gear = gear.subtracted(hole);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x47, 0x55, 0x69));
    painter.drawPath(gear);

    // A ring of the lists' own colours around the hole: this is where the
    // font and colours are chosen.
    painter.setBrush(Qt::NoBrush);
    // With a pen of 3 the ring covers the radii 10 to 13, between the hole at 7.5 and the rim at
    // 18.
    painter.setPen(QPen(QColor(0xF5, 0x9E, 0x0B), 3.0));
    painter.drawEllipse(QPointF(32, 32), 11.5, 11.5);
}

void PaintExportImage(QPainter& painter) {
    const QRectF sheet(6, 8, 38, 48);
    painter.setPen(QPen(QColor(0x15, 0x80, 0x3D), 2.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(sheet, 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x16, 0xA3, 0x4A));
    // Set 1.5 inside the sheet's edge, as the outline of 2.5 reaches 1.25 inwards and would
    // otherwise be painted over.
    painter.drawRect(QRectF(7.5, 9.5, 35, 9)); // heading row

    painter.setPen(QPen(QColor(0x86, 0xEF, 0xAC), 1.5));
    for (const double y : {27.0, 36.0, 45.0})
        painter.drawLine(QPointF(8, y), QPointF(42, y));
    // The column lines start at 19, just below the heading row, which ends at 18.5.
    for (const double x : {19.0, 31.0})
        painter.drawLine(QPointF(x, 19), QPointF(x, 54));

    PaintArrow(painter, 26, 61, 40, QColor(0x15, 0x80, 0x3D));
}
