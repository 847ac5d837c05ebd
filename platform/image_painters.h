#pragma once

#include <QColor>
#include <QImage>

class QPainter;

// The painters behind images.h. Each draws its picture on a 64 x 64 square
// (the About picture on 128 x 128); the caller scales the painter to the
// wanted size.
void PaintAppIcon(QPainter& painter, int pixelSize); // small sizes leave out fine detail
void PaintExitImage(QPainter& painter);
void PaintSaveImage(QPainter& painter);
void PaintSettingsImage(QPainter& painter);
void PaintExportImage(QPainter& painter);
void PaintAboutPicture(QPainter& painter);

// The window icon painted at `size` x `size` pixels (premultiplied ARGB).
QImage PaintedAppIcon(int size);

// The car of the window icon, on the 64 x 64 square (x 9 to 55, y 21 to 51).
struct CarColours {
    QColor body;
    QColor windows;
    QColor surround; // the colour around the car; it sets the wheels off the body
};
void PaintCar(QPainter& painter, const CarColours& colours);
