#pragma once

#include <cstddef>
#include <deque>
#include <string>

// The states the register went through while the window was open, for undo
// and redo. Each state is the data file's bytes as they were saved
// (WriteArchive): going back to a state writes exactly those bytes, and
// reading them gives exactly that register.
//
// The history is bounded: at most `maxSteps` changes and `maxBytes` of kept
// states and labels; the oldest states go first. However large the register,
// the last change can always be undone (two states are always kept).
class RegisterHistory {
public:
    static constexpr std::size_t kMaxSteps = 100;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    explicit RegisterHistory(std::size_t maxSteps = kMaxSteps, std::size_t maxBytes = kMaxBytes);

    // Forgets every state; the next Reset gives the starting state.
    void Clear();
    // Starts again from `state`, with nothing to undo or redo.
    void Reset(std::string state);
    bool HasState() const { return !m_states.empty(); }
    // The state the data file holds now; only when HasState().
    const std::string& Current() const { return m_states[m_current].bytes; }

    // The register became `state` through the change `what` (a short UTF-8
    // text such as "eliminazione del veicolo AB123CD"). What could be redone
    // is forgotten; then the oldest states go while the bounds are passed.
    // Without a starting state, `state` becomes it.
    void Record(std::string state, std::string what);
    // The current state saved again in other bytes that read as the same
    // register (a save that changed nothing but the blank rows).
    void ReplaceCurrent(std::string state);

    bool CanUndo() const { return m_current > 0; }
    bool CanRedo() const { return m_current + 1 < m_states.size(); }
    // The change Undo takes back and the state it goes back to; only when CanUndo().
    const std::string& UndoWhat() const { return m_states[m_current].what; }
    const std::string& UndoState() const { return m_states[m_current - 1].bytes; }
    // The change Redo makes again and the state it leads to; only when CanRedo().
    const std::string& RedoWhat() const { return m_states[m_current + 1].what; }
    const std::string& RedoState() const { return m_states[m_current + 1].bytes; }
    // Called once the state of UndoState() or RedoState() has been saved.
    void Undone() { --m_current; }
    void Redone() { ++m_current; }

    std::size_t UndoSteps() const { return m_current; }
    std::size_t KeptBytes() const { return m_bytes; }

private:
    struct State {
        std::string bytes;
        std::string what; // the change that led here; empty for the first state
    };
    static std::size_t Size(const State& state) { return state.bytes.size() + state.what.size(); }
    void KeepWithinBounds();
    void DropOldest();

    std::size_t m_maxSteps;
    std::size_t m_maxBytes;
    std::deque<State> m_states;
    std::size_t m_current = 0;
    std::size_t m_bytes = 0;
};
