#include "platform/images.h"

#include "platform/app_icon_pixels.h"
#include "platform/image_painters.h"
#include "platform/render_drawing.h"

#include <QDir>
#include <QImage>

namespace {

QImage PaintButtonImage(int size, void (*paint)(QPainter&)) {
    return RenderDrawing(size, 64, paint);
}

} // namespace

// Nothing is painted or copied here: each pixmap reads the pixels painted at
// build time where they lie (the image is read-only, any change would work on
// a copy), and keeps their form, which is the one the window system takes.
QIcon AppIcon() {
    QIcon icon;
    for (const AppIconPixels& pixels : AppIconPixelSizes()) {
        const QImage image(reinterpret_cast<const uchar*>(pixels.argb), pixels.size, pixels.size,
                           QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    return icon;
}

ButtonImages PaintButtonImages(int size) {
    return {PaintButtonImage(size, PaintSaveImage), PaintButtonImage(size, PaintExitImage),
            PaintButtonImage(size, PaintSettingsImage), PaintButtonImage(size, PaintExportImage)};
}

QPixmap AboutPicture(int size) {
    return QPixmap::fromImage(RenderDrawing(size, 128, PaintAboutPicture));
}

bool SaveAppIconPngs(const QString& folder) {
    const QDir dir(folder);
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = dir.filePath(QStringLiteral("garagiona-%1.png").arg(size));
        if (!PaintedAppIcon(size).save(path, "PNG"))
            return false;
    }
    return true;
}
