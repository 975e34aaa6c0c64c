#pragma once
#include "shell/AppState.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace orvex::analysis {

/// The commands of the aberration windows' common frame, and the window's own items it places among them.
enum class FrameItem {
    Exit,              // "&Exit": unloads the window
    Print,             // "&Print"
    SaveImage,         // "&Save as bmp file"
    Help,              // "&Help"
    Update,            // "&Update": the window's own
    ExportToAberrator, // "&ExportTo Aberrator": the window's own
    DeleteAllTiltDec,  // "&Delete all Tilt/Dec": the window's own
    SaveText,          // "&Save as Text file": the window's own
    Settings,          // "&Settings": the window's own
    WindowList,        // "&Windows" or "&Window": the open child windows of the frame
};

struct FrameMenuItem {
    FrameItem item;
    const char* caption;
};

enum class HelpForm {
    TopicModal,    // the help viewer on the window's topic, waited for
    TopicModeless, // the help viewer on the window's topic, not waited for
    MessageBox,    // an information box with the window's title and lines
};

enum class PrintForm {
    None,
    Canvas,            // the client area through the print canvas
    CanvasWhite,       // the same on a white back colour, light grey again afterwards
    CanvasWhiteSilent, // as CanvasWhite, but a failure ends the command without a message
    OwnWindow,         // the client area printed as it is, without the canvas
};

enum class ResizeForm {
    None,
    ControlsThenUpdate, // every control rescaled with the window, then the window's update
    ListingOnly,        // only the window's own layout (its scrolling listing)
};

enum class LoadPlace {
    OneThird,     // at a third of the free space
    Centred,      // at half of the free space
    FrameDefault, // where the frame puts a new child window
};

/// One window's frame: its name, caption, menu bar in order, help, print, resize and load size and place.
struct AberrationFrameDescriptor {
    const char* name;
    const char* caption;
    std::vector<FrameMenuItem> menu;
    HelpForm help;
    /// The help topic key, or the message box's title.
    const char* helpKey;
    /// The message box's lines, joined by line feeds.
    std::vector<const char*> helpLines;
    PrintForm print;
    ResizeForm resize;
    int widthTwips;
    int heightTwips;
    LoadPlace place;
};

/// The windows that share the frame.
enum class AberrationWindow {
    Frmabsferica,
    Frmcodding,
    FrmDist,
    FrmRayFan,
    FrmCFS,
    FrmLatCol,
    Frmseidel1,
    FrmRealRay,
    FrmTilt,
    FrmVign,
    FrmGhost,
    FrmTolerance1,
    FrmMultiAnl,
};

/// The frame of one of the windows.
const AberrationFrameDescriptor& aberrationFrame(AberrationWindow window);

/// The frame the geometric aberration windows and the tilt and decentre editor share, built from their
/// descriptor: the menu bar, Exit, Print, Save as bmp file and Help, the close that brings maximised
/// windows back to normal size, the resize that rescales the controls and runs the window's update,
/// and the size and place at load. A window lays its controls out in twips inside client(), under the
/// menu bar, and connects its own menu items (action()).
class AberrationFrame : public QWidget {
    Q_OBJECT
  public:
    ~AberrationFrame() override;

    const AberrationFrameDescriptor& descriptor() const { return m_descriptor; }
    QMenuBar* menuBar() const { return m_menuBar; }
    /// The item of the window's menu bar, or nullptr when the window has none of that kind.
    QAction* action(FrameItem item) const;
    /// The window-list menu.
    QMenu* windowListMenu() const { return m_windowList; }
    /// The area below the menu bar that holds the window's controls.
    QWidget* client() const { return m_client; }

    void Exit_Click();
    void Print_Click();
    void SaveImage_Click();
    void Help_Click();

  protected:
    AberrationFrame(AberrationWindow window, AppState& app, QWidget* parent = nullptr);

    /// What a resize runs after the controls were rescaled: the window's update, or its listing layout.
    virtual void Form_Resize_Update() {}
    /// Runs every time the window becomes the active one.
    virtual void Form_Activate() {}

    /// Form_QueryUnload: every maximised window but the frame becomes normal-sized; never refused.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

  private:
    /// Rescales the controls and runs what the descriptor's resize names, once the window is visible.
    void Form_Resize();
    void placeAtLoad();
    void followSubWindowActivation();
    void printOwnWindow();
    void printSilently();

    const AberrationFrameDescriptor& m_descriptor;
    AppState& m_app;
    QMenuBar* m_menuBar;
    QWidget* m_client;
    QMenu* m_windowList = nullptr;
    std::map<FrameItem, QAction*> m_actions;
    bool m_placed = false;
    QPointer<QObject> m_activationSource; // the sub-window whose activation is the window's
};

} // namespace orvex::analysis
