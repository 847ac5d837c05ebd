#include "datafile/register_history.h"

#include <utility>

RegisterHistory::RegisterHistory(std::size_t maxSteps, std::size_t maxBytes)
    : m_maxSteps(maxSteps), m_maxBytes(maxBytes) {}

void RegisterHistory::Clear() {
    m_states.clear();
    m_current = 0;
    m_bytes = 0;
}

void RegisterHistory::Reset(std::string state) {
    Clear();
    Record(std::move(state), {});
}

void RegisterHistory::Record(std::string state, std::string what) {
    while (CanRedo()) {
        m_bytes -= Size(m_states.back());
        m_states.pop_back();
    }
    State added{std::move(state), m_states.empty() ? std::string() : std::move(what)};
    m_bytes += Size(added);
    m_states.push_back(std::move(added));
    m_current = m_states.size() - 1;
    KeepWithinBounds();
}

void RegisterHistory::ReplaceCurrent(std::string state) {
    if (m_states.empty()) {
        Record(std::move(state), {});
        return;
    }
    State& current = m_states[m_current];
    m_bytes -= current.bytes.size();
    current.bytes = std::move(state);
    m_bytes += current.bytes.size();
    KeepWithinBounds();
}

void RegisterHistory::KeepWithinBounds() {
    while (m_current >= 2 && (m_current > m_maxSteps || m_bytes > m_maxBytes)) {
        DropOldest();
    }
}

// The oldest state goes; the next one becomes the start, its change no longer
// something that can be undone.
void RegisterHistory::DropOldest() {
    m_bytes -= Size(m_states.front());
    m_states.pop_front();
    --m_current;
    m_bytes -= m_states.front().what.size();
    m_states.front().what.clear();
}
