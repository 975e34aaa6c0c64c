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

// Every listed name finds its record or fails with the fault of one of its records, never "not found".
void checkListedNamesFind(const CoatingCatalog& catalog) {
    for (const RecordHeader& header : catalog.headers) {
        try {
            const CoatingRecord* record = catalog.find(header.name);
            if (!record || record->name != header.name)
                orvex::fuzz::fail("a listed coating is not found", header.name);
        } catch (const CoatingFileError&) {
        }
    }
}

} // namespace

// The coating catalog: a bad record fails alone, never with a crash; every coating read saves and
// reads back as itself; and SAVE appends one coating that reads and leaves every record before it
// as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/orvex-fuzz-catalog-" + std::to_string(::getpid()) + ".ctg";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CoatingCatalog catalog = parseCoatingCatalog(bytes, kCoatingFileName);
    checkListedNamesFind(catalog);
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
    const CoatingCatalog saved = parseCoatingCatalog(*after, kCoatingFileName);
    bool same = saved.headers.size() == catalog.headers.size() + 1;
    for (std::size_t i = 0; same && i < catalog.headers.size(); ++i)
        same = saved.headers[i].name == catalog.headers[i].name &&
               saved.headers[i].record.has_value() == catalog.headers[i].record.has_value();
    if (!same)
        orvex::fuzz::fail("SAVE changed a record before its own", bytes, *after);
    const RecordHeader& last = saved.headers.back();
    if (last.name != added.name || !last.record || *last.record + 1 != saved.records.size() ||
        saved.records.back().layers.size() != 2)
        orvex::fuzz::fail("the saved coating is not the catalog's last", *after);
    return 0;
}
