#pragma once

#include "ui/list_host.h"

#include <QObject>

#include <functional>
#include <string>

class QProgressBar;
class QWidget;
class RegisterSession;
class ReportListView;

// The vehicle list: its rows, a click choosing the vehicle, a double click
// (or Enter) editing it in the vehicle form and the Delete key removing it.
// Every change is saved at once through the session and the rows rebuilt
// from the file read back.
//
// The chosen vehicle is set by a click, or by the keyboard moving the
// highlight (arrows, Page Up/Down, Home/End), so that Delete and Enter act on
// the highlighted row. Refills, reloads and deletions leave it as it is, so
// afterwards it may name another vehicle, or an index past the end; every use
// checks it against the register.
class VehicleListPanel : public QObject {
    Q_OBJECT
public:
    // The list view is made as a child of `parent`, named "vehicleList".
    VehicleListPanel(QWidget& parent, RegisterSession& session, ChosenRows chosen, ListHost& host,
                     QProgressBar& progress);

    ReportListView& List() { return *m_list; }

    void Fill();
    // Selects `row` (-1: every row), the first page in view, and gives the
    // list the keyboard focus unless `focus` is false.
    void SelectRow(int row, bool focus = true);
    // Scrolls so that the page starting at row `n` is in view again.
    void RestoreTopRow(int n);
    // Empties the rows and reads the data file back after a save.
    void ReadBack();
    // Saves the register, reads the file back and rebuilds the rows. When the
    // save fails the reading back is skipped, so the file's old contents do
    // not come back over the change; either way the rows show the register
    // in memory and the error goes on.
    void SaveAndReload();
    // The same for a change: `change` changes the register, which is saved
    // as the change `label` (RegisterSession::Change).
    void ChangeAndReload(std::string label, const std::function<void()>& change);

    void OnClick();
    void OnDblClk();
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);

private:
    CRecDx* ChosenRecord();
    void DeleteChosen();
    void Reload(const std::function<void()>& save);

    RegisterSession& m_session;
    ChosenRows m_chosen;
    ListHost& m_host;
    QProgressBar& m_progress;
    ReportListView* m_list; // owned by the parent widget
};
