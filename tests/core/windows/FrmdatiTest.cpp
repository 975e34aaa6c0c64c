/*
 * Drives the lens data window Frmdati through real Qt events and direct slot calls. The shared
 * workspace holds the design (workspace().lens), the grid model behind the window and the paraxial
 * results. ScriptedDialogs records each message and input box and supplies queued answers, and
 * RecordingFrame counts the frame's enable and disable calls, so tests can tell which updates ran.
 * Each test starts from an empty design with the window shown. It builds designs through the
 * surface count dialog Frmnumsup, edits cells by clicking the grid to open an editor, list or
 * dialog, and recomputes with cmdupdate.
 */
#include "core/windows/Frmdati.h"
#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmnumsup.h"
#include "core/windows/frmSurface.h"
#include "platform/CellEditor.h"
#include "platform/FlexGrid.h"
#include "platform/MdiFrame.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowRegistry.h"

#include "platform/QtTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvex;
using platform::MsgResult;
using platform::ScriptedDialogs;
using platform::windows;

namespace {

// Records the frame's command hooks as counters: enabled rises once per update that re-enables the
// design commands, and disabled counts switches of the toolbar to off.
struct RecordingFrame final : FrameDesignCommands {
    int enabled = 0;
    int disabled = 0;
    void enableDesignCommands() override { ++enabled; }
    void disableDesignToolbarButtons() override { ++disabled; }
};

// A fresh program state: no window loaded, an empty design, the lens data window shown.
class LensDataWindow : public ::testing::Test {
  protected:
    // The hook is set before the window is shown, so the counters include whatever the load does,
    // and the design is reset first, so the load reads an empty LensSystem.
    void SetUp() override {
        test::qtApp();
        registerLensDataWindows();
        windows().setFrame(nullptr);
        workspace().lens = LensSystem{};
        setFrameCommands(&frame);
        w = qobject_cast<Frmdati*>(windows().show(QString::fromLatin1(Frmdati::Name)));
        ASSERT_NE(w, nullptr);
    }
    // Windows are unloaded and deferred deletions flushed while frame is still the registered
    // hook; only after that is the hook cleared.
    void TearDown() override {
        windows().unloadAll();
        test::flushDeletes();
        setFrameCommands(nullptr);
    }

    // The model that the window's grid edits; tests read and set its text and colours directly
    // instead of going through the widget.
    GridModel& grid() { return workspace().frmdati.MSFlexGrid1; }

    // Enters the count in the new design dialog and confirms it, as a user would.
    void newDesign(int surfaces) {
        auto* dialog = windows().window<Frmnumsup>(QString::fromLatin1(Frmnumsup::Name));
        dialog->Txtnumerosuperfici->setText(QString::number(surfaces));
        dialog->CmdOK_Click();
    }

