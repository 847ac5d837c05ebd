#pragma once

#include "records/rec_dx.h"

#include <QString>
#include <QWidget>

// The three charts of a vehicle, one under the other: spending per year
// stacked by category, km/l per refuelling and the price per litre against
// the date. Built from the core's series (reports/chart_series.h); a chart
// with no data is a line saying so, not empty axes.
class VehicleCharts : public QWidget {
    Q_OBJECT
public:
    explicit VehicleCharts(const CRecDx& vehicle, QWidget* parent = nullptr);
    ~VehicleCharts() override;
};

// A sum of money in Italian notation: "1.234,50 €".
QString EuroText(double value);
