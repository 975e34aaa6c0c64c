#pragma once
#include "analysis/geometric/windows/FieldSpotWindow.h"

namespace orvex::geometric {

/// "Standard Spot Diagram": the spots of the four field points side by side at the chosen image distance,
/// every ticked wavelength in its colour, over the chosen scale overlay, with the field value and image
/// height of each spot's reference ray above it. It never changes the design.
class FrmSpotStandard : public FieldSpotWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmSpotStandard";

    /// Loads the window: lists filled, "558", "White" and "Automatic BAR" selected, the reference B.F.L.
    /// shown; nothing drawn.
    explicit FrmSpotStandard(Workspace& ws, QWidget* parent = nullptr);

    QCheckBox* CheckBoldSpots = nullptr;

    /// RefreshStandardSpot: clears the picture, draws the overlay and then the spots, writes the labels.
    void refresh() override;
};

} // namespace orvex::geometric
