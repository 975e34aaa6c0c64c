#include "app/ProgramTestSupport.h"
#include "layout/Layout3D.h"
#include "layout/windows/Frmlayout3D.h"
#include "platform/CtrlResizer.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/WindowPlacement.h"
#include "shell/MenuTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>

#include <map>
#include <string>
#include <variant>

using orvex::platform::windows;

namespace orvex::test {

namespace {

QMdiSubWindow* subOf(QWidget* window) {
    return qobject_cast<QMdiSubWindow*>(platform::outerWindow(window));
}

// Where each control of a window sits, by name, in the window's own coordinates.
std::map<std::string, QRect> controlPlaces(QWidget* window) {
    std::map<std::string, QRect> places;
    for (QWidget* control : platform::formControls(window))
        places[control->objectName().toStdString()] =
            QRect(control->mapTo(window, QPoint(0, 0)), control->size());
    return places;
}

QWidget* largestControl(QWidget* window) {
    QWidget* largest = nullptr;
    for (QWidget* control : platform::formControls(window))
        if (!largest || control->width() * control->height() > largest->width() * largest->height())
            largest = control;
    return largest;
}

// Where the style draws a group box's title, in the box's coordinates.
QRect titleRect(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

} // namespace

class FrameWindows : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        frame->activateWindow();
        QApplication::setActiveWindow(frame);
        QCoreApplication::processEvents();
    }

    // Ctrl+F4 as the keyboard gives it: to the focused control of the active child, or to the frame.
    void pressCtrlF4() {
        QWidget* focused = QApplication::focusWidget();
        QWidget* target = focused ? focused : frame;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F4, Qt::ControlModifier);
        QCoreApplication::sendEvent(target, &release);
        settle();
    }

    void settle() {
        QCoreApplication::processEvents();
        flushDeletes();
        QCoreApplication::processEvents();
    }

    QWidget* lensData() const { return windows().loaded(QStringLiteral("Frmdati")); }

    QRect clientArea() const { return QRect(QPoint(0, 0), frame->mdiArea()->viewport()->size()); }

    // Triggers an item of the menus the frame shows now (its own or the active child's), by its caption.
    bool triggerShownMenuItem(const QString& caption) {
        for (QAction* menu : frame->menuBar()->actions()) {
            if (menu->text().remove('&').trimmed() == caption && !menu->menu()) {
                menu->trigger();
                return true;
            }
            if (QMenu* items = menu->menu())
                for (QAction* item : items->actions())
                    if (item->text().remove('&').trimmed() == caption) {
                        item->trigger();
                        return true;
                    }
        }
        return false;
    }
};

// Cascade steps the windows down and right by a title bar's height at their own size; maximise and
// restore afterwards put every control back where it was.
TEST_F(FrameWindows, CascadeKeepsEachWindowsSizeAndMaximiseRestoreGivesBackEveryControl) {
    openReferenceDesign("CookeTriplet");
    ASSERT_TRUE(frame->runMenuCommand("MnuAnlRayFan"));
    ASSERT_TRUE(frame->runMenuCommand("MnuAnlCurv"));
    settle();
    frame->activateChild(lensData());
    settle();

    QList<QWidget*> children;
    for (QWidget* child : frame->childWindows())
        if (child->isVisible())
            children.append(child);
    ASSERT_EQ(children.size(), 3);
    std::map<QWidget*, QSize> ownSize;
    std::map<QWidget*, QSize> largestSize;
    std::map<QWidget*, QWidget*> largest;
    std::map<QWidget*, std::map<std::string, QRect>> places;
    for (QWidget* child : children) {
        ownSize[child] = subOf(child)->size();
        largest[child] = largestControl(child);
        largestSize[child] = largest[child]->size();
        places[child] = controlPlaces(child);
    }

    ASSERT_TRUE(frame->runMenuCommand("MnuWinCascade"));
    settle();
    const QSize client = clientArea().size();
    const int step = subOf(children.first())
                         ->style()
                         ->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subOf(children.first()));
    QList<QPoint> corners;
    for (QWidget* child : children) {
        SCOPED_TRACE(child->objectName().toStdString());
        const QRect place = subOf(child)->geometry();
        EXPECT_EQ(place.size(), ownSize[child].boundedTo(client));
        EXPECT_TRUE(clientArea().contains(place));
        EXPECT_EQ(largest[child]->size(), largestSize[child]);
        corners.append(place.topLeft());
    }
    std::sort(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
    for (int i = 0; i < corners.size(); ++i)
        EXPECT_EQ(corners[i], QPoint(i * step, i * step));
    // The window that was active stays on top and active.
    EXPECT_EQ(frame->activeChild(), lensData());
    EXPECT_EQ(frame->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), subOf(lensData()));

    for (QWidget* child : children) {
        SCOPED_TRACE(child->objectName().toStdString());
        QMdiSubWindow* sub = subOf(child);
        sub->showMaximized();
        settle();
        EXPECT_GT(largest[child]->width(), largestSize[child].width())
            << largest[child]->objectName().toStdString();
        sub->showNormal();
        settle();
        EXPECT_EQ(sub->size(), ownSize[child].boundedTo(client));
        for (const auto& [name, place] : controlPlaces(child))
            EXPECT_EQ(place, places[child][name]) << name;
    }

    // After Tile too, maximise and restore return the controls to the tiled places.
    ASSERT_TRUE(frame->runMenuCommand("MnuWinTile"));
    settle();
    QWidget* tiled = children.last();
    const auto tiledPlaces = controlPlaces(tiled);
    subOf(tiled)->showMaximized();
    settle();
    subOf(tiled)->showNormal();
    settle();
    EXPECT_EQ(controlPlaces(tiled), tiledPlaces);
    ASSERT_TRUE(frame->runMenuCommand("MnuWinCascade"));
    settle();
    EXPECT_EQ(controlPlaces(tiled), places[tiled]);
}

