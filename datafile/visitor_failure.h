#pragma once

#include <exception>

// What a visitor of the data file's records throws (a failed write of what it
// makes, a want of memory), carried past the reading unchanged, so that it
// is never taken for damage of the file: the reading's callers catch it and
// rethrow `error`.
struct VisitorFailure {
    std::exception_ptr error;
};

// Runs `call`, a visitor's work, turning what it throws into VisitorFailure.
template <typename Call> void GuardedVisit(const Call& call) {
    try {
        call();
    } catch (...) {
        throw VisitorFailure{std::current_exception()};
    }
}