    void clickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        platform::FlexGrid& g = *w->MSFlexGrid1;
        // The grid shows or hides its scroll bars once events are let through.
        QCoreApplication::processEvents();
        // cellRect is in the grid's own coordinates, so the viewport's offset is subtracted to get
        // the point inside the viewport that receives the mouse events.
        const QPoint p = g.cellRect(row, col).center() - g.viewport()->pos();
        QMouseEvent press(QEvent::MouseButtonPress, p, g.viewport()->mapToGlobal(p), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(g.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, g.viewport()->mapToGlobal(p), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(g.viewport(), &release);
    }

    // Sends one key press per character, with key code 0 and the character as text, so each
    // widget's key filter sees exactly the typed characters; no releases are sent.
    static void type(QWidget* target, const QString& keys) {
        for (QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(target, &press);
        }
    }

    // Selecting everything first makes the typed text replace the box's contents.
    static void typeEntry(QLineEdit* box, const QString& text) {
        box->selectAll();
        type(box, text);
    }

    RecordingFrame frame;
    // A new instance per test; its queued answers are consumed in order, and shown() and texts()
    // report what was displayed.
    ScriptedDialogs dialogs;
    Frmdati* w = nullptr;
};

} // namespace

TEST_F(LensDataWindow, LoadsOneEmptySurfaceRowAndNoMessage) {
    EXPECT_EQ(w->windowTitle(), " SYSTEM   DATA");
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "the missing optimisation window is skipped silently";
    EXPECT_EQ(grid().rows(), 2);
    EXPECT_EQ(grid().text(1, 1), "AS");
    EXPECT_EQ(workspace().lens.Stop, 1);
    EXPECT_FALSE(w->cmdupdate->isEnabled());
    EXPECT_FALSE(w->CmdWLSel->isEnabled());
    EXPECT_FALSE(w->Text2->isEnabled());
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_TRUE(w->OptionAngle->isChecked());
    EXPECT_EQ(w->Text1->text(), "1");
    EXPECT_FALSE(w->TxtDataEntry->isVisible());
    EXPECT_FALSE(w->ComboGlass->isVisible());
    EXPECT_FALSE(w->Label4->isVisible());
    // 840/15 = 56: the height formula, 300 per surface plus 540, gives 840 for one surface,
    // divided by 15.
    EXPECT_EQ(w->MSFlexGrid1->height(), 840 / 15);
}

TEST_F(LensDataWindow, AConcaveMirrorTypedByTheUser) {
    // Confirming the dialog enables the design commands once through the frame.
    newDesign(1);
    EXPECT_TRUE(w->cmdupdate->isEnabled());
    EXPECT_EQ(frame.enabled, 1);

    clickCell(1, 3);
    ASSERT_TRUE(w->TxtDataEntry->isVisible());
    EXPECT_EQ(w->TxtDataEntry->text(), "0");
    // The editor drops the letter, and the cell follows the editor with every key.
    type(w->TxtDataEntry, QStringLiteral("-1a000"));
    EXPECT_EQ(grid().text(1, 3), "-1000") << "the cell shows what is typed, the letter dropped";
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Clicking another cell closes the editor and keeps its value; column 5 opens the medium list
    // instead.
    clickCell(1, 5);
    EXPECT_FALSE(w->TxtDataEntry->isVisible());
    EXPECT_EQ(grid().text(1, 3), "-1000");
    ASSERT_TRUE(w->ComboGlass->isVisible());
    EXPECT_EQ(w->ComboGlass->currentIndex(), 0);
    // Item 1 is negative air: it writes the name and index -1, which makes surface 1 a mirror.
    w->ComboGlass_Click(1);
    EXPECT_EQ(grid().text(1, 5), "AIR (Negat)");
    EXPECT_EQ(grid().text(1, 6), "-1");
    EXPECT_EQ(workspace().lens.Medium[1], MediumCode::AirNegative);
    EXPECT_FALSE(w->ComboGlass->isVisible());

    // With 50 in Text1 and radius -1000, the focal and back focal lengths are R/2 = -500, the NA
    // is 50/500 = 0.1 and the ratio is 500/100 = 5.
    typeEntry(w->Text1, QStringLiteral("50"));
    w->cmdupdate->click();
    EXPECT_EQ(w->Lblfocale->text(), "-500");
    EXPECT_EQ(w->Lblbfl->text(), "-500");
    EXPECT_EQ(w->Lblrappfoc->text(), " 5");
    EXPECT_EQ(w->Label15->text(), "Apert. Ratio");
    EXPECT_FLOAT_EQ(workspace().paraxial.NA, 0.1f);
    EXPECT_DOUBLE_EQ(workspace().paraxial.AiryDiameter, 0.0067);
    // The update enables the commands a second time, and no message appears.
    EXPECT_EQ(frame.enabled, 2);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(LensDataWindow, SurfaceCountBox) {
    // 101 is refused with a message, leaving the single row. -3 is taken as three surfaces, so the
    // grid has the header plus three rows and a height of (300·3 + 540)/15.
    EXPECT_EQ(Frmdati::setSurfaceCount(QStringLiteral("101")), SurfaceCountChange::InputError);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Input Error")});
    EXPECT_FALSE(w->cmdupdate->isEnabled());
    EXPECT_EQ(grid().rows(), 2);
    EXPECT_EQ(Frmdati::setSurfaceCount(QStringLiteral("-3")), SurfaceCountChange::Rebuilt);
    EXPECT_EQ(grid().rows(), 4);
    EXPECT_TRUE(w->cmdupdate->isEnabled());
    EXPECT_TRUE(w->CmdWLSel->isEnabled());
    EXPECT_EQ(w->MSFlexGrid1->height(), (300 * 3 + 540) / 15);
}

TEST_F(LensDataWindow, StopQuestion) {
    newDesign(3);
    // A coloured semi-diameter cell must keep its colour through the stop change, while the stop
    // cell stays white.
    grid().setBackColor(3, 2, lens_grid::AutoSemiDiameterBack);
    // Answering No leaves the stop mark on surface 1.
    dialogs.answerMessage(MsgResult::No);
    clickCell(3, 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Aperture Stop on this Surface?");
    EXPECT_EQ(dialogs.shown()[0].title, QString::fromUtf8("Surface N°3"));
    EXPECT_EQ(grid().text(1, 1), "AS");
    EXPECT_EQ(grid().backColor(3, 1), lens_grid::White);

    // Answering Yes moves the mark and the stored stop to surface 3 and runs one update.
    dialogs.answerMessage(MsgResult::Yes);
    const int updates = frame.enabled;
    clickCell(3, 1);
    EXPECT_EQ(grid().text(1, 1), "");
    EXPECT_EQ(grid().text(3, 1), "AS");
    EXPECT_EQ(workspace().lens.Stop, 3);
    EXPECT_EQ(frame.enabled, updates + 1);
    EXPECT_EQ(grid().backColor(3, 1), lens_grid::White);
    EXPECT_EQ(grid().backColor(3, 2), lens_grid::AutoSemiDiameterBack);
}

TEST_F(LensDataWindow, MediumList) {
    newDesign(2);
    const std::string focal = workspace().frmdati.Lblfocale.text();
    // The text DIRECT in the medium cell makes the list open at item 8.
    grid().setText(1, 5, "DIRECT");
    clickCell(1, 5);
    ASSERT_TRUE(w->ComboGlass->isVisible());
    EXPECT_EQ(w->ComboGlass->currentIndex(), 8);
    const int updates = frame.enabled;
    // Choosing air only rewrites the cell and the medium: no update runs and the focal length
    // label keeps its text.
    w->ComboGlass_Click(1);
    EXPECT_EQ(grid().text(1, 5), "AIR (Negat)");
    EXPECT_EQ(grid().text(1, 6), "-1");
    EXPECT_EQ(workspace().lens.Medium[1], MediumCode::AirNegative);
    EXPECT_EQ(frame.enabled, updates) << "choosing air runs no update";
    EXPECT_EQ(workspace().frmdati.Lblfocale.text(), focal);

    clickCell(2, 5);
    // Item 2 shows a message instead of a catalogue, records the edited surface and closes the
    // list.
    w->ComboGlass_Click(2);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("The SCHOTT glass catalog is not available in this version.")});
    EXPECT_EQ(workspace().scratch.EditSurface, 2);
    EXPECT_FALSE(w->ComboGlass->isVisible());

    w->ComboGlass_Click(0); // the list is hidden: nothing happens
    EXPECT_EQ(grid().text(2, 5), "AIR (Posit)");
}

TEST_F(LensDataWindow, ObscurationScreenAsksForItsInnerDiameter) {
    newDesign(2);
    // The dialog shows the inner value doubled: a stored 5 appears as 10, and an answer of 30 is
    // stored as 15.
    workspace().lens.ObsInner[1] = 5;
    dialogs.answerInput(QStringLiteral("30"));
    clickCell(1, 7);
    ASSERT_TRUE(w->Combotipo->isVisible());
    EXPECT_EQ(w->Combotipo->currentIndex(), 0);
    // Item 3 is the obscuration screen, which asks for its inner diameter as part of setting the
    // type.
    w->Combotipo_Click(3);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Enter Min.Diam.");
    EXPECT_EQ(dialogs.shown()[0].title, "Obscuration Screen inner diameter");
    EXPECT_EQ(dialogs.shown()[0].defaultText, "10");
    EXPECT_EQ(workspace().lens.ObsInner[1], 15);
    EXPECT_EQ(workspace().lens.SurfaceType[1], surface_type::ObsScreen);
    EXPECT_EQ(grid().text(1, 7), "OBS.SCREEN");
    EXPECT_FALSE(w->Combotipo->isVisible());

    // Row 2 is clicked before row 1 again so that the type list opens anew on surface 1;
    // cancelling the input keeps the stored 15 and offers 30 as the default.
    dialogs.answerInput(std::nullopt);
    clickCell(2, 7);
    clickCell(1, 7);
    w->Combotipo_Click(3);
    EXPECT_EQ(dialogs.shown().back().defaultText, "30");
    EXPECT_EQ(workspace().lens.ObsInner[1], 15);
}

TEST_F(LensDataWindow, ConicDialogStoresOrUndoesTheChoice) {
    newDesign(1);
    LensSystem& lens = workspace().lens;
    lens.SurfaceType[1] = surface_type::HighOrder;
    lens.Conic[1] = -1;
    lens.A4[1] = 1e-6;
    grid().setText(1, 7, "HIGH-ORDER");

    // The answer is queued on a zero timer because Combotipo_Click only returns after the conic
    // dialog closes; the timer fires while it waits.
    auto answer = [](bool ok, const QString& conic) {
        QTimer::singleShot(0, [ok, conic] {
            auto* dialog = qobject_cast<frmSurface*>(windows().loaded(QString::fromLatin1(frmSurface::Name)));
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Conic Costant ");
            // Only the conic box is offered; the polynomial box is hidden.
            EXPECT_FALSE(dialog->txt_poli_b->isVisibleTo(dialog));
            EXPECT_EQ(dialog->txt_conica->text(), "-1");
            dialog->txt_conica->setText(conic);
            ok ? dialog->cmd_OK_Click() : dialog->Cmdignora_Click();
        });
    };

    clickCell(1, 7);
    // Ignoring the dialog restores the previous type, conic, term and cell text, even though 5 was
    // typed.
    answer(false, QStringLiteral("5"));
    w->Combotipo_Click(1);
    EXPECT_EQ(lens.SurfaceType[1], surface_type::HighOrder);
    EXPECT_EQ(lens.Conic[1], -1);
    EXPECT_EQ(lens.A4[1], 1e-6);
    EXPECT_EQ(grid().text(1, 7), "HIGH-ORDER");

    clickCell(1, 7);
    // Confirming 1E-3 switches the surface to a conic, stores 0.001 and clears the A4 term.
    answer(true, QStringLiteral("1E-3"));
    w->Combotipo_Click(1);
    EXPECT_EQ(lens.SurfaceType[1], surface_type::Conic);
    EXPECT_EQ(lens.Conic[1], 0.001);
    EXPECT_EQ(lens.A4[1], 0);
    EXPECT_EQ(grid().text(1, 7), "CONIC");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(LensDataWindow, EditorCommitsOnLeavingAndScrollingOnlyHides) {
    newDesign(20);
    // Scrolling hides the editor but still commits its text to the cell.
    clickCell(2, 3);
    type(w->TxtDataEntry, QStringLiteral("12.5"));
    w->MSFlexGrid1->verticalScrollBar()->setValue(3);
    EXPECT_FALSE(w->TxtDataEntry->isVisible());
    EXPECT_EQ(grid().text(2, 3), "12.5");

    w->MSFlexGrid1->verticalScrollBar()->setValue(w->MSFlexGrid1->verticalScrollBar()->maximum());
    clickCell(20, 4); // the last thickness opens no editor
    EXPECT_FALSE(w->TxtDataEntry->isVisible());
    // Column 3 of the same last row does open the editor.
    clickCell(20, 3);
    EXPECT_TRUE(w->TxtDataEntry->isVisible());
}

TEST_F(LensDataWindow, KeyFiltersOfTheEntryBoxes) {
    // The angle box accepts the digit and refuses the letter with a message.
    type(w->Txtangolo, QStringLiteral("1x"));
    EXPECT_EQ(w->Txtangolo->text(), "01");
    // The notes refuse a double quote, and the model's copy follows the widget.
    type(w->Txtcaratteristiche, QStringLiteral("a\"b"));
    EXPECT_EQ(w->Txtcaratteristiche->toPlainText(), "ab");
    EXPECT_EQ(workspace().frmdati.Txtcaratteristiche.text(), "ab");
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral(" Invalid entry"), QStringLiteral(" Invalid entry")}));
    // Text1 accepts the letter silently, so the count stays at the two messages above.
    type(w->Text1, QStringLiteral("x"));
    EXPECT_EQ(dialogs.shown().size(), 2) << "the beam box has no filter";
}

