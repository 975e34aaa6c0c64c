#include "FuzzSupport.h"
#include "coating/CoatingFiles.h"
#include "coating/ThinFilm.h"
#include "base/Errors.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace orvex::coating;

// The coating material file: a bad record fails alone, never with a crash; every listed name finds
// its record or fails with a fault of its own; every material read gives its constants at any
// wavelength, and a layer of them goes through the thin-film computation or fails with one of the
// program's errors.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const MaterialFile file = parseMaterialFile(bytes, kMaterialFileName);
    for (const RecordHeader& header : file.headers) {
        try {
            const MaterialRecord* record = file.find(header.name);
            if (!record || record->name != header.name)
                orvex::fuzz::fail("a listed material is not found", header.name);
        } catch (const CoatingFileError&) {
        }
    }
    for (const MaterialRecord& record : file.records) {
        for (const float wavelength : {0.35f, 0.55f, 2.0f}) {
            const auto index = materialIndexAt(record.name, record.lines, wavelength);
            if (!index)
                continue;
            const std::vector<FilmLayer> layer = {{index->n, index->k, 0.1}};
            try {
                surfaceRT(layer, 1, 1.52, 0.9, wavelength);
                surfaceRT(layer, 1.52, 1, 1, wavelength);
            } catch (const orvex::OrvexError&) {
            }
        }
    }
    return 0;
}