// Ctrl+F4 closes the active window and the top one left becomes active, so a second Ctrl+F4 closes the
// next; the lens data window refuses to close and keeps what was typed into it.
TEST_F(FrameWindows, CtrlF4ClosesWindowAfterWindowAndLeavesTheLensData) {
    openReferenceDesign("CookeTriplet");
    ASSERT_TRUE(frame->runMenuCommand("MnuAnlRayFan"));
    ASSERT_TRUE(frame->runMenuCommand("MnuAnlSpher"));
    settle();
    ASSERT_EQ(frame->activeChild(), windows().loaded(QStringLiteral("Frmabsferica")));

    pressCtrlF4();
    EXPECT_FALSE(windows().isLoaded(QStringLiteral("Frmabsferica")));
    EXPECT_EQ(frame->activeChild(), windows().loaded(QStringLiteral("FrmRayFan")));
    pressCtrlF4();
    EXPECT_FALSE(windows().isLoaded(QStringLiteral("FrmRayFan")));
    ASSERT_EQ(frame->activeChild(), lensData());

    // An unsaved edit in the lens data window outlives Ctrl+F4 and its title bar's close.
    auto* notes = lensData()->findChild<QPlainTextEdit*>(QStringLiteral("Txtcaratteristiche"));
    auto* grid = lensData()->findChild<platform::FlexGrid*>(QStringLiteral("MSFlexGrid1"));
    ASSERT_TRUE(notes && grid);
    grid->model().setText(1, 3, "123.5");
    notes->setPlainText(QStringLiteral("typed, not saved"));
    pressCtrlF4();
    subOf(lensData())->close();
    settle();
    ASSERT_TRUE(lensData());
    EXPECT_TRUE(lensData()->isVisible());
    EXPECT_EQ(grid->model().text(1, 3), "123.5");
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("typed, not saved"));
    EXPECT_FALSE(subOf(lensData())->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // A design reset still takes it away and brings a fresh one.
    shell::shellHooks().markDesignUnmodified();
    QWidget* before = lensData();
    ASSERT_TRUE(frame->runMenuCommand("MnuTelDesNewton"));
    settle();
    ASSERT_TRUE(lensData());
    EXPECT_NE(lensData(), before);
}

// Whichever way a window goes (its title bar's close, its own Exit, a text report's Exit), the top
// window left becomes the active one.
TEST_F(FrameWindows, TheTopWindowLeftIsActiveAfterAnyClose) {
    openReferenceDesign("CookeTriplet");
    struct Case {
        const char* command;
        const char* window;
        bool byExit; // else by the title bar's close button
    };
    for (const Case& c : {Case{"MnuAnlSpher", "Frmabsferica", false}, Case{"MnuAnlRayFan", "FrmRayFan", true},
                          Case{"MnuAnlParax", "Frmseidel1", false}, Case{"MnuToolReport", "FrmReport", false},
                          Case{"MnuAnlSpher", "FrmUniv", true}}) {
        SCOPED_TRACE(c.window);
        ASSERT_TRUE(frame->runMenuCommand("MnuAnlDist"));
        ASSERT_TRUE(frame->runMenuCommand(c.command));
        settle();
        QWidget* below = windows().loaded(QString::fromLatin1(
            c.command == std::string("MnuAnlSpher") && c.window == std::string("FrmUniv") ? "Frmabsferica"
                                                                                          : "FrmDist"));
        if (c.window == std::string("FrmUniv")) {
            auto* report = windows()
                               .loaded(QStringLiteral("Frmabsferica"))
                               ->findChild<QAbstractButton*>(QStringLiteral("CmdText"));
            ASSERT_TRUE(report);
            report->click();
            settle();
        }
        QWidget* window = windows().loaded(QString::fromLatin1(c.window));
        ASSERT_TRUE(window);
        ASSERT_EQ(frame->activeChild(), window);
        if (c.byExit)
            ASSERT_TRUE(triggerShownMenuItem(QStringLiteral("Exit")));
        else
            subOf(window)->close();
        settle();
        EXPECT_FALSE(windows().isLoaded(QString::fromLatin1(c.window)));
        EXPECT_EQ(frame->activeChild(), below);
    }
}

