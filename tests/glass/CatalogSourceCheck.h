#pragma once
#include "glass/GlassRegisters.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>

namespace orvex::glass::testing {

/// nd and vd of one glass as the maker's published data give them.
struct SourceValue {
    std::string_view name;
    double nd;
    double vd;
};

using IndexOperation = void (*)(GlassRegisters&);

/// The index that `indexOperation` gives for `name` at `wavelengthUm`, 20 °C and normal pressure.
inline double indexAt(IndexOperation indexOperation, std::string_view name, float wavelengthUm) {
    GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = wavelengthUm;
    regs.Temperature = 20;
    regs.Pressure = 1;
    indexOperation(regs);
    return regs.Index;
}

/// Compares the catalog's nd (within 2e-5) and vd (within 0.05) with the published ones, except where
/// the published figure is no measurement of the material.
inline void expectPublishedNdVd(IndexOperation indexOperation, std::span<const SourceValue> published,
                                std::span<const std::string_view> ndNotComparable,
                                std::span<const std::string_view> vdNotComparable) {
    auto listed = [](std::span<const std::string_view> names, std::string_view name) {
        for (std::string_view n : names)
            if (n == name)
                return true;
        return false;
    };
    for (const SourceValue& s : published) {
        SCOPED_TRACE(std::string(s.name));
        const double nd = indexAt(indexOperation, s.name, 0.5875618f);
        if (!listed(ndNotComparable, s.name)) {
            EXPECT_NEAR(nd, s.nd, 2e-5);
        }
        if (listed(vdNotComparable, s.name))
            continue;
        const double nF = indexAt(indexOperation, s.name, 0.4861327f);
        const double nC = indexAt(indexOperation, s.name, 0.6562725f);
        EXPECT_NEAR((nd - 1) / (nF - nC), s.vd, 0.05);
    }
}

} // namespace orvex::glass::testing
