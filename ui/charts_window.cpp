#include "ui/charts_window.h"

#include "platform/images.h"
#include "ui/vehicle_charts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The size the window asks for when the screen has room for it.
constexpr QSize kPreferredSize(900, 960);

// The window manager's frame around a window: measured on the owner when it
// is on screen and framed, otherwise a title bar and thin borders as most
// desktops draw them (until shown, a window's own frame is unknown).
QMargins FrameOf(const QWidget* owner) {
    if (owner != nullptr && owner->isVisible()) {
        const QWidget* window = owner->window();
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        const QMargins measured(inner.left() - frame.left(), inner.top() - frame.top(),
                                frame.right() - inner.right(), frame.bottom() - inner.bottom());
        if (measured.top() > 0) {
            return measured;
        }
    }
    return {10, 40, 10, 10};
}

} // namespace

ChartsWindow::ChartsWindow(const CRecDx& vehicle, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("chartsWindow"));
    setWindowTitle(ChartsTitle(vehicle));
    setWindowIcon(AppIcon());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // On a short screen the charts scroll; "Chiudi" stays below them, in view.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("chartsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* charts = new VehicleCharts(vehicle, scroll);
    charts->setObjectName(QStringLiteral("vehicleCharts"));
    scroll->setWidget(charts);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    FitInto(screen()->availableGeometry());
}

ChartsWindow::~ChartsWindow() = default;

void ChartsWindow::FitInto(const QRect& available) {
    const QMargins frame = FrameOf(parentWidget());
    const QRect inside = available.marginsRemoved(frame);
    const QSize size = kPreferredSize.boundedTo(inside.size()).expandedTo(minimumSizeHint());
    resize(size);
    // Centred in the free area; move() places the frame's corner.
    const QSize framed = size.grownBy(frame);
    move(available.left() + std::max(0, (available.width() - framed.width()) / 2),
         available.top() + std::max(0, (available.height() - framed.height()) / 2));
}
