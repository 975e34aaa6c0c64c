#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "edit/OptimizationMarkers.h"
#include "edit/OptimizerMarkerRecords.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::optimize {

/// The frame both pickup dialogs share: fixed, variable or picked up from an earlier surface with a scale
/// (and, for a thickness, an offset); OK applies the choice through the engine and closes when it is
/// accepted.
class PickupMarkerDialog : public QDialog {
    Q_OBJECT
  public:
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr; // source surface
    QLabel* Label5 = nullptr;
    QLineEdit* ScaleBox = nullptr; // Text2 (curvature) or Text5 (thickness)
    QLabel* Label3 = nullptr;      // thickness only
    QLineEdit* Text3 = nullptr;    // offset, thickness only
    QPushButton* Command1 = nullptr;

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    /// "OK".
    void Command1_Click();

  protected:
    PickupMarkerDialog(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                       int surface, bool thickness, QWidget* parent);
    MarkerChoice choice() const;
    virtual MarkerResult apply(MarkerChoice choice) = 0;
    void open(const PickupMarkerOpening& opening);

    Workspace& m_ws;
    FrameDesignCommands& m_frame;
    OptimizerMarkerRecords& m_records;
    int m_surface;

  private:
    void showPickupEntries(bool visible);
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
