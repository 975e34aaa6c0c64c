/*
 * Formats a number for a listing: general text, blank plus sign, trailing blank.
 */
#include "analysis/geometric/ListingText.h"

#include "base/NumberText.h"

namespace orvex {

std::string listedNumber(double value) {
    return numtext::generalText(value, true) + " ";
}

} // namespace orvex
