#include "ui/vehicle_charts.h"

#include "platform/record_text.h"
#include "records/category.h"
#include "reports/chart_series.h"
#include "reports/fill_up_marks.h"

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

#include <algorithm>
#include <array>
#include <cmath>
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
    // Lower, Qt Charts elides the axis labels and titles to "...": on a short
    // screen the charts scroll instead.
    view->setMinimumHeight(260);
    return view;
}

QValueAxis* ValueAxis(const QString& title, const QString& format) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(format);
    return axis;
}

// The bars from 0 to a round figure above the highest year, set once the
// series is attached (attaching gives the axis the series' own range).
void FitValues(QValueAxis& axis, double highest) {
    axis.setRange(0, highest > 0 ? highest * 1.05 : 1.0);
    axis.applyNiceNumbers();
}

// From the lowest to the highest value, in round figures, so that the changes
// from one refuelling to the next show; set once the series is attached.
// One value alone (a single point, or points all alike) gets a span around
// it, since an empty range draws no ticks and no point.
void FitLineValues(QValueAxis& axis, const std::vector<DatedValue>& points) {
    double lowest = points.empty() ? 0.0 : points.front().value;
    double highest = lowest;
    for (const DatedValue& point : points) {
        lowest = std::min(lowest, point.value);
        highest = std::max(highest, point.value);
    }
    if (highest == lowest) {
        const double span = lowest == 0 ? 1.0 : std::abs(lowest) * 0.05;
        lowest -= span;
        highest += span;
    }
    axis.setRange(lowest, highest);
    axis.applyNiceNumbers();
}

// While the mouse is on a bar or a point: its tip at once, and the same text
// as the chart's tooltip, which the view shows when Qt asks it for one after
// the mouse has rested (with none there, the view would take the tip away).
void ShowTip(QChart& chart, QChartView& view, bool on, const QString& text) {
    chart.setToolTip(on ? text : QString());
    if (on) {
        QToolTip::showText(QCursor::pos(), text, view.viewport());
    } else {
        QToolTip::hideText();
    }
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
    double highest = 0;
    for (const YearSpending& year : years) {
        double total = 0;
        for (const double amount : year.byCategory) {
            total += amount;
        }
        highest = std::max(highest, total);
    }
    FitValues(*amounts, highest);
    QChartView* view = View(chart, QStringLiteral("spendingChart"), parent);
    QObject::connect(series, &QStackedBarSeries::hovered, view,
                     [chart, view](bool on, int index, QBarSet* set) {
                         ShowTip(*chart, *view, on,
                                 set->label() + QStringLiteral(": ") + EuroText(set->at(index)));
                     });
    return view;
}

qint64 Msecs(const ChartDay& day) {
    return QDateTime(QDate(day.year, day.month, day.day), QTime(12, 0)).toMSecsSinceEpoch();
}

// The look of a chart of values against the date. The value axis is titled
// with the lines' unit ("Km/l", "€/kg") when they share one, else
// `mixedAxisTitle`.
struct DatedChart {
    QString title, mixedAxisTitle, objectName;
    int decimals = 2;
};

// One line of such a chart: its name in the legend, its unit ("km/l",
// "€/kg"), its colour and its points.
struct DatedLine {
    QString name, unit;
    QColor colour;
    std::vector<DatedValue> points;
};

// The lines of a vehicle's fuels, one per fuel: `value` gives the points of
// one fuel, `oneName` names the line of a vehicle on one fuel (and that of
// the fuel a Descrizione does not name), `unitPattern` makes the unit from
// what the fuel is sold by ("km/%1": km/l, km/kg). Fuels without points are
// left out.
template <typename Points>
std::vector<DatedLine> FuelLines(const CRecDx& vehicle, const Points& value, const QString& oneName,
                                 const QString& unitPattern, const std::array<QRgb, 3>& colours) {
    const std::vector<Fuel> fuels = ChartedFuels(vehicle);
    std::vector<DatedLine> lines;
    for (const Fuel fuel : fuels) {
        std::vector<DatedValue> points = value(fuel);
        if (points.empty()) {
            continue;
        }
        const QString unit = unitPattern.arg(RecordText(FuelUnit(fuel)));
        const QString name =
            fuels.size() == 1 || fuel == Fuel::Unnamed
                ? oneName
                : RecordText(FuelName(fuel)) + QStringLiteral(" (") + unit + QLatin1Char(')');
        lines.push_back({name, unit, QColor(colours[std::min(lines.size(), colours.size() - 1)]),
                         std::move(points)});
    }
    return lines;
}

