#pragma once
#include "core/LensSystem.h"
#include "platform/PictureBox.h"

#include <QColor>
#include <QPushButton>
#include <QString>

#include <string>
#include <string_view>

class QLabel;
class QRadioButton;
class QWidget;

namespace orvex::analysis {

/// How a failed computation is told: its status always stands in the cleared pictures; a command the
/// user gave also shows it in an OK box. Runs that follow a resize or an activation stay silent, so a
/// failing design does not raise a box at every step of a resize.
enum class Report { InPicture, MessageBox };

inline QString qText(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

/// Places a control at a position and size given in twips.
void placeTwips(QWidget* control, int left, int top, int width, int height);

/// A named label placed in twips.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                  int height);

void setBackColour(QWidget* widget, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);

/// Prints the text with its top left corner at (x, y) of the picture's scale.
void printAt(platform::PictureBox& picture, double x, double y, const QString& text);

/// A number as the picture prints a number: a blank for the plus sign and one trailing blank.
QString printedNumber(double value);

/// The field-curvature plot's frame in the scale (-320, 90)-(320, -12): the field axis up to 80 and the
/// focus axis from -250 to 250 plot units in grey, with their ticks.
void drawFieldCurvatureAxes(platform::PictureBox& picture);

/// The focus axis's numbers below it at -250, -125, 0, 125 and 250 plot units of `unitsPerPlot` mm.
void printFocusAxisNumbers(platform::PictureBox& picture, double unitsPerPlot);

/// The distortion plot's frame for a half-width of `m` percent, pincushion to the left: the field axis up
/// to 10, the distortion axis, their ticks and labels, in the picture's fore colour.
void drawDistortionAxes(platform::PictureBox& picture, double m);

/// Clears the picture and prints, in red at its top left corner, the status of a computation that
/// failed and what failed; the drawing colour stays as it was.
void showFailure(platform::PictureBox& picture, const std::string& status, const std::string& reason);

/// A push button whose caption, when the button is too narrow for it and taller than wide, stands one
/// letter under the other.
class StackedCaptionButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

/// Gives a window's disabled controls a text colour that stays readable on a grey back colour.
void setDisabledTextColour(QWidget* window, const QColor& colour);

/// Shows wavelength k on its option and label: enabled, in its plot colour and with its value when k is
/// in use (always for k = 1), else disabled with an empty label. A disabled option keeps its selection.
void showWavelengthOption(QRadioButton* option, QLabel* value, const LensSystem& lens, int k);

} // namespace orvex::analysis
