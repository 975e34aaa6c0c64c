#pragma once
#include "help/HelpTopics.h"

// Each topic of the help viewer returns the fixed page operations that print it; none depends on
// any state and none throws.

namespace orvex::help {

/// The topic of the detailed spot diagram window, key "SpotDiagram".
HelpTopicText GuidaSpotDiagram();
/// The topic of the standard spot diagram window, key "StandardSpotDiagram".
HelpTopicText GuidaStandardSpotDiagram();
/// The topic of the multi spot diagram window, key "MultiSpotDiagram".
HelpTopicText GuidaMultiSpotDiagram();
/// The topic of the tilt and decentre window, key "TiltDecenter".
HelpTopicText GuidaTiltDecenter();
/// The topic of the spherical aberration and coma window, key "AbSferica".
HelpTopicText GuidaAbSferica();
/// The topic of the field curvature window, key "FieldCurvature".
HelpTopicText GuidaFieldCurvature();
/// The topic of the wavefront window, key "WaveFront".
HelpTopicText GuidaWaveFront();
/// The topic of the vignetting and relative illumination window, key "Vignetting".
HelpTopicText GuidaVignetting();
/// The topic of the 2D layout window, key "Layout2D".
HelpTopicText GuidaLayout2D();
/// The topic of the paraxial analysis window, key "Seidel".
HelpTopicText GuidaSeidel();
/// The topic of the OPD fans window, key "OPDrayfan".
HelpTopicText GuidaOPDrayfan();
/// The topic of the diffraction MTF window, key "DiffractionMTF".
HelpTopicText GuidaDiffractionMTF();
/// The topic of the diffraction MTF against field window, key "Diffraction_MTF_VersusField".
HelpTopicText GuidaDiffractionMTFVersusField();
/// The topic of the diffraction through-focus MTF window, key "Diffraction_TF_MTF".
HelpTopicText GuidaDiffractionTFMTF();
/// The topic of the ray-intercept curves window, key "RayFan".
HelpTopicText GuidaRayFan();
/// The topic of the real ray window, key "RealRay".
HelpTopicText GuidaRealRay();
/// The topic of the element drawing window, key "ElementDrawing".
HelpTopicText GuidaElementDrawing();
/// The topic of the environmental conditions window, key "EnviromentalAnalysis".
HelpTopicText GuidaEnviromentalAnalysis();
/// The topic of the ghost analysis window, key "GhostAnalysis".
HelpTopicText GuidaGhostAnalysis();
/// The topic of the tolerance sensitivity window, key "ToleranceAnalysisSensitivity".
HelpTopicText ToleranceAnalysisSensitivity();
/// The topic of the optimisation window, key "Optimization": no caption, no clearing.
HelpTopicText GuidaOptimization();
/// The topic of the coating optimisation window, key "CoatingOptimization".
HelpTopicText GuidaCoatingOptimization();

} // namespace orvex::help
