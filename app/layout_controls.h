#pragma once

#include "platform/report_list_view.h"

#include <QRect>
#include <QString>

#include <array>

// Where the main window and its controls go on a screen of width × height
// pixels. All divisions truncate toward zero. The window's rectangle is in
// screen pixels, the controls' in the window's client pixels.
struct ControlLayout {
    QRect window;
    QRect vehicleList;                      // 1040
    QRect entryList;                        // 1041
    QRect summaryBox;                       // 1174
    std::array<QRect, 5> categoryButtons;   // 1074..1078
    QRect buttonFrame;                      // group box around the progress bar and the buttons
    QRect progress;                         // 1033
    QRect exportButton;                     // 1071
    QRect settingsButton;                   // 1044
    QRect saveButton;                       // 1035
    QRect exitButton;                       // 1027
    std::array<int, 5> entryColumnWidths{}; // default widths of entry-list columns 0..4
};

ControlLayout ComputeControlLayout(int width, int height);

// The area of the screen the window fills, in device-independent pixels:
// width x height when both are given (a test's screen), otherwise the part of
// the primary screen the desktop's panels leave free, so that none of the
// window sits under one.
QRect WindowScreenArea(int width, int height);

// The side of the images of buttons of size `button`: they fill the button
// with a margin.
int ButtonImageSide(QSize button);

// A column of the vehicle list.
struct VehicleColumn {
    QString heading;
    ReportListView::Align align;
    int width;
};

// The five vehicle-list columns for a list whose client width is `clientWidth`.
std::array<VehicleColumn, 5> VehicleListColumns(int clientWidth);
