#pragma once
#include "shell/MenuTable.h"

#include <span>
#include <string_view>
#include <vector>

// The frame's toolbar. Its buttons are found two ways: a click runs the command of the button's key,
// while the update and the file readers enable and disable buttons by their index, so both the keys
// and the order of the buttons are fixed.
namespace orvex::shell {

struct ToolbarButton {
    int index = 0;        // 1-based position on the toolbar
    std::string_view key; // empty for a separator
    std::string_view tooltip;
    int picture = 0; // 1-based number of the picture in the frame's picture list; 0: none
    bool enabledAtStart = false;
    std::string_view repeats; // the menu command the button repeats; empty when it has its own
    Command command;          // its own command, when it repeats none

    bool isSeparator() const { return key.empty(); }
};

inline constexpr int ToolbarButtonCount = 23;
inline constexpr int ToolbarPictureCount = 19;
/// The buttons the update enables: every one but New, Open and the telescope selector.
inline constexpr int FirstDesignButton = 3;
inline constexpr int LastDesignButton = 22;

/// The toolbar's buttons in index order.
std::span<const ToolbarButton> toolbarTable();

/// The button with that index (1 to 23), or nullptr.
const ToolbarButton* toolbarButton(int index);

/// The button whose key is exactly `key` (case-sensitive), or nullptr; a separator has no key.
const ToolbarButton* findToolbarKey(std::string_view key);

/// The command a click on the button with this key runs, or nullptr for no known key.
const Command* toolbarCommand(std::string_view key);

/// The buttons that opening a design file, and cancelling New Design before any valid design, disable
/// until the next successful update (3, 5 to 10, 12 to 14, 16, 19 and 20).
std::vector<int> buttonsOffUntilUpdate();

/// The buttons that repeat an analysis command or open the window of one (5 to 20, separators aside).
std::vector<int> analysisButtons();

} // namespace orvex::shell