// With the frame at 1280 x 720 pixels at a display scaling of 150 % (853 x 480 of the program's pixels),
// every window a menu command opens beside the others has every button inside the frame's client area
// and inside its own window.
TEST_F(FrameWindows, EveryButtonOfEveryMenuWindowIsReachableAt1280By720At150Percent) {
    frame->showNormal();
    frame->resize(1280 * 2 / 3, 720 * 2 / 3);
    settle();
    openReferenceDesign("CookeTriplet");
    QWidget* viewport = frame->mdiArea()->viewport();
    int windowsChecked = 0;
    for (const shell::MenuItem& item : shell::menuTable()) {
        const shell::Command& command = item.command;
        if (command.window.empty() || command.action == shell::Action::PreDesign ||
            (command.opening != shell::Opening::UnloadAndShow && command.opening != shell::Opening::Show))
            continue;
        SCOPED_TRACE(std::string(item.control));
        ASSERT_TRUE(frame->runMenuCommand(item.control));
        settle();
        QWidget* window =
            windows().loaded(QString::fromUtf8(command.window.data(), qsizetype(command.window.size())));
        if (!window || platform::outerWindow(window) == window)
            continue; // a window of its own, not inside the frame
        ++windowsChecked;
        const QRect client(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
        const QRect inner(window->mapToGlobal(QPoint(0, 0)), window->size());
        EXPECT_TRUE(client.contains(inner)) << inner.width() << "x" << inner.height();
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(window) || button->objectName().startsWith(QLatin1String("qt_")))
                continue;
            // A window whose form keeps its size scrolls: its button is reachable once scrolled to.
            for (QWidget* up = button->parentWidget(); up && up != window; up = up->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                    scroll->ensureWidgetVisible(button, 0, 0);
                    settle();
                    break;
                }
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(client.contains(place) && inner.contains(place))
                << button->objectName().toStdString() << " at " << place.x() - client.x() << ","
                << place.y() - client.y() << " " << place.width() << "x" << place.height() << " in "
                << client.width() << "x" << client.height() << " window at " << inner.x() - client.x() << ","
                << inner.y() - client.y() << " " << inner.width() << "x" << inner.height();
        }
        windows().unload(window);
        settle();
    }
    EXPECT_GE(windowsChecked, 40);
}

// Turning the 3D layout refits the model to the picture: every line and facet stays inside it and below
// the scale bar with its length; a zoom stays through a turn.
TEST_F(FrameWindows, The3DLayoutRefitsAfterEachTurnAndKeepsTheScaleBarClear) {
    openReferenceDesign("Newtonian");
    ASSERT_TRUE(frame->runMenuCommand("MnuAnlLayout3D"));
    settle();
    auto* layout3d = qobject_cast<layout::Frmlayout3D*>(windows().loaded(QStringLiteral("Frmlayout3D")));
    ASSERT_TRUE(layout3d);
    const auto checkInside = [&] {
        const layout::LayoutView& view = layout3d->view();
        EXPECT_NEAR(view.width(), 2 * view.height(), 1e-9 * view.width());
        const layout::LayoutScaleBar bar = layout::ScaleBarOf(view);
        // The bar's text is a line of text below its position: a tenth of the height holds bar and text.
        const double clearBelow = view.top - layout::kScaleBarBand * view.height();
        EXPECT_LT(clearBelow, bar.y);
        int points = 0;
        const auto inside = [&](double x, double y) {
            ++points;
            EXPECT_GE(x, view.left);
            EXPECT_LE(x, view.right);
            EXPECT_GE(y, view.bottom);
            EXPECT_LE(y, clearBelow + 1e-9 * view.height());
        };
        for (const layout::PictureItem& item : layout3d->picture().items) {
            if (const auto* line = std::get_if<layout::PictureLine>(&item)) {
                inside(line->x1, line->y1);
                inside(line->x2, line->y2);
            } else if (const auto* facet = std::get_if<layout::PicturePolygon>(&item)) {
                for (std::size_t i = 0; i < 4; ++i)
                    inside(facet->x[i], facet->y[i]);
            }
        }
        EXPECT_GT(points, 100);
    };
    checkInside();
    for (const auto& [x, y] :
         {std::pair{20, 90}, std::pair{45, 60}, std::pair{80, 10}, std::pair{300, 200}}) {
        SCOPED_TRACE(x * 1000 + y);
        layout3d->HScrollX->setValue(x);
        layout3d->HScrollY->setValue(y);
        settle();
        checkInside();
    }
    // A zoom is the user's: a turn keeps it.
    const layout::LayoutView fitted = layout3d->view();
    QWidget* picture = layout3d->findChild<QWidget*>(QStringLiteral("Picture1"));
    ASSERT_TRUE(picture);
    const auto mouse = [&](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, QPointF(at), picture->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &event);
    };
    mouse(QEvent::MouseButtonPress, QPoint(picture->width() / 4, picture->height() / 4));
    mouse(QEvent::MouseMove, QPoint(picture->width() / 2, picture->height() / 2));
    mouse(QEvent::MouseButtonRelease, QPoint(picture->width() / 2, picture->height() / 2));
    const layout::LayoutView zoomed = layout3d->view();
    ASSERT_LT(zoomed.width(), fitted.width());
    layout3d->HScrollX->setValue(30);
    settle();
    EXPECT_EQ(layout3d->view().width(), zoomed.width());
    EXPECT_EQ(layout3d->view().left, zoomed.left);
}

