#pragma once
#include <functional>

class QWidget;

namespace orvex::shell {

/// The object and the full field of the design, as the RMS window's field mode shows them.
struct FullField {
    double objectDistance = 0; // mm; 0: object at infinity
    double fieldY = 0;         // full field, Y (degrees, or mm for a finite object)
    double fieldX = 0;         // full field, X
};

/// What the frame's commands need from the parts of the program that own the design and its files.
/// Each part sets its members once at start-up; a command whose member is still empty says in a
/// message box that it is not available yet, and changes nothing.
struct ShellHooks {
    /// Unloads every window but the frame and clears surfaces 1 to 102 of the design. Left empty, the
    /// frame only unloads the windows.
    std::function<void()> clearDesign;
    /// The central update, the lens data window's UPDATE.
    std::function<void()> runUpdate;
    /// The effective focal length of the last update, mm.
    std::function<double()> currentEfl;
    /// Scales every length of the design by the factor (never 0), rewrites the lens grid and updates.
    std::function<void(float factor)> scaleSystem;
    /// What the sagitta window shows when it is next activated: 1 the sagitta table, 2 the aberration
    /// allowances.
    std::function<void(int mode)> setSagittaMode;
    /// The signed index of surface 1 at wavelength 1 to 6; 0 when that wavelength is not in use.
    std::function<double(int wavelength)> firstSurfaceIndex;
    std::function<FullField()> fullField;
    /// Draws the field curvature and astigmatism curves into the field curvature window just shown.
    std::function<void(QWidget* window)> plotFieldCurvature;

    /// The design-file commands, each complete with its own dialogs, messages and update.
    std::function<void()> openDesign;
    std::function<void()> saveDesign;
    std::function<void()> importDesignV3;
    std::function<void()> importDesignV4;
    std::function<void()> importDesignV5;
    std::function<void()> exportZemax;
    /// True when the design changed since it was opened, saved or started afresh.
    std::function<bool()> designModified;
    /// Takes the design as it stands as unmodified: a fresh, empty design is no work to lose.
    std::function<void()> markDesignUnmodified;
};

/// The hooks of the running program.
ShellHooks& shellHooks();

} // namespace orvex::shell
