#include "ui/vehicle_charts.h"

#include "records/category.h"
#include "reports/chart_series.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QCursor>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <array>
#include <vector>

namespace {

// One colour per category, in Category order: bollo, revisione,
// assicurazione, manutenzione, carburante.
constexpr std::array<QRgb, kCategoryCount> kCategoryColours = {0x2563EB, 0x16A34A, 0x9333EA,
                                                               0xEA580C, 0xDC2626};

QLocale ItalianLocale() {
    return QLocale(QLocale::Italian, QLocale::Italy);
}

QChart* NewChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setLocale(ItalianLocale());
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QWidget* NoData(const QString& title, QWidget* parent) {
    auto* label = new QLabel(title + QStringLiteral("\nNessun dato da mostrare."), parent);
    label->setObjectName(QStringLiteral("emptyChart"));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumHeight(120);
    return label;
}

QChartView* View(QChart* chart, const QString& name, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(260);
    return view;
}

QValueAxis* ValueAxis(const QString& title, const QString& format) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(format);
    axis->setMin(0);
    return axis;
}

QWidget* SpendingChart(const CRecDx& vehicle, QWidget* parent) {
    const QString title = QStringLiteral("Spese per anno");
    const std::vector<YearSpending> years = SpendingPerYear(vehicle);
    if (years.empty()) {
        return NoData(title, parent);
    }
    auto* series = new QStackedBarSeries;
    for (Category category : kAllCategories) {
        const auto c = static_cast<std::size_t>(category);
        auto* set = new QBarSet(QString::fromStdU16String(std::u16string(CategoryLabel(category))));
        set->setColor(QColor(kCategoryColours[c]));
        for (const YearSpending& year : years) {
            set->append(year.byCategory[c]);
        }
        series->append(set);
    }
    QObject::connect(
        series, &QStackedBarSeries::hovered, series, [](bool on, int index, QBarSet* set) {
            if (on) {
                QToolTip::showText(QCursor::pos(),
                                   set->label() + QStringLiteral(": ") + EuroText(set->at(index)));
            }
        });
    QChart* chart = NewChart(title);
    chart->addSeries(series);
    auto* yearsAxis = new QBarCategoryAxis;
    for (const YearSpending& year : years) {
        yearsAxis->append(QString::number(year.year));
    }
    yearsAxis->setTitleText(QStringLiteral("Anno"));
    chart->addAxis(yearsAxis, Qt::AlignBottom);
    series->attachAxis(yearsAxis);
    QValueAxis* amounts = ValueAxis(QStringLiteral("Spesa"), QStringLiteral("%.2f €"));
    chart->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
    amounts->applyNiceNumbers();
    return View(chart, QStringLiteral("spendingChart"), parent);
}

qint64 Msecs(const ChartDay& day) {
    return QDateTime(QDate(day.year, day.month, day.day), QTime(12, 0)).toMSecsSinceEpoch();
}

struct DatedChart {
    QString title, seriesName, axisTitle, unit, objectName;
    int decimals = 2;
    QColor colour;
};

QWidget* DatedLineChart(const std::vector<DatedValue>& points, const DatedChart& look,
                        QWidget* parent) {
    if (points.empty()) {
        return NoData(look.title, parent);
    }
    auto* series = new QLineSeries;
    series->setName(look.seriesName);
    series->setColor(look.colour);
    series->setPointsVisible(true);
    for (const DatedValue& point : points) {
        series->append(static_cast<qreal>(Msecs(point.day)), point.value);
    }
    QObject::connect(series, &QLineSeries::hovered, series, [look](const QPointF& at, bool on) {
        if (on) {
            const QDateTime when = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(at.x()));
            QToolTip::showText(QCursor::pos(),
                               when.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(": ") +
                                   ItalianLocale().toString(at.y(), 'f', look.decimals) +
                                   QLatin1Char(' ') + look.unit);
        }
    });
    QChart* chart = NewChart(look.title);
    chart->addSeries(series);
    auto* dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("dd/MM/yyyy"));
    dates->setTitleText(QStringLiteral("Data"));
    if (points.size() == 1) {
        const qint64 day = Msecs(points.front().day);
        dates->setRange(QDateTime::fromMSecsSinceEpoch(day - 15LL * 86400000),
                        QDateTime::fromMSecsSinceEpoch(day + 15LL * 86400000));
    }
    chart->addAxis(dates, Qt::AlignBottom);
    series->attachAxis(dates);
    QValueAxis* values =
        ValueAxis(look.axisTitle, QStringLiteral("%.%1f %2").arg(look.decimals).arg(look.unit));
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    values->applyNiceNumbers();
    return View(chart, look.objectName, parent);
}

} // namespace

QString EuroText(double value) {
    return ItalianLocale().toString(value, 'f', 2) + QStringLiteral(" €");
}

VehicleCharts::VehicleCharts(const CRecDx& vehicle, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SpendingChart(vehicle, this));
    layout->addWidget(
        DatedLineChart(FuelEconomySeries(vehicle),
                       {QStringLiteral("Consumo per rifornimento"), QStringLiteral("Km/Litro"),
                        QStringLiteral("Km/l"), QStringLiteral("km/l"),
                        QStringLiteral("fuelEconomyChart"), 2, QColor(0x0D9488)},
                       this));
    layout->addWidget(DatedLineChart(
        LitrePriceSeries(vehicle),
        {QStringLiteral("Prezzo del carburante"), QStringLiteral("Euro/Litro"),
         QStringLiteral("€/l"), QStringLiteral("€/l"), QStringLiteral("litrePriceChart"), 3,
         kCategoryColours[static_cast<std::size_t>(Category::Carburante)]},
        this));
}

VehicleCharts::~VehicleCharts() = default;
