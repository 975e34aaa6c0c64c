/*
 * Opens each shipped sample design in the six Strehl and RMS quality windows, as wavelength, focus
 * and field plots, and clicks update. Each window must raise no dialog and draw more than five
 * texts. repeatedAxisLabels must find no axis with two identical labels. A table of factories
 * builds each window type behind the common QualityFrame base, so one loop covers them all.
 */
#include "support/AxisLabels.h"
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/wavefront/windows/QualityFieldWindows.h"
#include "analysis/wavefront/windows/QualityFocusWindows.h"
#include "analysis/wavefront/windows/QualityWavelengthWindows.h"
#include "designs/ReferenceDesigns.h"
#include "platform/PictureBox.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace orvex;
using namespace orvex::wavefront;
using orvex::platform::ScriptedDialogs;

// Every shipped sample through the six quality windows as they open: no axis shows two labels that read
// the same (a perfect mirror's RMS used to label every line "0.000").
TEST(QualityWindows, NoAxisOfASampleRepeatsALabel) {
    using Make = std::function<QualityFrame*(Workspace&, AppState&)>;
    // Each entry pairs a name for failure messages with a factory returning a new window.
    const std::pair<const char*, Make> windows[] = {
        {"Strehl vs wavelength", [](Workspace& ws, AppState& app) { return new FrmStrehlVSWaveL(ws, app); }},
        {"RMS vs wavelength", [](Workspace& ws, AppState& app) { return new FrmRMSwavefrontVSWL(ws, app); }},
        {"Strehl vs focus", [](Workspace& ws, AppState& app) { return new FrmStrehlVSFocus(ws, app); }},
        {"RMS vs focus", [](Workspace& ws, AppState& app) { return new FrmRMSwavefrontVSFocus(ws, app); }},
        {"Strehl vs field", [](Workspace& ws, AppState& app) { return new FrmStrehlVSField(ws, app); }},
        {"RMS vs field", [](Workspace& ws, AppState& app) { return new FrmRMSwavefrontVSField(ws, app); }},
    };
    const std::vector<std::string> samples = orvex::testing::sampleDesignNames();
    for (const std::string& name : samples) {
        auto ws = test::openReferenceDesign(name.c_str());
        AppState app;
        for (const auto& [what, make] : windows) {
            // A fresh scripted-dialog recorder per window keeps each window's dialogs apart.
            ScriptedDialogs dialogs;
            // The unique_ptr takes ownership of the raw window from the factory and deletes it at
            // the end of each pass.
            std::unique_ptr<QualityFrame> w(make(*ws, app));
            w->show();
            w->Command1->click();
            const QString where = QString::fromStdString(name + ", " + what);
            EXPECT_TRUE(dialogs.shown().isEmpty())
                << where.toStdString() << ": " << dialogs.texts().join("|").toStdString();
            EXPECT_GT(w->Picture1->drawnTexts().size(), 5u) << where.toStdString();
            for (const QString& fault : orvex::testing::repeatedAxisLabels(*w->Picture1, where))
                ADD_FAILURE() << fault.toStdString();
        }
    }
    // Guards against an empty or shrunken sample list, which would let the loop pass without
    // checking anything.
    EXPECT_GE(samples.size(), 4u);
}
