/*
 * Checks that ResizeFormControls records a visible window's control geometry and fonts on its
 * first call, and that later calls scale each control from those recorded values by the ratio of
 * the window's current outer size to the recorded one. It also checks that formControls returns
 * only the controls the form itself created. TestForm builds one window with four controls, and
 * resizeOuter sets the outer frame size the ratios are taken from. The tests then check moves,
 * widths, line ends, the font floor of 7 points, hidden windows, tagged-only scaling, many windows
 * at once, and group-box titles.
 */
#include "platform/CtrlResizer.h"
#include "platform/FlexGrid.h"
#include "platform/LineControl.h"

#include "QtTestApp.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <gtest/gtest.h>

#include <memory>

using namespace orvex::platform;

namespace {

// A window with a label in an 8.25-point font, a button tagged for automatic resizing, a line and
// a grid; each test names its own, since a window's first size is kept for the whole run.
struct TestForm {
    explicit TestForm(const QString& name) {
        form = std::make_unique<QWidget>();
        form->setObjectName(name);
        form->resize(600, 300);
        label = new QLabel(QStringLiteral("Focal  Length"), form.get());
        label->setObjectName(QStringLiteral("Label1"));
        QFont font = label->font();
        font.setPointSizeF(8.25);
        label->setFont(font);
        label->setGeometry(30, 40, 120, 20);
        button = new QPushButton(QStringLiteral("UPDATE"), form.get());
        button->setObjectName(QStringLiteral("CmdUpdate"));
        button->setProperty("Tag", QStringLiteral("autoresize"));
        button->setGeometry(300, 200, 90, 30);
        line = new LineControl(form.get());
        line->setObjectName(QStringLiteral("Line1"));
        line->setLine(QPoint(10, 100), QPoint(110, 130));
        grid = new FlexGrid(form.get());
        grid->setObjectName(QStringLiteral("MSFlexGrid1"));
        grid->setGeometry(150, 60, 400, 120);
    }
    // Gives the window this outer size.
    void resizeOuter(int width, int height) {
        // The difference between the frame and the client size is the title bar and borders;
        // subtracting it makes the whole frame, not only the client area, take the requested size.
        const QSize margins = form->frameGeometry().size() - form->size();
        form->resize(width - margins.width(), height - margins.height());
    }
    std::unique_ptr<QWidget> form;
    QLabel* label;
    QPushButton* button;
    LineControl* line;
    FlexGrid* grid;
};

} // namespace

TEST(ResizeFormControls, CountsNamedControlsButNotQtsInnerParts) {
    orvex::test::qtApp();
    TestForm t(QStringLiteral("FrmCount"));
    // Exactly the four controls TestForm creates, in creation order; widgets that those controls
    // own internally must not appear in the list.
    EXPECT_EQ(formControls(t.form.get()), QList<QWidget*>({t.label, t.button, t.line, t.grid}));
}

TEST(ResizeFormControls, TwiceAsWideMovesAndWidensControlsAndKeepsTheirTopHeightAndFont) {
    orvex::test::qtApp();
    TestForm t(QStringLiteral("FrmWider"));
    t.form->show();
    t.resizeOuter(600, 300);
    // The window is visible, so this first call records every control at the 600 x 300 outer size
    // and changes nothing.
    ResizeFormControls(t.form.get(), true); // records
    EXPECT_EQ(t.label->geometry(), QRect(30, 40, 120, 20)) << "recording moves nothing";

    t.resizeOuter(1200, 300);
    ResizeFormControls(t.form.get(), true);
    // Width ratio 1200/600 = 2 and height ratio 1: x 30 becomes 60 and width 120 becomes 240,
    // while y 40 and height 20 stay.
    EXPECT_EQ(t.label->geometry(), QRect(60, 40, 240, 20));
    EXPECT_EQ(t.button->geometry(), QRect(600, 200, 180, 30));
    EXPECT_EQ(t.grid->geometry(), QRect(300, 60, 800, 120));
    // Line ends scale the same way: p1 x 10 becomes 20 and p2 x 110 becomes 220, with both y
    // values kept.
    EXPECT_EQ(t.line->p1(), QPoint(20, 100));
    EXPECT_EQ(t.line->p2(), QPoint(220, 130));
    // The height ratio is 1 here, so the font stays at the recorded 8 points even though the width
    // doubled.
    EXPECT_DOUBLE_EQ(t.label->font().pointSizeF(), 8.0) << "8.25 points were recorded as 8";

    t.resizeOuter(600, 150);
    ResizeFormControls(t.form.get(), true);
    // Height ratio 150/300 = 0.5 halves y (40 to 20) and height (20 to 10), while width ratio 1
    // keeps x and width.
    EXPECT_EQ(t.label->geometry(), QRect(30, 20, 120, 10));
    EXPECT_DOUBLE_EQ(t.label->font().pointSizeF(), 7.0) << "half of 8 points, but no less than 7";
    t.resizeOuter(600, 400);
    ResizeFormControls(t.form.get(), true);
    // Height ratio 400/300 gives 8 * 4/3, about 10.67 points, so the expected font follows the
    // height ratio.
    EXPECT_NEAR(t.label->font().pointSizeF(), 8.0 * 4 / 3, 1e-9) << "a larger window, a larger font";

    // Sizes are recorded once: shown again at its first size, every control is back in place.
    t.label->setGeometry(0, 0, 5, 5);
    // The label was moved by hand just before this call, so its return to 30,40,120,20 shows the
    // recorded geometry is used, not the current one.
    t.resizeOuter(600, 300);
    ResizeFormControls(t.form.get(), true);
    EXPECT_EQ(t.label->geometry(), QRect(30, 40, 120, 20));
    EXPECT_EQ(t.line->p2(), QPoint(110, 130));
}

