/*
 * Paints in design units onto a transparent image; a size of 32 for a design of 64 scales by 0.5.
 */
#include "platform/render_drawing.h"

#include <QPainter>

QImage RenderDrawing(int size, double design, const std::function<void(QPainter&)>& paint) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / design, size / design);
    paint(painter);
    return image;
}
