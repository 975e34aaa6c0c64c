/*
 * Turns the text typed into the Scale System and Make Focal input boxes into a Single scale
 * factor. toSingleChecked raises OverflowError for a non-finite or too-large double before
 * narrowing it.
 */
#include "shell/ScaleCommands.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>
#include <limits>

namespace orvex::shell {
namespace {

float toSingleChecked(double value) {
    if (!std::isfinite(value) || value > std::numeric_limits<float>::max())
        throw OverflowError("Overflow");
    return numtext::toSingle(value);
}

bool isBlankText(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

float scaleFactorFromAnswer(const std::optional<std::string>& answer) {
    if (!answer)
        return 0.0f;
    return toSingleChecked(std::fabs(numtext::readNumber(*answer)));
}

std::string focalLengthDefault(double efl) {
    return numtext::generalText(efl, false);
}

float focalScaleFactor(const std::optional<std::string>& answer, double efl) {
    if (!answer || isBlankText(*answer))
        throw BadNumberError("Type mismatch");
    const double wanted = std::fabs(numtext::readNumber(*answer));
    if (efl == 0.0)
        throw DivisionByZeroError("Division by zero");
    // Example: answer "200" with efl -100 gives 200 / 100 = 2. The blank check runs first, so
    // Cancel with efl 0 throws BadNumberError, not DivisionByZeroError.
    return toSingleChecked(wanted / std::fabs(efl));
}

} // namespace orvex::shell
