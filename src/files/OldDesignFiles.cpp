/*
 * Reads a design file of an older layout into a DesignFile by taking items in a fixed order, where
 * only order counts and line ends do not. readOld reads notes, counts and field, the wavelength
 * slots, then one record per surface and, depending on the layout, tilt groups through readTilt
 * and the image plane; it throws on the first bad item and refuses anything left over.
 * parseOldDesignFile turns those throws into a failure result, keeping the reason only for an
 * overlong text.
 */
#include "files/OldDesignFiles.h"

#include <cstdint>
#include <limits>

namespace orvex::files {
namespace {

// The counts are first read as 16-bit whole numbers, so a value beyond that range fails in
// wholeField before the narrower range checks below.
constexpr long kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr long kInt16Max = std::numeric_limits<std::int16_t>::max();

// Takes the five items of one decentre-and-tilt group in file order: the decentres and the tilt
// order as single precision, the two tilts as double.
DesignFileTilt readTilt(ItemReader& in) {
    DesignFileTilt t;
    t.decenterY = singleField(in.take());
    t.decenterX = singleField(in.take());
    t.tiltA = numberField(in.take());
    t.tiltB = numberField(in.take());
    t.tiltOrder = singleField(in.take());
    return t;
}

// Takes the item by the number-or-text rule and refuses any text, so an empty item reads 0, 12
// reads 12, and a quoted "12" fails.
double fieldValue(const RawItem& item) {
    const FileItem v = numberOrTextField(item);
    if (v.kind == FileItem::Kind::Text)
        throw InvalidFileError("Not a number: " + item.text);
    return v.number;
}

DesignFile readOld(std::string_view bytes, DesignFileLayout layout) {
    if (layout == DesignFileLayout::Current)
        throw InvalidFileError("Not an older layout");
    // Version3 has no tilt groups; only Version5 adds the full-field X item and the image-plane
    // group at the end.
    const bool hasTilts = layout != DesignFileLayout::Version3;
    const bool hasFieldXAndImage = layout == DesignFileLayout::Version5;

    ItemReader in(bytes);
    DesignFile f;
    f.layout = layout;
    // The item reader refuses notes longer than any design holds.
    f.notes = in.take().text;

    // Example: an item 150 passes the 16-bit read but fails the 1..100 check, while 40000 already
    // fails inside wholeField.
    const long n = wholeField(in.take(), kInt16Min, kInt16Max);
    if (n < 1 || n > 100)
        throw InvalidFileError("Surface count " + std::to_string(n) + " not in 1..100");
    const long wlCount = wholeField(in.take(), kInt16Min, kInt16Max);
    if (wlCount < 0 || wlCount > 6)
        throw InvalidFileError("Wavelength count " + std::to_string(wlCount) + " not in 0..6");
    f.wlCount = static_cast<std::int16_t>(wlCount);
    f.fullFieldY = fieldValue(in.take());
    if (hasFieldXAndImage)
        f.fullFieldX = fieldValue(in.take());

    // Every wavelength slot is read whatever wlCount says, since the layout stores each slot.
    for (float& wl : f.wl)
        wl = singleField(in.take());
    checkWavelengthsInUse(f);

    f.surfaces.resize(static_cast<std::size_t>(n));
    for (auto& s : f.surfaces) {
        s.semiDiam = numberField(in.take());
        s.radius = numberField(in.take());
        s.thickness = numberField(in.take());
        s.medium = static_cast<std::int16_t>(wholeField(in.take(), kInt16Min, kInt16Max));
        // Slots the older layouts lack start as the number 0; only the two read next are replaced.
        for (auto& slot : s.glass)
            slot = FileItem::ofNumber(0);
        s.glass[SlotSchott] = glassNameField(in.take());
        s.glass[SlotOhara] = glassNameField(in.take());
        for (double& index : s.index)
            index = numberField(in.take());
        s.surfaceType = singleField(in.take());
        s.conic = numberField(in.take());
        s.a2 = numberField(in.take());
        s.a4 = numberField(in.take());
        s.a6 = numberField(in.take());
        s.a8 = numberField(in.take());
        if (hasTilts)
            s.tilt = readTilt(in);
    }
    if (hasFieldXAndImage)
        f.imagePlane = readTilt(in);
    // Blanks and line ends may follow the last item; any further item makes the whole file
    // invalid.
    if (!in.atEnd())
        throw InvalidFileError("The file holds more than its layout");

    f.stop = 1;
    f.temperature = 20;
    f.pressure = 1;
    return f;
}

} // namespace

ParseResult parseOldDesignFile(std::string_view bytes, DesignFileLayout layout) {
    try {
        return {readOld(bytes, layout), {}};
    } catch (const OverlongTextError& e) {
        return ParseResult::failure(std::string(kInvalidFileMessage) + "\n" + e.what());
    } catch (const OrvexError&) {
        return ParseResult::failure(kInvalidFileMessage);
    }
}

} // namespace orvex::files
