/*
 * Estimates how much light passes through a lens system. Glass transmittance tables are loaded per
 * surface from the catalogs' transmission files, a square lattice of pupil points cut to the beam
 * circle is traced through every surface at each wavelength and field, and each surface
 * contributes glass absorption times its coating or bare-surface factor. Per-ray products are
 * averaged into a pass total, passes into a field mean, and transmissionColumn lays one field out
 * as numbered table rows.
 */
#include "glassplots/SystemTransmission.h"

#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"
#include "core/SurfaceFrame.h"
#include "core/Vignetting.h"
#include "edit/WavelengthCommit.h"
#include "glass/CatalogTable.h"
#include "glass/TransmissionFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace orvex::glassplots {

GlassTransmTable glassTransmTableOf(const glass::GlassRegisters& regs) {
    GlassTransmTable table;
    // The register arrays are 1-based and the table vectors 0-based; a count of 0 gives an empty
    // table.
    for (int j = 1; j <= regs.TransmCount; ++j) {
        table.wavelengthUm.push_back(regs.TransmWL[j]);
        table.tau.push_back(regs.TransmInternal[j]);
        table.referenceMm.push_back(regs.TransmThickness[j]);
    }
    return table;
}

namespace {

struct CatalogGlassName {
    const glass::CatalogTable* catalog = nullptr;
    const std::string* name = nullptr;
};

CatalogGlassName catalogGlassAfter(const LensSystem& lens, int i) {
    // Medium[i] is the medium after surface i; any code without a catalog gets a null catalog and
    // is skipped.
    switch (lens.Medium[i]) {
    case MediumCode::Schott:
        return {&glass::schottTable(), &lens.GlassSchott[i]};
    case MediumCode::Ohara:
        return {&glass::oharaTable(), &lens.GlassOhara[i]};
    case MediumCode::Corning:
        return {&glass::corningTable(), &lens.GlassCorning[i]};
    case MediumCode::Hoya:
        return {&glass::hoyaTable(), &lens.GlassHoya[i]};
    case MediumCode::Lzos:
        return {&glass::lzosTable(), &lens.GlassLzos[i]};
    case MediumCode::Special:
        return {&glass::specialTable(), &lens.GlassSpecial[i]};
    case MediumCode::Chengdu:
        return {&glass::chengduTable(), &lens.GlassChengdu[i]};
    default:
        return {};
    }
}

} // namespace

GlassTableLoad LoadGlassTransmissionTables(const LensSystem& lens, const std::string& programFolder) {
    GlassTableLoad load;
    // Element i holds the table of the medium after surface i; element 0, the space before surface
    // 1, stays empty.
    load.tables.resize(static_cast<std::size_t>(lens.SurfaceCount) + 1);
    for (int i = 1; i <= lens.SurfaceCount; ++i) {
        if (lens.Medium[i] == MediumCode::Direct) {
            // A directly given medium has no catalog file, so its table stays empty and only the
            // flag reports it.
            load.directMedium = true;
            continue;
        }
        const CatalogGlassName glass = catalogGlassAfter(lens, i);
        if (glass.catalog == nullptr)
            continue;
        glass::GlassRegisters regs;
        glass::ReadTransmissionTable(programFolder + std::string(glass.catalog->transmissionFile),
                                     *glass.name, regs);
        // The glass is still given its (empty) table, so InternalTransmittance returns 1 for it.
        if (regs.TransmCount == 0)
            load.unlisted.push_back(std::string(glass.catalog->word) + " " + *glass.name);
        load.tables[static_cast<std::size_t>(i)] = glassTransmTableOf(regs);
    }
    return load;
}

namespace {

double scaledTransmittance(double tau, double referenceMm, double pathMm) {
    if (referenceMm == 0)
        throw DivisionByZeroError("Internal transmittance: reference thickness 0");
    // Scales the reference thickness to the path by the exponent law, e.g. tau 0.99 at 10 mm over
    // a 20 mm path gives 0.99² = 0.9801; the sign of the path is ignored.
    return std::pow(tau, std::abs(pathMm) / referenceMm);
}

} // namespace

