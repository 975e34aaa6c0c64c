#pragma once
#include "predesign/PredesignHandover.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::predesign {

/// What sets one wizard's window apart from the others on load.
struct WizardLook {
    QString caption;
    double widthTwips = 0; // outer size of the window
    double heightTwips = 0;
    /// Placed at a third of the free space of the frame; otherwise where the frame puts a new window.
    bool placedAtThird = false;
    /// Decentres and tilts of surfaces 0 to this one are cleared when the window loads.
    int lastClearedSurface = 0;
    QString helpTitle;
    QStringList helpLines;
    /// The menu bar's captions Exit, Print, Save as bmp file, Help, Windows; empty keeps the usual ones.
    QStringList menuCaptions;
};

/// The window every pre-design wizard is built on: entry boxes for the requirements, a calculation
/// button, result labels, a static dimensioned sketch, and OK buttons that hand the last successful
/// calculation to the lens data window; the menus Exit, Print, Save as bmp file, Help and Windows.
/// The OK buttons are enabled only while the last calculation succeeded, so what they hand over is
/// always one complete result. Controls are placed in twips and stretch with the window.
class WizardFrame : public QWidget {
    Q_OBJECT
  public:
    ~WizardFrame() override;

    QMenuBar* const menuBar;
    QAction* const Exit;
    QAction* const Print;
    QAction* const SaveImage;
    QAction* const Help;
    /// Lists the frame's open child windows each time it opens.
    QMenu* const MnuWindows;
    /// The static sketch of the telescope.
    platform::PictureBox* const Picture1;

    /// The information box with the wizard's instructions.
    void Help_Click();
    /// Asks, then prints the window's client area on a white back colour.
    void Print_Click();
    /// Saves the whole window as a bitmap file chosen in the save dialog.
    void SaveImage_Click();
    void Exit_Click();

    /// The OK buttons in the order they stand.
    const QList<QPushButton*>& okButtons() const { return m_okButtons; }

  protected:
    /// Sets the window's caption, size and grey back colour and clears the decentres and tilts the
    /// look names; the wizard then builds its controls and calls drawSketch().
    explicit WizardFrame(const WizardLook& look, QWidget* parent = nullptr);

    // Controls, placed in twips from the top left of the client area.
    QLabel* caption(const QString& name, const QString& text, int left, int top, int width, int height = 285);
    QLabel* heading(const QString& name, const QString& text, int left, int top, int width, int height = 345);
    /// A result label: sunken, white, empty until a calculation writes it.
    QLabel* resultLabel(const QString& name, int left, int top, int width, int height = 285);
    /// An entry box, which selects its whole text when it gets the focus unless `selectOnFocus` is false.
    QLineEdit* entryBox(const QString& name, int left, int top, int width, int height = 315,
                        bool selectOnFocus = true);
    QPushButton* button(const QString& name, const QString& text, int left, int top, int width, int height);
    /// An OK button, disabled until a calculation succeeds.
    QPushButton* okButton(const QString& name, const QString& text, int left, int top, int width, int height);
    void placePicture(int left, int top, int width, int height);
    /// Makes the control's font smaller, down to 6 points, until its text fits its width.
    static void fitFont(QWidget* control);

  public:
    /// One row of a column: the member that receives the control, its object name, and the caption
    /// beside it (object name "Cap" + name).
    template <class Control> struct CaptionedRow {
        Control** control;
        const char* name;
        const char* caption;
    };
    /// Where a column of captioned controls stands, in twips: captions at captionLeft, the controls at
    /// controlLeft, the first row at `top` and each next one `step` lower.
    struct ColumnPlace {
        int captionLeft;
        int captionWidth;
        int controlLeft;
        int controlWidth;
        int top;
        int step;
    };

  protected:
    /// A column of entry boxes, each caption 30 twips below its box's top.
    void entryColumn(std::span<const CaptionedRow<QLineEdit>> rows, const ColumnPlace& place);
    /// A column of result labels, each caption level with its label.
    void resultColumn(std::span<const CaptionedRow<QLabel>> rows, const ColumnPlace& place);

    /// The number in an entry box by the program's reading rule (an empty box reads 0). A number too
    /// large for a double reads as infinity, which the calculation reports as its own failure.
    static double readBox(const QLineEdit* box);
    /// Writes a result text; an empty text (a label the calculation did not reach) leaves the label.
    static void showResult(QLabel* label, const std::string& text);
    /// Writes each text in its label, in the order given; an empty text leaves its label.
    static void showResults(std::initializer_list<std::pair<QLabel*, const std::string*>> shown);
    /// Writes a result text; an empty text clears the label.
    static void setLabel(QLabel* label, const std::string& text);

    /// Ends a calculation: enables the OK buttons after a success; after a failure shows the message
    /// in an OK box and disables them until a calculation succeeds again.
    void calculationDone(bool valid, const std::string& message);

    /// Ends a calculation whose result carries `valid` and `message`: `kept` holds it after a success and
    /// nothing after a failure.
    template <class Result> void keepCalculation(std::optional<Result>& kept, const Result& result) {
        kept.reset();
        if (result.valid)
            kept = result;
        calculationDone(result.valid, result.message);
    }

    /// Something the last calculation depended on changed: the OK buttons wait for the next calculation.
    virtual void invalidateCalculation();

    /// The OK command: the window minimises itself, the design is written into the lens data window
    /// and the update runs, its messages shown. An empty hand-over does nothing.
    void handOver(const std::optional<PredesignHandover>& handover);

    /// Draws the sketch afresh at the picture's present size.
    void drawSketch();
    /// The wizard's sketch, on a cleared picture with a user scale of `sketchWidth()` by `sketchHeight()`
    /// (y downwards).
    virtual void paintSketch(platform::PictureBox& box) = 0;
    virtual double sketchWidth() const { return 1000; }
    virtual double sketchHeight() const { return 700; }

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    WizardLook m_look;
    QList<QPushButton*> m_okButtons;
    bool m_placed = false;
};

} // namespace orvex::predesign
