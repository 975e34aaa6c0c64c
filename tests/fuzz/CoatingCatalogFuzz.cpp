#include "FuzzSupport.h"
#include "coating/CoatingFiles.h"
#include "coating/CoatingSave.h"
#include "base/Errors.h"
#include "base/FileAccess.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

using namespace orvex::coating;

namespace {

// A record as SAVE writes it, read back and written again, gives the same text.
void checkRecordRoundTrip(const CoatingRecord& record) {
    if (coatingNameProblem(record.name))
        return;
    const std::string once = coatingRecordText(record);
    const CoatingCatalog again = parseCoatingCatalog(once, "saved");
    if (again.records.size() != 1 || again.records[0].name != record.name ||
        again.records[0].layers.size() != record.layers.size())
        orvex::fuzz::fail("a saved coating does not read back", once);
    const std::string twice = coatingRecordText(again.records[0]);
    if (twice != once)
        orvex::fuzz::fail("a saved coating is not saved again the same way", once, twice);
}

} // namespace

// The coating catalog: a bad file is an error, never a crash; every coating read saves and reads back
// as itself; and SAVE into a catalog that reads leaves one that reads, with the new coating last.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/orvex-fuzz-catalog-" + std::to_string(::getpid()) + ".ctg";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CoatingCatalog catalog;
    try {
        catalog = parseCoatingCatalog(bytes, kCoatingFileName);
    } catch (const CoatingFileError&) {
        return 0;
    }
    for (const CoatingRecord& record : catalog.records)
        checkRecordRoundTrip(record);

    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const CoatingRecord added{"FUZZ SAVED", {{"AL", 0.1}, {"MGF2_ML", 0.0993}}};
    if (appendCoatingRecord(path, added))
        return 0;
    const std::optional<std::string> after = orvex::files::readFileBytes(path);
    if (!after || after->substr(0, bytes.size()) != bytes)
        orvex::fuzz::fail("SAVE changed the catalog's own bytes", bytes);
    try {
        const CoatingCatalog saved = parseCoatingCatalog(*after, kCoatingFileName);
        const CoatingRecord* found = saved.find(added.name);
        if (saved.records.size() != catalog.records.size() + 1 || !found || found != &saved.records.back() ||
            found->layers.size() != 2)
            orvex::fuzz::fail("the saved coating is not the catalog's last", *after);
    } catch (const CoatingFileError&) {
        orvex::fuzz::fail("SAVE made the catalog unreadable", bytes, *after);
    }
    return 0;
}