TEST(ResizeFormControls, LeavesHiddenWindowsAloneAndOnlyTaggedControlsWhenAsked) {
    orvex::test::qtApp();
    TestForm t(QStringLiteral("FrmTagged"));
    t.resizeOuter(600, 300);
    // The window is not shown yet, so nothing is recorded and the later shown call becomes the
    // first recording.
    ResizeFormControls(t.form.get(), true); // hidden: not recorded
    t.form->show();
    t.resizeOuter(1200, 600);
    // This records at 1200 x 600, so the label keeps its geometry.
    ResizeFormControls(t.form.get(), true); // records at this size
    EXPECT_EQ(t.label->geometry(), QRect(30, 40, 120, 20));

    t.resizeOuter(600, 300);
    // With false, only controls whose Tag property is "autoresize" are scaled.
    ResizeFormControls(t.form.get(), false);
    EXPECT_EQ(t.label->geometry(), QRect(30, 40, 120, 20)) << "untagged";
    // Both ratios are 600/1200 = 0.5: 300,200,90,30 becomes 150,100,45,15.
    EXPECT_EQ(t.button->geometry(), QRect(150, 100, 45, 15)) << "tagged \"autoresize\"";

    t.form->hide();
    t.resizeOuter(2400, 1200);
    // A hidden window is left alone even at four times the recorded size.
    ResizeFormControls(t.form.get(), true);
    EXPECT_EQ(t.button->geometry(), QRect(150, 100, 45, 15));
}

// Forty windows are each recorded at 600 x 300, then each is doubled in width; every label must
// scale as in the single-window test.
TEST(ResizeFormControls, KeepsScalingEveryWindowBeyondTheThirtySecond) {
    orvex::test::qtApp();
    std::vector<std::unique_ptr<TestForm>> forms;
    for (int i = 0; i < 40; ++i) {
        forms.push_back(std::make_unique<TestForm>(QStringLiteral("FrmMany%1").arg(i)));
        forms.back()->form->show();
        forms.back()->resizeOuter(600, 300);
        ResizeFormControls(forms.back()->form.get(), true);
    }
    for (auto& t : forms) {
        t->resizeOuter(1200, 300);
        ResizeFormControls(t->form.get(), true);
        EXPECT_EQ(t->label->geometry(), QRect(60, 40, 240, 20)) << t->form->objectName().toStdString();
    }
}

// A group box's title is drawn above its controls: shrunk with them, it stays clear of the first row, and
// it takes back its font when the window is large again.
TEST(ResizeFormControls, AGroupBoxTitleStaysAboveItsShrunkenControls) {
    orvex::test::qtApp();
    QWidget form;
    form.setObjectName(QStringLiteral("FrmTitled"));
    auto* box = new QGroupBox(QStringLiteral("Select Surface Tolerances"), &form);
    box->setObjectName(QStringLiteral("Frame1"));
    box->setGeometry(10, 10, 200, 120);
    auto* check = new QCheckBox(QStringLiteral("Curv. Radius"), box);
    check->setObjectName(QStringLiteral("Check1"));
    check->setGeometry(10, 21, 150, 14);
    // Computes the title's label rectangle as the style lays it out, in the group box's
    // coordinates, which are also the check box's since the check box is its child.
    const auto titleRect = [box] {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    };
    form.resize(300, 300);
    form.show();
    ResizeFormControls(&form, true);
    // The font recorded at full size, compared after the window grows back.
    const double recorded = box->font().pointSizeF();
    ASSERT_FALSE(titleRect().intersects(check->geometry())) << "the form itself is clear";

    for (const int height : {200, 150, 100}) {
        SCOPED_TRACE(height);
        form.resize(300, height);
        ResizeFormControls(&form, true);
        // At each smaller height the title must still end above the check box's top edge.
        EXPECT_FALSE(titleRect().intersects(check->geometry()))
            << "title bottom " << titleRect().bottom() << ", first row at " << check->geometry().top();
        // However far the window shrinks, the title font stays above 0.9 points.
        EXPECT_GT(box->font().pointSizeF(), 0.9);
    }
    form.resize(300, 300);
    ResizeFormControls(&form, true);
    // Back at the recorded size, the group box takes back exactly its recorded font.
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), recorded);
}
