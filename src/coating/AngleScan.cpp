/*
 * Checks the four entries of the versus-angle window, turns the angle limits into whole degrees,
 * computes a surface's transmissions and reflections at each of those degrees with surfaceRT, and
 * writes them as a fixed-column table with CR LF line ends. angleEntriesProblem is meant to pass
 * before angleRange is used. The same AngleRange must reach scanAngles and angleTable: the table
 * labels its rows by counting up from range.first.
 */
#include "coating/AngleScan.h"

#include "base/NumberText.h"

#include <cmath>

namespace orvex::coating {

namespace {

constexpr double kPi = 3.14159265358979;

std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

} // namespace

// The tests run in order and the first failure wins. For example, min 30 and max 30 pass both
// range tests, because max is not below min, and then fail the test for equal angles.
std::optional<std::string> angleEntriesProblem(const AngleScanEntries& e) {
    if (e.minAngle < 0 || e.minAngle > 90)
        return "Invalid Min. angle Entry!";
    if (e.maxAngle < 0 || e.maxAngle > 90 || e.maxAngle < e.minAngle)
        return "Invalid Max. angle Entry!";
    if (e.minAngle == e.maxAngle)
        return "Invalid Entry. Min and  Max. angle have same value!!";
    if (e.minIntensity < 0 || e.minIntensity > 1)
        return "Invalid Intensity scale  Entry!";
    if (e.maxIntensity < 0 || e.maxIntensity > 1 || e.maxIntensity < e.minIntensity)
        return "Invalid Intensity scale Entry!";
    if (e.minIntensity == e.maxIntensity)
        return "Invalid Entry. Min and  Max. Intensity have same value!!";
    return std::nullopt;
}

// Halves go to the even neighbour, so 12.5 becomes 12 and 13.5 becomes 14. Two valid entries such
// as 12.3 and 12.4 both give 12, so the scan has a single row.
AngleRange angleRange(const AngleScanEntries& entries) {
    return {static_cast<int>(numtext::roundHalfEven(entries.minAngle)),
            static_cast<int>(numtext::roundHalfEven(entries.maxAngle))};
}

double cosIncidenceAt(int degrees) {
    return cosIncidenceOf(static_cast<float>(degrees));
}

double cosIncidenceOf(float degrees) {
    // Only an exact 90 is replaced, which leaves a small positive cosine. Other angles pass
    // through unchanged.
    const double angle = degrees == 90 ? 89.9999 : static_cast<double>(degrees);
    return std::cos(angle * kPi / 180);
}

std::string surfaceRTColumns(const SurfaceRT& rt) {
    auto v = [](double value) { return numtext::fixedText(value, 4); };
    return v(rt.TransS) + blanks(16) + v(rt.TransP) + blanks(15) + v(rt.TransUnpol) + blanks(26) +
           v(rt.ReflS) + blanks(14) + v(rt.ReflP) + blanks(13) + v(rt.ReflUnpol);
}

std::vector<SurfaceRT> scanAngles(std::span<const FilmLayer> layers, double indexBefore, double indexAfter,
                                  float wavelengthUm, AngleRange range) {
    std::vector<SurfaceRT> rows;
    // The limits are inclusive: 0..90 gives 91 rows. A first above last gives no rows.
    for (int a = range.first; a <= range.last; ++a)
        rows.push_back(surfaceRT(layers, indexBefore, indexAfter, cosIncidenceAt(a), wavelengthUm));
    return rows;
}

std::string angleTable(const std::string& wavelengthText, AngleRange range, std::span<const SurfaceRT> rows) {
    const std::string crlf = "\r\n";
    std::string text = blanks(48) + "TRANSMISSION/REFLECTION  VS.  ANGLE" + crlf;
    text += "WAVEL.[microns]  " + wavelengthText + crlf;
    text += "ANGLE     S-TRANSM.    P-TRANSM.   UNPOLARIZ. TRANSM.      S-REFLECT.    P-REFLECT.   "
            "UNPOLARIZ. REFL.     " +
            crlf;
    text += crlf;
    int a = range.first;
    for (const SurfaceRT& rt : rows) {
        // A label below 10 is followed by 17 blanks and any other by 15. So "5" takes 18
        // characters before the values and "45" takes 17.
        text += std::to_string(a) + blanks(a < 10 ? 17 : 15) + surfaceRTColumns(rt) + crlf;
        ++a;
    }
    return text;
}

} // namespace orvex::coating
