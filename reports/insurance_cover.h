#pragma once

#include <chrono>

// An insurance contract that has expired still covers the vehicle for 15
// days after its expiry (art. 170-bis of the Codice delle Assicurazioni
// Private): a renewal paid within them keeps the vehicle insured throughout.
inline constexpr int kInsuranceGraceDays = 15;

// The last day an insurance expiring on `due` still covers the vehicle.
std::chrono::sys_days InsuranceCoverEnd(std::chrono::sys_days due);
