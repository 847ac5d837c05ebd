#include "ui/register_saving.h"

#include "datafile/register_session.h"
#include "platform/busy_cursor.h"

void SaveRegister(RegisterSession& session) {
    BusyCursor busy;
    session.Save();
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
