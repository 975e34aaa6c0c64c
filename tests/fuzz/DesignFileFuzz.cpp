#include "files/DesignFile.h"
#include "files/DesignOpen.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The reader of the current layout: any bytes give a design or "Invalid File", and a design read is
// one the window can be filled from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::files;
    const ParseResult read = parseDesignFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read)
        return 0;
    orvex::LensSystem lens;
    LensDataEntries entries;
    applyDesignFile(*read.design, lens, entries);
    return 0;
}
