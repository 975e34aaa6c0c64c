#pragma once

namespace orvex {

/// What a long computation tells whoever runs it, and asks of it: how far it has come, and whether
/// the user wants it to stop. The window's implementation lets pending events through on each call,
/// so progress bars move and STOP buttons can be pressed; tests pass a silent one.
class Progress {
  public:
    virtual ~Progress() = default;
    /// Shows how far the computation is, as a fraction from 0 to 1; may let pending events through.
    virtual void report(double fraction) = 0;
    /// Returns true once the user has asked the computation to stop; may let pending events through.
    virtual bool stopRequested() = 0;
};

/// Shows nothing and never asks to stop unless told to: what tests and unattended runs pass.
class SilentProgress final : public Progress {
  public:
    void report(double fraction) override {
        m_fraction = fraction;
        ++m_reports;
    }
    bool stopRequested() override {
        ++m_queries;
        return m_stop;
    }
    /// Makes every later stopRequested() return true.
    void requestStop() { m_stop = true; }
    /// The last fraction reported (0 before the first report).
    double fraction() const { return m_fraction; }
    int reports() const { return m_reports; }
    int queries() const { return m_queries; }

  private:
    bool m_stop = false;
    double m_fraction = 0.0;
    int m_reports = 0;
    int m_queries = 0;
};

} // namespace orvex
