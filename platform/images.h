#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Our own drawings, painted in code: the window icon, the four button images
// and the picture of the About box.
QIcon AppIcon();
QPixmap AboutPicture(int size);

// The four button images at `size` x `size` pixels.
struct ButtonImages {
    QImage save;
    QImage exit;
    QImage settings;
    QImage exportSheet;
};
ButtonImages PaintButtonImages(int size);

// Writes the window icon as garagiona-16.png ... garagiona-256.png (16, 32,
// 48, 64, 128 and 256 pixels) into `folder`, for the installer. False when a
// file cannot be written.
bool SaveAppIconPngs(const QString& folder);
