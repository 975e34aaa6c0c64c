/*
 * Holds the Help texts and the constant frame descriptors of the eleven diffraction and geometric
 * PSF, energy and MTF windows. Each descriptor is brace-initialised in one order: object name,
 * caption, menu entries pairing a FrameCommand with its label, a three-part Help entry, two
 * numbers, two flags and, on the three PSF frames and the colour image frame only, the kCentred
 * placement. The Help entry takes three forms here: a title with a function that builds the text,
 * a single string with both other parts null, or empty braces. The header included here declares
 * each descriptor extern, and that earlier declaration is what gives these namespace-scope const
 * definitions external linkage; without it they would be internal to this file and other files
 * could not link to them.
 */
#include "analysis/mtf/windows/DiffractionFrames.h"

#include <initializer_list>

namespace orvex::mtf {

using wavefront::FrameCommand;
using wavefront::WavefrontFrameDescriptor;

namespace {

// Puts a line feed only between lines, never after the last, so {"a", "b"} gives "a\nb" and an
// empty list gives an empty string. Leading and trailing spaces inside each line are kept as
// written.
std::string joinLines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        // The test is on the text built so far, not on the position, so an empty first line adds
        // no separator: {"", "b"} gives "b", not "\nb".
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

// The PSF image windows and the colour image centre themselves across the screen; the others sit at one
// third of the free space both ways.
constexpr int kCentred = 2;

} // namespace

// Eleven lines, each returned as a fresh string on every call. kDiffPsfFrame points at this
// function rather than holding the text.
std::string diffractionPsfHelpText() {
    return joinLines({
        "This analisys computes the diffraction Point Spread Function using the Fast Fourier ",
        "Transform (FFT) method.",
        "The FFT-based PSF computes the intensity of the diffraction image formed by the optical ",
        "system of a single point source.",
        "The intensity is computed on an imaginary plane which lies perpendicular to the incident ",
        "chief ray at the reference wavelength.",
        "The FFT PSF algorithm exploits the fact that the diffraction PSF is related to the ",
        "Fourier transform of the complex amplitude of the wavefront in the exit pupil  ",
        "of the optical system.",
        "The amplitude and phase in the exit pupil are computed for a grid of rays,  ",
        "an FFT is performed, then the diffraction image intensity is computed and displayed.",
    });
}

// Shares its last nine lines word for word with geometricThroughFocusHelpText; only the first two
// lines differ.
std::string geometricMtfHelpText() {
    return joinLines({
        "This analisys computes the geometric Modulation Transfer Function which is an ",
        " approximation to the MTF  and is based upon ray aberration data only.",
        "Geometric MTF is a very useful approximation if the system is not close to ",
        "the diffraction limit.",
        "When the system is close to diffraction limit (low OPD values) it is better",
        " to switch to Diffraction MTF instead of Geometric MTF. ",
        "The primary advantage to using the geometric MTF is for systems which have",
        " too many waves of aberration to permit accurate calculation of the",
        " diffraction MTF.",
        "All displayed data are scaled by the diffraction limited MTF to yield  a more ",
        "realistic result for systems with small aberrations.",
    });
}

// Same eleven-line shape as geometricMtfHelpText, with the first two lines describing the
// through-focus variant.
std::string geometricThroughFocusHelpText() {
    return joinLines({
        "This analisys computes the geometric Modulation Transfer Function for different focus positions ",
        "Geom. MTF is an approximation to the MTF   based upon ray aberration data only.",
        "Geometric MTF is a very useful approximation if the system is not close to ",
        "the diffraction limit.",
        "When the system is close to diffraction limit (low OPD values) it is better",
        " to switch to Diffraction MTF instead of Geometric MTF. ",
        "The primary advantage to using the geometric MTF is for systems which have",
        " too many waves of aberration to permit accurate calculation of the",
        " diffraction MTF.",
        "All displayed data are scaled by the diffraction limited MTF to yield  a more ",
        "realistic result for systems with small aberrations.",
    });
}

// Eight lines, shorter than the other geometric texts, and used only by
// kGeometricVersusFieldFrame.
std::string geometricVersusFieldHelpText() {
    return joinLines({
        "This analisys computes the geometric Modulation Transfer Function versus Field ",
        "and is based upon ray aberration data only.",
        "Geometric MTF is a very useful approximation if the system is not close to ",
        "the diffraction limit.",
        "In this analisys the user can choose up to 3 specific wavelength.",
        " MTF for each WL will b eplotted in different color.Solid line will represent  ",
        "All displayed data are scaled by the diffraction limited MTF to yield  a more ",
        "realistic result for systems with small aberrations.",
    });
}

// Adjacent string literals with no comma between them are joined by the compiler into one element,
// so each such pair becomes a single line of the message. For example, the first two literals form
// one line ending in "centroid ".
std::string diffractionEnergyHelpText() {
    return joinLines({
        "This window displays the diffraction encircled (radial) or ensquared energy distribution about the "
        "centroid ",
        "of the point spread function (PSF) computed by a Fast Fourier Transform (FFT) based method. ",
        "Size of FFT grid determines the total number of grid sample.",
        "Clicking the UPDATE button will performs the computation of the Energy at the current focus "
        "position(actual bfl).",
        "By Clicking the Autofocus button the Energy will be calculated at the best focus position which",
        "minimize the rms values of the wavefront.",
        "If the selection is Plot encircled energy then the energy distribution is plotted versus circle "
        "radius. ",
        "If selection is Plot ensquared energy then the energy distribution is plotted versus a square side "
        "length.",
        "Both graphical and tabular output is displayed.",
        "Scale for plot determines the length of the abscissa axis for the plot.",
    });
}

// The only PSF frame whose Help entry has a title and a text function. Its menu has all five
// commands.
const WavefrontFrameDescriptor kDiffPsfFrame{"FrmDiffPSF",
                                             "Diffraction PSF  ( FFT method )",
                                             {{FrameCommand::Exit, "&Exit"},
                                              {FrameCommand::Print, "&Print"},
                                              {FrameCommand::SaveImage, "&Save as bmp file"},
                                              {FrameCommand::Help, "&Help"},
                                              {FrameCommand::WindowList, "&Windows"}},
                                             {nullptr, "Diffraction PSF", &diffractionPsfHelpText},
                                             11600,
                                             8350,
                                             true,
                                             true,
                                             kCentred};

// The menu includes a Help command, but the Help entry is empty braces, so no title, text function
// or single string is supplied.
const WavefrontFrameDescriptor kThroughFocusPsfFrame{"FrmDiffrTFPSF",
                                                     "Diffraction Through Focus PSF",
                                                     {{FrameCommand::Exit, "&Exit"},
                                                      {FrameCommand::Print, "&Print"},
                                                      {FrameCommand::SaveImage, "&SaveAsBitmap"},
                                                      {FrameCommand::Help, "&Help"},
                                                      {FrameCommand::WindowList, "&Window"}},
                                                     {},
                                                     12900,
                                                     9000,
                                                     true,
                                                     true,
                                                     kCentred};

// Same shape as the through-focus PSF frame: five menu commands, an empty Help entry and the
// centred placement.
const WavefrontFrameDescriptor kTotalFieldPsfFrame{"FrmDiffTotalPSF",
                                                   "Diffraction Total-Field  PSF",
                                                   {{FrameCommand::Exit, "&Exit"},
                                                    {FrameCommand::Print, "&Print"},
                                                    {FrameCommand::SaveImage, "&Save As Bitmap"},
                                                    {FrameCommand::Help, "&Help"},
                                                    {FrameCommand::WindowList, "&Window"}},
                                                   {},
                                                   12300,
                                                   10000,
                                                   true,
                                                   true,
                                                   kCentred};

// Four menu entries only, with no FrameCommand::Help, and an empty Help entry.
const WavefrontFrameDescriptor kColourImageFrame{"FrmVisualPSF",
                                                 "Simulated Color Diffraction Image",
                                                 {{FrameCommand::Exit, "Exit"},
                                                  {FrameCommand::Print, "Print"},
                                                  {FrameCommand::SaveImage, "&Save as bmp file"},
                                                  {FrameCommand::WindowList, "Windows"}},
                                                 {},
                                                 11500,
                                                 9000,
                                                 true,
                                                 true,
                                                 kCentred};

// No placement argument follows the two flags, so this descriptor takes the member's default
// placement, the one-third position the note on kCentred describes. The same holds for every
// descriptor below.
const WavefrontFrameDescriptor kDiffractionEnergyFrame{
    "FrmEEPDiff",
    "Diffraction Energy  Plot (FFT method)",
    {{FrameCommand::Exit, "&Exit"},
     {FrameCommand::Print, "&Print"},
     {FrameCommand::SaveImage, "&Save as bmp "},
     {FrameCommand::Help, "&Help"},
     {FrameCommand::WindowList, "&Windows"}},
    {nullptr, "Diffraction Energy", &diffractionEnergyHelpText},
    11550,
    7800,
    true,
    true};

// Help is given as a single string with a null title and a null text function. The through-focus
// and versus-field diffraction MTF frames use this same form.
const WavefrontFrameDescriptor kDiffractionMtfFrame{"FrmMTFfield",
                                                    "Diffraction  MTF ",
                                                    {{FrameCommand::Exit, "Exit"},
                                                     {FrameCommand::Print, "Print"},
                                                     {FrameCommand::SaveImage, "&Save as bmp file"},
                                                     {FrameCommand::Help, "Help"},
                                                     {FrameCommand::WindowList, "Windows"}},
                                                    {"DiffractionMTF", nullptr, nullptr},
                                                    11600,
                                                    8400,
                                                    true,
                                                    true};

// Title plus geometricMtfHelpText, the form shared by the three geometric frames.
const WavefrontFrameDescriptor kGeometricMtfFrame{"FrmMTFGeoField",
                                                  "Geometric MTF ",
                                                  {{FrameCommand::Exit, "Exit"},
                                                   {FrameCommand::Print, "Print"},
                                                   {FrameCommand::SaveImage, "&Save as bmp file"},
                                                   {FrameCommand::Help, "Help"},
                                                   {FrameCommand::WindowList, "Windows"}},
                                                  {nullptr, "Geometric MTF", &geometricMtfHelpText},
                                                  11650,
                                                  8200,
                                                  true,
                                                  true};

// Single-string Help form, like kDiffractionMtfFrame.
const WavefrontFrameDescriptor kThroughFocusMtfFrame{"FrmMTFfocus",
                                                     "Diffraction Through/Focus  MTF",
                                                     {{FrameCommand::Exit, "Exit"},
                                                      {FrameCommand::Print, "Print"},
                                                      {FrameCommand::SaveImage, "&Save as bmp file"},
                                                      {FrameCommand::Help, "Help"},
                                                      {FrameCommand::WindowList, "Windows"}},
                                                     {"Diffraction_TF_MTF", nullptr, nullptr},
                                                     12700,
                                                     7500,
                                                     true,
                                                     true};

// Single-string Help form, like the other two diffraction MTF frames.
const WavefrontFrameDescriptor kMtfVersusFieldFrame{"FrmMTFsingleFreqDiff",
                                                    "Diffraction MTF vs Field",
                                                    {{FrameCommand::Exit, "Exit"},
                                                     {FrameCommand::Print, "Print"},
                                                     {FrameCommand::SaveImage, "Save as Bitmap"},
                                                     {FrameCommand::Help, "Help"},
                                                     {FrameCommand::WindowList, "Window"}},
                                                    {"Diffraction_MTF_VersusField", nullptr, nullptr},
                                                    12700,
                                                    7600,
                                                    true,
                                                    true};

// Uses geometricThroughFocusHelpText, whose last nine lines match the Geometric MTF text.
const WavefrontFrameDescriptor kGeometricThroughFocusFrame{
    "FrmMTFGeotfocus",
    "Geometric  Through/Focus  MTF",
    {{FrameCommand::Exit, "Exit"},
     {FrameCommand::Print, "Print"},
     {FrameCommand::SaveImage, "&Save as bmp file"},
     {FrameCommand::Help, "Help"},
     {FrameCommand::WindowList, "Windows"}},
    {nullptr, "Geometric through/focus MTF", &geometricThroughFocusHelpText},
    12000,
    8000,
    true,
    true};

// Uses geometricVersusFieldHelpText.
const WavefrontFrameDescriptor kGeometricVersusFieldFrame{
    "FrmMTFsingleFreq",
    "MTF  versus  Field (geometric)",
    {{FrameCommand::Exit, "Exit"},
     {FrameCommand::Print, "Print"},
     {FrameCommand::SaveImage, "Save as bmp file"},
     {FrameCommand::Help, "Help"},
     {FrameCommand::WindowList, "Windows"}},
    {nullptr, "Geometric MTF versus Field", &geometricVersusFieldHelpText},
    12300,
    7700,
    true,
    true};

} // namespace orvex::mtf
