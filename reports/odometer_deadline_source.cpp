#include "reports/odometer_deadline_source.h"

#include "records/odometer_reading.h"

void OdometerDeadlineSource::Vehicle(const CRecDx& vehicle) {
    KeepCurrent();
    m_current = std::make_unique<CRecDx>();
    m_current->m_text = vehicle.m_text;
    m_hasDeadline = false;
    m_highest.reset();
    m_highestReading.reset();
}

void OdometerDeadlineSource::Entry(Category category, const CRecSx& entry) {
    if (!CategoryHasKm(category)) {
        return;
    }
    const auto& text = entry.m_text;
    const auto reading = OdometerReading(text[CRecSx::Km]);
    if (!reading) {
        return;
    }
    if (text[CRecSx::Data].empty()) {
        if (text[CRecSx::Importo].empty()) { // a deadline by odometer
            CRecSx copy;
            copy.m_text = text;
            m_current->Entries(category).push_back(std::move(copy));
            m_hasDeadline = true;
        }
        return;
    }
    if (!m_highestReading || *reading > *m_highestReading) {
        m_highestReading = reading;
        m_highest.emplace();
        m_highest->m_text = text;
    }
}

const VehicleArray& OdometerDeadlineSource::Vehicles() {
    KeepCurrent();
    return m_vehicles;
}

void OdometerDeadlineSource::KeepCurrent() {
    if (m_current == nullptr || !m_hasDeadline) {
        m_current.reset();
        return;
    }
    if (m_highest) {
        // Dated, so never itself a deadline by odometer: it only gives the odometer.
        m_current->Entries(Category::Carburante).push_back(std::move(*m_highest));
        m_highest.reset();
    }
    m_vehicles.push_back(std::move(m_current));
}
