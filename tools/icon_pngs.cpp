// Writes the window icon as PNG files for the installer: garagiona-16.png ...
// garagiona-256.png in the folder given as the only argument. Run at build time
// with the offscreen platform, so the installed icons are the drawing the
// window itself shows.

#include "platform/images.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("Usage: garagiona-icon-pngs FOLDER\n", stderr);
        return 2;
    }
    if (!SaveAppIconPngs(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "garagiona-icon-pngs: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
