// The main window's controls, the connections from their signals to the
// window's handlers, and their places on the screen (LayoutControls, once at
// start-up; the frame fitted when the window is shown).

#include "app/garagiona_dlg.h"

#include "app/layout_controls.h"
#include "app/summary_box.h"
#include "platform/report_list_view.h"
#include "ui/entry_list_panel.h"
#include "ui/vehicle_list_panel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

namespace {

QPushButton* ImageButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // Enter belongs to the lists (it opens their forms), never to a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

void CGARAGIONADlg::CreateControls() {
    // The frame first, so that the progress bar and the buttons lie above it.
    m_buttonFrame = new QGroupBox(this);
    m_buttonFrame->setObjectName(QStringLiteral("buttonFrame"));

    // Shown while a list is filled; it takes no focus, so making it before the
    // lists leaves the tab order as the controls are listed here.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->hide();

    const ChosenRows chosen{m_selVehicle, m_selEntry, m_category};
    ListHost& host = *this;
    m_vehiclePanel =
        std::make_unique<VehicleListPanel>(*this, m_session, chosen, host, *m_progress);
    m_vehicleList = &m_vehiclePanel->List();
    m_entryPanel =
        std::make_unique<EntryListPanel>(*this, m_session, chosen, host, *m_progress, m_colWidths);
    m_entryList = &m_entryPanel->List();

    m_summaryEdit = new SummaryBox(this);
    m_summaryEdit->setObjectName(QStringLiteral("summaryBox"));

    m_categoryGroup = new QButtonGroup(this);
    m_categoryGroup->setExclusive(true);
    static constexpr std::array<const char*, kCategoryCount> names = {
        "radioBollo", "radioRevisione", "radioAssicurazione", "radioManutenzione",
        "radioCarburante"};
    for (int i = 0; i < kCategoryCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* radio = new QRadioButton(
            QString::fromStdU16String(std::u16string(CategoryLabel(static_cast<Category>(i)))),
            this);
        radio->setObjectName(QLatin1String(names[k]));
        m_categoryGroup->addButton(radio, i);
        m_categoryButtons[k] = radio;
    }

    m_exportButton = ImageButton(QStringLiteral("exportButton"), this);
    m_settingsButton = ImageButton(QStringLiteral("settingsButton"), this);
    m_saveButton = ImageButton(QStringLiteral("saveButton"), this);
    m_exitButton = ImageButton(QStringLiteral("exitButton"), this);
}

// The lists connect their own signals (ui/vehicle_list_panel, ui/entry_list_panel).
void CGARAGIONADlg::ConnectHandlers() {
    // Each handler is run inside the guard, so that no error ever leaves an
    // event; the handlers that guard themselves are simply guarded twice.
    const auto guarded = [this](void (CGARAGIONADlg::*handler)()) {
        return [this, handler] { Guard([this, handler] { (this->*handler)(); }); };
    };
    connect(m_exitButton, &QPushButton::clicked, this, guarded(&CGARAGIONADlg::OnExit));
    connect(m_settingsButton, &QPushButton::clicked, this, guarded(&CGARAGIONADlg::OnFontSettings));
    connect(m_exportButton, &QPushButton::clicked, this, guarded(&CGARAGIONADlg::OnExport));
    connect(m_saveButton, &QPushButton::clicked, this, guarded(&CGARAGIONADlg::OnSave));
    connect(m_categoryGroup, &QButtonGroup::idClicked, this,
            guarded(&CGARAGIONADlg::OnCategoryClicked));
}

void CGARAGIONADlg::LayoutControls(int width, int height) {
    const ControlLayout l = ComputeControlLayout(width, height);

    // The frame, once the window system has given the window one, is part of
    // the screen rectangle; the client area takes what is left.
    m_layoutScreen = l.window.size();
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    move(l.window.topLeft() + m_layoutOrigin);
    resize(l.window.size() - frameExtra);

    m_vehicleList->setGeometry(l.vehicleList);
    m_entryList->setGeometry(l.entryList);

    for (const VehicleColumn& column : VehicleListColumns(m_vehicleList->ClientWidth())) {
        m_vehicleList->InsertColumn(m_vehicleList->GetColumnCount(), column.heading, column.align,
                                    column.width);
    }

    m_summaryEdit->setGeometry(l.summaryBox);
    for (std::size_t i = 0; i < m_categoryButtons.size(); ++i) {
        m_categoryButtons[i]->setGeometry(l.categoryButtons[i]);
    }
    m_buttonFrame->setGeometry(l.buttonFrame);
    m_progress->setGeometry(l.progress);
    m_exportButton->setGeometry(l.exportButton);
    m_settingsButton->setGeometry(l.settingsButton);
    m_saveButton->setGeometry(l.saveButton);
    m_exitButton->setGeometry(l.exitButton);

    m_colWidths = l.entryColumnWidths;
}

// The layout gives the window the whole screen, frame included. The frame is
// known only once the window is shown (and, with a window manager, a moment
// later), so the client area is fitted again then.
void CGARAGIONADlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || !m_layoutScreen.isValid()) {
        return;
    }
    const auto fit = [this] {
        const QSize frameExtra = frameGeometry().size() - geometry().size();
        move(m_layoutOrigin);
        resize(m_layoutScreen - frameExtra);
    };
    fit();
    QTimer::singleShot(0, this, fit);
}
