#pragma once

#include "platform/user_prompts.h"
#include "records/rec_dx.h"

#include <ctime>
#include <functional>
#include <string>

// The rows the window has chosen, which the list panels read and set: the
// vehicle (the row of the last click in the vehicle list), the entry (the row
// of the last click in the entry list) and the category of the entries shown.
// Each is -1 when nothing is chosen, and may name a row that is no longer
// there after a refill: every use checks it against the register.
struct ChosenRows {
    int& vehicle;
    int& entry;
    int& category;
};

// What the two list panels, and the window's other parts in ui/ (the font
// settings, the context menu), ask of the window that holds them: the guard
// that reports a handler's error, the prompts and the clock, the bound values
// (category buttons and summary box), and the parts of the window outside
// the lists that follow the chosen vehicle.
class ListHost {
public:
    // Runs `handler`, reporting an error it throws; false when it threw.
    virtual bool Guard(const std::function<void()>& handler) = 0;
    virtual UserPrompts& Prompts() = 0;
    virtual std::time_t Now() const = 0;
    virtual void ReadBackBoundValues() = 0;
    virtual void ShowBoundValues() = 0;
    // The entries of `vehicle` are shown: the caption and the summary box follow.
    virtual void ShowVehicle(const CRecDx& vehicle) = 0;
    // The row chosen is no vehicle yet (the blank row, or one without a Tipo):
    // the caption names none and the summary box shows the deadlines.
    virtual void ShowNoVehicle() = 0;
    // The entry list filled again for the chosen vehicle and category.
    virtual void FillEntryList() = 0;
    // A change that may touch any vehicle: `change` changes the register,
    // which is saved as the change `label` (RegisterSession::Change), the
    // file read back and the vehicle list rebuilt.
    virtual void ChangeVehiclesAndReload(std::string label,
                                         const std::function<void()>& change) = 0;

protected:
    ListHost() = default;
    ListHost(const ListHost&) = default;
    ListHost& operator=(const ListHost&) = default;
    ~ListHost() = default;
};
