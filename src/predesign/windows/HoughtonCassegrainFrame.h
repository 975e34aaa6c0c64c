#pragma once
#include "predesign/HoughtonCassegrain.h"
#include "predesign/windows/MeniscusFrame.h"

#include <optional>
#include <span>

namespace orvex::predesign {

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
    QLabel* Label15 = nullptr; // -2 F1
    QLabel* Label23 = nullptr; // 2 f2
    QLabel* Label16 = nullptr; // -S
    QLabel* Label18 = nullptr; // m
    QLabel* Label19 = nullptr; // S + E
    QLabel* Label21 = nullptr; // EFL / DC

  protected:
    struct Captions {
        const char* title;
        const char* calculationName;
        const char* calculation;
        bool distanceBox; // DP is typed
    };
    HoughtonCassegrainFrame(const QString& name, const Captions& captions, QWidget* parent = nullptr);

    /// The OK buttons' place under the calculation button, twips.
    int okTop() const { return m_okTop; }
    static constexpr int kLeft = 120;
    static constexpr int kWidth = 3330;

    /// A row of the results: its caption and the label of each column (the second may be absent).
    struct ResultRow {
        const char* caption;
        QLabel** first;
        const char* firstName;
        QLabel** second = nullptr;
        const char* secondName = nullptr;
    };
    /// Places the common results (one column) and the designs' table (two columns under `headers`).
    void placeResults(std::span<const ResultRow> common, std::span<const ResultRow> designs,
                      const char* const (&headers)[2][2]);

    virtual HoughtonCassResult compute(const HoughtonCassInputs& inputs) const = 0;
    /// Shows the results a calculation has: every label set, an empty text clearing it.
    virtual void showDesigns(const HoughtonCassResult& result) = 0;
    static void setLabel(QLabel* label, const std::string& text);

    /// The calculation.
    void calculate();
    /// Hands design `which` of the last successful calculation over with the thicknesses typed now.
    void handOverDesign(int which, bool fixedDecimals);

  private:
    int m_okTop = 0;
    std::optional<HoughtonCassResult> m_result;
};

/// The fixed sketch of a Houghton-Cassegrain: the two-lens corrector, the primary with its hole, the
/// secondary and the focal plane behind the primary, dimensioned.
void paintHoughtonCassegrainSketch(platform::PictureBox& box);

} // namespace orvex::predesign
