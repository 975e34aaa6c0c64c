#pragma once
#include "analysis/wavefront/OpdGridTrace.h"
#include "core/Workspace.h"
#include "shell/AppState.h"

#include <QColor>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QRadioButton;
class QScrollBar;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::wavefront {

/// The menu commands the wavefront and shop-test windows share.
enum class FrameCommand { Exit, Print, SaveImage, Help, WindowList, Own };

struct FrameMenuEntry {
    FrameCommand command;
    const char* caption;
};

/// What a window's Help command shows: the help viewer on a topic, or a message box.
struct FrameHelp {
    const char* topicKey = nullptr;     // the help viewer's topic, when set
    const char* messageTitle = nullptr; // else a message box with this title
    std::string (*messageText)() = nullptr;
};

/// A window's frame: caption, menu bar in order, help, size in twips, and whether it places itself at
/// one third of the free space when it loads (horizontally at the share horizontalDivisor gives: 2
/// centres it).
struct WavefrontFrameDescriptor {
    const char* name;
    const char* caption;
    std::vector<FrameMenuEntry> menu;
    FrameHelp help;
    int widthTwips;
    int heightTwips;
    bool placeAtOneThird;
    bool resizeControls;
    int horizontalDivisor = 3;
};

/// The frame of the wavefront windows: menu bar (Exit, Print on a white back colour, Save as bitmap,
/// Help, the frame's window list and the window's own items), the close that brings maximised windows
/// back to normal size, resize of the controls with the window, size and place at load, and an
/// activation hook. Controls are laid out in twips inside client().
class WavefrontFrame : public QWidget {
    Q_OBJECT
  public:
    ~WavefrontFrame() override;

    QMenuBar* menuBar() const { return m_menuBar; }
    QWidget* client() const { return m_client; }
    /// The window's own menu item of that caption, or nullptr.
    QAction* ownAction(const char* caption) const;

    void Exit_Click();
    void Print_Click();
    void SaveImage_Click();
    void Help_Click();

    /// Runs every time the window becomes the active one.
    virtual void Form_Activate() {}

  protected:
    WavefrontFrame(const WavefrontFrameDescriptor& descriptor, AppState& app, QWidget* parent);

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    /// After the controls were rescaled by a resize.
    virtual void afterResize() {}

  private:
    WavefrontFrameDescriptor m_descriptor;
    AppState& m_app;
    QMenuBar* m_menuBar;
    QWidget* m_client;
    QMenu* m_windowList = nullptr;
    std::map<std::string, QAction*> m_own;
    bool m_placed = false;
};

/// The wavelength choice the wavefront and shop-test windows share: a frame "W.Length Sel." of option
/// buttons "WL  1".."WL  6", each with a label of its wavelength to its left.
struct WavelengthOptions {
    QGroupBox* frame = nullptr;
    std::array<QRadioButton*, 6> options{};
    std::array<QLabel*, 6> labels{};

    /// Builds the frame at (left, top) in twips, `Option<first>`.. and `Label<firstLabel>`.. named, the
    /// options' tops from `firstTop` in steps of `step`.
    static WavelengthOptions build(QWidget* parent, const char* frameName, int left, int top, int width,
                                   int height, int firstTop, int step, int firstLabel);

