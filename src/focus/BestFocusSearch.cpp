/*
 * Finds the image distance of the smallest RMS spot with a one-variable damped least-squares
 * search. computeBestFocus builds a SpotMerit and hands it to search. SpotMerit traces the pupil
 * rays of each wavelength through the surfaces once, caches them, and each evaluation only moves
 * them to a new image plane and measures their distances from one reference ray. search calls
 * evaluate repeatedly and never touches the rays. The one TraceRay is shared by reference from
 * computeBestFocus through SpotMerit, so after an OrvexError its discriminants are still there to
 * pick the failure message.
 */
#include "focus/BestFocusSearch.h"

#include "analysis/geometric/TraceSetup.h"
#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/RealRayLoop.h"
#include "core/SkewTrace.h"
#include "core/SurfaceFrame.h"

#include <cmath>
#include <limits>
#include <vector>

namespace orvex {

namespace {

// The forward-difference step (mm) for each residual's derivative with respect to image distance.
constexpr double kDerivativeStep = 1e-7;
// Damping is multiplied by 10 while a trial is worse. At kDampingLimit the step is about 1e-8 of
// the undamped one, since dampedStep divides by 1 + damping².
constexpr double kFirstDamping = 1e-8;
constexpr double kDampingLimit = 1e4;
// The second phase keeps stepping while the merit falls; this bounds it where the merit falls forever.
constexpr int kMaxSecondPhaseSteps = 200;

using Indices = BoundedArray<float, 0, 102>;

// Traces the pupil set at the criterion's wavelengths to an image plane and measures the spot.
class SpotMerit {
  public:
    SpotMerit(const LensSystem& lens, const ParaxialData& paraxial, BestFocusCriterion criterion,
              TraceRay& ray)
        : m_lens(lens), m_ray(ray), m_pupil(BuildFocusPupilSet(lens.BeamHalfDiam)) {
        const bool fullField = criterion == BestFocusCriterion::FullFieldMonochromatic ||
                               criterion == BestFocusCriterion::FullFieldPolychromatic;
        const bool polychromatic = criterion == BestFocusCriterion::OnAxisPolychromatic ||
                                   criterion == BestFocusCriterion::FullFieldPolychromatic;
        // Wavelength 1 must come first: evaluate keeps only the first chief ray it stores as the
        // reference point.
        m_wavelengths.push_back(1);
        if (polychromatic)
            for (int k = 2; k <= 6; ++k)
                if (lens.WL[k] != 0)
                    m_wavelengths.push_back(k);
        m_start.entrancePupilMm = paraxial.EntrancePupil;
        // On axis, m_start keeps its default beam direction and object height.
        if (fullField) {
            const ChiefDirection chief =
                chiefDirection(degreesToRadians(lens.FieldY4), degreesToRadians(lens.FieldX4));
            m_start.beamN = chief.N;
            m_start.beamM = chief.M;
            m_start.beamL = chief.L;
            m_start.objectHeightMm = lens.ObjectHeight;
        }
        // Each ray weighs 1 / pupil points, not divided by the wavelength count. For example, 52
        // points give about 0.0192.
        m_weight = static_cast<float>(1.0 / static_cast<double>(m_pupil.size()));
        // One shared chief-ray slot plus every pupil ray of every wavelength. For example, 52
        // points and 3 wavelengths give 157 slots, residuals 1..156.
        const std::size_t points = 1 + m_pupil.size() * m_wavelengths.size();
        m_imageY.resize(points);
        m_imageX.resize(points);
    }

    std::size_t residualCount() const { return m_imageY.size() - 1; }

    // Fills residuals 1..residualCount() at image distance bfl (mm) and returns their sum of squares.
    double evaluate(double bfl, std::vector<double>& residual) {
        TraceSettings image;
        image.imageRadiusMm = 0;
        image.imageDistanceMm = bfl;
        std::size_t stored = 0;
        traceSurfaces();
        for (std::size_t w = 0; w < m_wavelengths.size(); ++w) {
            loadWorkingIndices(m_index, m_lens, m_wavelengths[w]);
            // The cached surface rays are copied, so traceImage leaves m_surfaces at the last
            // surface for later evaluations.
            m_atImage = m_surfaces[w];
            m_tracers[w].traceImage(bfl, m_atImage);
            // Index 0 is the chief ray at the pupil centre, matching element 0 of the batch built
            // in traceSurfaces.
            for (std::size_t i = 0; i <= m_pupil.size(); ++i) {
                const double x = i == 0 ? 0 : m_pupil[i - 1].x;
                const double y = i == 0 ? 0 : m_pupil[i - 1].y;
                // A failed ray is traced again alone, for its error and the discriminants it leaves.
                if (m_atImage.failed(i))
                    trace(x, y, image);
                else
                    m_atImage.load(i, m_ray);
                // Only the first wavelength's chief ray is kept: the reference point of every residual.
                if (i == 0 && stored != 0)
                    continue;
                m_imageY[stored] = m_ray.PosY;
                m_imageX[stored] = m_ray.PosX;
                ++stored;
            }
        }
        // residual[0] stays 0; only 1..residualCount() are filled.
        residual.assign(m_imageY.size(), 0.0);
        double merit = 0;
        for (std::size_t k = 1; k < m_imageY.size(); ++k) {
            const double dy = m_imageY[k] - m_imageY[0], dx = m_imageX[k] - m_imageX[0];
            residual[k] = m_weight * std::sqrt(dy * dy + dx * dx);
            merit += residual[k] * residual[k];
        }
        // A non-finite merit throws, and computeBestFocus turns it into a message.
        if (!std::isfinite(merit))
            throw OverflowError("The spot merit is not finite");
        return merit;
    }

