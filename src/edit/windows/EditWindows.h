#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "edit/SurfaceRenumbering.h"
#include "platform/Twips.h"
#include "shell/AppState.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <functional>

namespace orvex::edit {

/// What the editing windows work on: the program's design, the frame's switch of the commands that need
/// a design, and the state the Help commands write.
struct EditContext {
    Workspace& ws;
    FrameDesignCommands& frame;
    AppState& app;
};

/// Gives the context at the moment a window is made.
using EditContextSource = std::function<EditContext()>;

/// Makes the wavelength window (FrmWL), the Insert Surface/s dialog (FrmInsert), the edge-contact
/// dialog (FrmSolve) and the tilt and decentre editor (FrmTilt, a child of the frame) known to the
/// window registry.
void registerEditWindows(EditContextSource source);
/// The same on the program's design (workspace()) and the frame's command switch (frameCommands()).
void registerEditWindows(AppState& app);

/// Records kept by surface number outside the workspace that follow an insertion of surfaces.
enum class InsertionFollower {
    /// The optimiser's marks, pickups and per-surface flags (RenumberOptimizerMarks); run only while the
    /// optimisation window "FrmOpt" is loaded.
    OptimizerMarks,
    /// The coatings of the surfaces.
    Coatings,
};

/// Installs what carries those records along after a successful insertion; an empty function removes it.
void setInsertionFollower(InsertionFollower follower, std::function<void(const SurfaceInsertion&)> carry);
/// Runs the installed followers for an insertion that succeeded.
void followInsertion(const SurfaceInsertion& insertion);

/// Places a control at a position and size given in twips.
inline void placeTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(platform::twipsToPixels(left), platform::twipsToPixels(top),
                         platform::twipsToPixels(width), platform::twipsToPixels(height));
}

/// Gives a window or control a solid back colour.
inline void setBackColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace orvex::edit
