/*
 * Converts a LensSystem to and from the design file text. designFileFromRecords copies the records
 * into a DesignFile, formatDesignFile checks it and writes comma-separated lines ended by CRLF,
 * and parseDesignFile reads the text back through readCurrent. Both directions use one line
 * layout: notes; counts and full field; six wavelengths; six lines per surface; the image plane's
 * tilt; object; stop; temperature and pressure; and two closing "0,0" lines. Reading demands
 * exactly each line's item count and nothing after the last line.
 */
#include "files/DesignFile.h"

#include "base/NumberText.h"
#include "core/WavelengthRange.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orvex::files {
namespace {

// designFileFromRecords writes radii larger than this value as 0.
constexpr double kWrittenAsFlat = 99999999.0;
// Bounds handed to wholeField when reading the counts, the medium and the stop.
constexpr long kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr long kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr long kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr long kInt32Max = std::numeric_limits<std::int32_t>::max();

// These are the same ranges readCurrent enforces, so no file is written that the reader would
// refuse for its counts.
void checkCounts(int surfaceCount, int wlCount) {
    if (surfaceCount < 1 || surfaceCount > 100)
        throw IndexOutOfRangeError("Surface count " + std::to_string(surfaceCount) + " not in 1..100");
    if (wlCount < 0 || wlCount > 6)
        throw IndexOutOfRangeError("Wavelength count " + std::to_string(wlCount) + " not in 0..6");
}

// Empty input gives kNoDescription, and a double quote becomes a single quote. CR, LF and CRLF
// each become one CRLF, so "a\nb" gives "a\r\nb" while "a\r\nb" stays "a\r\nb" rather than gaining
// a second break.
std::string notesText(std::string_view box) {
    if (box.empty())
        return kNoDescription;
    std::string out;
    out.reserve(box.size());
    for (std::size_t i = 0; i < box.size(); ++i) {
        const char c = box[i];
        if (c == '"') {
            out += '\'';
        } else if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < box.size() && box[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Returns the glass slot that names the glass of the given medium code; media of any other code
// have no slot.
std::optional<GlassSlot> ownSlot(int medium) {
    switch (static_cast<MediumCode>(medium)) {
    case MediumCode::Schott:
        return SlotSchott;
    case MediumCode::Ohara:
        return SlotOhara;
    case MediumCode::Corning:
        return SlotCorning;
    case MediumCode::Hoya:
        return SlotHoya;
    case MediumCode::Lzos:
        return SlotLzos;
    case MediumCode::Special:
        return SlotSpecial;
    case MediumCode::Chengdu:
        return SlotChengdu;
    default:
        return std::nullopt;
    }
}

DesignFileTilt tiltOf(const LensSystem& lens, int i) {
    return {lens.DecenterY[i], lens.DecenterX[i], lens.TiltA[i], lens.TiltB[i], lens.TiltOrder[i]};
}

// Joins items with commas, with no comma before a line's first item; end() closes the line with
// CRLF. take() moves the text out of the writer.
class LineWriter {
  public:
    LineWriter& operator<<(const std::string& item) {
        if (!m_first)
            m_out += ',';
        m_out += item;
        m_first = false;
        return *this;
    }
    void end() {
        m_out += "\r\n";
        m_first = true;
    }
    std::string take() { return std::move(m_out); }

  private:
    std::string m_out;
    bool m_first = true;
};

void writeTilt(LineWriter& w, const DesignFileTilt& t) {
    w << singleItem(t.decenterY) << singleItem(t.decenterX) << numberItem(t.tiltA) << numberItem(t.tiltB)
      << singleItem(t.tiltOrder);
    w.end();
}

// The items of the current layout, line by line: a line must hold exactly the items the layout gives it.
class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : m_items(bytes) {}

    // wholeLine always takes at least one item and stops at the item flagged endsLine. line()
    // throws when the count differs from the one the layout requires.
    std::vector<RawItem> line(std::size_t count) {
        std::vector<RawItem> items = wholeLine();
        if (items.size() != count)
            throw InvalidFileError("A line holds " + std::to_string(items.size()) + " items instead of " +
                                   std::to_string(count));
        return items;
    }

    std::vector<RawItem> wholeLine() {
        std::vector<RawItem> items;
        do {
            items.push_back(m_items.take());
        } while (!items.back().endsLine);
        return items;
    }

    bool atEnd() const { return m_items.atEnd(); }

  private:
    ItemReader m_items;
};

// The five items come in the order writeTilt writes them.
DesignFileTilt readTilt(const std::vector<RawItem>& f) {
    return {singleField(f[0]), singleField(f[1]), numberField(f[2]), numberField(f[3]), singleField(f[4])};
}

// A full-field value must be a number; a text item is refused, and its text goes into the message.
double fieldValue(const RawItem& item) {
    const FileItem v = numberOrTextField(item);
    if (v.kind == FileItem::Kind::Text)
        throw InvalidFileError("Not a number: " + item.text);
    return v.number;
}

DesignFile readCurrent(std::string_view bytes) {
    LineReader in(bytes);
    DesignFile f;
    f.layout = DesignFileLayout::Current;
    // The item reader refuses notes longer than any design holds.
    f.notes = in.line(1)[0].text;

    const auto counts = in.line(4);
    // Counts are read as 16-bit whole numbers first and then range-checked, so a surface count of
    // 0 or 101 is refused.
    const long n = wholeField(counts[0], kInt16Min, kInt16Max);
    if (n < 1 || n > 100)
        throw InvalidFileError("Surface count " + std::to_string(n) + " not in 1..100");
    const long wlCount = wholeField(counts[1], kInt16Min, kInt16Max);
    if (wlCount < 0 || wlCount > 6)
        throw InvalidFileError("Wavelength count " + std::to_string(wlCount) + " not in 0..6");
    f.wlCount = static_cast<std::int16_t>(wlCount);
    f.fullFieldY = fieldValue(counts[2]);
    f.fullFieldX = fieldValue(counts[3]);

    const auto wl = in.line(6);
    for (int k = 0; k < 6; ++k)
        f.wl[k] = singleField(wl[k]);
    checkWavelengthsInUse(f);

    std::size_t mediumItems = 0;
    f.surfaces.resize(static_cast<std::size_t>(n));
    for (auto& s : f.surfaces) {
        const auto a = in.line(3);
        s.semiDiam = numberField(a[0]);
        s.radius = numberField(a[1]);
        s.thickness = numberField(a[2]);

        // The first surface's medium line decides between the 8-item line and the older 3-item one.
        const auto b = mediumItems == 0 ? in.wholeLine() : in.line(mediumItems);
        if (mediumItems == 0) {
            if (b.size() != 3 && b.size() != 8)
                throw InvalidFileError("A medium line holds " + std::to_string(b.size()) + " items");
            // Once the first medium line fixes the count, every later medium line must match it.
            mediumItems = b.size();
        }
        s.medium = static_cast<std::int16_t>(wholeField(b[0], kInt16Min, kInt16Max));
        // With 8 items all seven glass slots come from the file. With 3 items only the first two
        // do, and the next loop sets slots 2..6 to the number 0.
        for (std::size_t k = 1; k < b.size(); ++k)
            s.glass[k - 1] = glassNameField(b[k]);
        for (std::size_t k = b.size(); k <= 7; ++k)
            s.glass[k - 1] = FileItem::ofNumber(0);

        const auto c = in.line(6);
        for (int k = 0; k < 6; ++k)
            s.index[k] = numberField(c[k]);

        const auto d = in.line(2);
        s.surfaceType = singleField(d[0]);
        s.conic = numberField(d[1]);

        const auto e = in.line(4);
        s.a2 = numberField(e[0]);
        s.a4 = numberField(e[1]);
        s.a6 = numberField(e[2]);
        s.a8 = numberField(e[3]);

        s.tilt = readTilt(in.line(5));
    }
    f.imagePlane = readTilt(in.line(5));

    const auto object = in.line(2);
    f.objectDistance = numberField(object[0]);
    f.objectHeight = numberField(object[1]);

    const auto stop = in.line(2);
    const long stopSurface = wholeField(stop[0], kInt32Min, kInt32Max);
    // The stop may be 0 or any surface up to n.
    if (stopSurface < 0 || stopSurface > n)
        throw InvalidFileError("Stop surface " + std::to_string(stopSurface) + " not in 0..n");
    f.stop = static_cast<std::int32_t>(stopSurface);
    f.beamHalfDiam = numberField(stop[1]);

    const auto environment = in.line(2);
    f.temperature = singleField(environment[0]);
    f.pressure = singleField(environment[1]);

    // Each closing line must hold two number items; their values are read and dropped.
    for (int closing = 0; closing < 2; ++closing)
        for (const auto& item : in.line(2))
            numberField(item);
    // Anything after the closing lines makes the file invalid.
    if (!in.atEnd())
        throw InvalidFileError("The file holds more than its layout");
    return f;
}

} // namespace

// At least one wavelength is checked even when wlCount is 0. The negated comparison also refuses
// NaN, which fails both tests.
void checkWavelengthsInUse(const DesignFile& file) {
    const int inUse = std::max<int>(file.wlCount, 1);
    for (int k = 0; k < inUse && k < 6; ++k)
        if (!(file.wl[k] >= static_cast<float>(kMinWavelengthUm) &&
              file.wl[k] <= static_cast<float>(kMaxWavelengthUm)))
            throw InvalidFileError("Wavelength " + std::to_string(k + 1) + " is not within 0.3 to 10 um");
}

// The records are 1-based: surface i of 1..n goes to surfaces[i-1], WL[k+1] goes to wl[k], and the
// image plane's tilt sits at index n+1.
DesignFile designFileFromRecords(const LensSystem& lens, std::string_view notesBox) {
    const int n = lens.SurfaceCount;
    checkCounts(n, lens.WLCount);
    DesignFile f;
    f.notes = notesText(notesBox);
    f.wlCount = lens.WLCount;
    // The full field values are rounded to 4 decimals.
    f.fullFieldY = numtext::roundTo(lens.FieldY4, 4);
    f.fullFieldX = numtext::roundTo(lens.FieldX4, 4);
    for (int k = 0; k < 6; ++k)
        f.wl[k] = lens.WL[k + 1];

    f.surfaces.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        DesignFileSurface& s = f.surfaces[i - 1];
        s.semiDiam = lens.SemiDiam[i];
        s.radius = lens.Radius[i] > kWrittenAsFlat ? 0.0 : lens.Radius[i];
        s.thickness = lens.Thickness[i];
        s.medium = static_cast<std::int16_t>(lens.Medium[i]);
        s.glass = {slotItem(lens.GlassSchott[i]),  slotItem(lens.GlassOhara[i]),
                   slotItem(lens.GlassCorning[i]), slotItem(lens.GlassHoya[i]),
                   slotItem(lens.GlassLzos[i]),    slotItem(lens.GlassSpecial[i]),
                   slotItem(lens.GlassChengdu[i])};
        // The medium's own slot holds its glass name: a name that looks like a number ("36") is
        // written as a text, or the reader would take it for an old catalog number.
        if (const auto own = ownSlot(s.medium); own && s.glass[*own].kind == FileItem::Kind::Number)
            s.glass[*own] = FileItem::ofText(slotText(s.glass[*own]));
        s.index = {lens.IndexWL1[i], lens.IndexWL2[i], lens.IndexWL3[i],
                   lens.IndexWL4[i], lens.IndexWL5[i], lens.IndexWL6[i]};
        s.surfaceType = lens.SurfaceType[i];
        s.conic = lens.Conic[i];
        // a2 is always written as 0. A conic surface writes A4..A8 as 0 whatever the records hold.
        const bool conic = lens.SurfaceType[i] == surface_type::Conic;
        s.a2 = 0;
        s.a4 = conic ? 0.0 : lens.A4[i];
        s.a6 = conic ? 0.0 : lens.A6[i];
        s.a8 = conic ? 0.0 : lens.A8[i];
        s.tilt = tiltOf(lens, i);
    }
    f.imagePlane = tiltOf(lens, n + 1);
    f.objectDistance = lens.ObjectDistance;
    f.objectHeight = lens.ObjectHeight;
    f.stop = lens.Stop;
    f.beamHalfDiam = lens.BeamHalfDiam;
    f.temperature = lens.Temperature;
    f.pressure = lens.Pressure;
    return f;
}

std::string formatDesignFile(const DesignFile& f) {
    // Every check runs before the first line is built, so a throw leaves no partial text behind.
    checkCounts(f.surfaceCount(), f.wlCount);
    // A file the reader would refuse is not written: the old file stays.
    checkTextLength(f.notes, kMaxNotesBytes, 0, "the notes are");
    for (const DesignFileSurface& s : f.surfaces)
        for (const FileItem& slot : s.glass)
            if (slot.kind == FileItem::Kind::Text)
                checkTextLength(slot.text, kMaxNameBytes, 0, "a glass name is");
    LineWriter w;
    w << textItem(f.notes);
    w.end();
    // The surface count comes from f.surfaceCount(), so it always matches the number of surface
    // lines that follow.
    w << std::to_string(f.surfaceCount()) << std::to_string(f.wlCount) << numberItem(f.fullFieldY)
      << numberItem(f.fullFieldX);
    w.end();
    for (float wl : f.wl)
        w << singleItem(wl);
    w.end();
    for (const DesignFileSurface& s : f.surfaces) {
        w << numberItem(s.semiDiam) << numberItem(s.radius) << numberItem(s.thickness);
        w.end();
        w << std::to_string(s.medium);
        for (const FileItem& slot : s.glass)
            w << fileItemText(slot);
        w.end();
        for (double index : s.index)
            w << numberItem(index);
        w.end();
        w << singleItem(s.surfaceType) << numberItem(s.conic);
        w.end();
        w << numberItem(s.a2) << numberItem(s.a4) << numberItem(s.a6) << numberItem(s.a8);
        w.end();
        writeTilt(w, s.tilt);
    }
    writeTilt(w, f.imagePlane);
    w << numberItem(f.objectDistance) << numberItem(f.objectHeight);
    w.end();
    w << std::to_string(f.stop) << numberItem(f.beamHalfDiam);
    w.end();
    w << singleItem(f.temperature) << singleItem(f.pressure);
    w.end();
    // The two closing lines that readCurrent expects and reads as numbers.
    for (int closing = 0; closing < 2; ++closing) {
        w << "0"
          << "0";
        w.end();
    }
    return w.take();
}

std::string writeDesignFile(const LensSystem& lens, std::string_view notesBox) {
    return formatDesignFile(designFileFromRecords(lens, notesBox));
}

// An overlong text adds its own error text on a second line after kInvalidFileMessage. Any other
// OrvexError gives the message alone, and exceptions of other types pass on to the caller.
ParseResult parseDesignFile(std::string_view bytes) {
    try {
        return {readCurrent(bytes), {}};
    } catch (const OverlongTextError& e) {
        return ParseResult::failure(std::string(kInvalidFileMessage) + "\n" + e.what());
    } catch (const OrvexError&) {
        return ParseResult::failure(kInvalidFileMessage);
    }
}

} // namespace orvex::files
