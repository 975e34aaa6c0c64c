#pragma once
#include "core/Workspace.h"
#include "shell/AppState.h"

#include <QPushButton>
#include <QWidget>

#include <array>
#include <map>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QRadioButton;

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
/// A named text box in twips.
QLineEdit* twipsBox(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                    int height);
/// A named progress bar 0..100 in twips, hidden.
QProgressBar* twipsProgress(QWidget* parent, const char* name, int left, int top, int width, int height);

} // namespace orvex::wavefront