  private:
    // The rays of every wavelength through the surfaces, once: only the image plane moves between
    // evaluations.
    void traceSurfaces() {
        if (!m_surfaces.empty())
            return;
        // The chief ray at (0, 0) goes first, so batch index i matches pupil index i - 1.
        std::vector<double> xs{0}, ys{0};
        for (const FocusPupilPoint& p : m_pupil) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        BatchTraceOptions options;
        options.objectSpaceIndexFromArray = true;
        options.conicWithoutAsphericTerms = true;
        TraceSettings surfaces = m_start;
        surfaces.traceToImage = false;
        for (int k : m_wavelengths) {
            loadWorkingIndices(m_index, m_lens, k);
            // m_tracers[w] and m_surfaces[w] are built in the same order, so evaluate can pair
            // them by w.
            m_tracers.emplace_back(m_lens, m_index, surfaces, options);
            m_tracers.back().trace(xs.data(), ys.data(), xs.size(), m_surfaces.emplace_back());
        }
    }

    // Reads m_index as evaluate last loaded it, i.e. the current wavelength's indices.
    void trace(double x, double y, const TraceSettings& image) {
        detail::startRay(m_ray, m_lens, m_start, x, y);
        for (int i = 1; i <= m_lens.SurfaceCount; ++i) {
            m_ray.Radius = m_lens.Radius[i];
            // Surface 1 takes no gap; each later surface takes the thickness after the one before
            // it.
            m_ray.Distance = i == 1 ? 0.0 : m_lens.Thickness[i - 1];
            m_ray.IndexBefore = m_index[i - 1];
            m_ray.IndexAfter = m_index[i];
            EnterSurfaceFrame(m_ray, m_lens, i);
            const float type = m_lens.SurfaceType[i];
            m_ray.Conic = m_lens.Conic[i];
            // A surface typed as a plain conic is traced without the aspheric terms it may still hold.
            const bool conicOnly = type == surface_type::Conic;
            m_ray.A4 = conicOnly ? 0 : m_lens.A4[i];
            m_ray.A6 = conicOnly ? 0 : m_lens.A6[i];
            m_ray.A8 = conicOnly ? 0 : m_lens.A8[i];
            // A surface of any other type gets no intersection here; it only goes through the
            // frame entry and the mirror rotation.
            if (type == surface_type::Sphere || type == surface_type::ObsScreen)
                TraceSphere(m_ray, i);
            else if (type == surface_type::Conic || type == surface_type::HighOrder)
                TraceAsphere(m_ray, i);
            detail::rotateAfterMirror(m_ray, m_lens, i, m_index[i - 1], m_index[i]);
        }
        detail::traceImageStep(m_ray, m_lens, image);
    }

