// The entry of the graphics module (libgaragiona-graphics.so): the table of
// its functions, which the program looks up by name once it has loaded the
// module (platform/graphics_module.h).

#include "platform/graphics_functions.h"
#include "ui/charts_picture.h"
#include "ui/charts_window.h"
#include "ui/summary_print.h"

#include <QtGlobal>

namespace {

void RunChartsWindow(const CRecDx& vehicle, QWidget* owner,
                     const std::function<int(QDialog&)>& runModal) {
    ChartsWindow charts(vehicle, owner);
    runModal(charts);
}

constexpr GraphicsFunctions kFunctions{GraphicsFunctions::kVersion, RunChartsWindow,
                                       PrintSummaryPage, WriteChartsPicture, WriteSummaryPdf};

} // namespace

extern "C" Q_DECL_EXPORT const GraphicsFunctions* garagiona_graphics_functions() {
    return &kFunctions;
}