double InternalTransmittance(const GlassTransmTables& tables, int surface, double wavelengthUm,
                             double pathMm) {
    // The table of the medium after surface - 1 is the glass the ray crosses on its way to this
    // surface; surface 1 reads the empty element 0.
    const int row = surface - 1;
    if (row < 0 || static_cast<std::size_t>(row) >= tables.size())
        return 1;
    const GlassTransmTable& t = tables[static_cast<std::size_t>(row)];
    const std::size_t m = t.wavelengthUm.size();
    // Without a table the absorption is unknown; leaving it out keeps the other losses meaningful.
    if (m == 0)
        return 1;
    // A wavelength outside the tabulated range stays unmatched and yields 0, as if the glass were
    // opaque there.
    double result = 0;
    bool found = false;
    // A table in ascending order has at most one bracketing pair; for any other the last one counts.
    for (std::size_t j = 0; j + 1 < m; ++j) {
        const double w0 = t.wavelengthUm[j];
        const double w1 = t.wavelengthUm[j + 1];
        if (w0 <= wavelengthUm && wavelengthUm < w1) {
            // Linear interpolation between the bracketing points, e.g. 0.9 at 0.50 µm and 1.0 at
            // 0.60 µm give 0.95 at 0.55 µm, scaled with the lower point's reference thickness.
            const double u = (wavelengthUm - w0) / (w1 - w0);
            const double tau = t.tau[j] + u * (t.tau[j + 1] - t.tau[j]);
            result = scaledTransmittance(tau, t.referenceMm[j], pathMm);
            found = true;
        }
    }
    // The half-open intervals leave out the last tabulated wavelength, where the glass is measured.
    if (!found && m > 0 && wavelengthUm == t.wavelengthUm[m - 1])
        result = scaledTransmittance(t.tau[m - 1], t.referenceMm[m - 1], pathMm);
    return result;
}

int fillTransmissionPupil(double beamHalfDiam, PupilRaySet& set) {
    const int half = kTransmissionGridHalf;
    const double step = beamHalfDiam / half;
    // The 0.001 added to the squared radius keeps points lying on the circle.
    const double limit = beamHalfDiam * beamHalfDiam + 0.001;
    set.GridHalf = static_cast<std::int16_t>(half);
    // Entry 0 is set to the axis but never counted; the rays are entries 1..count, so the set
    // needs room for count + 1 points.
    set.PupilX[0] = 0;
    set.PupilY[0] = 0;
    int count = 0;
    // Rows run from the top (j = half) down, each from left to right. A zero beam half-diameter
    // gives a step of 0, so every lattice point lands on the axis and all of them count.
    for (int j = half; j >= -half; --j) {
        for (int i = -half; i <= half; ++i) {
            // Whole-number lattice radius: the circle's edge points are not lost to rounding of i·s.
            if (static_cast<double>(i * i + j * j) * step * step <= limit) {
                ++count;
                set.PupilX[count] = i * step;
                set.PupilY[count] = j * step;
            }
        }
    }
    return count;
}

double surfaceTransmissionFactor(double indexBefore, double indexAfter, double cosIncidence, double tau,
                                 const SurfaceCoating& coating, float wavelengthUm) {
    // The magnitude is tested because the indices change sign after a mirror.
    const bool airBefore = std::abs(indexBefore) == 1;
    const bool airAfter = std::abs(indexAfter) == 1;
    // Absorption belongs to the medium before the surface, so light arriving from air carries
    // none.
    const double absorption = airBefore ? 1.0 : tau;
    // A coating of no layers is the bare surface, as the coating windows compute it.
    if (!coating.coated || coating.layers.empty())
        return absorption * coating::bareSurfaceRT(indexBefore, indexAfter, cosIncidence).TransUnpol;
    // A coated surface between equal indices has no interface, so only absorption remains.
    if (indexBefore == indexAfter)
        return absorption;
    // Marks light leaving glass into air, so the multilayer is evaluated from its far side.
    const bool reversed = !airBefore && airAfter;
    const auto rt = [&](coating::Polarization pol) {
        return coating::multilayerRT(coating.layers, indexBefore, indexAfter, cosIncidence, wavelengthUm,
                                     reversed, pol);
    };
    const coating::FilmRT s = rt(coating::Polarization::S);
    const coating::FilmRT p = rt(coating::Polarization::P);
    const bool mirror = indexAfter == -indexBefore;
    if (mirror && airAfter == airBefore)
        return absorption * (s.R + p.R) / 2;
    return absorption * (s.T + p.T) / 2;
}

