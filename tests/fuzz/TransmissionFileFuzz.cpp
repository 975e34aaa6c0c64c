#include "base/Errors.h"
#include "glass/GlassRegisters.h"
#include "glass/TransmissionFile.h"
#include "glassplots/InternalTransmission.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

// The transmission files: the table of the glass named on the first line is read and turned into the
// plotted curve; a bad file is an error, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/orvex-fuzz-transmission-" + std::to_string(::getpid()) + ".gls";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(size));
    const std::string_view firstLine = bytes.substr(0, bytes.find('\n'));
    const std::size_t blank = firstLine.find(' ');
    const std::string_view name = blank == std::string_view::npos ? firstLine : firstLine.substr(blank + 1);
    orvex::glass::GlassRegisters regs;
    try {
        orvex::glass::ReadTransmissionTable(path, name, regs);
        for (double thickness : {10.0, 0.5}) {
            const auto curve = orvex::glassplots::computeTransmissionCurve(regs, thickness);
            orvex::glassplots::transmissionGrid(curve);
            orvex::glassplots::transmissionView(curve);
        }
    } catch (const orvex::OrvexError&) {
    }
    return 0;
}
