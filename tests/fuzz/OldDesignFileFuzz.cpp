/*
 * Feeds arbitrary bytes to the older-layout reader chosen at build time. A refused file ends the
 * run quietly, and a design that is read is applied to a fresh lens and entries, so only a crash
 * or abort in reading or applying counts as a finding.
 */
#include "files/DesignFile.h"
#include "files/DesignOpen.h"
#include "files/OldDesignFiles.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The readers of the three older layouts, one target each: ORVEX_FUZZ_LAYOUT is 3, 4 or 5.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::files;
    // Any value but 3 or 4 falls through to Version5.
    constexpr DesignFileLayout layout = ORVEX_FUZZ_LAYOUT == 3   ? DesignFileLayout::Version3
                                        : ORVEX_FUZZ_LAYOUT == 4 ? DesignFileLayout::Version4
                                                                 : DesignFileLayout::Version5;
    const ParseResult read =
        parseOldDesignFile(std::string_view(reinterpret_cast<const char*>(data), size), layout);
    if (!read)
        return 0;
    orvex::LensSystem lens;
    LensDataEntries entries;
    applyDesignFile(*read.design, lens, entries);
    return 0;
}
