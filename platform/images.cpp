#include "platform/images.h"

#include "platform/image_painters.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <array>
#include <functional>

namespace {

constexpr std::array kAppIconSizes{16, 24, 32, 48, 64, 128, 256};

// Renders a painter drawn on a `design` x `design` square at `size` pixels.
QImage Render(int size, double design, const std::function<void(QPainter&)>& paint) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / design, size / design);
    paint(painter);
    return image;
}

QImage AppIconImage(int size) {
    return Render(size, 64, [size](QPainter& painter) { PaintAppIcon(painter, size); });
}

QPixmap ButtonImage(int size, void (*paint)(QPainter&)) {
    return QPixmap::fromImage(Render(size, 64, paint));
}

} // namespace

QIcon AppIcon() {
    QIcon icon;
    for (const int size : kAppIconSizes)
        icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
    return icon;
}

QPixmap ExitButtonImage(int size) {
    return ButtonImage(size, PaintExitImage);
}

QPixmap SaveButtonImage(int size) {
    return ButtonImage(size, PaintSaveImage);
}

QPixmap SettingsButtonImage(int size) {
    return ButtonImage(size, PaintSettingsImage);
}

QPixmap ExportButtonImage(int size) {
    return ButtonImage(size, PaintExportImage);
}

QPixmap AboutPicture(int size) {
    return QPixmap::fromImage(Render(size, 128, PaintAboutPicture));
}

bool SaveAppIconPngs(const QString& folder) {
    const QDir dir(folder);
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = dir.filePath(QStringLiteral("garagiona-%1.png").arg(size));
        if (!AppIconImage(size).save(path, "PNG"))
            return false;
    }
    return true;
}
