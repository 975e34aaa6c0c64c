#include "FuzzSupport.h"

#include "base/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Read, update, save, read, save: the second save equals the first byte for byte. Where the update
// itself changes the design by its rules (a surface of type 0 becomes a sphere at the first update and
// loses its conic at the next), the second and third saves are compared instead. The file the first
// save wrote must always be read back as it was written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    using files::DesignFileLayout;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::optional<fuzz::Opened> first;
    try {
        first = fuzz::openUpdateSave(input, DesignFileLayout::Current);
    } catch (const OrvexError&) {
        return 0; // the records hold a value no file can hold; Save reports it
    }
    if (!first)
        return 0;
    const std::string& save1 = first->afterUpdate;
    const auto second = fuzz::openUpdateSave(save1, DesignFileLayout::Current);
    if (!second)
        fuzz::fail("the first save does not read back", save1);
    if (second->beforeUpdate != save1)
        fuzz::fail("the first save reads back as another design", save1, second->beforeUpdate);
    const std::string& save2 = second->afterUpdate;
    if (save2 == save1)
        return 0;
    const auto third = fuzz::openUpdateSave(save2, DesignFileLayout::Current);
    if (!third || third->afterUpdate != save2)
        fuzz::fail("the second and third saves differ", save2, third ? third->afterUpdate : "");
    return 0;
}
