#pragma once

namespace orvex {

/// The frame's menu commands and toolbar buttons that need a design, as the lens data commands switch
/// them. The frame implements it; engine commands take it as a parameter.
class FrameDesignCommands {
  public:
    virtual ~FrameDesignCommands() = default;
    /// Enables the 50 menu commands that need a design and the toolbar buttons 3 to 22; nothing
    /// disables the menu commands again.
    virtual void enableDesignCommands() = 0;
    /// Disables every toolbar button that needs a design (3 to 22, separators aside): no valid design
    /// is loaded.
    virtual void disableDesignToolbarButtons() = 0;
    /// After an update that failed: disables the analysis commands and their toolbar buttons, whose
    /// numbers would come from a design the update could not compute, until an update succeeds.
    virtual void disableAnalyses() {}
};

/// A frame that is not there: every switch does nothing.
class NoFrameDesignCommands final : public FrameDesignCommands {
  public:
    void enableDesignCommands() override {}
    void disableDesignToolbarButtons() override {}
};

} // namespace orvex
