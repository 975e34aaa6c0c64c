#pragma once
#include <span>
#include <string_view>
#include <vector>

// The frame's menu bar and toolbar are data: one table each says what every item is called, where it
// sits, whether it waits for the first update and what it runs. The frame builds its menus from them
// and runs a command by looking it up, so no window has a handler per menu item.
namespace orvex::shell {

/// How a command reaches its window.
enum class Opening {
    None,               // the command runs its action only
    UnloadAndShow,      // unload any open instance, then show a fresh one beside the others
    UnloadAndShowModal, // the same, shown modally
    Show,               // show the instance that is loaded (loading it when none is), beside the others
    ShowModal,          // the same, modally
};

/// What a command runs that is not the opening of one window.
enum class Action {
    None,
    NewDesign,
    OpenDesign,
    SaveDesign,
    ImportDesignV3,
    ImportDesignV4,
    ImportDesignV5,
    ExportZemax,
    Exit,
    ScaleSystem,
    MakeFocal,
    PreDesign, // reset the design, show the lens data window, then the wizard named by the command
    Cascade,
    Tile,
    ArrangeIcons,
};

/// What a command does to its window around showing it.
enum class WindowStep {
    None,
    WavelengthBoxes,      // after the show: the boxes of wavelengths 2 to 6 follow the indices of surface 1
    RmsFocus,             // after the show: the RMS window in its focus mode
    RmsField,             // ... field mode
    RmsWavelength,        // ... wavelength mode
    SagittaTable,         // before the show: the sagitta window shows the sagitta table
    AberrationAllowances, // before the show: the sagitta window shows the aberration allowances
    FieldCurvature,       // after the show: the field curvature curves are drawn into the window
    Paste,                // before the show: the paste frame is the live one; after it closes: the update
};

/// Which part of a command an error ends, and with which message.
enum class Trap {
    None,  // an error in the opened window ends the command with a short message of the frame's
    Show,  // the show and the steps after it are trapped, the unloading before it is not
    Whole, // the unloading, the show and the steps are trapped
};

struct Command {
    Opening opening = Opening::None;
    std::string_view window; // the window opened; for a pre-design command, its wizard
    Action action = Action::None;
    WindowStep step = WindowStep::None;
    Trap trap = Trap::None;
    std::string_view trapMessage; // shown in an OK box when the trap catches; empty: end silently

    bool isEmpty() const { return opening == Opening::None && action == Action::None; }
};

struct MenuItem {
    std::string_view control;
    std::string_view caption; // "&" marks the access key; "-" is a separator line
    std::string_view parent;  // the menu that holds the item; empty for the menus of the menu bar
    bool offAtStart = false;  // disabled until the first update
    Command command;          // empty for a menu, a submenu or a separator

    bool isSeparator() const { return caption == "-"; }
};

/// Every item of the frame's menu bar in menu order, each menu before its items.
std::span<const MenuItem> menuTable();

/// The item with that control name (exact case), or nullptr.
const MenuItem* findMenuItem(std::string_view control);

/// True when other items name this one as their parent (the menu bar's menus and the submenus).
bool hasItems(std::string_view control);

/// The controls of the items disabled until the first update, in menu order.
std::vector<std::string_view> commandsNeedingDesign();

/// The items of the analysis menu among them (a submenu stands for its items), in menu order.
std::vector<std::string_view> analysisCommands();

/// The windows the Analysis menu opens that show results of the design (its coating windows aside), each
/// once, in menu order.
std::vector<std::string_view> analysisWindows();

} // namespace orvex::shell
