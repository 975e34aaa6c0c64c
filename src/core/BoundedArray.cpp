/*
 * Builds the out-of-range message from the index and both bounds, then throws
 * IndexOutOfRangeError.
 */
#include "core/BoundedArray.h"

#include <string>

namespace orvex::detail {

void throwIndexOutOfRange(long i, int lo, int hi) {
    throw IndexOutOfRangeError("Subscript out of range: " + std::to_string(i) + " not in " +
                               std::to_string(lo) + ".." + std::to_string(hi));
}

} // namespace orvex::detail
