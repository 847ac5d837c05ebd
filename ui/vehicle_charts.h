#pragma once

#include "records/rec_dx.h"

#include <QString>
#include <QWidget>

#include <vector>

class QChart;

// The three charts of a vehicle, one under the other: spending per year
// stacked by category, km/l per refuelling and the price per litre against
// the date, the last two with one line per fuel for a vehicle on two fuels
// (km/kg and the price per kg for methane). Built from the core's series (reports/chart_series.h);
// a chart with no data is a line saying so, not empty axes. The plot areas begin on one left edge,
// whatever the width of each chart's axis labels. Hovering a bar or a point shows its figure as a
// tooltip.
class VehicleCharts : public QWidget {
    Q_OBJECT
public:
    explicit VehicleCharts(const CRecDx& vehicle, QWidget* parent = nullptr);
    ~VehicleCharts() override;

private:
    void AlignPlotAreas();

    struct AlignedChart {
        QChart* chart;        // owned by its view
        int ownLeftMargin;    // the margin the chart came with
        qreal axisWidth = -1; // from the margin to the plot area; -1 until laid out
    };
    std::vector<AlignedChart> m_charts;
};

// "GARAGIONA: grafici - <Targa> - <Tipo>": the title of the charts' window
// and picture.
QString ChartsTitle(const CRecDx& vehicle);

// A sum of money in Italian notation: "1.234,50 €".
QString EuroText(double value);
