#include "ui/vehicle_list_panel.h"

#include "datafile/register_session.h"
#include "platform/busy_cursor.h"
#include "platform/progress_shown.h"
#include "platform/record_text.h"
#include "platform/report_list_view.h"
#include "ui/change_labels.h"
#include "ui/delete_questions.h"
#include "ui/record_form.h"
#include "ui/register_saving.h"

#include <QProgressBar>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The position is the field index in m_text: label i is shown beside value i in the form, so the
// order must follow the record's fields.
constexpr std::array<const char16_t*, CRecDx::kFieldCount> kVehicleLabels = {
    u"Targa", u"Tipo", u"Immatricolazione", u"Intestatario", u"kW"};

} // namespace

VehicleListPanel::VehicleListPanel(QWidget& parent, RegisterSession& session, ChosenRows chosen,
                                   ListHost& host, QProgressBar& progress)
    : m_session(session), m_chosen(chosen), m_host(host), m_progress(progress),
      m_list(new ReportListView(&parent)) {
    m_list->setObjectName(QStringLiteral("vehicleList"));
    connect(m_list, &ReportListView::itemClicked, this, [this] { OnClick(); });
    connect(m_list, &ReportListView::itemDoubleClicked, this, [this] { OnDblClk(); });
    connect(m_list, &ReportListView::keyMoved, this, [this] { OnClick(); });
    connect(m_list, &ReportListView::keyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) {
                m_host.Guard([&] { OnKeyDown(key, modifiers); });
            });
}

// With 3 vehicles, a choice of -1 or 3 gives null and 2 gives the last one. The pointer is
// borrowed from the register, so it must not be used once the vehicle is erased.
CRecDx* VehicleListPanel::ChosenRecord() {
    VehicleArray& vehicles = m_session.Vehicles();
    if (m_chosen.vehicle < 0 || m_chosen.vehicle >= static_cast<int>(vehicles.size())) {
        return nullptr;
    }
    return vehicles[static_cast<std::size_t>(m_chosen.vehicle)].get();
}

void VehicleListPanel::Fill() {
    const ProgressShown progress(m_progress);
    m_list->DeleteAllItems();
    // Nothing can change the bound values while the rows are written, so one
    // read back stands for one per row.
    m_host.ReadBackBoundValues();

    const VehicleArray& vehicles = m_session.Vehicles();
    std::vector<ReportListRow> rows(vehicles.size());
    for (std::size_t v = 0; v < vehicles.size(); ++v) {
        std::copy(vehicles[v]->m_text.begin(), vehicles[v]->m_text.end(), rows[v].begin());
    }
    m_list->SetAllItems(std::move(rows));

    // Stepped row by row the bar would end here as well: full from row 100 on.
    if (!vehicles.empty()) {
        m_progress.setValue(std::min(static_cast<int>(vehicles.size()), m_progress.maximum()));
    }
}

void VehicleListPanel::SelectRow(int row, bool focus) {
    if (focus) {
        m_list->setFocus();
    }
    const int count = m_list->GetItemCount();
    if (count > 0) {
        // With 20 rows to a page, 50 vehicles give row 18 and 5 vehicles give row 4; a page of one
        // row gives -1 and nothing scrolls.
        const int visible = std::min(m_list->GetCountPerPage() - 2, count - 1);
        if (visible >= 0) {
            m_list->EnsureVisible(visible);
        }
    }
    // Row -1 marks every row.
    m_list->SetItemState(row, ReportListView::Selected | ReportListView::Focused);
    m_list->SetSelectionMark(row);
}

void VehicleListPanel::RestoreTopRow(int n) {
    const int count = m_list->GetItemCount();
    if (count > 0) {
        // For n = 11 and 20 rows to a page this is row 29, the last of a page starting at row 10.
        // If the list has become too short for that row, the scroll position is left alone.
        const int row = n + m_list->GetCountPerPage() - 2;
        if (row >= 0 && row < count) {
            m_list->EnsureVisible(row);
        }
    }
}