TEST_F(LensDataWindow, OptionsFollowTheModel) {
    // Option2 makes Text2 editable, disables the X angle box and relabels the angle choice and the
    // ratio label.
    w->Option2->click();
    EXPECT_TRUE(w->Text2->isEnabled());
    EXPECT_FALSE(w->TxtangoloX->isEnabled());
    EXPECT_EQ(w->OptionAngle->text(), "Obj. Height");
    EXPECT_EQ(w->Label15->text(), "Image NA");
    w->OptionImgHeight->click();
    EXPECT_TRUE(workspace().frmdati.OptionImgHeight.value());
    // Back on Option1 the label reads Aperture Ratio, unlike the Apert. Ratio that an update
    // writes, and the image height choice stays checked.
    w->Option1->click();
    EXPECT_FALSE(w->Text2->isEnabled());
    EXPECT_TRUE(w->TxtangoloX->isEnabled());
    EXPECT_EQ(w->Label15->text(), "Aperture Ratio");
    EXPECT_TRUE(w->OptionImgHeight->isChecked());
}

TEST_F(LensDataWindow, AFailedUpdateSaysSoAndStillEnablesTheCommands) {
    newDesign(1);
    // An index of 0 on surface 1 makes the update fail with a message, yet the commands are still
    // enabled a second time.
    grid().setText(1, 6, "0");
    w->cmdupdate->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(" Data Input ERROR ! ")});
    EXPECT_EQ(frame.enabled, 2);
}

