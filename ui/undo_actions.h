#pragma once

#include <QObject>

#include <functional>

class QAction;
class QKeyEvent;
class QWidget;
class RegisterSession;

// The window-wide pair of actions that undo and redo the changes to the
// register: Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z (the desktop's own redo key
// too), whose texts name the change ("Annulla: eliminazione del veicolo
// AB123CD"). The keys and the context menu use the same two actions.
class UndoActions : public QObject {
    Q_OBJECT
public:
    // The actions are added to `window`, so their keys work wherever the
    // focus is in it; `step` runs an undo (false) or a redo (true).
    UndoActions(QWidget& window, const RegisterSession& session,
                std::function<void(bool redo)> step);

    QAction& Undo() { return *m_undo; }
    QAction& Redo() { return *m_redo; }

    // The texts and the enabled states from the session's history: called
    // whenever the history may have changed.
    void Refresh();

    // Runs the action whose key `event` is, when it is enabled; false when it
    // is neither action's key. For a key that reached the window without
    // Qt's shortcuts having taken it: they match only in a window marked
    // active, which a window manager (or a test driver) may not have done yet.
    bool Trigger(const QKeyEvent& event);

private:
    const RegisterSession& m_session;
    QAction* m_undo;
    QAction* m_redo;
};
