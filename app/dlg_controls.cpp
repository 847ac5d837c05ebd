// The main window's controls and the connections from their signals to the
// window's handlers. Positions and sizes come later, from LayoutControls.

#include "app/garagiona_dlg.h"

#include "app/summary_box.h"
#include "platform/report_list_view.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

QPushButton* ImageButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // Enter belongs to the window (it closes it as confirmed), never to a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

void CGARAGIONADlg::CreateControls() {
    // The frame first, so that the progress bar and the buttons lie above it.
    m_buttonFrame = new QGroupBox(this);
    m_buttonFrame->setObjectName(QStringLiteral("buttonFrame"));

    m_vehicleList = new ReportListView(this);
    m_vehicleList->setObjectName(QStringLiteral("vehicleList"));
    m_entryList = new ReportListView(this);
    m_entryList->setObjectName(QStringLiteral("entryList"));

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

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->hide(); // shown while a list is filled

    m_exportButton = ImageButton(QStringLiteral("exportButton"), this);
    m_settingsButton = ImageButton(QStringLiteral("settingsButton"), this);
    m_saveButton = ImageButton(QStringLiteral("saveButton"), this);
    m_exitButton = ImageButton(QStringLiteral("exitButton"), this);
}

void CGARAGIONADlg::ConnectHandlers() {
    // Each handler is run inside the guard, so that no error ever leaves an
    // event; the handlers that guard themselves are simply guarded twice.
    const auto guarded = [this](void (CGARAGIONADlg::*handler)()) {
        return [this, handler] { Guard([this, handler] { (this->*handler)(); }); };
    };
    connect(m_exitButton, &QPushButton::clicked, this, guarded(&CGARAGIONADlg::OnExit));
    connect(m_vehicleList, &ReportListView::itemClicked, this,
            guarded(&CGARAGIONADlg::OnVehicleListClick));
    connect(m_vehicleList, &ReportListView::keyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) {
                Guard([&] { OnVehicleListKeyDown(key, modifiers); });
            });
    connect(m_settingsButton, &QPushButton::clicked, this, guarded(&CGARAGIONADlg::OnFontSettings));
    connect(m_exportButton, &QPushButton::clicked, this, guarded(&CGARAGIONADlg::OnExport));
    connect(m_saveButton, &QPushButton::clicked, this, guarded(&CGARAGIONADlg::OnSave));
    connect(m_vehicleList, &ReportListView::itemDoubleClicked, this,
            guarded(&CGARAGIONADlg::OnVehicleListDblClk));
    connect(m_categoryGroup, &QButtonGroup::idClicked, this,
            guarded(&CGARAGIONADlg::OnCategoryClicked));
    connect(m_entryList, &ReportListView::itemClicked, this,
            guarded(&CGARAGIONADlg::OnEntryListClick));
    connect(m_entryList, &ReportListView::itemDoubleClicked, this,
            guarded(&CGARAGIONADlg::OnEntryListDblClk));
    connect(m_entryList, &ReportListView::keyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) {
                Guard([&] { OnEntryListKeyDown(key, modifiers); });
            });
    // Undo and redo with the focus in either list, as anywhere in the window.
    for (ReportListView* list : {m_vehicleList, m_entryList}) {
        connect(
            list, &ReportListView::keyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) { OnUndoRedoKey(key, modifiers); });
    }
}