    const LensSystem& m_lens;
    TraceRay& m_ray;
    std::vector<FocusPupilPoint> m_pupil;
    std::vector<int> m_wavelengths;
    TraceSettings m_start;
    Indices m_index;
    float m_weight = 0;
    std::vector<double> m_imageY;
    std::vector<double> m_imageX;
    std::vector<BatchTracer> m_tracers;
    std::vector<BatchRays> m_surfaces;
    BatchRays m_atImage;
};

// The checks run in order: a miss wins over a refraction failure. Any other error, with no
// negative discriminant, gives the general text.
std::string failureMessage(const TraceRay& ray) {
    if (ray.HitDiscriminant < 0)
        return kBestFocusMissText;
    if (ray.RefractDiscriminant < 0 || ray.AsphRefractDiscriminant < 0)
        return kBestFocusReflectionText;
    return kBestFocusErrorText;
}

// This is the Gauss-Newton step -g / A shrunk by 1 + damping². For example, A = 4 and g = 2 give
// -0.5 at tiny damping and about -0.00495 at damping 10.
double dampedStep(double A, double g, double damping) {
    return -g / ((1 + damping * damping) * A);
}

BestFocusResult answer(double bfl, int iterations) {
    return {true, {}, bfl, numtext::fixedText(bfl, 6), iterations};
}

// In each iteration the Jacobian is taken at the start point. A first phase raises damping until a
// trial is no worse, then a second phase lowers it and keeps stepping with the same A and g while
// the merit keeps falling.
BestFocusResult search(SpotMerit& merit, double startBfl, Progress& progress) {
    const std::size_t K = merit.residualCount();
    std::vector<double> base, trial;
    std::vector<double> J(K + 1, 0.0);
    double work = startBfl;
    double damping = kFirstDamping;
    double bestBfl = work;
    // The lowest merit met at an iteration's start or an accepted trial, for a search whose first
    // phase finds no better point.
    double lowest = std::numeric_limits<double>::infinity();
    double lowestBfl = work;
    auto remember = [&](double bfl, double value) {
        if (value < lowest) {
            lowest = value;
            lowestBfl = bfl;
        }
    };

    for (int iteration = 1;; ++iteration) {
        const double meritStart = merit.evaluate(work, base);
        remember(work, meritStart);

        // work is left 1e-7 beyond the start, and the damped steps below are added from there.
        work += kDerivativeStep;
        merit.evaluate(work, trial);
        double A = 0, g = 0;
        for (std::size_t k = 1; k <= K; ++k) {
            J[k] = (trial[k] - base[k]) / kDerivativeStep;
            if (J[k] == 0)
                J[k] = 1e-15;
            A += J[k] * J[k];
            g += J[k] * base[k];
        }

        double meritTrial = 0;
        for (;;) {
            // Each retry steps from wherever the previous trial left work.
            work += dampedStep(A, g, damping);
            meritTrial = merit.evaluate(work, trial);
            if (!(damping < kDampingLimit && meritTrial > meritStart))
                break;
            damping *= 10;
        }
        // Giving up returns the lowest merit met so far, not the rejected trial.
        if (damping >= kDampingLimit && meritTrial > meritStart)
            return answer(lowestBfl, iteration);
        remember(work, meritTrial);

        for (int step = 1;; ++step) {
            bestBfl = work;
            // A spot of no size cannot shrink: the search has converged.
            if (meritTrial == 0)
                return answer(bestBfl, iteration);
            // Lowering damping lengthens each further step. For example, damping 100 scales the
            // step by 1/10001; after ×0.618, at 61.8, by about 1/3820.
            damping *= 0.618;
            work += dampedStep(A, g, damping);
            const double meritNext = merit.evaluate(work, trial);
            // This is the percentage drop in merit: 2.0 to 1.9 gives 5. The phase stops below 1e-5
            // percent, on a rise, or at the step bound.
            const double improvement = (1 - meritNext / meritTrial) * 100;
            // On a break, work stays at the rejected point and the next iteration starts there,
            // while bestBfl keeps the last accepted one.
            if (!(improvement > 1e-5 && meritNext <= meritTrial) || step == kMaxSecondPhaseSteps)
                break;
            meritTrial = meritNext;
            remember(work, meritTrial);
        }
        // Iteration 3 of 10 reports 0.3.
        progress.report(static_cast<double>(iteration) / kBestFocusIterations);
        if (iteration >= kBestFocusIterations)
            return answer(bestBfl, iteration);
        // Dividing by 0.65 raises the damping again for the next iteration's first trial.
        damping /= 0.65;
    }
}

} // namespace

// The cell centres a, b run from 0.875 to -0.875 in steps of 0.25, and only those inside the unit
// circle are kept: 13 per quadrant, 52 in all, then scaled by beamHalfDiam.
std::vector<FocusPupilPoint> BuildFocusPupilSet(double beamHalfDiam) {
    std::vector<FocusPupilPoint> set;
    for (int j = 1; j <= 8; ++j) {
        const double a = 1.125 - 0.25 * j;
        for (int k = 1; k <= 8; ++k) {
            const double b = 1.125 - 0.25 * k;
            if (a * a + b * b <= 1)
                set.push_back({a * beamHalfDiam, b * beamHalfDiam});
        }
    }
    return set;
}

BestFocusResult computeBestFocus(const LensSystem& lens, const ParaxialData& paraxial,
                                 const BestFocusSettings& settings, Progress& progress) {
    // The one ray of the search, its discriminants cleared: after a failure they tell what went wrong.
    TraceRay ray;
    try {
        SpotMerit merit(lens, paraxial, settings.criterion, ray);
        return search(merit, paraxial.Bfl, progress);
    } catch (const OrvexError&) {
        BestFocusResult failed;
        failed.status = failureMessage(ray);
        return failed;
    }
}

} // namespace orvex
