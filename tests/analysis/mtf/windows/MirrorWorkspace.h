#pragma once
#include "support/QtTestSupport.h"

#include "analysis/wavefront/WavefrontDesigns.h"
#include "core/Workspace.h"
#include "platform/PictureBox.h"

#include <memory>

namespace orvex::test {

/// The f/5 paraboloid of 1000 mm radius at 0.55 µm (a PSF sample on "64x64  " is lambda F / 4 = 0.6875 µm),
/// field points 1..4 at 0, 0.01, 0.02 and 0.03 degrees, typed as angles.
inline std::unique_ptr<Workspace> paraboloidWorkspace() {
    auto ws = std::make_unique<Workspace>();
    ws->lens = wavefront_designs::concaveMirror(1000, -1, 50);
    ws->lens.FileTitle = "Paraboloid.ovx";
    ws->lens.FieldY2 = 0.01;
    ws->lens.FieldY3 = 0.02;
    ws->lens.FieldY4 = 0.03;
    ws->paraxial = wavefront_designs::mirrorParaxial(1000);
    ws->paraxial.FNumber = 5;
    ws->paraxial.NA = 0.1f;
    ws->frmdati.OptionAngle.setValue(true);
    return ws;
}

/// Whether the picture holds nothing but its back colour.
inline bool blank(const platform::PictureBox& picture) {
    const QImage image = picture.image();
    return testing::countPixels(image, picture.backColor()) == image.width() * image.height();
}

} // namespace orvex::test
