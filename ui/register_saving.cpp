/*
 * Wraps register saving: a busy cursor lasts as long as the save, and the display follows even a
 * failure.
 */
#include "ui/register_saving.h"

#include "platform/busy_cursor.h"
#include "records/register_session.h"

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
