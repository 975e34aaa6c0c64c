#pragma once
#include "base/Errors.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::coating {

inline constexpr std::string_view kCoatingFileName = "ORVEX_COATING.ctg";
inline constexpr std::string_view kMaterialFileName = "COATING_MATERIAL.txt";
/// The material computed by its own dispersion formula, whatever the material file holds.
inline constexpr std::string_view kBuiltInMgF2 = "MGF2_ML";
inline constexpr int kMaxLayers = 30;
inline constexpr int kMaxMaterialLines = 150;
/// The longest coating or material name the files hold.
inline constexpr std::size_t kMaxCoatingNameBytes = 256;

/// A coating or material file that cannot be read or breaks its format; the text names the file and
/// the line.
class CoatingFileError : public OrvexError {
  public:
    using OrvexError::OrvexError;
};

/// The fields of a line of either file: cut at every run of exactly three blanks, from the left.
std::vector<std::string> splitFields(std::string_view line);

struct CoatingLayerRecord {
    std::string material;
    double thicknessUm = 0;
};

struct CoatingRecord {
    std::string name;
    std::vector<CoatingLayerRecord> layers; // layer 1 first; at most 30
};

/// A record header of a coating or material file as the file's list shows it: the name (cut at
/// kMaxCoatingNameBytes), and the record it starts or, when that record cannot be read, why.
struct RecordHeader {
    std::string name;
    std::optional<std::size_t> record; // index into the file's records when the record reads
    std::string fault;                 // else: the file, the line and what is wrong there
};

/// A coating catalog, every record read on its own from its header: one that cannot be read hides
/// no other.
struct CoatingCatalog {
    /// The records that read, in file order.
    std::vector<CoatingRecord> records;
    /// Every "COAT_NAME" line that holds a name, in file order.
    std::vector<RecordHeader> headers;
    /// The coating list: every header's name in file order, a repeated name again.
    std::vector<std::string> names() const;
    /// The last record named exactly `name`, or nullptr when no header holds the name. Throws
    /// CoatingFileError with the fault of the first record of that name that cannot be read.
    const CoatingRecord* find(std::string_view name) const;
};

/// One data line of a material: the extinction is the file's field negated, so k > 0 absorbs.
struct MaterialLine {
    double wavelengthUm = 0;
    double n = 0;
    double k = 0;
};

struct MaterialRecord {
    std::string name;
    std::vector<MaterialLine> lines; // at most 150
};

/// A material file, every record read on its own from its header: one that cannot be read fails
/// only the lookups of its own name.
struct MaterialFile {
    /// The records that read, in file order.
    std::vector<MaterialRecord> records;
    /// Every "MAT" line that holds a name, in file order.
    std::vector<RecordHeader> headers;
    /// The material list: one empty entry, then every header's name in file order.
    std::vector<std::string> names() const;
    /// The last record named exactly `name`, or nullptr; throws as CoatingCatalog::find.
    const MaterialRecord* find(std::string_view name) const;
};

/// Parses a coating catalog. A record fails, with a fault naming `fileName` and the line, for a
/// header without layer count, a coating or material name longer than kMaxCoatingNameBytes, a count
/// that is not a whole number of 0 to 30, a layer line missing (the file or the next header comes
/// first) or without thickness, or a thickness out of range. Lines that are neither a header nor read
/// as a layer are passed over.
CoatingCatalog parseCoatingCatalog(std::string_view text, std::string_view fileName);

/// Parses a material file. A record fails, as in parseCoatingCatalog, for a name longer than
/// kMaxCoatingNameBytes, a data line of fewer than three fields, a number out of range, a 151st data
/// line, or the next header before an empty line.
MaterialFile parseMaterialFile(std::string_view text, std::string_view fileName);

/// The catalog "ORVEX_COATING.ctg" of `programFolder`; throws CoatingFileError when it cannot be
/// read.
CoatingCatalog readCoatingCatalog(const std::string& programFolder);

/// The material file "COATING_MATERIAL.txt" of `programFolder`; throws as readCoatingCatalog.
MaterialFile readMaterialFile(const std::string& programFolder);

struct LayerIndex {
    double n = 0;
    double k = 0;
};

/// n and k of "MGF2_ML" at `wavelengthUm`: the mean of magnesium fluoride's ordinary and extraordinary
/// index, without absorption. Throws DivisionByZeroError at the formula's poles.
LayerIndex mgf2Index(double wavelengthUm);

/// n and k of a material at `wavelengthUm`: the built-in formula for "MGF2_ML", else linear
/// interpolation in the lines (ascending wavelengths), the first or last line's values outside them,
/// and a single line's values at every wavelength. Nothing for a material without lines.
std::optional<LayerIndex> materialIndexAt(std::string_view name, std::span<const MaterialLine> lines,
                                          double wavelengthUm);

} // namespace orvex::coating
