#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// A second start on the same folder brings the open window to the front
// rather than only saying that the program is open: the running program
// listens on a local socket of the user's runtime folder, named after its
// lock file, and a second start calls it there.
class WindowSummons : public QObject {
    Q_OBJECT
public:
    // Listens for calls to the program of the lock file at `lockPath`; a
    // socket left behind by a program that ended is replaced. Listens on
    // nothing when the user has no runtime folder.
    explicit WindowSummons(const QString& lockPath, QObject* parent = nullptr);
    ~WindowSummons() override;

    bool Listening() const;

Q_SIGNALS:
    // A second start asked for the window.
    void summoned();

private:
    void OnConnection();

    QLocalServer* m_server; // owned as a child
};

// Calls the running program of the lock file at `lockPath` to the front;
// true when it took the call.
bool SummonRunningWindow(const QString& lockPath);
