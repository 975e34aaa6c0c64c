#pragma once
#include "predesign/HoughtonCassegrain.h"
#include "predesign/windows/MeniscusFrame.h"

#include <optional>
#include <span>
#include <vector>

namespace orvex::predesign {

/// What sets one Houghton-Cassegrain window apart: its captions, whether DP is typed, the OK buttons of
/// its two designs and how their hand-over writes the thicknesses.
struct HoughtonCassegrainLook {
    const char* title;
    const char* calculationName;
    const char* calculation;
    bool distanceBox; // DP is typed in Text9
    const char* okNames[2];
    const char* okCaptions[2];
    bool fixedDecimals;        // the hand-over writes the thicknesses with 5 decimals
    const char* headers[2][2]; // each design column's header: name and caption
};

/// What the two Houghton-Cassegrain windows share: the requirement boxes, the glass choice, the two lens
/// thickness boxes, the calculation button and the two OK buttons at the left; the sketch, the common
/// results and the table of the two designs at the right. A calculation shows what it reached and
/// clears the rest; only a success enables the OK buttons.
class HoughtonCassegrainFrame : public MeniscusFrame {
    Q_OBJECT
  public:
    QLineEdit* Text1 = nullptr; // EFL
    QLineEdit* Text2 = nullptr; // F1
    QLineEdit* Text3 = nullptr; // DC
    QLineEdit* Text4 = nullptr; // E
    QLineEdit* Text5 = nullptr; // Df
    QLineEdit* Text9 = nullptr; // DP (aspheric window only)
    QLineEdit* Text7 = nullptr; // the positive lens's edge thickness
    QLineEdit* Text8 = nullptr; // the negative lens's centre thickness
    QPushButton* Command1 = nullptr;

    /// The calculation.
    void calculate();
    /// Hands design `which` of the last successful calculation over with the thicknesses typed now.
    void handOverDesign(int which);

    /// What a result label shows: a common text, or a text of a design.
    enum class Shown {
        PrimaryRadius,
        SecondaryRadius,
        Separation,
        Magnification,
        BackFocalLength,
        ApertureRatio,
        PrimaryDiameter,
        SecondaryDiameter,
        Obstruction,
        Distance,
        Conic,
        R1,
        R2,
        R3,
        R4
    };

  protected:
    using Calculation = HoughtonCassResult (*)(const HoughtonCassInputs&);
    HoughtonCassegrainFrame(const QString& name, const HoughtonCassegrainLook& look, Calculation calculation,
                            QWidget* parent = nullptr);

    /// A row of the results, captioned by what it shows: the label's name, and in the designs' table the
    /// second design's label's name. A common row with a design's text shows the first design's.
    struct ResultRow {
        Shown shown;
        const char* name;
        const char* secondName = nullptr;
    };
    /// The OK buttons, the common results (one column) and the designs' table (two columns), then the
    /// opening's glass choice and the sketch.
    void finishWindow(std::span<const ResultRow> common, std::span<const ResultRow> designs);

    void paintSketch(platform::PictureBox& box) override;

  private:
    /// A result label, the design whose text it shows (0 for a common text) and what it shows.
    struct ShownLabel {
        QLabel* label;
        int design;
        Shown shown;
    };
    QLabel* resultRow(const ResultRow& row, int left, int top, int captionWidth);

    HoughtonCassegrainLook m_look;
    Calculation m_calculation;
    int m_okTop = 0;
    std::vector<ShownLabel> m_shown;
    std::optional<HoughtonCassResult> m_result;
};

/// The fixed sketch of a Houghton-Cassegrain: the two-lens corrector, the primary with its hole, the
/// secondary and the focal plane behind the primary, dimensioned.
void paintHoughtonCassegrainSketch(platform::PictureBox& box);

} // namespace orvex::predesign
