#include "ui/register_saving.h"

#include "datafile/register_session.h"
#include "platform/busy_cursor.h"

#include <utility>

void SaveRegister(RegisterSession& session) {
    BusyCursor busy;
    session.Save();
}

void ChangeRegister(RegisterSession& session, std::string label,
                    const std::function<void()>& change) {
    BusyCursor busy;
    session.Change(std::move(label), change);
}

void SaveThenShow(const std::function<void()>& save, const std::function<void()>& show) {
    try {
        save();
    } catch (...) {
        show();
        throw;
    }
    show();
}
