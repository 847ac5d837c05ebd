// Paints the window icon at every size the program offers it in and writes the
// pixels as the C++ source of AppIconPixelSizes (platform/app_icon_pixels.h),
// to the file given as the only argument. Run at build time with the offscreen
// platform, so the program shows the drawing of platform/app_icon_painter.cpp
// without painting it at every start.

#include "platform/image_painters.h"

#include <QGuiApplication>
#include <QImage>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::array kSizes{16, 24, 32, 48, 64, 128, 256};

// The pixels of one size as an array named kPixels<size>, eight to a line.
std::string PixelsSource(int size) {
    // The form X11 takes a window icon in: 0xAARRGGBB, not premultiplied.
    const QImage image = PaintedAppIcon(size).convertToFormat(QImage::Format_ARGB32);
    std::string text = "const std::uint32_t kPixels" + std::to_string(size) + "[] = {";
    int written = 0;
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            std::array<char, 16> pixel{};
            std::snprintf(pixel.data(), pixel.size(), "0x%08xu,", row[x]);
            text += written % 8 == 0 ? "\n    " : " ";
            text += pixel.data();
            ++written;
        }
    }
    return text + "\n};\n\n";
}

std::string Source() {
    std::string text =
        "// Written by garagiona-icon-pixels (tools/icon_pixels.cpp) from the drawing\n"
        "// of platform/app_icon_painter.cpp. Do not edit.\n\n"
        "#include \"platform/app_icon_pixels.h\"\n\n"
        "#include <array>\n\n"
        "namespace {\n\n";
    for (const int size : kSizes) {
        text += PixelsSource(size);
    }
    text += "constexpr std::array<AppIconPixels, " + std::to_string(kSizes.size()) + "> kSizes{{\n";
    for (const int size : kSizes) {
        const std::string n = std::to_string(size);
        text += "    {" + n + ", kPixels" + n + "},\n";
    }
    return text + "}};\n\n"
                  "} // namespace\n\n"
                  "std::span<const AppIconPixels> AppIconPixelSizes() {\n"
                  "    return kSizes;\n"
                  "}\n";
}

// Written aside and renamed, so that a failed run leaves no cut source behind.
bool WriteSource(const std::filesystem::path& path) {
    std::filesystem::path part = path;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << Source();
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("Usage: garagiona-icon-pixels FILE\n", stderr);
        return 2;
    }
    if (!WriteSource(argv[1])) {
        std::fprintf(stderr, "garagiona-icon-pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