TEST_F(LensDataWindow, RightClickOnASemiDiameterAsksForTheSolveWindow) {
    newDesign(2);
    // A right click on column 3 does nothing; only column 2, the semi-diameter, responds, and it
    // does so with a message.
    clickCell(2, 3, Qt::RightButton);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    clickCell(2, 2, Qt::RightButton);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("The semi-diameter solve is not available in this version.")});
    EXPECT_FALSE(w->TxtDataEntry->isVisible()) << "a right click edits nothing";
}

// Tab and Shift+Tab walk from the lens grid through every control of the window and around again; the
// notes take the focus on the way and never a tab character.
TEST_F(LensDataWindow, TabMovesTheFocusAndNeverTypesIntoTheNotes) {
    newDesign(3);
    // The notes hold text, so any tab typed into them would show in the final comparison.
    w->Txtcaratteristiche->setPlainText(QStringLiteral("my notes"));
    w->activateWindow();
    // The window must be active for focus to move; the walk starts from the grid.
    QApplication::setActiveWindow(w);
    w->MSFlexGrid1->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->MSFlexGrid1);
    bool notesVisited = false;
    for (const auto modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        // Each press goes to whichever widget holds the focus and carries a tab as its text, so a
        // widget that typed the tab instead of moving the focus would change the notes.
        for (int k = 0; k < 40; ++k) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            notesVisited = notesVisited || focused == w->Txtcaratteristiche;
            QKeyEvent tab(QEvent::KeyPress, modifiers == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab,
                          modifiers, QStringLiteral("\t"));
            QCoreApplication::sendEvent(focused, &tab);
            QCoreApplication::processEvents();
        }
    }
    EXPECT_TRUE(notesVisited);
    EXPECT_EQ(w->Txtcaratteristiche->toPlainText(), "my notes");
    EXPECT_EQ(workspace().frmdati.Txtcaratteristiche.text(), "my notes");
}

