#pragma once
#include "edit/windows/MarkerDialogFrame.h"

class QLabel;
class QLineEdit;

namespace orvex::optimize {

/// The frame both pickup dialogs share: fixed, variable or picked up from an earlier surface with a scale
/// (and, for a thickness, an offset).
class PickupMarkerDialog : public edit::MarkerDialogFrame {
    Q_OBJECT
  public:
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr; // source surface
    QLabel* Label5 = nullptr;
    QLineEdit* ScaleBox = nullptr; // Text2 (curvature) or Text5 (thickness)
    QLabel* Label3 = nullptr;      // thickness only
    QLineEdit* Text3 = nullptr;    // offset, thickness only

  protected:
    PickupMarkerDialog(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                       int surface, bool thickness, QWidget* parent);
    void open(const PickupMarkerOpening& opening);
    void showOption(MarkerChoice choice) override;
};

/// "Curvature Radius" of one surface (the image surface n + 1 included).
class FrmVarOPT : public PickupMarkerDialog {
    Q_OBJECT
  public:
    FrmVarOPT(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records, int surface,
              QWidget* parent = nullptr);

  protected:
    MarkerResult apply(MarkerChoice choice) override;
};

/// "Axial Thickness " of one surface.
class FrmVarOPTthick : public PickupMarkerDialog {
    Q_OBJECT
  public:
    FrmVarOPTthick(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records, int surface,
                   QWidget* parent = nullptr);

  protected:
    MarkerResult apply(MarkerChoice choice) override;
};

} // namespace orvex::optimize
