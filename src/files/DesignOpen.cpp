/*
 * Turns a parsed design file into lens records plus the texts the lens data window shows, and puts
 * both into the workspace. loadDesignFile reads the bytes and picks the parser by layout.
 * applyDesignFile runs fill on a copy of the records and a fresh LensDataEntries, so a throw
 * leaves the caller's values as they were. showOpenedDesign then writes the entries into the
 * window controls and runs the update. Older layouts get fresh-design values for the object, stop
 * and environment fields they lack, because fill clears the design first.
 */
#include "files/DesignOpen.h"

#include "core/DesignReset.h"
#include "base/NumberText.h"
#include "base/FileAccess.h"
#include "files/OldDesignFiles.h"
#include "files/OldGlassCodes.h"
#include "glass/DirectIndex.h"
#include "glass/GlassRegisters.h"

namespace orvex::files {
namespace {

// The two helpers differ only in the flag passed to generalText. Version3 and Version4 write the
// beam box with the plain form; old list numbers are turned into the text that the code lookups
// read.
std::string numberText(double v) {
    return numtext::generalText(v, true);
}
std::string plainNumberText(double v) {
    return numtext::generalText(v, false);
}

// Copies all five tilt values into record index i. fill also calls it with n + 1 for the image
// plane.
void setTilt(LensSystem& lens, int i, const DesignFileTilt& t) {
    lens.DecenterY[i] = t.decenterY;
    lens.DecenterX[i] = t.decenterX;
    lens.TiltA[i] = t.tiltA;
    lens.TiltB[i] = t.tiltB;
    lens.TiltOrder[i] = t.tiltOrder;
}

// A slot holding a number 1..1000 of the medium's own catalog is an old list number.
FileItem convertedSlot(const FileItem& slot, bool schott) {
    // Only a number item in 1..1000 is converted. Text, empty, 0, 1001 and NaN (every comparison
    // with it is false) come back unchanged; number 12, for example, becomes the name the lookup
    // writes for "12".
    if (slot.kind != FileItem::Kind::Number || !(slot.number > 0 && slot.number <= 1000))
        return slot;
    glass::GlassRegisters regs;
    regs.GlassName = plainNumberText(slot.number);
    if (schott)
        SchottNameFromOldCode(regs);
    else
        OharaNameFromOldCode(regs);
    return FileItem::ofText(regs.GlassName);
}

// The column 5 words in code order; a code outside 0..9 gives an empty cell.
const char* mediumWord(int code) {
    static constexpr const char* words[] = {"AIR (Posit)", "AIR (Negat)", "SCHOTT", "OHARA",   "DIRECT",
                                            "CORNING",     "HOYA",        "LZOS",   "SPECIAL", "CHENGDU"};
    return code >= 0 && code <= 9 ? words[code] : "";
}

// Compares exactly against the surface_type constants. OBS.SCREEN is written only when asked for,
// which fill does for the current layout; an unknown type leaves column 7 empty.
const char* typeWord(float type, bool obsScreenWord) {
    if (type == surface_type::Sphere)
        return "SPHERE";
    if (type == surface_type::Conic)
        return "CONIC";
    if (type == surface_type::HighOrder)
        return "HIGH-ORDER";
    if (type == surface_type::ObsScreen && obsScreenWord)
        return "OBS.SCREEN";
    return "";
}

// Columns 5 and 6 of a surface; the older layouts know only air, SCHOTT, OHARA and DIRECT.
void writeMediumCells(LensGridRowTexts& row, const LensSystem& lens, int i, bool current) {
    const int code = static_cast<int>(lens.Medium[i]);
    // Current files take codes 0..9 and older ones 0..4. For example, code 5 in a Version4 file
    // leaves columns 5 and 6 empty.
    if (code < 0 || code > (current ? 9 : 4))
        return;
    row[5] = mediumWord(code);
    // The sign of the WL(1) index is shown before a catalog glass name, e.g. an index of -1.5
    // gives "- " plus the name.
    const std::string sign = lens.IndexWL1[i] >= 0 ? "+ " : "- ";
    switch (static_cast<MediumCode>(code)) {
    case MediumCode::AirPositive:
        row[6] = "+ 1";
        break;
    case MediumCode::AirNegative:
        row[6] = "- 1";
        break;
    case MediumCode::Direct:
        // DIRECT shows the index itself, whose own sign marks the direction.
        row[6] = plainNumberText(lens.IndexWL1[i]);
        break;
    case MediumCode::Schott:
        row[6] = sign + lens.GlassSchott[i];
        break;
    case MediumCode::Ohara:
        row[6] = sign + lens.GlassOhara[i];
        break;
    case MediumCode::Corning:
        row[6] = sign + lens.GlassCorning[i];
        break;
    case MediumCode::Hoya:
        row[6] = sign + lens.GlassHoya[i];
        break;
    case MediumCode::Lzos:
        row[6] = sign + lens.GlassLzos[i];
        break;
    case MediumCode::Special:
        row[6] = sign + lens.GlassSpecial[i];
        break;
    case MediumCode::Chengdu:
        row[6] = sign + lens.GlassChengdu[i];
        break;
    }
}

// The stored indices are the record of a DIRECT medium; its coefficients are fitted again from them.
void fitDirectMedium(LensSystem& lens, int i) {
    const int count = lens.WLCount;
    // The fit needs three to six wavelengths; otherwise DirectCoef is left as it is.
    if (count < 3 || count > 6)
        return;
    // All six stored indices are passed; only the first `count` of them, with lens.WL, go into the
    // system that is solved.
    glass::DirectIndices typed;
    typed[1] = lens.IndexWL1[i];
    typed[2] = lens.IndexWL2[i];
    typed[3] = lens.IndexWL3[i];
    typed[4] = lens.IndexWL4[i];
    typed[5] = lens.IndexWL5[i];
    typed[6] = lens.IndexWL6[i];
    glass::GlassRegisters regs;
    glass::BuildDirectIndexSystem(regs, lens.WL, count, typed);
    glass::DirectCoefficients coef;
    glass::SolveDirectIndexFit(regs, count, coef);
    for (int j = 1; j <= 6; ++j)
        lens.DirectCoef(i, j) = coef[j];
}

void fill(const DesignFile& file, LensSystem& lens, LensDataEntries& out) {
    const bool current = file.layout == DesignFileLayout::Current;
    // Current and Version5 files carry full-field X and the image plane; Version3 and Version4 do
    // not.
    const bool fieldXAndImage = current || file.layout == DesignFileLayout::Version5;
    const int n = file.surfaceCount();
    // Checked before anything is written: the loop, the image plane at n + 1 and surfaces[0] below
    // all need 1..100 surfaces.
    if (n < 1 || n > 100)
        throw IndexOutOfRangeError("Surface count " + std::to_string(n) + " not in 1..100");

    // Clearing first leaves every field the file does not hold at its fresh-design value.
    ClearDesign(lens);
    lens.Description = file.notes;
    lens.SurfaceCount = static_cast<std::int16_t>(n);
    lens.WLCount = file.wlCount;
    // File wavelengths are 0-based, record wavelengths 1-based.
    for (int k = 1; k <= 6; ++k)
        lens.WL[k] = file.wl[k - 1];

    out.notes = file.notes;
    out.surfaceCount = numberText(n);
    out.rows.assign(static_cast<std::size_t>(n), LensGridRowTexts{});

    for (int i = 1; i <= n; ++i) {
        const DesignFileSurface& s = file.surfaces[i - 1];
        lens.SemiDiam[i] = s.semiDiam;
        lens.Radius[i] = s.radius;
        lens.Thickness[i] = s.thickness;
        lens.Medium[i] = static_cast<MediumCode>(s.medium);
        // Works on a copy because `file` is const. Only the slot of the surface's own medium is
        // converted.
        std::array<FileItem, 7> slots = s.glass;
        if (lens.Medium[i] == MediumCode::Schott)
            slots[SlotSchott] = convertedSlot(slots[SlotSchott], true);
        if (lens.Medium[i] == MediumCode::Ohara)
            slots[SlotOhara] = convertedSlot(slots[SlotOhara], false);
        lens.GlassSchott[i] = slotText(slots[SlotSchott]);
        lens.GlassOhara[i] = slotText(slots[SlotOhara]);
        lens.GlassCorning[i] = slotText(slots[SlotCorning]);
        lens.GlassHoya[i] = slotText(slots[SlotHoya]);
        lens.GlassLzos[i] = slotText(slots[SlotLzos]);
        lens.GlassSpecial[i] = slotText(slots[SlotSpecial]);
        lens.GlassChengdu[i] = slotText(slots[SlotChengdu]);
        lens.IndexWL1[i] = s.index[0];
        lens.IndexWL2[i] = s.index[1];
        lens.IndexWL3[i] = s.index[2];
        lens.IndexWL4[i] = s.index[3];
        lens.IndexWL5[i] = s.index[4];
        lens.IndexWL6[i] = s.index[5];
        lens.SurfaceType[i] = s.surfaceType;
        lens.Conic[i] = s.conic;
        lens.A2[i] = s.a2;
        lens.A4[i] = s.a4;
        lens.A6[i] = s.a6;
        lens.A8[i] = s.a8;
        setTilt(lens, i, s.tilt);

        LensGridRowTexts& row = out.rows[i - 1];
        row[2] = numberText(s.semiDiam);
        row[3] = numberText(s.radius);
        // Versions before 5.1 showed the last thickness as the file holds it.
        const bool lastAsZero = fieldXAndImage && i == n;
        row[4] = numberText(lastAsZero ? 0.0 : s.thickness);
        writeMediumCells(row, lens, i, current);
        row[7] = typeWord(s.surfaceType, current);
        // Runs after the indices and wavelengths are stored, because the fit reads both from the
        // records.
        if (lens.Medium[i] == MediumCode::Direct)
            fitDirectMedium(lens, i);
    }
    if (fieldXAndImage)
        setTilt(lens, n + 1, file.imagePlane);

    // Every box starts at "0"; older layouts then write only the full field, at index 3.
    out.fieldY = {"0", "0", "0", "0"};
    out.fieldX = {"0", "0", "0", "0"};
    if (current) {
        lens.ObjectDistance = file.objectDistance;
        lens.ObjectHeight = file.objectHeight;
        lens.BeamHalfDiam = file.beamHalfDiam;
        lens.Temperature = file.temperature;
        lens.Pressure = file.pressure;
        if (file.objectDistance != 0) {
            const double h = file.objectHeight;
            out.finiteObject = true;
            out.objectDistance = numberText(file.objectDistance);
            // For a finite object the Y boxes are the object height at 0, 0.4, 0.7 and 1. For h =
            // 10 that is 0, 4, 7 and 10, and the X boxes stay "0".
            out.fieldY = {numberText(0), numberText(0.4 * h), numberText(0.7 * h), numberText(h)};
        } else {
            const double y = file.fullFieldY;
            const double x = file.fullFieldX;
            out.fieldY = {numberText(0 * y), numberText(0.4 * y), numberText(0.7 * y), numberText(y)};
            out.fieldX = {numberText(0 * x), numberText(0.4 * x), numberText(0.7 * x), numberText(x)};
        }
        // The file's beam is used only above 1; for 0.5, with surface 1 at semi-diameter 12.5, the
        // box shows 12.5.
        out.beamHalfDiam = numberText(file.beamHalfDiam > 1 ? file.beamHalfDiam : file.surfaces[0].semiDiam);
    } else {
        // Older layouts put the object at infinity with 20 °C and pressure 1; object height and
        // beam stay as cleared.
        lens.ObjectDistance = 0;
        lens.Temperature = 20;
        lens.Pressure = 1;
        out.fieldY[3] = numberText(file.fullFieldY);
        if (fieldXAndImage)
            out.fieldX[3] = numberText(file.fullFieldX);
        const double beam = file.surfaces[0].semiDiam;
        out.beamHalfDiam = fieldXAndImage ? numberText(beam) : plainNumberText(beam);
    }

    // The records hold the field the boxes show, so that a save after an update that failed writes
    // what the user sees rather than the cleared design's zero field.
    lens.FieldY1 = numtext::readNumber(out.fieldY[0]);
    lens.FieldY2 = numtext::readNumber(out.fieldY[1]);
    lens.FieldY3 = numtext::readNumber(out.fieldY[2]);
    lens.FieldY4 = numtext::readNumber(out.fieldY[3]);
    lens.FieldX1 = numtext::readNumber(out.fieldX[0]);
    lens.FieldX2 = numtext::readNumber(out.fieldX[1]);
    lens.FieldX3 = numtext::readNumber(out.fieldX[2]);
    lens.FieldX4 = numtext::readNumber(out.fieldX[3]);

    // A current file's stop 0, and any older file, give surface 1. A current file with stop 4 and
    // n = 3 throws.
    const int stop = current && file.stop != 0 ? file.stop : 1;
    if (stop < 1 || stop > n)
        throw IndexOutOfRangeError("Stop surface " + std::to_string(stop) + " not in 1..n");
    lens.Stop = stop;
    // showOpenedDesign finds the stop row by this "AS" text.
    out.rows[stop - 1][1] = "AS";
}

} // namespace

ParseResult loadDesignFile(const std::filesystem::path& path, DesignFileLayout layout) {
    // One byte past the largest design file tells a file that is too large; a huge one is never
    // read whole.
    const std::optional<std::string> bytes = readFileBytes(path, kMaxDesignFileBytes + 1);
    // A file that cannot be read gives "Loading Error!".
    if (!bytes)
        return ParseResult::failure(kLoadingErrorMessage);
    ParseResult read =
        layout == DesignFileLayout::Current ? parseDesignFile(*bytes) : parseOldDesignFile(*bytes, layout);
    // An oversize file that parsed, or failed with the bare "Invalid File", gets the size message.
    // A Loading Error, or a message naming a line (longer than the bare text), is kept.
    if (bytes->size() > kMaxDesignFileBytes && (read || read.message == kInvalidFileMessage))
        read = ParseResult::failure(std::string(kInvalidFileMessage) + "\nThe file is larger than " +
                                    std::to_string(kMaxDesignFileBytes) + " bytes.");
    return read;
}

std::string designFileCaption(const std::string& fileTitle) {
    return " SYSTEM  DATA  ----  File:  " + fileTitle;
}

// ws.lens is set first because setTxtnumsup, Option1_Click and markStop take it. Grid columns from
// SemiDiameter to Type are copied; the stop column is set only through markStop. The option is
// clicked before the boxes are written because clicking empties them. The result is whatever
// CmdUpdate_Click returns.
CentralUpdateResult showOpenedDesign(Workspace& ws, FrameDesignCommands& frame, const LensSystem& records,
                                     const LensDataEntries& entries, DesignFileLayout layout) {
    FrmdatiModel& m = ws.frmdati;
    GridModel& grid = m.MSFlexGrid1;
    const int n = static_cast<int>(entries.rows.size());
    ws.lens = records;

    m.Txtcaratteristiche.setText(entries.notes);
    m.setTxtnumsup(entries.surfaceCount, ws.lens);
    for (int row = 1; row <= n; ++row)
        for (int col = lens_grid::SemiDiameter; col <= lens_grid::Type; ++col)
            grid.setText(row, col, entries.rows[row - 1][col]);

    // A freshly loaded window has "Infinity" chosen; the current layout chooses again, which also
    // empties the field boxes before they are written.
    if (entries.finiteObject)
        m.Option2_Click();
    else if (layout == DesignFileLayout::Current)
        m.Option1_Click(ws.lens);
    m.Text2.setText(entries.objectDistance);
    const std::array<ControlModel*, 4> y = {&m.Txt1y, &m.Txt2y, &m.Txt3y, &m.Txtangolo};
    const std::array<ControlModel*, 4> x = {&m.Txt1x, &m.Txt2x, &m.Txt3x, &m.TxtangoloX};
    for (int k = 0; k < 4; ++k) {
        y[k]->setText(entries.fieldY[k]);
        x[k]->setText(entries.fieldX[k]);
    }
    m.Text1.setText(entries.beamHalfDiam);
    for (int row = 1; row <= n; ++row)
        if (entries.rows[row - 1][lens_grid::Stop] == "AS")
            m.markStop(row, ws.lens);
    return CmdUpdate_Click(ws, frame);
}

// Any OrvexError thrown by fill becomes "Invalid File". `lens` and `entries` are moved in only
// after fill returns.
std::optional<std::string> applyDesignFile(const DesignFile& file, LensSystem& lens,
                                           LensDataEntries& entries) {
    LensSystem next = lens;
    LensDataEntries out;
    try {
        fill(file, next, out);
    } catch (const OrvexError&) {
        return kInvalidFileMessage;
    }
    lens = std::move(next);
    entries = std::move(out);
    return std::nullopt;
}

} // namespace orvex::files
