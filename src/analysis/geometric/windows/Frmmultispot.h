#pragma once
#include "analysis/geometric/windows/FieldSpotWindow.h"

#include <array>

namespace orvex::geometric {

/// "Multi Spot-Diagram   (through Focus/Field)": twenty spots, one row per field point (the full field at
/// the top) and one column per image distance around the actual B.F.L. (B.F.L. -d, -d/2, 0, +d/2, +d),
/// with the distances under the columns and the field values and image heights beside the rows. It never
/// changes the design.
class Frmmultispot : public FieldSpotWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmmultispot";

    explicit Frmmultispot(Workspace& ws, QWidget* parent = nullptr);

    QLineEdit* Txtscostamento = nullptr; // "Defocus +/-"
    QLabel* Label20 = nullptr;           // the design's title
    /// Column headings left to right: Label8, Label13, Label9, Label14, Label10.
    std::array<QLabel*, 5> headings{};

    /// RefreshMultiSpot: clears the picture, draws the spots, then the overlay over them, and the labels.
    void refresh() override;
};

} // namespace orvex::geometric
