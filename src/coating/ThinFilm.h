#pragma once
#include <span>

namespace orvex::coating {

/// One thin layer of a coating: complex index N = n + i·k (k > 0 absorbs) and physical thickness.
struct FilmLayer {
    double n = 0;
    double k = 0;
    double thicknessUm = 0;
};

enum class Polarization { S, P };

/// Reflectance and transmittance as fractions of the incident power.
struct FilmRT {
    double R = 0;
    double T = 0;
};

/// R and T of a stack of layers between two non-absorbing media (their signed indices; only the
/// magnitudes count), light arriving at the angle whose cosine is `cosIncidence` (1 or more is normal
/// incidence) at `wavelengthUm`. `layers[0]` faces the incidence medium, or, with `reverse`, the last
/// layer does. Characteristic matrices with tilted admittances; the phase factor 2π·d/λ is held in
/// single precision. Throws DivisionByZeroError for an empty stack, a layer of index 0 or a zero complex
/// cosine where the admittance divides by it (a lossless medium exactly at its critical angle), and
/// OverflowError for a layer too thick and absorbing for the hyperbolic functions.
FilmRT multilayerRT(std::span<const FilmLayer> layers, double indexBefore, double indexAfter,
                    double cosIncidence, float wavelengthUm, bool reverse, Polarization polarization);

/// The six quantities the coating windows show for one surface at one angle and wavelength.
struct SurfaceRT {
    double ReflS = 0;
    double ReflP = 0;
    double ReflUnpol = 0;
    double TransS = 0;
    double TransP = 0;
    double TransUnpol = 0;
};

/// Whether the coating's layer order is reversed: light leaving a glass into air, so that layer 1
/// always lies on the air side of the surface.
bool reversedStack(double indexBefore, double indexAfter);

/// An uncoated surface between the signed indices: a mirror in air (indices ±1 of opposite signs)
/// transmits 0.94 unpolarised and nothing else; equal indices transmit everything; otherwise the
/// Fresnel equations, with total reflection past the critical angle.
SurfaceRT bareSurfaceRT(double indexBefore, double indexAfter, double cosIncidence);

/// A surface as the coating windows compute it: a coating of at least one layer between two
/// different indices by the multilayer model (s and p, unpolarised their mean), a coating between
/// equal indices as transparent, and a surface without layers by the bare-surface rules.
/// Throws as multilayerRT.
SurfaceRT surfaceRT(std::span<const FilmLayer> layers, double indexBefore, double indexAfter,
                    double cosIncidence, float wavelengthUm);

} // namespace orvex::coating
