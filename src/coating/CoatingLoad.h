#pragma once
#include "coating/CoatingData.h"
#include "coating/CoatingFiles.h"
#include "coating/ThinFilm.h"
#include "base/GridModel.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvex::coating {

/// The grid entry of an uncoated surface.
inline constexpr std::string_view kNoCoating = "NONE";
/// The notice for a design with a directly entered medium, whose layers the files cannot describe.
inline constexpr std::string_view kDirectMediaNotice = "No transmission data for Direct Index";

/// Per surface (0..100): its grid entry names a coating.
using SurfaceCoatedFlags = BoundedArray<bool, 0, 100>;

/// The data lines of the material of every loaded layer, by surface (0..100) and layer (0..30).
struct MaterialTables {
    BoundedArray2D<std::vector<MaterialLine>, 0, 100, 0, 30> lines;
};

/// The two files of the program's folder, each read at its first use.
class CoatingSources {
  public:
    explicit CoatingSources(std::string programFolder) : m_folder(std::move(programFolder)) {}
    /// Throws CoatingFileError as readCoatingCatalog.
    const CoatingCatalog& catalog();
    /// Throws CoatingFileError as readMaterialFile.
    const MaterialFile& materials();

  private:
    std::string m_folder;
    std::optional<CoatingCatalog> m_catalog;
    std::optional<MaterialFile> m_materials;
};

/// Whether a lens grid row 1..surfaceCount shows the medium "DIRECT".
bool hasDirectMedium(const GridModel& lensGrid, int surfaceCount);

/// Loads the coatings of surfaces 1..entries.size() (entries[s - 1] is surface s's grid entry): the
/// coated flags, the coating records into `data` and their materials' lines into `tables`. The files
/// are read only when a surface is coated (and the material file only for a material other than
/// "MGF2_ML"). Throws CoatingFileError, with nothing written, for a file that cannot be read, a
/// coating the catalog lacks or cannot read, or a material the file lacks, cannot read or lists
/// without data lines; IndexOutOfRangeError beyond surface 100.
void LoadSurfaceCoatings(std::span<const std::string> entries, CoatingSources& sources, CoatingData& data,
                         SurfaceCoatedFlags& coated, MaterialTables& tables);

/// The loaded layers of `surface` at `wavelengthUm`, layer 1 first. Throws CoatingFileError for a
/// layer whose material gives no value.
std::vector<FilmLayer> layerStackAt(const CoatingData& data, const MaterialTables& tables, int surface,
                                    double wavelengthUm);

} // namespace orvex::coating
