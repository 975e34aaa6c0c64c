#include "base/Errors.h"
#include "base/NumberText.h"
#include "files/FileItems.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// The reading rule and the number texts: a text either reads or overflows, and every text the program
// writes for a value reads back and is written again the same way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::numtext;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    double value = 0;
    try {
        value = readNumber(text);
    } catch (const orvex::OverflowError&) {
        return 0;
    }
    if (!std::isfinite(value))
        std::abort();
    for (bool blank : {false, true}) {
        const std::string once = generalText(value, blank);
        if (generalText(readNumber(once), blank) != once)
            std::abort();
    }
    if (std::fabs(value) <= FLT_MAX) {
        const std::string single = orvex::files::singleItem(static_cast<float>(value));
        if (orvex::files::singleItem(static_cast<float>(readNumber(single))) != single)
            std::abort();
    }
    for (int decimals : {0, 3, 4})
        readNumber(fixedText(value, decimals));
    labelText(value, 3);
    scientificText(value);
    return 0;
}
