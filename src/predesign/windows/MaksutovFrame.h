#pragma once
#include "core/LensSystem.h"
#include "predesign/Maksutov.h"
#include "predesign/WizardZonalCheck.h"
#include "predesign/windows/MeniscusFrame.h"

#include <span>

class QScrollBar;

namespace orvex::predesign {

/// What the two Maksutov windows share: the traced design, its zonal check drawn as the OSC table
/// (Picture3) and the LSA plot (Picture2), and the "Optimization bars" that retune the design. The
/// design lives in the window until an OK command hands it over; the bars are enabled only while the
/// window holds a design of its last successful calculation.
class MaksutovFrame : public MeniscusFrame {
    Q_OBJECT
  public:
    platform::PictureBox* const Picture2; // the LSA plot
    platform::PictureBox* const Picture3; // the OSC table

    /// The design the window traces now.
    const LensSystem& tracedDesign() const { return m_design; }
    /// The bars in the order they were placed.
    const QList<QScrollBar*>& bars() const { return m_bars; }

  protected:
    MaksutovFrame(const QString& name, QWidget* parent = nullptr);

    /// One bar with its caption at the left and its value label at the right (none where `value` is
    /// null: the bar's value shows in a result label).
    struct BarRow {
        QScrollBar** bar;
        const char* name;
        const char* caption;
        int minimum;
        int maximum;
        int largeChange;
        int start;
        QLabel** value;
        const char* valueName;
    };
    /// Places the bars from `top` down, `step` apart: captions at `left`, bars and value labels after.
    void barRows(std::span<const BarRow> rows, int left, int captionWidth, int barWidth, int valueWidth,
                 int top, int step);
    void setBarsEnabled(bool enabled);
    /// Returns every bar to its start value without running its handler, and enables the bars.
    void resetBars();

    /// Takes `design` as the traced one and runs its zonal check on zones of `correctorDiameter` / 2:
    /// draws the table and the plot, or after a failure clears both and `resultLabels` and says what
    /// failed. Returns the check.
    const ZonalCheck& traceDesign(const LensSystem& design, double correctorDiameter,
                                  std::initializer_list<QLabel*> resultLabels);
    /// Clears both pictures.
    void clearZonalPictures();

    /// A bar moved: its value is in bars()[index].
    virtual void barChanged(int index, int value) = 0;

    /// The meniscus glass's indices at the three wavelengths as the glass choice holds them now.
    MeniscusIndices meniscusIndices() const;

    void invalidateCalculation() override;
    static void clearLabels(std::initializer_list<QLabel*> labels);
    static void setLabel(QLabel* label, const std::string& text);

  private:
    QList<QScrollBar*> m_bars;
    QList<int> m_starts;
    LensSystem m_design;
    ZonalCheck m_check;
};

} // namespace orvex::predesign