// A message box or an input box is wide enough for its whole title.
TEST_F(FrameWindows, MessageAndInputBoxesShowTheirWholeTitle) {
    platform::setDialogProvider(nullptr);
    struct Shown {
        QString title;
        int width = 0;
    };
    std::vector<Shown> shown;
    const auto closeWhenShown = [&] {
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && (qobject_cast<QMessageBox*>(w) || qobject_cast<QInputDialog*>(w))) {
                    shown.push_back({w->windowTitle(), w->width()});
                    static_cast<QDialog*>(w)->reject();
                }
        });
    };
    closeWhenShown();
    platform::msgBox(QStringLiteral("Do  you want to exit ?"), platform::MsgButtons::YesNo,
                     platform::MsgIcon::None, frame->windowTitle(), frame);
    closeWhenShown();
    platform::msgBox(QStringLiteral("OK"), platform::MsgButtons::Ok, platform::MsgIcon::None, QString(),
                     frame);
    closeWhenShown();
    platform::inputBox(QStringLiteral("Enter Scale Factor"), QStringLiteral("Scale System by Factor"),
                       QStringLiteral("1"), frame);
    platform::setDialogProvider(&dialogs);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, QStringLiteral("ORVEX- Optical Design and Analysis Software"));
    EXPECT_EQ(shown[1].title, QStringLiteral("ORVEX"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Scale System by Factor"));
    for (const Shown& box : shown) {
        SCOPED_TRACE(box.title.toStdString());
        // Bold title text at 11 points, beside an icon and three buttons of a title bar.
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        titleFont.setStretch(QFont::Unstretched);
        titleFont.setPointSizeF(11);
        EXPECT_GE(box.width, QFontMetrics(titleFont).horizontalAdvance(box.title) + 4 * 24);
    }
}

// Tile shares the client area between the lens data, tolerance, coating and glass catalog windows, at
// 100 % and at 150 % display scaling (the frame 1920 x 1000 or 1280 x 658 of the program's pixels): every
// group box's title stays clear of the check boxes and option buttons inside it.
TEST_F(FrameWindows, TileKeepsEveryGroupBoxTitleClearOfItsControls) {
    openReferenceDesign("CookeTriplet");
    for (const QSize size : {QSize(1920, 1000), QSize(1280, 658)}) {
        SCOPED_TRACE(size.width());
        frame->showNormal();
        frame->resize(size);
        settle();
        for (const char* command : {"MnuAnlTolSensitivity", "MnuCoatOptimize", "MnuGlassView"})
            ASSERT_TRUE(frame->runMenuCommand(command)) << command;
        ASSERT_TRUE(frame->runMenuCommand("MnuWinTile"));
        settle();
        int titles = 0;
        for (QWidget* window : frame->childWindows())
            for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
                if (box->title().trimmed().isEmpty() || !box->isVisibleTo(window))
                    continue;
                ++titles;
                const QRect title = titleRect(box);
                for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (control->isVisibleTo(box))
                        EXPECT_FALSE(control->geometry().intersects(title))
                            << window->objectName().toStdString() << ": \"" << box->title().toStdString()
                            << "\" under " << control->objectName().toStdString();
            }
        EXPECT_GE(titles, 6);
        for (QWidget* window : frame->childWindows())
            if (window != lensData())
                windows().unload(window);
        settle();
    }
}

} // namespace orvex::test
