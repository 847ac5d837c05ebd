#pragma once

#include <functional>
#include <string>

class RegisterSession;

// Saves the register of `session` with the busy cursor shown.
void SaveRegister(RegisterSession& session);

// Changes the register of `session` by `change` and saves it as the change
// `label` (RegisterSession::Change), with the busy cursor shown.
void ChangeRegister(RegisterSession& session, std::string label,
                    const std::function<void()>& change);

// Runs `save`, then `show` whether or not the save worked, so that the lists
// always show the register in memory; a failed save's error then goes on.
void SaveThenShow(const std::function<void()>& save, const std::function<void()>& show);
