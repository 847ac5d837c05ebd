#include "platform/images.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <string_view>

namespace {

using ImageFunction = QImage (*)(int);

// Pairs a drawing function with the name that labels its rows in the test output.
struct NamedImage {
    const char* name;
    ImageFunction make;
};

constexpr std::array<NamedImage, 5> kImages{{
    {"exit", [](int size) { return PaintButtonImages(size).exit; }},
    {"save", [](int size) { return PaintButtonImages(size).save; }},
    {"settings", [](int size) { return PaintButtonImages(size).settings; }},
    {"export", [](int size) { return PaintButtonImages(size).exportSheet; }},
    {"about", [](int size) { return AboutPicture(size).toImage(); }},
}};

// Share of the pixels that are mostly opaque.
double Coverage(const QImage& image) {
    // Counts pixels with alpha above 128 and divides by the area: 64 such pixels in a 16 x 16
    // image give 0.25. An empty image gives 0/0, which is not a number and fails every "greater
    // than" check.
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return double(opaque) / (image.width() * image.height());
}

} // namespace

class TestPlatformImages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsEachPictureAtTheAskedSize_data();
    void drawsEachPictureAtTheAskedSize();
    void offersTheWindowIconInSeveralSizes();
    void drawsTheWindowIconAtEachSize_data();
    void drawsTheWindowIconAtEachSize();
    void showsTheIconTheInstallerGets();
    void savesTheWindowIconForTheInstaller();
    void reportsAFolderItCannotWriteTo();
};

void TestPlatformImages::drawsEachPictureAtTheAskedSize_data() {
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("size");
    for (int i = 0; i < int(kImages.size()); ++i) {
        const bool about = std::string_view(kImages[i].name) == "about";
        for (const int size : about ? std::array{64, 128, 256} : std::array{16, 48, 96})
            QTest::addRow("%s %d", kImages[i].name, size) << i << size;
    }
}

void TestPlatformImages::drawsEachPictureAtTheAskedSize() {
    QFETCH(int, image);
    QFETCH(int, size);
    const QImage picture = kImages[image].make(size);
    QCOMPARE(picture.size(), QSize(size, size));
    QVERIFY(Coverage(picture) > 0.15);
    QCOMPARE(qAlpha(picture.pixel(0, 0)), 0); // drawn on a clear background
}

void TestPlatformImages::offersTheWindowIconInSeveralSizes() {
    const QIcon icon = AppIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32, 48, 256})
        QVERIFY(sizes.contains(QSize(size, size)));
    const QImage small = icon.pixmap(16, 16).toImage();
    QCOMPARE(small.size(), QSize(16, 16));
    QVERIFY(Coverage(small) > 0.6); // a filled tile, readable in a title bar
    QCOMPARE(qAlpha(small.pixel(8, 8)), 255);
}

void TestPlatformImages::drawsTheWindowIconAtEachSize_data() {
    QTest::addColumn<int>("size");
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

// The drawing on its 64 x 64 square: a blue tile from 2 to 62 with rounded
// corners, the white body of the car across x 32 to 36 at y 32 to 36 (between
// the windows above and the wheels), nothing but the tile at y 56 to 60.
void TestPlatformImages::drawsTheWindowIconAtEachSize() {
    QFETCH(int, size);
    const QIcon icon = AppIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    // The format fixes how colours are stored, so the exact comparisons below do not depend on
    // what the pixmap returns.
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));
    // Maps a point of the 64 x 64 drawing to a pixel, rounding down. At size 16 one pixel spans 4
    // units: (32, 57) becomes (8, 14), covering y 56 to 60, and (32, 32) becomes (8, 8), covering
    // 32 to 36. That is why the tested areas are 4 units wide.
    const auto at = [&](int x, int y) { return image.pixel(x * size / 64, y * size / 64); };
    QCOMPARE(at(0, 0), qRgba(0, 0, 0, 0));
    QCOMPARE(at(32, 57), qRgba(0x25, 0x63, 0xEB, 255));
    QCOMPARE(at(32, 32), qRgba(255, 255, 255, 255));
}

// The window shows the very picture installed for the desktop, pixel for pixel.
void TestPlatformImages::showsTheIconTheInstallerGets() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(SaveAppIconPngs(folder.path()));
    const QIcon icon = AppIcon();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QImage png(
            QDir(folder.path()).filePath(QStringLiteral("garagiona-%1.png").arg(size)));
        const QImage shown = icon.pixmap(size, size).toImage();
        // QImage treats images of different formats as unequal, so both sides are converted first.
        // A file that failed to load gives a null image and fails here too.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 png.convertToFormat(QImage::Format_ARGB32));
    }
}

void TestPlatformImages::savesTheWindowIconForTheInstaller() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(SaveAppIconPngs(folder.path()));
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QImage png(
            QDir(folder.path()).filePath(QStringLiteral("garagiona-%1.png").arg(size)));
        QCOMPARE(png.size(), QSize(size, size));
        QVERIFY(png.hasAlphaChannel());
    }
}

void TestPlatformImages::reportsAFolderItCannotWriteTo() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The subfolder was not created, so the save must report failure rather than create it or
    // ignore the error.
    QVERIFY(!SaveAppIconPngs(QDir(folder.path()).filePath(QStringLiteral("missing"))));
}

QTEST_MAIN(TestPlatformImages)
#include "test_platform_images.moc"