void VehicleListPanel::ReadBack() {
    m_list->DeleteAllItems();
    BusyCursor busy;
    m_session.ReadBack();
}

void VehicleListPanel::SaveAndReload() {
    Reload([this] { SaveRegister(m_session); });
}

void VehicleListPanel::ChangeAndReload(std::string label, const std::function<void()>& change) {
    Reload([&] { ChangeRegister(m_session, std::move(label), change); });
}

// Saves by `save`, then reads the file back; the rows are rebuilt either way.
void VehicleListPanel::Reload(const std::function<void()>& save) {
    SaveThenShow(
        [&] {
            save();
            ReadBack();
        },
        [this] { Fill(); });
}

void VehicleListPanel::OnClick() {
    m_host.Guard([this] {
        // The highest selected row; with none selected the choice stays.
        for (int row = m_list->GetNextSelectedItem(-1); row >= 0;
             row = m_list->GetNextSelectedItem(row)) {
            // Each pass overwrites the one before: with rows 2 and 5 selected, 5 remains.
            m_chosen.vehicle = row;
        }
        if (ChosenRecord() != nullptr) {
            m_host.FillEntryList();
        }
    });
}

void VehicleListPanel::OnDblClk() {
    m_host.Guard([this] {
        CRecDx* vehicle = ChosenRecord();
        if (vehicle == nullptr) {
            return;
        }
        CRecd form([this] { return m_host.Now(); }, &m_host.Prompts());
        for (std::size_t i = 0; i < kVehicleLabels.size(); ++i) {
            form.m_label[i] = kVehicleLabels[i];
            form.m_value[i] = vehicle->m_text[i];
        }
        if (m_host.Prompts().RunModal(form) != QDialog::Accepted) {
            SaveAndReload();
            return;
        }
        const std::u16string_view plate = vehicle->m_text[CRecDx::Targa];
        const std::u16string_view newPlate = form.m_value[CRecDx::Targa];
        const QString label =
            vehicle->m_text[CRecDx::Tipo].empty()
                ? VehicleChangeLabel(QStringLiteral("aggiunta"), newPlate)
                : VehicleChangeLabel(QStringLiteral("modifica"), plate.empty() ? newPlate : plate);
        ChangeAndReload(label.toStdString(), [&] {
            for (int i = 0; i < CRecDx::kFieldCount; ++i) {
                vehicle->SetText(i, form.m_value[static_cast<std::size_t>(i)]);
            }
        });
    });
}

void VehicleListPanel::OnKeyDown(int key, Qt::KeyboardModifiers /*modifiers*/) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // As a double click on the selected row: the click chooses it, then the form opens.
        if (m_list->GetNextSelectedItem(-1) >= 0) {
            // Without a selected row this is not reached, since OnDblClk would otherwise open an
            // earlier choice.
            OnClick();
            OnDblClk();
        }
        return;
    }
    if (key == Qt::Key_Delete) {
        m_host.Guard([this] { DeleteChosen(); });
    }
}

// The vehicle chosen by the last click goes, whichever row looks selected;
// the question names it. Without a choice nothing goes and nothing is asked.
void VehicleListPanel::DeleteChosen() {
    const CRecDx* vehicle = ChosenRecord();
    if (vehicle == nullptr ||
        !m_host.Prompts().AskYesNo(m_list->window(), VehicleDeleteQuestion(*vehicle),
                                   UserPrompts::Icon::None, UserPrompts::DefaultAnswer::No)) {
        return;
    }
    m_host.ShowBoundValues();
    const int top = m_list->GetTopIndex();
    const std::string label =
        VehicleChangeLabel(QStringLiteral("eliminazione"), vehicle->m_text[CRecDx::Targa])
            .toStdString();
    SaveThenShow(
        [&] {
            ChangeAndReload(label, [this] {
                VehicleArray& vehicles = m_session.Vehicles();
                vehicles.erase(vehicles.begin() + m_chosen.vehicle);
            });
        },
        [this, top] {
            m_host.FillEntryList();
            RestoreTopRow(top + 1);
        });
}
