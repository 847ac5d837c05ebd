#include "reports/insurance_cover.h"

std::chrono::sys_days InsuranceCoverEnd(std::chrono::sys_days due) {
    return due + std::chrono::days(kInsuranceGraceDays);
}
