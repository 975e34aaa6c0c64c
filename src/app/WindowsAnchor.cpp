// Keeps the window library non-empty while no window has been written yet.
namespace orvex {
int windowsAnchor() { return 0; }
} // namespace orvex
