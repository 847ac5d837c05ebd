#pragma once

#include "records/rec_dx.h"

#include <cstdint>
#include <memory>
#include <optional>

// Gathers, from a register read record by record, a small register that
// gives the same deadlines by odometer (OdometerDeadlineSection) as the whole
// one: only the vehicles with a deadline by odometer, each with those
// deadlines in their order and the one dated entry that holds its odometer
// (the highest reading).
class OdometerDeadlineSource {
public:
    void Vehicle(const CRecDx& vehicle);
    void Entry(Category category, const CRecSx& entry);
    // The register gathered; no more records may be given after this.
    const VehicleArray& Vehicles();

private:
    void KeepCurrent();

    VehicleArray m_vehicles;
    std::unique_ptr<CRecDx> m_current;
    bool m_hasDeadline = false;
    std::optional<CRecSx> m_highest; // the dated entry with the highest reading
    std::optional<std::int32_t> m_highestReading;
};
