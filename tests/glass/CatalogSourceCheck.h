#pragma once
#include "glass/CatalogTable.h"
#include "glass/GlassRegisters.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The checks every catalog's tests share: lookups through one of the catalog's operations, and the
// comparisons with the maker's published data.
namespace orvex::glass::testing {

inline constexpr float kLineD = 0.5875618f;
inline constexpr float kLineF = 0.4861327f;
inline constexpr float kLineC = 0.6562725f;

/// nd and vd of one glass as the maker's published data give them.
struct SourceValue {
    std::string_view name;
    double nd;
    double vd;
};

/// One of a catalog's operations on the glass registers (GlassIndexSchott, GlassNameHoya, ...).
using CatalogOperation = void (*)(GlassRegisters&);
/// A catalog's transmission lookup, reading the table from the program's folder.
using TransmissionOperation = void (*)(GlassRegisters&, const std::string&);

/// The blank-separated words of a text.
inline std::vector<std::string> words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

/// The names the catalog's name lookup gives for positions 1..size.
inline std::vector<std::string> catalogNames(CatalogOperation nameOperation, int size) {
    std::vector<std::string> names;
    GlassRegisters regs;
    for (int position = 1; position <= size; ++position) {
        regs.GlassKey = static_cast<double>(position);
        nameOperation(regs);
        names.push_back(regs.GlassName);
    }
    return names;
}

/// The index that `indexOperation` gives for `name` at `wavelengthUm`, `temperatureC` and normal pressure.
inline double indexAt(CatalogOperation indexOperation, std::string_view name, float wavelengthUm,
                      float temperatureC = 20) {
    GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = wavelengthUm;
    regs.Temperature = temperatureC;
    regs.Pressure = 1;
    indexOperation(regs);
    return regs.Index;
}

/// D0, D1, D2, E0, E1 and LambdaTK as the registers hold them.
inline std::array<double, 6> thermalOf(const GlassRegisters& regs) {
    return {regs.D0, regs.D1, regs.D2, regs.E0, regs.E1, regs.LambdaTK};
}

/// The thermal constants that `indexOperation` loads for `name` at the d line.
inline std::array<double, 6> thermalConstants(CatalogOperation indexOperation, std::string_view name) {
    GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = kLineD;
    indexOperation(regs);
    return thermalOf(regs);
}

/// One glass's thermal constants as the maker publishes them.
struct ThermalRow {
    std::string_view name;
    std::array<double, 6> thermal;
};

/// Looks each glass up at the d line: the lookup names it and loads its published thermal constants.
inline void expectThermalConstants(CatalogOperation indexOperation, std::span<const ThermalRow> rows) {
    for (const ThermalRow& row : rows) {
        GlassRegisters regs;
        regs.GlassKey = row.name;
        regs.Wavelength = kLineD;
        indexOperation(regs);
        EXPECT_EQ(regs.GlassName, row.name);
        EXPECT_EQ(thermalOf(regs), row.thermal) << row.name;
    }
}

/// TCE and density that `tceDensityOperation` gives for `name`.
inline std::array<double, 2> expansionAndDensity(CatalogOperation tceDensityOperation,
                                                 std::string_view name) {
    GlassRegisters regs;
    regs.GlassKey = name;
    tceDensityOperation(regs);
    return {regs.TCE, regs.Density};
}

/// One glass's expansion (1e-6 per °C) and density as the maker publishes them.
struct ExpansionRow {
    std::string_view name;
    double tceE6;
    double density;
};

/// Each glass's TCE is its published expansion times 1e-6 and its density the published one, whatever
/// the registers held before.
inline void expectExpansionAndDensity(CatalogOperation tceDensityOperation,
                                      std::span<const ExpansionRow> rows) {
    for (const ExpansionRow& row : rows) {
        GlassRegisters regs;
        regs.TCE = regs.Density = 99;
        regs.GlassKey = row.name;
        tceDensityOperation(regs);
        EXPECT_EQ(regs.TCE, row.tceE6 * 1e-6) << row.name;
        EXPECT_EQ(regs.Density, row.density) << row.name;
    }
}

/// The published list names the catalog's glasses, every one, in the catalog's order.
inline void expectCatalogOrder(const CatalogTable& table, std::span<const SourceValue> published) {
    ASSERT_EQ(published.size(), table.glasses.size());
    for (std::size_t i = 0; i < published.size(); ++i)
        ASSERT_EQ(table.glasses[i].name, published[i].name) << "position " << i + 1;
}

/// Compares the catalog's nd (within 2e-5) and vd (within 0.05) with the published ones, except where
/// the published figure is no measurement of the material.
inline void expectPublishedNdVd(CatalogOperation indexOperation, std::span<const SourceValue> published,
                                std::span<const std::string_view> ndNotComparable = {},
                                std::span<const std::string_view> vdNotComparable = {}) {
    auto listed = [](std::span<const std::string_view> names, std::string_view name) {
        for (std::string_view n : names)
            if (n == name)
                return true;
        return false;
    };
    for (const SourceValue& s : published) {
        SCOPED_TRACE(std::string(s.name));
        const double nd = indexAt(indexOperation, s.name, kLineD);
        if (!listed(ndNotComparable, s.name)) {
            EXPECT_NEAR(nd, s.nd, 2e-5);
        }
        if (listed(vdNotComparable, s.name))
            continue;
        const double nF = indexAt(indexOperation, s.name, kLineF);
        const double nC = indexAt(indexOperation, s.name, kLineC);
        EXPECT_NEAR((nd - 1) / (nF - nC), s.vd, 0.05);
    }
}

/// The index of `name` is finite, above 1 and falls at each of `steps` wavelengths from firstUm on,
/// stepUm apart (the first failure ends the check).
inline void expectIndexFalls(CatalogOperation indexOperation, std::string_view name, double firstUm,
                             double stepUm, int steps) {
    double previous = INFINITY;
    for (int step = 0; step < steps; ++step) {
        const float wavelengthUm = static_cast<float>(firstUm + stepUm * step);
        const double n = indexAt(indexOperation, name, wavelengthUm);
        if (!(std::isfinite(n) && n > 1 && n < previous)) {
            ADD_FAILURE() << name << " at " << wavelengthUm << ": " << n << " after " << previous;
            return;
        }
        previous = n;
    }
}

/// The transmission table of `name` in the program's folder: at least one row, wavelengths rising,
/// internal transmissions from 0 to 1 and thicknesses above 0. Leaves the table in `regs`.
inline void expectTransmissionTable(TransmissionOperation transmissionOperation, std::string_view name,
                                    GlassRegisters& regs) {
    regs.GlassKey = name;
    transmissionOperation(regs, ORVEX_PROGRAM_DIR);
    ASSERT_GT(regs.TransmCount, 0) << name;
    for (int i = 2; i <= regs.TransmCount; ++i)
        EXPECT_LT(regs.TransmWL[i - 1], regs.TransmWL[i]) << name;
    for (int i = 1; i <= regs.TransmCount; ++i) {
        EXPECT_TRUE(regs.TransmInternal[i] >= 0 && regs.TransmInternal[i] <= 1) << name;
        EXPECT_GT(regs.TransmThickness[i], 0) << name;
    }
}

/// Positions 1 to rows.size() give each row's name with status 0 (standard) whatever the status was; a
/// position outside the list or not a whole number leaves name and status as they were.
template <class Row>
void expectAllStandardInOrder(CatalogOperation nameOperation, std::span<const Row> rows) {
    GlassRegisters regs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        regs.Status = 2;
        regs.GlassKey = static_cast<double>(i + 1);
        nameOperation(regs);
        EXPECT_EQ(regs.GlassName, rows[i].name) << "position " << i + 1;
        EXPECT_EQ(regs.Status, 0) << rows[i].name;
    }
    for (double outside : {0.0, static_cast<double>(rows.size() + 1), 2.5}) {
        regs.GlassName = "previous";
        regs.Status = 2;
        regs.GlassKey = outside;
        nameOperation(regs);
        EXPECT_EQ(regs.GlassName, "previous") << outside;
        EXPECT_EQ(regs.Status, 2) << outside;
    }
}

} // namespace orvex::glass::testing
