#include "app/ProgramTestSupport.h"
#include "analysis/geometric/windows/FrmRMS.h"
#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmdati.h"
#include "files/DesignChanges.h"
#include "platform/CommandFailure.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <string>

namespace orvex::test {
namespace {

using DesignLock = ProgramTest;

// The lens data window's way of changing the design: a first radius 5 % longer typed into the grid,
// then UPDATE.
void changeFirstRadius() {
    GridModel& grid = workspace().frmdati.MSFlexGrid1;
    grid.setText(1, 3, std::to_string(std::stod(grid.text(1, 3)) * 1.05));
    Frmdati::CmdUpdate_Click();
}

} // namespace

// The RMS-versus-field sweep lets events through while it traces. An UPDATE that arrives meanwhile is
// refused with a message, so the curve is the one of the design the sweep started on, point for point,
// and the design is still that one.
TEST_F(DesignLock, AnUpdateDuringASweepIsRefusedAndThePlotIsAllOfOneDesign) {
    openReferenceDesign("CookeTriplet");
    ASSERT_TRUE(frame->runMenuCommand("MnuRMSField"));
    auto* rms = platform::windows().window<geometric::FrmRMS>(QStringLiteral("FrmRMS"));
    ASSERT_NE(rms, nullptr);
    const std::string design = files::designSnapshot(workspace());

    rms->CmdRMSfield_Click();
    const QImage unchanged = rms->Picture1->image();

    // The same sweep with the change typed and updated while it runs.
    dialogs.clear();
    QTimer::singleShot(0, platform::windows().window(QStringLiteral("Frmdati")), [] { changeFirstRadius(); });
    QThread::msleep(2 * platform::PumpIntervalMs); // so that the sweep's first report lets events through
    rms->CmdRMSfield_Click();
    EXPECT_TRUE(dialogs.texts().contains(platform::designLockedText())) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(files::designSnapshot(workspace()), design) << "the refused change left no trace";
    EXPECT_TRUE(rms->Picture1->image() == unchanged) << "every point of the curve from the design at the start";

    // Once the sweep has ended the same change goes through, and gives another curve: the refusal above
    // is what kept the plot whole.
    changeFirstRadius();
    EXPECT_NE(files::designSnapshot(workspace()), design);
    rms->CmdRMSfield_Click();
    EXPECT_FALSE(rms->Picture1->image() == unchanged);
}

} // namespace orvex::test
