#include "platform/image_painters.h"

#include <QPainter>
#include <QPolygonF>

// A red car parked in a garage with its shutter half raised, on a 128 x 128 square.
void PaintAboutPicture(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE0, 0xF2, 0xFE)); // sky
    painter.drawRoundedRect(QRectF(0, 0, 128, 128), 14, 14);
    painter.setBrush(QColor(0xCB, 0xD5, 0xE1)); // ground
    painter.drawRect(QRectF(0, 104, 128, 10));
    painter.drawRoundedRect(QRectF(0, 104, 128, 24), 14, 14);

    painter.setBrush(QColor(0xF8, 0xFA, 0xFC)); // walls
    painter.setPen(QPen(QColor(0x47, 0x55, 0x69), 2.0));
    painter.drawRect(QRectF(16, 50, 96, 56));

    QPolygonF roof;
    roof << QPointF(6, 56) << QPointF(64, 16) << QPointF(122, 56);
    painter.setPen(QPen(QColor(0x7F, 0x1D, 0x1D), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xB9, 0x1C, 0x1C));
    painter.drawPolygon(roof);

    const QColor inside(0x33, 0x41, 0x55);
    painter.setPen(Qt::NoPen);
    painter.setBrush(inside);
    painter.drawRect(QRectF(28, 62, 72, 44)); // open door

    painter.save();
    painter.translate(30, 52); // the car, 64 x 64 scaled to the door
    painter.scale(1.05, 1.05);
    PaintCar(painter, {QColor(0xDC, 0x26, 0x26), QColor(0xBF, 0xDB, 0xFE), inside});
    painter.restore();

    painter.setBrush(QColor(0x94, 0xA3, 0xB8)); // the raised shutter
    painter.drawRect(QRectF(28, 62, 72, 12));
    painter.setPen(QPen(QColor(0x64, 0x74, 0x8B), 1.2));
    for (const double y : {65.0, 68.0, 71.0})
        painter.drawLine(QPointF(28, y), QPointF(100, y));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFB, 0xBF, 0x24)); // the garage light
    painter.drawEllipse(QPointF(64, 40), 5, 5);
}