TEST_F(LensDataWindow, NewDesignRefusesAndCancels) {
    auto* dialog = windows().window<Frmnumsup>(QString::fromLatin1(Frmnumsup::Name));
    // A fractional count and one below 1 are both refused, and the box is reset to 1 after each.
    for (const char* refused : {"100.5", "0.9"}) {
        dialog->Txtnumerosuperfici->setText(QString::fromLatin1(refused));
        dialog->CmdOK_Click();
        EXPECT_EQ(dialog->Txtnumerosuperfici->text(), "1") << refused;
    }
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Invalid Entry!"), QStringLiteral("Invalid Entry!")}));
    EXPECT_TRUE(windows().isLoaded(QString::fromLatin1(Frmnumsup::Name)));

    // Cancelling while there is no design turns the toolbar buttons off and closes the dialog.
    dialog->Command1_Click();
    EXPECT_EQ(frame.disabled, 1) << "no design yet: the toolbar buttons go off";
    EXPECT_FALSE(windows().isLoaded(QString::fromLatin1(Frmnumsup::Name)));

    newDesign(3);
    EXPECT_EQ(grid().rows(), 4);
    // Cancelling once a design exists leaves the toolbar as it was.
    windows().window<Frmnumsup>(QString::fromLatin1(Frmnumsup::Name))->Command1_Click();
    EXPECT_EQ(frame.disabled, 1);
}

TEST_F(LensDataWindow, ClearDesignClosesEveryWindowAndAReloadShowsEmptyRows) {
    newDesign(2);
    grid().setText(1, 3, "100");
    // The update must succeed, so that the data cleared below had really been stored.
    ASSERT_TRUE(Frmdati::CmdUpdate_Click());
    // ClearDesign unloads the window and zeroes the surface data but keeps the surface count.
    ClearDesign();
    EXPECT_FALSE(windows().isLoaded(QString::fromLatin1(Frmdati::Name)));
    EXPECT_EQ(workspace().lens.Radius[1], 0);
    EXPECT_EQ(workspace().lens.SurfaceCount, 2);
    // The old window's deferred deletion runs before the window is shown again.
    test::flushDeletes();
    w = qobject_cast<Frmdati*>(windows().show(QString::fromLatin1(Frmdati::Name)));
    ASSERT_NE(w, nullptr);
    // The reloaded window shows two empty surface rows and a disabled update button.
    EXPECT_EQ(grid().rows(), 3);
    EXPECT_EQ(grid().text(1, 3), "");
    EXPECT_FALSE(w->cmdupdate->isEnabled());
}
