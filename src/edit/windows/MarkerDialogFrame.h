#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "edit/OptimizationMarkers.h"
#include "edit/OptimizerMarkerRecords.h"

#include <QDialog>

#include <exception>
#include <initializer_list>
#include <utility>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace orvex::edit {

/// The frame the optimiser's marker dialogs stand on: the options that say how one surface's value
/// takes part in the optimisation (fixed, variable, picked up and, for a medium, picked up with every
/// index negated), in a group box or straight on the dialog; and OK, which applies the chosen option
/// through the engine, shows the engine's messages, closes once the choice is accepted and hands the
/// focus to the optimisation window's "OPTIMIZE" button where the engine asks. A dialog adds its own
/// entries, says which of them each option shows, and what OK applies.
class MarkerDialogFrame : public QDialog {
    Q_OBJECT
  public:
    QGroupBox* Frame1 = nullptr; // the options' group box, where they stand in one
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr; // the minus pickup of a medium
    QPushButton* Command1 = nullptr;

    /// The surface the dialog works on.
    int surface() const { return m_surface; }

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    /// "OK".
    void Command1_Click();

  protected:
    /// Where the options stand.
    enum class OptionsIn { Dialog, GroupBox };

    /// A fixed-size dialog of `widthTwips` x `heightTwips` with the options captioned `options`, in the
    /// order fixed, variable, pickup and minus pickup.
    MarkerDialogFrame(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records, int surface,
                      int widthTwips, int heightTwips, OptionsIn place,
                      std::initializer_list<QString> options, QWidget* parent);

    /// Places the options one under the other, `step` twips apart.
    void placeOptions(int left, int top, int step, int width);
    /// Adds OK at that place; the controls a dialog creates after it follow it in the tab order.
    void addOk(int left, int top, int width, int height);
    /// Gives the dialog's own controls their names.
    static void nameControls(std::initializer_list<std::pair<QWidget*, const char*>> names);

    /// What `open` reads from the records, the caption then naming the surface and `title`; a surface
    /// the records do not hold opens on the defaults under the dialog's own caption, and OK refuses it.
    template <class Open> auto opened(const Open& open, const char* title) -> decltype(open()) {
        try {
            auto opening = open();
            setWindowTitle(QString::fromStdString(markerDialogCaption(m_surface, title)));
            return opening;
        } catch (const std::exception&) {
            return {};
        }
    }

    /// The option checked, or None.
    MarkerChoice choice() const;
    /// Checks the option of `choice` and shows what it shows; a choice without an option checks none
    /// and shows what None shows.
    void showChoice(MarkerChoice choice);

    /// Shows the entries that go with `choice` and hides the others.
    virtual void showOption(MarkerChoice choice) = 0;
    /// Applies `choice` through the engine.
    virtual MarkerResult apply(MarkerChoice choice) = 0;

    Workspace& m_ws;
    FrameDesignCommands& m_frame;
    OptimizerMarkerRecords& m_records;
    const int m_surface;

  private:
    QRadioButton* optionOf(MarkerChoice choice) const;
};

} // namespace orvex::edit
