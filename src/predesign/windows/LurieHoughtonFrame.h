#pragma once
#include "predesign/LurieHoughton.h"
#include "predesign/windows/MeniscusFrame.h"

#include <optional>

namespace orvex::predesign {

/// What the two Lurie-Houghton windows share: the requirement boxes, the glass choice, the two lens
/// thickness boxes and the calculation button at the left; the sketch and the mirror's and diagonal's
/// results at the right.
class LurieHoughtonFrame : public MeniscusFrame {
    Q_OBJECT
  public:
    /// The calculation: shows what it reached; a success keeps the result and enables the OK buttons.
    void Command1Lurie_Click();

    QLineEdit* Text1 = nullptr; // F
    QLineEdit* Text2 = nullptr; // DC
    QLineEdit* Text6 = nullptr; // E
    QLineEdit* Text3 = nullptr; // Df
    QLineEdit* Text4 = nullptr; // DP
    QLineEdit* Text7 = nullptr; // the positive lens's edge thickness
    QLineEdit* Text8 = nullptr; // the negative lens's centre thickness
    QPushButton* Command1Lurie = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label22 = nullptr;

  protected:
    struct Captions {
        const char* title;
        const char* negativeCentre; // Text8's caption
        const char* calculation;    // the calculation button's caption
    };
    LurieHoughtonFrame(const QString& name, const Captions& captions, QWidget* parent = nullptr);

    /// The top of the OK buttons under the calculation button, twips, and their left and width.
    int okTop() const { return m_okTop; }
    static constexpr int kLeft = kTwoLensLeft;
    static constexpr int kWidth = kTwoLensWidth;
    /// The right half: the sketch, the results, and the corrector's radii from kTableLeft.
    static constexpr int kRight = kTwoLensRight;
    static constexpr int kTableLeft = 6750;
    /// The results at the right: the diagonal's and mirror's from kResultsTop down.
    static constexpr int kResultsTop = 3550;
    static constexpr int kRowStep = 330;

    virtual LurieResult compute(const LurieInputs& inputs) const = 0;
    /// Shows the radii (and what else the window has) of a result.
    virtual void showCorrector(const LurieLabels& labels) = 0;

    /// Hands the last successful calculation over with `corrector` and the thicknesses typed now, as
    /// magnitudes when `magnitudes`.
    void handOverLurie(LurieCorrector corrector, bool magnitudes);

  private:
    int m_okTop = 0;
    std::optional<LurieResult> m_result;
};

} // namespace orvex::predesign