TransmissionPass traceTransmissionPass(const LensSystem& lens, const std::vector<double>& index,
                                       const TraceSettings& settings, const PupilRaySet& pupil, int rayCount,
                                       const GlassTransmTables& glass,
                                       const std::vector<SurfaceCoating>& coatings, double wavelengthUm) {
    const int n = lens.SurfaceCount;
    TransmissionPass pass;
    pass.rayCount = rayCount;
    pass.surfaceCount = n;
    // Row-major by ray: the factor of ray r at surface f is at (r - 1)·n + (f - 1).
    pass.factor.assign(static_cast<std::size_t>(rayCount) * static_cast<std::size_t>(n), 0.0);
    pass.surfaceMean.assign(static_cast<std::size_t>(n) + 1, 0.0);
    const SurfaceCoating bare;
    std::vector<double> sums(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<int> zeroCount(static_cast<std::size_t>(n) + 1, 0);
    float total = 0;

    for (int r = 1; r <= rayCount; ++r) {
        TraceRay ray;
        // Ray r uses pupil entry r, matching the 1-based numbering of fillTransmissionPupil.
        detail::startRay(ray, lens, settings, pupil.PupilX[r], pupil.PupilY[r]);
        bool blocked = false;
        bool lost = false; // blocked, and no longer traceable
        // A ray already stopped by an aperture carries no light: its later miss must not end the run.
        const auto traced = [&](const auto& step) {
            if (lost)
                return;
            try {
                step();
            } catch (const RayFailureError&) {
                if (!blocked)
                    throw;
                lost = true;
            }
        };
        double product = 1;
        double before = 1.0;
        for (int f = 1; f <= n; ++f) {
            const double after = index.at(static_cast<std::size_t>(f));
            double path = 0;
            traced([&] {
                // The path runs from where the ray enters the surface's frame to its hit point.
                TraceRay entry = ray;
                entry.Radius = lens.Radius[f];
                entry.Distance = f == 1 ? 0.0 : lens.Thickness[f - 1];
                entry.IndexBefore = before;
                entry.IndexAfter = after;
                EnterSurfaceFrame(entry, lens, f);
                detail::traceSurface(ray, lens, f, before, after);
                // Dividing by the direction cosine turns the axial distance between the two points
                // into the length along the ray.
                path = ((f == 1 ? 0.0 : lens.Thickness[f - 1]) - entry.PosZ + ray.PosZ) / entry.DirN;
            });

            // Tested after tracing, on the ray at its hit point; once blocked, the ray gives 0 at
            // this and every later surface.
            if (!blocked && IsVignetted(lens, f, ray))
                blocked = true;
            double factor = 0;
            if (!blocked) {
                const double tau = InternalTransmittance(glass, f, wavelengthUm, path);
                const SurfaceCoating& c = static_cast<std::size_t>(f) < coatings.size()
                                              ? coatings[static_cast<std::size_t>(f)]
                                              : bare;
                factor = surfaceTransmissionFactor(before, after, ray.CosIncidence, tau, c,
                                                   static_cast<float>(wavelengthUm));
            }
            pass.factor[static_cast<std::size_t>((r - 1) * n + (f - 1))] = factor;
            sums[static_cast<std::size_t>(f)] += factor;
            if (factor == 0)
                ++zeroCount[static_cast<std::size_t>(f)];
            product *= factor;
            // Runs after the factor, so the factor uses the direction the ray had when it reached
            // the surface.
            traced([&] { detail::rotateAfterMirror(ray, lens, f, before, after); });
            before = after;
        }
        total += static_cast<float>(product);
    }

    for (int f = 1; f <= n; ++f) {
        // A ray counts as arriving unless its factor at the previous surface was 0, e.g. 100 rays
        // with 10 zeros at surface 2 divide surface 3's sum by 90.
        const int arriving = rayCount - (f == 1 ? 0 : zeroCount[static_cast<std::size_t>(f - 1)]);
        // A surface no ray reaches shows 0 rather than ending the run.
        pass.surfaceMean[static_cast<std::size_t>(f)] =
            arriving > 0 ? sums[static_cast<std::size_t>(f)] / arriving : 0.0;
    }
    // The per-ray products add up in float, so the total is a single-precision mean.
    pass.total = rayCount > 0 ? total / static_cast<float>(rayCount) : 0.0f;
    return pass;
}

TraceSettings transmissionFieldSettings(const LensSystem& lens, double entrancePupilMm, int field) {
    const double fieldY[] = {lens.FieldY1, lens.FieldY2, lens.FieldY3, lens.FieldY4};
    const double fieldX[] = {lens.FieldX1, lens.FieldX2, lens.FieldX3, lens.FieldX4};
    // Field is 1..4, picking one of the lens's four field points.
    const double y = fieldY[field - 1];
    const double x = fieldX[field - 1];
    TraceSettings settings;
    settings.entrancePupilMm = entrancePupilMm;
    settings.traceToImage = false;
    if (lens.ObjectDistance != 0) {
        // Each column is its own object point, not the full field's.
        settings.objectHeightMm = y;
        settings.objectXMm = x;
        return settings;
    }
    // With an object distance of 0 the field values are angles in degrees; the beam's direction
    // cosines are normalised by d, e.g. both angles 0 give d = 1 and a beam along the axis (N = 1,
    // M = L = 0).
    const double ay = y * 3.14159265358979 / 180;
    const double ax = x * 3.14159265358979 / 180;
    const double d =
        std::sqrt(std::cos(ay) * std::cos(ay) + std::cos(ax) * std::cos(ax) * std::sin(ay) * std::sin(ay));
    settings.beamN = std::cos(ax) * std::cos(ay) / d;
    settings.beamM = std::cos(ax) * std::sin(ay) / d;
    settings.beamL = std::sin(ax) * std::cos(ay) / d;
    return settings;
}

std::vector<std::vector<SurfaceCoating>> loadTransmissionCoatings(const LensSystem& lens,
                                                                  std::span<const std::string> entries,
                                                                  coating::CoatingSources& sources,
                                                                  coating::CoatingData& data) {
    coating::SurfaceCoatedFlags coated;
    auto tables = std::make_unique<coating::MaterialTables>();
    // Fills the coated flags and material tables that the layer stacks below are built from.
    coating::LoadSurfaceCoatings(entries, sources, data, coated, *tables);
    const int surfaces = static_cast<int>(entries.size());
    // Indexed [wavelength k][surface s], both 1-based; an uncoated surface keeps a default,
    // uncoated entry.
    std::vector<std::vector<SurfaceCoating>> result(static_cast<std::size_t>(lens.WLCount) + 1,
                                                    std::vector<SurfaceCoating>(entries.size() + 1));
    for (int k = 1; k <= lens.WLCount; ++k) {
        for (int s = 1; s <= surfaces; ++s) {
            if (!coated[s])
                continue;
            SurfaceCoating& c = result[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)];
            c.coated = true;
            // The stack is rebuilt for each wavelength because its layer data is taken at
            // lens.WL[k].
            c.layers = coating::layerStackAt(data, *tables, s, static_cast<double>(lens.WL[k]));
        }
    }
    return result;
}

