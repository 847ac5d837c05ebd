#include "app/layout_controls.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

ControlLayout ComputeControlLayout(int W, int H) {
    // Dividing first rounds c down to an even number. A 1920 by 1080 screen gives c = 1280, d =
    // 432 and m = 620.
    const int c = 2 * (W / 3);
    const int d = (2 * H) / 5;
    const int m = W - c - 20;

    ControlLayout l;
    l.window = QRect(0, 0, W, H);
    l.vehicleList = QRect(20, 20, c - 40, d - 100);
    l.entryList = QRect(20, d + 20, W - 70, H - d - 150);
    l.summaryBox = QRect(c + 20, 20, W - c - 60, d - 100);
    for (int i = 0; i < 5; ++i) {
        // Multiplying before dividing keeps rounding losses from adding up: with c = 1280 the last
        // button starts at 853 + 20, not 852 + 20.
        l.categoryButtons[static_cast<std::size_t>(i)] = QRect((i * c) / 6 + 20, d - 70, c / 6, 80);
    }
    l.buttonFrame = QRect(c, d - 85, m - 5, 100);
    l.progress = QRect(c + 20, d - 50, (2 * m) / 7, 40);
    // The buttons start a sixth of m apart but are a seventh wide, which leaves the gaps: with m =
    // 620, steps of about 103 and widths of 88.
    l.exportButton = QRect(c + (2 * m) / 6, d - 70, m / 7, 80);
    l.settingsButton = QRect(c + (3 * m) / 6, d - 70, m / 7, 80);
    l.saveButton = QRect(c + (4 * m) / 6, d - 70, m / 7, 80);
    l.exitButton = QRect(c + (5 * m) / 6, d - 70, m / 7, 80);
    l.entryColumnWidths = {W / 10, W / 6, W / 8, W / 8, W / 8};
    return l;
}

QRect WindowScreenArea(int width, int height) {
    if (width > 0 && height > 0) {
        return {0, 0, width, height};
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return screen->availableGeometry();
    }
    return {0, 0, 1024, 768};
}

int ButtonImageSide(QSize button) {
    return std::max(16, std::min(button.width(), button.height()) - 16);
}

std::array<VehicleColumn, 5> VehicleListColumns(int w) {
    using A = ReportListView::Align;
    // The last column takes what the others leave, less 30: w = 1000 gives 100, 400, 200, 200 and
    // 70.
    const int f = w / 5;
    return {{
        {QStringLiteral("Targa"), A::Left, f / 2},
        {QStringLiteral("Tipo"), A::Left, 2 * f},
        {QStringLiteral("Immatricolazione"), A::Center, f},
        {QStringLiteral("Intestatario"), A::Left, f},
        {QStringLiteral("kW"), A::Center, w - 4 * f - f / 2 - 30},
    }};
}
