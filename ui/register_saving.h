#pragma once

#include <functional>

class RegisterSession;

// Saves the register of `session` with the busy cursor shown.
void SaveRegister(RegisterSession& session);

// Runs `save`, then `show` whether or not the save worked, so that the lists
// always show the register in memory; a failed save's error then goes on.
void SaveThenShow(const std::function<void()>& save, const std::function<void()>& show);
