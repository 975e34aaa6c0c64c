/*
 * Writes a design as the text of a sequential lens file, one line at a time, each ended by CR LF.
 * writeZemaxFile calls writeHeader, writeObject, writeSurface for surfaces 1..SurfaceCount,
 * writeImage and a fixed trailer in that order, so surface numbers in the file run 0 to n + 1.
 * Record assembles one keyword line from text and numbers in the general number form; LensFile
 * collects the lines and hands the whole text over once at the end.
 */
#include "files/ZemaxExport.h"

#include "base/NumberText.h"

namespace orvex::files {
namespace {

constexpr const char* kEmptyQuotes = "\"\"";
constexpr const char* kHide = "  HIDE 0 0 0 0 0 0 0 0 0 0";
constexpr const char* kPops = "  POPS 0 0 0 0 0 0 0 0 1 1 1 1 0 0 0 0";

// One record of keyword and values. Short number text is the general form with the sign blank; a padded
// number is followed by one blank. A negative value that would touch the text before it gets a blank.
class Record {
  public:
    explicit Record(std::string keyword) : m_text(std::move(keyword)) {}

    Record& text(const std::string& t) {
        m_text += t;
        return *this;
    }
    // A blank goes before a negative number only when the text so far does not already end in one.
    // After "  PARM 2 " a value of -1E-5 is appended directly, but a second s() of a negative
    // value straight after a first gets a separating blank.
    Record& value(const std::string& number) {
        if (!number.empty() && number[0] == '-' && !m_text.empty() && m_text.back() != ' ')
            m_text += ' ';
        m_text += number;
        return *this;
    }
    // s appends one number with nothing after it; p appends `times` copies, each followed by one
    // blank, so p(0, 3) adds "0 0 0 ".
    Record& s(double v) { return value(numtext::generalText(v, true)); }
    Record& p(double v, int times = 1) {
        for (int k = 0; k < times; ++k)
            value(numtext::generalText(v, true) + " ");
        return *this;
    }
    const std::string& str() const { return m_text; }

  private:
    std::string m_text;
};

class LensFile {
  public:
    void line(const std::string& text) {
        m_out += text;
        m_out += "\r\n";
    }
    void line(const Record& r) { line(r.str()); }
    // Moves the collected text out, so it is called once, after the last line.
    std::string take() { return std::move(m_out); }