FieldTransmission transmissionOfField(const LensSystem& lens, const TraceSettings& settings,
                                      const PupilRaySet& pupil, int rayCount, const GlassTransmTables& glass,
                                      const std::vector<std::vector<SurfaceCoating>>& coatings) {
    FieldTransmission result;
    const std::vector<SurfaceCoating> bare;
    float sum = 0;
    for (int k = 1; k <= lens.WLCount; ++k) {
        const SurfaceIndices& source = indexArray(lens, k);
        std::vector<double> index(static_cast<std::size_t>(lens.SurfaceCount) + 1, 1.0);
        for (int i = 1; i <= lens.SurfaceCount; ++i)
            index[static_cast<std::size_t>(i)] = static_cast<float>(source[i]);
        const std::vector<SurfaceCoating>& c =
            static_cast<std::size_t>(k) < coatings.size() ? coatings[static_cast<std::size_t>(k)] : bare;
        result.passes.push_back(traceTransmissionPass(lens, index, settings, pupil, rayCount, glass, c,
                                                      static_cast<double>(lens.WL[k])));
        sum += result.passes.back().total;
    }
    result.meanTotal = lens.WLCount > 0 ? sum / static_cast<float>(lens.WLCount) : 0.0f;
    return result;
}

std::array<FieldTransmission, 4>
transmissionOfFields(const LensSystem& lens, double entrancePupilMm, const GlassTransmTables& glass,
                     const std::vector<std::vector<SurfaceCoating>>& coatings) {
    auto pupil = std::make_unique<PupilRaySet>();
    // One pupil serves all four fields.
    const int rays = fillTransmissionPupil(lens.BeamHalfDiam, *pupil);
    std::array<FieldTransmission, 4> fields;
    for (int c = 1; c <= 4; ++c)
        fields[static_cast<std::size_t>(c - 1)] = transmissionOfField(
            lens, transmissionFieldSettings(lens, entrancePupilMm, c), *pupil, rays, glass, coatings);
    return fields;
}

