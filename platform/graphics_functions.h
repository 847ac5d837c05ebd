#pragma once

#include "platform/summary_page.h"
#include "records/rec_dx.h"

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// What the graphics module (libgaragiona-graphics.so) gives the program: the
// charts window, the printing of the summary and the files of --grafico and
// --stampa. Only the module links Qt Charts, Qt Print Support and Qt Svg, so
// the program loads them on first use (platform/graphics_module.h), not at
// every start. Each function does what its namesake in ui/ does and throws
// the same errors (ui/charts_window.h, ui/charts_picture.h, ui/summary_print.h).
struct GraphicsFunctions {
    // Raised whenever a function below changes its arguments or its meaning:
    // the program refuses a module of any other version.
    static constexpr int kVersion = 1;

    int version;
    // The charts window of the vehicle, run by `runModal` in front of `owner`.
    void (*runChartsWindow)(const CRecDx& vehicle, QWidget* owner,
                            const std::function<int(QDialog&)>& runModal);
    void (*printSummaryPage)(const SummaryPage& page, QWidget* owner,
                             const std::function<int(QDialog&)>& runModal);
    void (*writeChartsPicture)(const CRecDx& vehicle, const QString& path);
    void (*writeSummaryPdf)(const SummaryPage& page, const QString& path);
};

// The one symbol the module exports: its functions, which live as long as
// the module.
extern "C" const GraphicsFunctions* garagiona_graphics_functions();