QWidget* DatedLineChart(const std::vector<DatedLine>& lines, const DatedChart& look,
                        QWidget* parent) {
    if (lines.empty()) {
        return NoData(look.title, parent);
    }
    QChart* chart = NewChart(look.title);
    auto* dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("dd/MM/yyyy"));
    dates->setTitleText(QStringLiteral("Data"));
    chart->addAxis(dates, Qt::AlignBottom);
    // One unit for the axis when the lines share it ("km/l"), else each
    // line's in the legend and in its tips.
    QString unit = lines.front().unit;
    std::vector<DatedValue> all;
    for (const DatedLine& line : lines) {
        if (line.unit != unit) {
            unit.clear();
        }
        all.insert(all.end(), line.points.begin(), line.points.end());
    }
    QString axisTitle = unit.isEmpty() ? look.mixedAxisTitle : unit;
    axisTitle[0] = axisTitle[0].toUpper();
    QValueAxis* values = ValueAxis(
        axisTitle, unit.isEmpty() ? QStringLiteral("%.%1f").arg(look.decimals)
                                  : QStringLiteral("%.%1f %2").arg(look.decimals).arg(unit));
    chart->addAxis(values, Qt::AlignLeft);
    QChartView* view = View(chart, look.objectName, parent);
    for (const DatedLine& line : lines) {
        auto* series = new QLineSeries;
        series->setName(line.name);
        series->setColor(line.colour);
        series->setPointsVisible(true);
        for (const DatedValue& point : line.points) {
            series->append(static_cast<qreal>(Msecs(point.day)), point.value);
        }
        chart->addSeries(series);
        series->attachAxis(dates);
        series->attachAxis(values);
        const int decimals = look.decimals;
        const QString tipUnit =
            lines.size() == 1 ? line.unit : line.unit + QStringLiteral(" - ") + line.name;
        QObject::connect(
            series, &QLineSeries::hovered, view,
            [chart, view, decimals, tipUnit](const QPointF& at, bool on) {
                const QDateTime when = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(at.x()));
                ShowTip(*chart, *view, on,
                        when.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(": ") +
                            ItalianLocale().toString(at.y(), 'f', decimals) + QLatin1Char(' ') +
                            tipUnit);
            });
    }
    const auto [first, last] =
        std::minmax_element(all.begin(), all.end(),
                            [](const DatedValue& a, const DatedValue& b) { return a.day < b.day; });
    // From the first day of any line to the last of any (the axis would
    // take the span of one line alone); a fortnight either side of one day
    // alone, so that it has a span to sit in.
    qint64 from = Msecs(first->day);
    qint64 to = Msecs(last->day);
    if (from == to) {
        from -= 15LL * 86400000;
        to += 15LL * 86400000;
    }
    dates->setRange(QDateTime::fromMSecsSinceEpoch(from), QDateTime::fromMSecsSinceEpoch(to));
    FitLineValues(*values, all);
    return view;
}

} // namespace

QString EuroText(double value) {
    return ItalianLocale().toString(value, 'f', 2) + QStringLiteral(" €");
}

QString ChartsTitle(const CRecDx& vehicle) {
    return QStringLiteral("GARAGIONA: grafici - %1 - %2")
        .arg(RecordText(vehicle.m_text[CRecDx::Targa]), RecordText(vehicle.m_text[CRecDx::Tipo]));
}

VehicleCharts::VehicleCharts(const CRecDx& vehicle, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SpendingChart(vehicle, this));
    // Teal, violet and amber lines for the km/l; red, blue and green ones for
    // the prices, the first the colour of Carburante in the spending chart.
    layout->addWidget(DatedLineChart(
        FuelLines(vehicle, [&vehicle](Fuel fuel) { return FuelEconomySeries(vehicle, fuel); },
                  QStringLiteral("Km/Litro"), QStringLiteral("km/%1"),
                  {0x0D9488, 0x7C3AED, 0xD97706}),
        {QStringLiteral("Consumo per rifornimento"), QStringLiteral("Consumo"),
         QStringLiteral("fuelEconomyChart"), 2},
        this));
    layout->addWidget(DatedLineChart(
        FuelLines(
            vehicle, [&vehicle](Fuel fuel) { return LitrePriceSeries(vehicle, fuel); },
            QStringLiteral("Euro/Litro"), QStringLiteral("€/%1"),
            {kCategoryColours[static_cast<std::size_t>(Category::Carburante)], 0x2563EB, 0x16A34A}),
        {QStringLiteral("Prezzo del carburante"), QStringLiteral("Prezzo"),
         QStringLiteral("litrePriceChart"), 3},
        this));
    for (const QChartView* view : findChildren<QChartView*>()) {
        m_charts.push_back({view->chart(), view->chart()->margins().left(), -1});
        connect(view->chart(), &QChart::plotAreaChanged, this, [this] { AlignPlotAreas(); });
    }
}

VehicleCharts::~VehicleCharts() = default;

void VehicleCharts::AlignPlotAreas() {
    // What each chart needs left of its plot area (axis title and labels) is
    // known once it has been laid out; the charts needing less get that much
    // more margin, so that all three plot areas begin where the widest does.
    for (AlignedChart& aligned : m_charts) {
        const QRectF plot = aligned.chart->plotArea();
        if (plot.isValid()) {
            aligned.axisWidth = plot.left() - aligned.chart->margins().left();
        }
    }
    qreal widest = 0;
    for (const AlignedChart& aligned : m_charts) {
        if (aligned.axisWidth < 0) {
            return; // not all laid out yet
        }
        widest = std::max(widest, aligned.axisWidth);
    }
    for (const AlignedChart& aligned : m_charts) {
        QMargins margins = aligned.chart->margins();
        const int left = aligned.ownLeftMargin + qRound(widest - aligned.axisWidth);
        if (margins.left() != left) {
            margins.setLeft(left);
            aligned.chart->setMargins(margins);
        }
    }
}
