#include "app/ProgramTestSupport.h"
#include "support/MouseClick.h"
#include "base/Errors.h"
#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmdati.h"
#include "files/DesignChanges.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace orvex::test {
namespace {

void click(QWidget* button) { orvex::testing::mouseClick(button); }

using CommandGuard = ProgramTest;

} // namespace

// An error that escapes a command half-way through its change of the design (records, lens grid and
// entry boxes alike) leaves the whole design as it was, tells the user which command failed, and the
// lens data window shows the design as it is.
TEST_F(CommandGuard, AnExceptionInsideACommandLeavesTheDesignAsItWas) {
    openReferenceDesign("CookeTriplet");
    auto* lensData = platform::windows().window<Frmdati>(QStringLiteral("Frmdati"));
    ASSERT_NE(lensData, nullptr);
    const std::string before = files::designSnapshot(workspace());
    const std::string radius = workspace().frmdati.MSFlexGrid1.text(1, 3);
    const double radiusRecord = workspace().lens.Radius[1];
    dialogs.clear();

    const auto connection = QObject::connect(lensData->cmdupdate, &QPushButton::clicked, [] {
        Workspace& ws = workspace();
        ws.lens.Radius[1] = 1234;
        ws.lens.SurfaceCount = 2;
        ws.frmdati.MSFlexGrid1.setText(1, 3, "1234");
        ws.frmdati.Text1.setText("nonsense");
        throw IndexOutOfRangeError("Subscript out of range: 500 not in 0..102");
    });
    lensData->cmdupdate->setEnabled(true);
    click(lensData->cmdupdate);
    QObject::disconnect(connection);

    EXPECT_EQ(files::designSnapshot(workspace()), before);
    EXPECT_EQ(workspace().lens.Radius[1], radiusRecord);
    EXPECT_EQ(workspace().frmdati.MSFlexGrid1.text(1, 3), radius);
    EXPECT_NE(lensData->Text1->text(), QStringLiteral("nonsense")) << "the window shows the design put back";
    ASSERT_EQ(dialogs.shown().size(), 1);
    const QString message = dialogs.shown()[0].text;
    EXPECT_TRUE(message.contains(QStringLiteral("UPDATE"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Subscript out of range"))) << message.toStdString();
}

} // namespace orvex::test
