#pragma once
#include "analysis/wavefront/PupilLattice.h"

#include <array>

namespace orvex::wavefront {

/// Number of Zernike terms fitted: the 36 Fringe polynomials and the twelfth-degree spherical term.
inline constexpr int kZernikeTerms = 37;

/// The name of term j (0..36) as the result grid shows it; empty outside.
const char* zernikeTermName(int j);

/// Term j (0..36) at (x, y) on the unit disc, unnormalised (plain integer coefficients); 0 for any other j.
double ZernikeTerm(int j, double x, double y);

using ZernikeCoefficients = std::array<double, kZernikeTerms>;
using NormalMatrix = std::array<std::array<double, kZernikeTerms>, kZernikeTerms>;

/// Solves matrix * c = rhs for the n x n leading block by Gauss-Jordan elimination with full pivoting
/// (the last of equal pivot magnitudes in row-then-column order wins); rhs receives c, matrix is left
/// reduced. Throws DivisionByZeroError when the system is singular: a pivot that is 0, or smaller than
/// 1e-13 of the largest starting element.
void SolveNormalEquations(NormalMatrix& matrix, ZernikeCoefficients& rhs, int n);

/// The least-squares Zernike coefficients (waves) of the lattice's OPD (waves) over its traced cells that
/// lie inside the beam of radius beamHalfDiamMm (X^2 + Y^2 <= R^2) and hold data (a blocked cell holds
/// no wavefront and takes no part), coordinates normalised by R. Throws DivisionByZeroError for a beam of
/// 0 or a set of samples that does not determine every term.
ZernikeCoefficients FitZernikeCoefficients(const OpdGrid& grid, double beamHalfDiamMm);

} // namespace orvex::wavefront
