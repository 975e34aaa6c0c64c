#pragma once
#include "analysis/wavefront/windows/WavefrontFrame.h"

// The frames of the diffraction PSF, energy and MTF windows: caption, menu bar, Help and placement.
namespace orvex::mtf {

extern const wavefront::WavefrontFrameDescriptor kDiffPsfFrame;
extern const wavefront::WavefrontFrameDescriptor kThroughFocusPsfFrame;
extern const wavefront::WavefrontFrameDescriptor kTotalFieldPsfFrame;
extern const wavefront::WavefrontFrameDescriptor kColourImageFrame;
extern const wavefront::WavefrontFrameDescriptor kDiffractionEnergyFrame;
extern const wavefront::WavefrontFrameDescriptor kDiffractionMtfFrame;
extern const wavefront::WavefrontFrameDescriptor kGeometricMtfFrame;
extern const wavefront::WavefrontFrameDescriptor kThroughFocusMtfFrame;
extern const wavefront::WavefrontFrameDescriptor kMtfVersusFieldFrame;
extern const wavefront::WavefrontFrameDescriptor kGeometricThroughFocusFrame;
extern const wavefront::WavefrontFrameDescriptor kGeometricVersusFieldFrame;

/// The texts of the Help message boxes, lines joined by a line feed.
std::string diffractionPsfHelpText();
std::string geometricMtfHelpText();
std::string geometricThroughFocusHelpText();
std::string geometricVersusFieldHelpText();
std::string diffractionEnergyHelpText();

} // namespace orvex::mtf