  private:
    std::string m_out;
};

// Gives -1, 0 or 1; a zero index counts as its own sign.
int signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The glass of a catalog medium as the lens file names it; nothing for air, DIRECT and other codes.
std::string catalogGlass(const LensSystem& lens, int i) {
    switch (lens.Medium[i]) {
    case MediumCode::Schott:
        return lens.GlassSchott[i];
    case MediumCode::Ohara:
        return lens.GlassOhara[i];
    case MediumCode::Corning:
        return lens.GlassCorning[i];
    case MediumCode::Hoya:
        return lens.GlassHoya[i];
    case MediumCode::Lzos:
        // Names of this medium are written with a "LZ_" prefix; every other catalog's names are
        // written as stored.
        return "LZ_" + lens.GlassLzos[i];
    case MediumCode::Special:
        return lens.GlassSpecial[i];
    case MediumCode::Chengdu:
        return lens.GlassChengdu[i];
    default:
        return {};
    }
}

// The same seven catalog media that catalogGlass names; a GLAS line with a glass name is written
// only for these.
bool isCatalog(MediumCode m) {
    switch (m) {
    case MediumCode::Schott:
    case MediumCode::Ohara:
    case MediumCode::Corning:
    case MediumCode::Hoya:
    case MediumCode::Lzos:
    case MediumCode::Special:
    case MediumCode::Chengdu:
        return true;
    default:
        return false;
    }
}

// Gives 2 when image height is chosen; otherwise 0 for an object at infinity (ObjectDistance 0)
// and 1 for a finite object distance.
int fieldType(const LensSystem& lens, const ZemaxFieldEntries& field) {
    if (field.imageHeight)
        return 2;
    return lens.ObjectDistance == 0 ? 0 : 1;
}

void writeHeader(LensFile& f, const LensSystem& lens, const ZemaxFieldEntries& field) {
    f.line(Record("VERS").p(140820).p(475).p(36431));
    f.line("MODE SEQ");
    f.line("NAME Lens has no title.");
    f.line("NOTE 0 Notes...");
    f.line(Record("NOTE").p(4));
    f.line(Record("PFIL").p(0, 3));
    f.line("UNIT MM X W X CM MR CPMM");
    // The pupil value written is twice the beam half-diameter.
    f.line(Record("ENPD").p(2 * lens.BeamHalfDiam));
    f.line(Record("ENVD").p(20).p(1).p(0));
    f.line(Record("GFAC").p(0).p(0));
    f.line("GCAT SCHOTT LZOS OHARA CDGM MISC CORNING HOYA");
    f.line(Record("RAIM").p(0).p(0).p(1).p(1).p(0, 5));
    f.line(Record("PUSH").p(0, 6));
    f.line(Record("SDMA").p(0).p(1).p(0));
    f.line(Record("FTYP").p(fieldType(lens, field)).p(0).p(4).p(lens.WLCount).p(0, 3));
    f.line(Record("ROPD").p(2));
    f.line(Record("PICB").p(1));
    // Each field line carries the four typed entries read as numbers, then eight zeros; readNumber
    // throws for a text too large to read.
    for (const auto& [keyword, texts] : {std::pair{"XFLN", &field.x}, std::pair{"YFLN", &field.y}}) {
        Record r(keyword);
        for (const std::string& t : *texts)
            r.s(numtext::readNumber(t));
        f.line(r.p(0, 8));
    }
    f.line(Record("FWGN").p(1, 12));
    for (const char* keyword : {"VDXN", "VDYN", "VCXN", "VCYN", "VANN"})
        f.line(Record(keyword).p(0, 12));
    // Twenty-four wavelength lines: the first WLCount carry the design's wavelengths with nothing
    // after them, the rest a filler of 0.55 followed by 1.
    for (int i = 1; i <= 24; ++i) {
        Record r("WAVM");
        r.p(i);
        if (i <= lens.WLCount)
            r.value(numtext::generalTextSingle(lens.WL[i], true));
        else
            r.value(numtext::generalTextSingle(0.55f, true)).p(1);
        f.line(r);
    }
    f.line(Record("PWAV").p(1));
    f.line(Record("POLS").p(1).p(0).p(1).p(0).p(0).p(1).p(0));
    f.line(Record("GLRS").p(1).p(0));
    f.line(Record("GSTD").p(0).p(100, 6).p(0).p(1).p(1).p(0).p(0).p(1, 6));
    f.line("NSCD 100 500 0 1.0E-6 5 1.0E-6 0 0 0 0 0 0 1000000 0 2");
    f.line(R"(COFN QF "COATING.DAT" "SCATTER_PROFILE.DAT" "ABG_DATA.DAT" "PROFILE.GRD")");
    f.line("COFN COATING.DAT SCATTER_PROFILE.DAT ABG_DATA.DAT PROFILE.GRD");
}

// Surface 0: an object at infinity gets "DISZ INFINITY" and a zero diameter; a finite object gets
// its distance and its height on a DIAM2 line.
void writeObject(LensFile& f, const LensSystem& lens) {
    const bool atInfinity = lens.ObjectDistance == 0;
    f.line("SURF 0");
    f.line("  TYPE STANDARD");
    f.line(std::string("  CURV 0.0 0 0 0 0 ") + kEmptyQuotes);
    f.line(kHide);
    f.line("  MIRR 2 0");
    f.line("  SLAB 1");
    if (atInfinity) {
        f.line("  DISZ INFINITY");
        f.line(Record("  DIAM ").p(0, 4).p(1).text(kEmptyQuotes));
    } else {
        f.line(Record("  DISZ ").s(lens.ObjectDistance));
        f.line(Record("  DIAM2 ").s(lens.ObjectHeight).p(0, 3).p(1).text(kEmptyQuotes));
    }
    f.line(Record("  POPS").p(0, 8).p(1, 4).p(0, 4));
}

void writeSurface(LensFile& f, const LensSystem& lens, const ParaxialData& paraxial, int i) {
    const int n = lens.SurfaceCount;
    const bool highOrder = lens.SurfaceType[i] == surface_type::HighOrder;
    // A radius of 0 exists only before the first update; it stands for a flat surface there too.
    const double radius = lens.Radius[i] == 0 ? kFlatRadius : lens.Radius[i];

    f.line(Record("SURF").p(i));
    if (i == lens.Stop)
        f.line("  STOP");
    f.line(highOrder ? "  TYPE EVENASPH" : "  TYPE STANDARD");
    // Curvature is 1/radius; a zero radius was already replaced above, so 1/0 is never taken.
    f.line(Record("  CURV ").s(1.0 / radius).p(0, 4).text(kEmptyQuotes));
    f.line(kHide);
    f.line("  MIRR 2 0");
    f.line("  SLAB 0");
    if (highOrder) {
        // On an even-asphere surface, term 1 is 0, terms 2..4 carry A4, A6 and A8, and terms 5..8
        // are 0.
        f.line(Record("  PARM ").p(1).p(0));
        f.line(Record("  PARM ").p(2).s(lens.A4[i]));
        f.line(Record("  PARM ").p(3).s(lens.A6[i]));
        f.line(Record("  PARM ").p(4).s(lens.A8[i]));
        for (int k = 5; k <= 8; ++k)
            f.line(Record("  PARM ").p(k).p(0));
    }
    // The last surface's distance to the image is the paraxial back focal length Bfl, not its
    // stored thickness.
    f.line(Record("  DISZ ").s(i == n ? paraxial.Bfl : lens.Thickness[i]));
    // A sign change of the index at the first wavelength across surface i marks a reflection: 1.5
    // before and -1.5 after writes MIRROR. Since i - 1 is read, surface 1 compares against entry
    // 0. A surface that is neither a mirror nor a catalog medium gets no GLAS line.
    if (signOf(lens.IndexWL1[i - 1]) != signOf(lens.IndexWL1[i]))
        f.line("  GLAS MIRROR 0 0 1.5 4.0E+1 0 0 0 0 0 0");
    else if (isCatalog(lens.Medium[i]))
        f.line("  GLAS " + catalogGlass(lens, i) + " 0 0 1.5 4.0E+1 0 0 0 0 0 0");
    if (lens.Conic[i] != 0)
        f.line(Record("  CONI ").s(lens.Conic[i]));
    // Only the last design surface gets a MAZH line.
    if (i == n)
        f.line(Record("  MAZH ").p(0).p(0));
    f.line(Record("  DIAM ").s(lens.SemiDiam[i]).p(1).p(0).p(0).p(1).text(kEmptyQuotes));
    f.line(kPops);
    // An obscuration-screen surface gets an OBSC line and any other surface a FLAP line, both
    // carrying the semi-diameter.
    const bool screen = lens.SurfaceType[i] == surface_type::ObsScreen;
    f.line(Record(screen ? "  OBSC " : "  FLAP ").p(0).s(lens.SemiDiam[i]).p(0));
}

// The image surface is numbered n + 1: flat, at distance 0 and with a zero diameter.
void writeImage(LensFile& f, int n) {
    f.line(Record("SURF").p(n + 1));
    f.line("  Type STANDARD");
    f.line(Record("  CURV ").p(0, 6).text(kEmptyQuotes));
    f.line("  HIDE 0 0 0 0 0 0 0 0 0");
    f.line("  MIRR 2 0");
    f.line("  SLAB 0");
    f.line("  DISZ 0");
    f.line(Record("  DIAM ").p(0, 4).p(1).text(kEmptyQuotes));
    f.line(kPops);
}

} // namespace

std::string writeZemaxFile(const LensSystem& lens, const ParaxialData& paraxial,
                           const ZemaxFieldEntries& field) {
    LensFile f;
    writeHeader(f, lens, field);
    writeObject(f, lens);
    for (int i = 1; i <= lens.SurfaceCount; ++i)
        writeSurface(f, lens, paraxial, i);
    writeImage(f, lens.SurfaceCount);
    // The trailer lines are fixed and do not depend on the design.
    f.line("BLANK");
    f.line("TOL TOFF   0   0              0              0   0 0 0");
    f.line("MNUM 1 1");
    f.line(std::string("MOFF   0   1 \" 0 0 0 1 1 0 0.0 ") + kEmptyQuotes);
    return f.take();
}

} // namespace orvex::files
