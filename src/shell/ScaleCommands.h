#pragma once
#include <optional>
#include <string>

// What the Tools commands that scale a whole design make of the number the user typed. A factor of 0
// means the command leaves the design as it is.
namespace orvex::shell {

/// The factor Scale System applies for the answer of its input box (nothing when cancelled): the
/// answer's magnitude as a Single, 0 for Cancel, an empty answer, text that does not begin with a
/// number, or 0. Throws OverflowError when the magnitude does not fit a Single.
float scaleFactorFromAnswer(const std::optional<std::string>& answer);

/// The text Make Focal offers as its default: the effective focal length (mm) in full precision.
std::string focalLengthDefault(double efl);

/// The factor Make Focal applies to reach the typed focal length (mm) from `efl` (mm): |answer| / |efl|
/// as a Single; 0 for an answer of 0 or one that does not begin with a number. Throws BadNumberError
/// for Cancel or an empty answer, DivisionByZeroError when `efl` is 0, OverflowError when the factor
/// does not fit a Single.
float focalScaleFactor(const std::optional<std::string>& answer, double efl);

} // namespace orvex::shell
