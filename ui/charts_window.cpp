#include "ui/charts_window.h"

#include "platform/images.h"
#include "ui/vehicle_charts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

ChartsWindow::ChartsWindow(const CRecDx& vehicle, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("chartsWindow"));
    setWindowTitle(QStringLiteral("GARAGIONA: grafici - %1 - %2")
                       .arg(QString::fromStdU16String(vehicle.m_text[CRecDx::Targa]),
                            QString::fromStdU16String(vehicle.m_text[CRecDx::Tipo])));
    setWindowIcon(AppIcon());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* charts = new VehicleCharts(vehicle, this);
    charts->setObjectName(QStringLiteral("vehicleCharts"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(charts, 1);
    layout->addWidget(buttons);
    resize(900, 960);
}

ChartsWindow::~ChartsWindow() = default;
