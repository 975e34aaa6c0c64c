/*
 * Loads the coating named for each surface into the shared CoatingData and MaterialTables. The two
 * files come through CoatingSources, which reads each one once at first use and keeps it. Loading
 * runs in two phases: every coating and material is first looked up and checked, and only then is
 * anything written. layerStackAt later turns a loaded surface into FilmLayer values at one
 * wavelength, using the copied material lines.
 */
#include "coating/CoatingLoad.h"

#include "core/FrmdatiModel.h"

namespace orvex::coating {

const CoatingCatalog& CoatingSources::catalog() {
    // A read that throws leaves the cache empty, so the next call tries the file again.
    if (!m_catalog)
        m_catalog = readCoatingCatalog(m_folder);
    return *m_catalog;
}

const MaterialFile& CoatingSources::materials() {
    if (!m_materials)
        m_materials = readMaterialFile(m_folder);
    return *m_materials;
}

namespace {

// The record `find` gives for `name`; a record of that name that cannot be read is refused with
// `what` before the fault in the file.
template <class File> auto readableRecord(const File& file, std::string_view name, const std::string& what) {
    try {
        return file.find(name);
    } catch (const CoatingFileError& error) {
        // The file's fault is kept and prefixed with the caller's context, such as which surface
        // or coating needed the record.
        throw CoatingFileError(what + " cannot be read: " + error.what());
    }
}

} // namespace

bool hasDirectMedium(const GridModel& lensGrid, int surfaceCount) {
    // The loop also stops at the grid's row count, so a surfaceCount beyond the grid reads no
    // missing row.
    for (int s = 1; s <= surfaceCount && s < lensGrid.rows(); ++s)
        if (lensGrid.text(s, lens_grid::Medium) == "DIRECT")
            return true;
    return false;
}

void LoadSurfaceCoatings(std::span<const std::string> entries, CoatingSources& sources, CoatingData& data,
                         SurfaceCoatedFlags& coated, MaterialTables& tables) {
    // Everything is gathered first, so a coating or material that cannot be found changes nothing.
    struct Found {
        int surface;
        const CoatingRecord* record;
        std::vector<std::vector<MaterialLine>> lines;
    };
    std::vector<Found> found;
    // The flags are set on a copy. The caller's flags change only after every lookup has
    // succeeded.
    SurfaceCoatedFlags flags = coated;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int s = static_cast<int>(i) + 1;
        // An uncoated surface keeps whatever its CoatingData entries held before.
        flags[s] = entries[i] != kNoCoating;
        if (!flags[s])
            continue;
        const CoatingRecord* record = readableRecord(
            sources.catalog(), entries[i], "Coating \"" + entries[i] + "\" of surface " + std::to_string(s));
        if (!record)
            throw CoatingFileError("Coating \"" + entries[i] + "\" of surface " + std::to_string(s) +
                                   " is not in " + std::string(kCoatingFileName));
        Found f{s, record, {}};
        for (const CoatingLayerRecord& layer : record->layers) {
            if (layer.material == kBuiltInMgF2) {
                // An MgF2 layer gets an empty table. materialIndexAt computes this material from
                // its name, so no lines are needed.
                f.lines.emplace_back();
                continue;
            }
            const MaterialRecord* material =
                readableRecord(sources.materials(), layer.material,
                               "Material \"" + layer.material + "\" of coating \"" + record->name + "\"");
            if (!material)
                throw CoatingFileError("Material \"" + layer.material + "\" of coating \"" + record->name +
                                       "\" is not in " + std::string(kMaterialFileName));
            // An empty table is refused here, which keeps layerStackAt from meeting a material
            // that gives no value.
            if (material->lines.empty())
                throw CoatingFileError("Material \"" + layer.material + "\" has no data lines in " +
                                       std::string(kMaterialFileName));
            // The lines are copied, so the tables do not depend on the cached file.
            f.lines.push_back(material->lines);
        }
        found.push_back(std::move(f));
    }

    // From here on nothing looks anything up, so an earlier throw leaves coated, data and tables
    // unchanged.
    coated = flags;
    for (Found& f : found) {
        data.CoatName[f.surface] = f.record->name;
        // A record holds at most 30 layers, so the count fits the 16-bit field.
        data.LayerCount[f.surface] = static_cast<std::int16_t>(f.record->layers.size());
        for (std::size_t j = 0; j < f.record->layers.size(); ++j) {
            const int layer = static_cast<int>(j) + 1;
            data.LayerMaterial(f.surface, layer) = f.record->layers[j].material;
            data.LayerThickness(f.surface, layer) = f.record->layers[j].thicknessUm;
            // f.lines has one entry per layer in record order, so index j matches layer j + 1.
            tables.lines(f.surface, layer) = std::move(f.lines[j]);
        }
    }
}

std::vector<FilmLayer> layerStackAt(const CoatingData& data, const MaterialTables& tables, int surface,
                                    double wavelengthUm) {
    std::vector<FilmLayer> layers;
    // Only layers up to the surface's count are read. Leftover entries from a longer, earlier
    // coating are ignored.
    for (int j = 1; j <= data.LayerCount[surface]; ++j) {
        const std::string& material = data.LayerMaterial(surface, j);
        const std::optional<LayerIndex> index =
            materialIndexAt(material, tables.lines(surface, j), wavelengthUm);
        // Nothing comes back only when the layer's table is empty and its material is not the
        // built-in MgF2.
        if (!index)
            throw CoatingFileError("Material \"" + material + "\" has no data lines in " +
                                   std::string(kMaterialFileName));
        layers.push_back({index->n, index->k, data.LayerThickness(surface, j)});
    }
    return layers;
}

} // namespace orvex::coating
