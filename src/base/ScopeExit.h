#pragma once
#include <utility>

namespace orvex {

/// Runs a function when the scope ends, however it ends: by a return, or by an error on its way to the
/// command's guard. What a command sets up for a run (the buttons it disables) is so undone on every
/// path. The function must not throw.
template <class F> class ScopeExit {
  public:
    explicit ScopeExit(F f) : m_f(std::move(f)) {}
    ~ScopeExit() { m_f(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

  private:
    F m_f;
};

} // namespace orvex