std::vector<TransmissionRow> transmissionColumn(const LensSystem& lens, const FieldTransmission& field) {
    std::vector<TransmissionRow> rows;
    auto five = [](double value) { return numtext::fixedText(value, 5); };
    int row = 1;
    for (std::size_t k = 0; k < field.passes.size(); ++k) {
        const TransmissionPass& pass = field.passes[k];
        // Per pass: the wavelength row, one row per surface, then the pass total. The next
        // wavelength row takes the number after the total, so with 3 surfaces and 2 wavelengths
        // the passes fill rows 1–5 and 6–10.
        rows.push_back({row,
                        "WL    " + wavelengthBoxText(lens.WL[static_cast<int>(k) + 1]),
                        {},
                        TransmissionRowKind::Wavelength});
        for (int f = 1; f <= pass.surfaceCount; ++f)
            rows.push_back({++row, "           Srf. " + std::to_string(f),
                            five(pass.surfaceMean[static_cast<std::size_t>(f)]),
                            TransmissionRowKind::Surface});
        rows.push_back({++row, "TOTAL TRANSM.", five(pass.total), TransmissionRowKind::PassTotal});
        ++row;
    }
    // Skips one number, so in that example row 11 stays blank and the field mean takes row 12.
    rows.push_back({++row, "TOTAL WL TRANSM.", five(field.meanTotal), TransmissionRowKind::FieldMean});
    return rows;
}

int transmissionTableRows(const LensSystem& lens) {
    const int n = std::max<int>(lens.SurfaceCount, 0);
    const int m = std::max<int>(lens.WLCount, 0);
    // The second term is one more than the rows transmissionColumn numbers (m·(n + 2) + 2); the
    // first keeps a minimum, e.g. 3 surfaces and 2 wavelengths give max(26, 13) = 26.
    return std::max(m * n + 20, m * (n + 2) + 3);
}

} // namespace orvex::glassplots
