#pragma once

#include "reports/next_deadline.h"
#include "ui/list_host.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QProgressBar;
class QWidget;
class RegisterSession;
class ReportListView;

// The entry list: its columns by category, its rows with the computed fuel
// figures, a click recording the entry row, a double click (or Enter) editing
// the entry in the entry form (and, once a deadline is paid, proposing the
// next one), and the keys Delete, Insert, Ctrl+C and Ctrl+V. Every change is
// saved at once through the session.
class EntryListPanel : public QObject {
    Q_OBJECT
public:
    // The list view is made as a child of `parent`, named "entryList";
    // `columnWidths` are the window's stored widths of the first columns.
    EntryListPanel(QWidget& parent, RegisterSession& session, ChosenRows chosen, ListHost& host,
                   QProgressBar& progress, const std::array<int, 5>& columnWidths);

    ReportListView& List() { return *m_list; }

    void BuildColumns();
    // The entries of the chosen vehicle in the chosen category, the last row
    // selected; the caption and the summary follow the vehicle, or show that
    // none is chosen when the row has no vehicle yet.
    void Fill();
    // Gives the list the keyboard focus, on its last row (the blank entry),
    // when it has rows; false when it has none.
    bool TakeFocus();

    void OnClick();
    void OnDblClk();
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);

private:
    EntryArray* ShownEntries();
    std::u16string_view ShownPlate() const;
    std::optional<EntryTexts> AskNextDeadline(const CRecDx& vehicle, Category category,
                                              PaidDeadline paid, const EntryTexts& paidTexts);
    void SaveAndRefill(const std::function<void()>& save);
    void DeleteSelected();
    void InsertBlank();
    void Copy();
    void Paste();

    RegisterSession& m_session;
    ChosenRows m_chosen;
    ListHost& m_host;
    QProgressBar& m_progress;
    const std::array<int, 5>& m_columnWidths;
    ReportListView* m_list; // owned by the parent widget
    std::array<std::u16string, 5> m_copiedEntry;
    bool m_hasCopiedEntry = false; // a paste before any copy does nothing
};
