#pragma once
#include "predesign/TwoMirrorTelescope.h"
#include "predesign/windows/WizardFrame.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace orvex::predesign {

/// The labels of a two-mirror layout's results.
struct TwoMirrorResultLabels {
    QLabel* primaryRadius = nullptr;
    QLabel* secondaryRadius = nullptr;
    QLabel* separation = nullptr;
    QLabel* secondaryDiameter = nullptr;
    QLabel* magnification = nullptr;
    QLabel* backFocalLength = nullptr;
    QLabel* obstruction = nullptr;
    QLabel* apertureRatio = nullptr;
};

/// The frame of the two-mirror wizards (Cassegrain, Gregorian, Couder): the requirement boxes Text1, …
/// over the calculation button Command1, the layout's results, and an OK button per form of the
/// telescope that hands over the last successful calculation in that form.
class TwoMirrorFrame : public WizardFrame {
    Q_OBJECT
  public:
    /// The calculation: shows what it reached; a success keeps the result and enables the OK buttons.
    void Command1_Click() { calculate(); }

    // Entry boxes, top to bottom, as many as the wizard has.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Command1 = nullptr;
    TwoMirrorResultLabels layoutLabels;

  protected:
    /// The frame of the wizard named `name` ("Frmcassegrain", "Frmgregory", "FrmCouder"), with its caption,
    /// size, help and sketch height; an unknown name throws IndexOutOfRangeError.
    explicit TwoMirrorFrame(const QString& name, QWidget* parent = nullptr);

    /// The entry boxes Text1, … with these captions in a column, and under them the calculation button
    /// `calculation` at buttonTop, as wide as the column.
    void entryBoxes(std::initializer_list<const char*> captions, const ColumnPlace& place,
                    const QString& calculation, int buttonTop);
    /// The rows of the layout's results named and captioned as the Gregorian and the Couder show them,
    /// for resultColumn.
    std::vector<CaptionedRow<QLabel>> layoutRows();
    /// The boxes read as a two-mirror wizard's requirements (EFL, F1, D1, E, Df).
    TwoMirrorInputs requirements() const;

    /// One form's column of the conic table: its OK button, and under it the labels of the primary's and
    /// the secondary's conic constant; a spherical mirror shows "0", a paraboloidal primary "-1".
    struct FormColumn {
        TwoMirrorForm form;
        const char* name;
        const char* caption;
        const char* primaryName;
        const char* secondaryName;
    };
    /// Where a conic table stands, in twips: the first column at `left`, each next one `step` to the right;
    /// the OK buttons 2100 wide at buttonTop, the labels 1500 wide and 300 in from the buttons' left.
    struct FormTablePlace {
        int left;
        int step;
        int buttonTop;
        int buttonHeight;
        int primaryTop;
        int secondaryTop;
    };
    /// A click on a column's button runs `handOver` with its form.
    void formTable(std::span<const FormColumn> columns, const FormTablePlace& place,
                   const std::function<void(TwoMirrorForm)>& handOver);

    /// The layout's labels and the conics of the table; an empty text leaves its label.
    void showLayout(const TwoMirrorLabels& texts);
    void showConics(const VariantConicLabels& texts);

    /// The wizard's calculation from its boxes.
    virtual void calculate() = 0;
    double sketchHeight() const override { return m_sketchHeight; }

  private:
    double m_sketchHeight;
    // Each form's primary and secondary conic label.
    std::array<std::array<QLabel*, 2>, 4> m_formLabels{};
};

} // namespace orvex::predesign
