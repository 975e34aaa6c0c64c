#include "files/DesignFile.h"
#include "files/DesignOpen.h"
#include "files/OldDesignFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// The design file readers, one target a layout: ORVEX_FUZZ_LAYOUT is 0 for the current layout, 3, 4 or 5
// for an older one. Any bytes give a design or "Invalid File", and a design read is one the lens data
// window can be filled from, with no text longer than its field takes; long free texts are refused
// naming their line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::files;
    constexpr DesignFileLayout layout = ORVEX_FUZZ_LAYOUT == 3   ? DesignFileLayout::Version3
                                        : ORVEX_FUZZ_LAYOUT == 4 ? DesignFileLayout::Version4
                                        : ORVEX_FUZZ_LAYOUT == 5 ? DesignFileLayout::Version5
                                                                 : DesignFileLayout::Current;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ParseResult read =
        layout == DesignFileLayout::Current ? parseDesignFile(bytes) : parseOldDesignFile(bytes, layout);
    if (!read) {
        // A refusal says "Invalid File", and names the line when a text is too long.
        const std::string_view message = read.message;
        if (message != kInvalidFileMessage && !message.starts_with("Invalid File\nLine "))
            std::abort();
        return 0;
    }
    // What is read fits the bounds the writer keeps, so that Save can write it back.
    if (textLength(read.design->notes) > kMaxNotesBytes)
        std::abort();
    for (const DesignFileSurface& s : read.design->surfaces)
        for (const FileItem& slot : s.glass)
            if (textLength(slot.text) > kMaxNameBytes)
                std::abort();
    orvex::LensSystem lens;
    LensDataEntries entries;
    applyDesignFile(*read.design, lens, entries);
    return 0;
}
