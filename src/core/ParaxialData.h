#pragma once

namespace orvex {

/// What the central update derives from the design, all at wavelength 1. Lengths in millimetres.
struct ParaxialData {
    double Efl = 0;     // effective focal length
    double Bfl = 0;     // last surface to the paraxial image
    double Epd = 0;     // entrance pupil diameter, 3 decimals
    double FNumber = 0; // working f-number, 2 decimals
    float NA = 0;       // image-space numerical aperture
    double AiryDiameter = 0;
    double AiryRadius = 0;
    double BeamN = 0; // direction cosines (Z, Y, X) of the full-field beam, object at infinity
    double BeamM = 0;
    double BeamL = 0;
    double EntrancePupil = 0; // entrance-pupil plane to surface 1; 0 = pupil on surface 1
    double ChiefHeight = 0;   // full-field chief ray on the vertex plane of surface 1
    float ImageHeight = 0;    // full-field chief ray on the paraxial image plane, signed with its Y
};

} // namespace orvex
