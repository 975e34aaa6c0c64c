#include "analysis/geometric/ListingText.h"

#include "core/NumberText.h"

namespace orvex {

std::string listedNumber(double value) {
    return numtext::generalText(value, true) + " ";
}

} // namespace orvex