    /// Activation: wavelength 1 and every wavelength whose index after surface 1 is not 0 enabled, in
    /// its colour, its label showing the wavelength; the others disabled with an empty label. The
    /// selection is kept.
    void refresh(const LensSystem& lens) const;
    /// The number 1..6 of the selected option (1 when none is).
    int selected() const;
};

/// The "Grid size" frame (Frame2) of the wavefront map and the interferogram: "32x32".."256x256"
/// (Option7..Option10), pupil grids of 16 to 128 cells per radius, option `checked` selected.
std::array<QRadioButton*, 4> gridSizeOptions(QWidget* parent, int left, int top, std::size_t checked);
/// Cells per pupil radius of the selected grid size; of option `fallback` when none is selected.
int selectedGridHalf(const std::array<QRadioButton*, 4>& options, std::size_t fallback);

/// Where the rows of a frame of the field and image surface lie, in twips. The rows are the field
/// choice, the reference BFL, "Actual B.F.L." and the field curvature radius: their captions in a column
/// at 120, the controls in a column at `column`.
struct ImageSurfaceRows {
    int captionWidth;
    int captionTops[4];
    int column;
    int columnWidth;
    int controlTops[4];
};

/// The rows as the wavefront map and the Zernike window place them.
inline constexpr ImageSurfaceRows kWavefrontSurfaceRows{
    1350, {260, 640, 960, 1320}, 1500, 1275, {220, 640, 960, 1320}};

/// A window's frame of the field and image surface: its place in twips, the names of the rows' captions
/// and their texts.
struct ImageSurfaceLayout {
    const char* frameName;
    int frame[4];
    const char* captionNames[4];
    const char* fieldCaption;
    ImageSurfaceRows rows = kWavefrontSurfaceRows;
    const char* bflCaption = "Refer. B.F.L";
    const char* actualCaption = "Actual B.F.L.";
    const char* radiusCaption = "Field Curv.Rad";
    const char* bflName = "Label4"; // the reference BFL's own label
    const char* actualText = "0";   // "Actual B.F.L." at load
};

/// The frame of the field and image surface the wavefront windows share: the field choice "Field 1"..
/// "Field 4" (ComboField), the reference BFL, "Actual B.F.L." (Text1) and the field curvature radius
/// (Text2, "0" at load).
struct ImageSurfaceEntries {
    QGroupBox* frame = nullptr;
    QComboBox* ComboField = nullptr;
    QLabel* bfl = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;

    static ImageSurfaceEntries build(QWidget* parent, const ImageSurfaceLayout& layout);
    /// Activation: the reference BFL with 4 decimals, and the paraxial BFL into an "Actual B.F.L." that
    /// reads as 0.
    void refresh(const ParaxialData& paraxial) const;
    /// The wavelength (1..6), field point and image surface of an OPD lattice as chosen. Throws what
    /// reading the boxes throws.
    OpdGridSettings opdSettings(const LensSystem& lens, int wavelength) const;
};

/// Traces the OPD lattice of wavelength k (1..6) with `bar` shown from 0 while it runs; the bar is hidden
/// after, a throw included.
void traceOpdGridShowingProgress(const Workspace& ws, int k, const OpdGridSettings& settings, OpdGrid& grid,
                                 QProgressBar* bar);

/// Prints why a picture shows nothing in red, `atTwips` from its top left corner, on as many lines as
/// keep it `atTwips` from the right edge.
void printFailure(platform::PictureBox& picture, const QString& why, int atTwips);

/// A command button whose caption wraps over several lines when it does not fit on one; text() is the
/// caption as given.
class CaptionButton : public QPushButton {
    Q_OBJECT
  public:
    CaptionButton(const QString& caption, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

/// AutoFocus of the wavefront windows: the paraxial BFL plus the wavefront best focus shift at wavelength
/// k (1..6), with 4 decimals, into `box`. A failure shows its message over `parent` and returns false
/// with the box unchanged.
bool autoFocusInto(QWidget* parent, const Workspace& ws, int k, QLineEdit* box);

/// Fills an image-distance box that reads as 0 (or is empty) with the paraxial BFL, 4 decimals.
void defaultImageDistance(QLineEdit* box, const ParaxialData& paraxial);
/// A box's number by the program's reading rule. Throws OverflowError for a number too large to hold.
double boxNumber(const QLineEdit* box);
/// A value with fixed decimals.
QString fixedText(double value, int decimals);

/// Places a control at a position and size given in twips.
void placeTwips(QWidget* control, int left, int top, int width, int height);
/// A named label at a position in twips; a width of 0 sizes it to its text.
QLabel* twipsLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width = 0,
                   int height = 0);
/// A named frame in twips, captioned when `caption` is not empty.
QGroupBox* twipsFrame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                      int height);
/// A named option button in twips.
QRadioButton* twipsOption(QWidget* parent, const char* name, const QString& text, int left, int top,
                          int width, int height);
/// A named text box in twips.
QLineEdit* twipsBox(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                    int height);
/// A named picture box with a single border in twips, of the given back colour when one is given.
platform::PictureBox* twipsPicture(QWidget* parent, const QString& name, int left, int top, int width,
                                   int height, std::optional<QColor> back = std::nullopt);
/// A named horizontal rotation bar in twips (195 high), in steps of 5 and pages of 10.
QScrollBar* twipsRotationBar(QWidget* parent, const char* name, int minimum, int maximum, int value, int left,
                             int top, int width);
/// A named progress bar 0..100 in twips, hidden.
QProgressBar* twipsProgress(QWidget* parent, const char* name, int left, int top, int width, int height);

} // namespace orvex::wavefront
