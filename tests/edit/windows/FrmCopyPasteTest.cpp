/*
 * Drives the copy/paste surfaces window through its two modes against a numbered design. Each test
 * builds the window on a workspace, a frame that takes no design commands and a SurfaceBuffer. The
 * buffer outlives each window, so a copy made in one window is what a later window pastes.
 * ScriptedDialogs records every message box, so a refused entry shows up as text while the window
 * stays open. An accepted entry closes the window.
 */
#include "edit/EditToolsFixture.h"
#include "support/QtTestSupport.h"

#include "edit/windows/EditToolWindows.h"
#include "edit/windows/FrmCopyPaste.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::edit::FrmCopyPaste;
using orvex::platform::ScriptedDialogs;

namespace {

// As the frame's Paste command opens the window: the copy frame off, the paste frame live.
void pasteMode(FrmCopyPaste& w) {
    // Only the enabled frame decides the mode, so switching which group box is enabled is enough
    // to put the window into paste mode.
    w.Frame1->setEnabled(false);
    w.Frame2->setEnabled(true);
}

} // namespace

TEST(FrmCopyPaste, OpensInCopyMode) {
    auto ws = numberedSurfaces(3);
    NoFrameDesignCommands frame;
    SurfaceBuffer buffer;
    FrmCopyPaste w(*ws, frame, buffer);
    EXPECT_EQ(w.windowTitle(), "Copy/Paste Surface/s");
    EXPECT_EQ(w.Frame1->title(), "COPY PARAMETERS");
    EXPECT_EQ(w.Frame2->title(), "PASTE PARAMETERS");
    EXPECT_TRUE(w.Frame1->isEnabled());
    EXPECT_FALSE(w.Frame2->isEnabled());
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_TRUE(w.Text1->text().isEmpty());
    EXPECT_TRUE(w.Text3->text().isEmpty());
}

TEST(FrmCopyPaste, CopyThenPasteRoundTrip) {
    auto ws = numberedSurfaces(5);
    NoFrameDesignCommands frame;
    // Held on the heap and shared by all three windows below, so the copy from the second block is
    // still there for the third.
    auto buffer = std::make_unique<SurfaceBuffer>();
    ScriptedDialogs dialogs;
    {
        FrmCopyPaste w(*ws, frame, *buffer);
        w.show();
        pasteMode(w);
        w.Text3->setText("2");
        // The buffer is empty, so any paste target is refused and the window must stay visible.
        w.CmdUpdate_Click(); // nothing copied yet
        EXPECT_EQ(dialogs.texts(), QStringList{"Invalid Entry!"});
        EXPECT_TRUE(w.isVisible());
    }
    dialogs.clear();
    {
        FrmCopyPaste w(*ws, frame, *buffer);
        w.show();
        // A first surface after the last one is refused; swapping them to 2..3 gives a copy
        // starting at 2 with a count of 2.
        w.Text1->setText("3");
        w.Text2->setText("2");
        w.CmdUpdate_Click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Invalid Entry!"});
        w.Text1->setText("2");
        w.Text2->setText("3");
        w.CmdUpdate_Click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(buffer->First, 2);
        EXPECT_EQ(buffer->Count, 2);
        // Copying only fills the buffer and leaves the design's surface count alone.
        EXPECT_EQ(ws->lens.SurfaceCount, 5);
    }
    {
        FrmCopyPaste w(*ws, frame, *buffer);
        w.show();
        pasteMode(w);
        // Option2 puts the two copied surfaces in front of surface 1, so the five radii 1..5
        // become 2,3,1,2,3,4,5.
        w.Option2->setChecked(true);
        w.Text3->setText("1");
        w.CmdUpdate_Click();
        EXPECT_FALSE(w.isVisible());
    }
    // The one dialog is the refusal in the second block, after the clear; the successful paste
    // raised none.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(radii(*ws), radiiOf({2, 3, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.rows(), 8);
    EXPECT_EQ(ws->lens.Stop, 3);
}
