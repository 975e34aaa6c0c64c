#include "app/ProgramTestSupport.h"
#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmdati.h"
#include "files/DesignChanges.h"
#include "platform/CommandFailure.h"
#include "platform/EventPump.h"
#include "platform/FlexGrid.h"
#include "platform/MdiFrame.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Every window of the program, opened on a sample design, gets a slip of the hand typed into each of its
// boxes and grid cells in turn, each of its buttons pressed after every entry and each of its menu commands
// chosen after a few: the program must live through all of it and keep the design unless changing it is
// what the window is for. After every command no failure may have reached the last-resort guard, and
// every button that took clicks before must take them again; while a run goes on, every other button of
// its window is clicked, and none may meet the design lock. The windows with a long run also get every
// out-of-range entry in every box, the others as they were, on a design whose field is 0.
namespace orvex::test {
namespace {

const QString kHostile[] = {
    QString(),
    QStringLiteral("abc"),
    QStringLiteral("-"),
    QStringLiteral("1e308"),
    QStringLiteral("-1e308"),
    QStringLiteral("1e-320"),
    QStringLiteral("nan"),
    QStringLiteral("inf"),
    QString(400, QLatin1Char('9')),
    QString(10000, QLatin1Char('x')),
    QStringLiteral("-1e19"), // beyond every whole-number type
    QStringLiteral("2000000000"),
    QStringLiteral("1,5"),  // a decimal comma
    QStringLiteral(" 12 "), // last, so that a place left with it holds a plain number
};
constexpr int kHostileCount = static_cast<int>(std::size(kHostile));
// The entries every place of a window with a long run gets in turn by default: an empty box, counts
// beyond every whole-number type and just inside one, a decimal comma and blanks around a number.
const QString kOutOfRange[] = {
    QString(),
    QStringLiteral("-1e19"),
    QStringLiteral("-1e308"),
    QStringLiteral("2000000000"),
    QStringLiteral("1,5"),
    QStringLiteral(" 12 "),
};
// Grid cells typed into per grid, and how long a command may run before STOP is pressed: enough to
// reach every kind of cell and every step of a run, while the whole test stays within minutes.
constexpr int kCellsPerGrid = 8;
constexpr int kStopAfterMs = 400;
// The same for each entry of a place when every place gets every entry.
constexpr int kStopEachAfterMs = 100;
// Option buttons, check boxes and lists turned per window before its buttons are pressed again.
constexpr int kChoicesPerWindow = 12;
// How long a run goes on before every other button of its window is clicked, as a user impatient for
// it to end would.
constexpr int kClickDuringRunAfterMs = 60;

// The designs the windows are tried on: the samples, and the triplet with a field of 0 (so an image
// height of 0) and every curvature marked variable in the optimisation window.
constexpr const char* kFieldZero = "FieldZero";
std::vector<std::string> everyDesign() {
    std::vector<std::string> designs(testdesigns::kReferenceDesigns.begin(),
                                     testdesigns::kReferenceDesigns.end());
    designs.emplace_back(kFieldZero);
    return designs;
}

// The windows that disable their buttons while a long run goes on.
const std::vector<std::string> kLongRunWindows = {
    "FrmOpt",           "FrmTolerance1",          "FrmCoatOptimize",  "FrmGhost",
    "FrmStrehlVSField", "FrmRMSwavefrontVSField", "FrmStrehlVSFocus", "FrmRMSwavefrontVSFocus",
    "FrmStrehlVSWaveL", "FrmRMSwavefrontVSWL"};

// HOSTILE_DESIGN=all tries every window on every design with every entry in every place (hours); a
// sample's name tries the windows on that design alone.
bool fullSweep() {
    return qgetenv("HOSTILE_DESIGN") == "all";
}

// The windows whose purpose is to change the design: editing tools, the lens data window and its
// dialogs, the wizards (which start a new design when they open), the optimiser and the tolerance run.
const std::set<std::string> kDesignChangers = {
    "Frmdati", "Frmnumsup", "frmSurface", "FrmSchott", "FrmOh", "FrmDirect", "FrmWL", "FrmInsert", "FrmTilt",
    "FrmSolve", "FrmEnvCond", "FrmDelete", "FrmReverse", "FrmSolveSemiDiam", "FrmCopyPaste", "FrmBestFocus",
    "FrmOpt", "FrmTolerance1", "FrmGlassSubstitution",
    // the optimiser's marker dialogs, which set a surface's type with its marker
    "FrmVarConic", "FrmVarHighOrder", "FrmVarGlass",
    // wizards
    "Frmnewton", "Frmcassegrain", "Frmgregory", "FrmCouder", "FrmTelDes", "FrmSchmidt", "FrmWright", "FrmSchCass",
    "FrmSCassSpherical", "FrmBaker", "FrmMonocentric", "FrmLurie", "FrmLurieAspheric", "FrmMak", "FrmMakCass",
    "FrmHCass", "FrmHCassAsf", "FrmDoublet", "FrmTriplet"};

// Buttons a command may leave disabled by design, as "window:button".
const std::set<std::string> kMayStayDisabled = {
    "FrmOPDfan:Command2", // the tables are handed to the text window once; the next plot makes new ones
};

std::vector<std::string> registeredWindows() {
    // Listing the tests runs without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtApp();
    app::registerProgramWindows();
    std::vector<std::string> names;
    for (const QString& name : platform::windows().availableWindows())
        names.push_back(name.toStdString());
    return names;
}

void sendClick(QWidget* target, const QPoint& at) {
    const QPointF p(at);
    QMouseEvent press(QEvent::MouseButtonPress, p, target->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, target->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QPointer<QWidget> alive(target);
    QCoreApplication::sendEvent(target, &press);
    if (alive)
        QCoreApplication::sendEvent(target, &release);
}

void sendKey(QWidget* target, int key, const QString& text = QString()) {
    QPointer<QWidget> alive(target);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    if (!alive)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// Replaces the box's text as pasting does, through the application like every user input.
void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
}

bool usable(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

// A place a user types into: a box, or a grid cell reached by clicking it.
struct Site {
    QString tabs; // the tab control to turn first, and the page, for a box on a page of its own
    int page = -1;
    QString box; // the box's object name and its index among the shown boxes of that name
    int boxIndex = -1;
    QString grid;  // the grid's object name
    int row = -1;
    int col = -1;
};

struct ButtonKey {
    QString name;
    QString text;
    QString tabs; // the tab control to turn first, and the page, for a button on a page of its own
    int page = -1;
};

std::string shortText(const QString& text) {
    return (text.size() > 24 ? text.left(24) + QStringLiteral("...") : text).toStdString();
}

// A window under test and the design it is tried on.
struct Trial {
    std::string window;
    std::string design;
};

void PrintTo(const Trial& trial, std::ostream* out) {
    *out << trial.window << " on " << trial.design;
}

class HostileSweep : public ProgramTest {
  protected:
    virtual std::string windowName() const = 0;
    QString name() const { return QString::fromStdString(windowName()); }

    // Opens a sample, or the design of a field of 0 with every curvature variable.
    void openTestDesign(const std::string& design) {
        if (design != kFieldZero) {
            openReferenceDesign(design);
            return;
        }
        openReferenceDesign("CookeTriplet");
        FrmdatiModel& m = workspace().frmdati;
        for (ControlModel* box :
             {&m.Txtangolo, &m.Txt1y, &m.Txt2y, &m.Txt3y, &m.TxtangoloX, &m.Txt1x, &m.Txt2x, &m.Txt3x})
            box->setText("0");
        ASSERT_TRUE(Frmdati::CmdUpdate_Click());
        ASSERT_EQ(workspace().paraxial.ImageHeight, 0);
        QWidget* optimisation = platform::windows().show(QStringLiteral("FrmOpt"));
        ASSERT_NE(optimisation, nullptr);
        auto* allCurvatures = optimisation->findChild<QPushButton*>(QStringLiteral("CmdAllCurv"));
        ASSERT_NE(allCurvatures, nullptr);
        allCurvatures->click();
        if (windowName() != "FrmOpt")
            platform::windows().unload(optimisation);
    }

    // The window under test, opened again when a command closed it.
    QWidget* window() {
        if (QWidget* w = platform::windows().loaded(name()); w && w->isVisible())
            return w;
        QWidget* shown = nullptr;
        platform::runGuarded(frame, [&] { shown = platform::windows().show(name()); });
        QCoreApplication::processEvents();
        return shown;
    }

    std::vector<QLineEdit*> boxes(QWidget* w) const {
        std::vector<QLineEdit*> list;
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            if (!usable(box) || box->isReadOnly() || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                continue;
            list.push_back(box);
        }
        return list;
    }

    std::vector<Site> sites(QWidget* w) const {
        std::vector<Site> list;
        QSet<QLineEdit*> seen;
        const auto addShownBoxes = [&](const QString& tabs, int page) {
            std::vector<QLineEdit*> all = boxes(w);
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (seen.contains(all[i]))
                    continue;
                seen.insert(all[i]);
                Site s;
                s.tabs = tabs;
                s.page = page;
                s.box = all[i]->objectName();
                for (std::size_t j = 0; j < i; ++j)
                    s.boxIndex += all[j]->objectName() == s.box ? 1 : 0;
                ++s.boxIndex;
                list.push_back(s);
            }
        };
        // Boxes on the pages of a tab control are typed into with their page turned up: a command may
        // have turned another one up meanwhile.
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
            if (!usable(tabs))
                continue;
            const int current = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                addShownBoxes(tabs->objectName(), page);
            }
            tabs->setCurrentIndex(current);
        }
        addShownBoxes({}, -1);
        for (platform::FlexGrid* grid : w->findChildren<platform::FlexGrid*>()) {
            if (!usable(grid))
                continue;
            const GridModel& m = grid->model();
            // A sample of cells: the first data row and a middle one, column by column, at most
            // kCellsPerGrid of them.
            const int first = m.fixedRows();
            const int middle = (m.fixedRows() + m.rows() - 1) / 2;
            int taken = 0;
            // The column headings take a click too (some sort or choose by them).
            for (int c = 0; m.fixedRows() > 0 && c < m.cols() && c < kCellsPerGrid; ++c) {
                Site s;
                s.grid = grid->objectName();
                s.row = 0;
                s.col = c;
                list.push_back(s);
            }
            for (int r : {first, middle}) {
                if (r >= m.rows() || (r == middle && middle == first))
                    continue;
                for (int c = m.fixedCols(); c < m.cols() && taken < kCellsPerGrid; ++c, ++taken) {
                    Site s;
                    s.grid = grid->objectName();
                    s.row = r;
                    s.col = c;
                    list.push_back(s);
                }
            }
        }
        return list;
    }

    // Types the entry at the site; false when the site is not there (any more).
    bool enter(QWidget* w, const Site& site, const QString& text) {
        if (!site.tabs.isEmpty())
            if (auto* tabs = w->findChild<QTabWidget*>(site.tabs); usable(tabs) && site.page < tabs->count())
                tabs->setCurrentIndex(site.page);
        if (site.grid.isEmpty()) {
            int n = 0;
            for (QLineEdit* box : boxes(w))
                if (box->objectName() == site.box && n++ == site.boxIndex) {
                    typeInto(box, text);
                    return true;
                }
            return false;
        }
        auto* grid = w->findChild<platform::FlexGrid*>(site.grid);
        if (!usable(grid) || site.row >= grid->model().rows() || site.col >= grid->model().cols())
            return false;
        const QSet<QLineEdit*> before = [&] {
            QSet<QLineEdit*> shown;
            for (QLineEdit* box : boxes(w))
                shown.insert(box);
            return shown;
        }();
        QWidget* viewport = grid->viewport();
        const QRect cell = grid->cellRect(site.row, site.col).translated(-viewport->geometry().topLeft());
        // A click on a cell may open a window of its own (the optimiser's marker dialogs).
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&, under = QPointer<QWidget>(w)] { closeModals(under); });
        closer.start(20);
        sendClick(viewport, cell.center());
        closer.stop();
        if (!(w = platform::windows().loaded(name())))
            return false;
        QLineEdit* editor = nullptr;
        for (QLineEdit* box : boxes(w))
            if (!before.contains(box))
                editor = box;
        if (!editor) {
            // A grid typed into directly opens its editor with the first key.
            if (!usable(grid = w->findChild<platform::FlexGrid*>(site.grid)))
                return false;
            sendKey(grid, Qt::Key_1, QStringLiteral("1"));
            if (!(w = platform::windows().loaded(name())))
                return false;
            for (QLineEdit* box : boxes(w))
                if (!before.contains(box))
                    editor = box;
        }
        if (!editor)
            return true; // a cell that takes no typing
        typeInto(editor, text);
        if (usable(editor))
            sendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
        return true;
    }

    // Closes the popup and every modal window a command opened over the window under test.
    void closeModals(QWidget* under) {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->isModal() && top != under && top != frame) {
                top->close();
                if (top->isVisible())
                    top->hide(); // a close it refused
            }
    }

    // The buttons of the window, those on the other pages of a tab control with their page.
    std::vector<ButtonKey> allButtons(QWidget* w) const {
        std::vector<ButtonKey> list;
        QSet<QPushButton*> seen;
        const auto addShown = [&](const QString& tabs, int page) {
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->isVisible() && !seen.contains(b)) {
                    seen.insert(b);
                    list.push_back({b->objectName(), b->text(), tabs, page});
                }
        };
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
            if (!usable(tabs))
                continue;
            const int current = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                addShown(tabs->objectName(), page);
            }
            tabs->setCurrentIndex(current);
        }
        addShown({}, -1);
        return list;
    }

    // Presses the button in the window as it now is, its page turned up.
    void press(const ButtonKey& key) {
        QWidget* w = window();
        if (!w)
            return;
        if (!key.tabs.isEmpty())
            if (auto* tabs = w->findChild<QTabWidget*>(key.tabs); usable(tabs) && key.page < tabs->count())
                tabs->setCurrentIndex(key.page);
        QPushButton* button = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->objectName() == key.name && b->text() == key.text)
                button = b;
        if (!usable(button))
            return;
        if (qEnvironmentVariableIsSet("HOSTILE_TRACE"))
            std::fprintf(stderr, "press %s [%s]\n", qPrintable(key.name), qPrintable(key.text));
        const std::vector<ButtonKey> enabled = enabledButtons(w);
        const qsizetype shown = dialogs.shown().size();
        runCommand(w, [&] { sendClick(button, button->rect().center()); });
        check(QStringLiteral("%1 [%2]").arg(key.name, key.text.simplified()), enabled, shown);
    }

    std::vector<ButtonKey> enabledButtons(QWidget* w) const {
        std::vector<ButtonKey> list;
        // A button on a page not turned up is no less enabled.
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (!b->isHidden() && b->isEnabled())
                list.push_back({b->objectName(), b->text(), {}, -1});
        return list;
    }

    // After a command: no failure reached the last-resort guard, no click let through during a run met the
    // design lock, and every button that took clicks before takes them again.
    void check(const QString& command, const std::vector<ButtonKey>& enabledBefore, qsizetype shownBefore) {
        const std::string where = command.toStdString() + " after " + m_context;
        const auto& shown = dialogs.shown();
        for (qsizetype k = shownBefore; k < shown.size(); ++k)
            if (qEnvironmentVariableIsSet("HOSTILE_TRACE"))
                std::fprintf(stderr, "  %s: %s\n", m_context.c_str(), qPrintable(shown[k].text.left(120)));
        for (qsizetype k = shownBefore; k < shown.size(); ++k)
            if (shown[k].text.contains(QStringLiteral("could not be completed")) ||
                shown[k].text == platform::designLockedText())
                m_faults.push_back(where + ": " + shown[k].text.left(200).toStdString());
        QWidget* w = platform::windows().loaded(name());
        if (!w || !w->isVisible())
            return;
        for (const ButtonKey& key : enabledBefore)
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->objectName() == key.name && b->text() == key.text && !b->isHidden() &&
                    !b->isEnabled() && !kMayStayDisabled.count(windowName() + ":" + key.name.toStdString()))
                    m_faults.push_back(where + ": " + key.name.toStdString() + " stays disabled");
    }

    // Runs a command of the window, letting a long run go on for a while before every other button of
    // the window is clicked and then STOP is pressed, and closing whatever modal window the command opens.
    void runCommand(QWidget* w, const std::function<void()>& command) {
        QElapsedTimer clock;
        clock.start();
        QTimer closer;
        bool clickedDuringRun = false;
        QObject::connect(&closer, &QTimer::timeout, [&, under = QPointer<QWidget>(w)] {
            closeModals(under);
            if (!clickedDuringRun && under && clock.elapsed() > kClickDuringRunAfterMs &&
                platform::CommandGuard::isBusy(under)) {
                clickedDuringRun = true;
                // From a timer of its own: one that a click opens a modal window from cannot fire again
                // until that window closes, and this one must close it.
                QTimer::singleShot(0, under, [this, under] { clickEveryButton(under); });
            }
            if (clock.elapsed() > m_stopAfterMs && under) {
                for (QPushButton* b : under->findChildren<QPushButton*>())
                    if (usable(b) && isStop(b))
                        b->click();
            }
        });
        closer.start(20);
        command();
        closer.stop();
        QCoreApplication::processEvents();
        ++m_presses;
    }

    // The window's own menu commands, by their path of captions ("File|Save"), submenus opened.
    std::vector<QStringList> menuCommands(QWidget* w) const {
        std::vector<QStringList> list;
        QMenuBar* bar = platform::MdiFrame::menuBarOf(w);
        if (!bar)
            return list;
        std::function<void(const QList<QAction*>&, QStringList)> walk = [&](const QList<QAction*>& actions,
                                                                          QStringList path) {
            for (QAction* a : actions) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                QStringList here = path;
                here << a->text();
                if (a->menu())
                    walk(a->menu()->actions(), here);
                else
                    list.push_back(here);
            }
        };
        walk(bar->actions(), {});
        return list;
    }

    QAction* findCommand(QWidget* w, const QStringList& path) const {
        QMenuBar* bar = platform::MdiFrame::menuBarOf(w);
        if (!bar)
            return nullptr;
        QList<QAction*> level = bar->actions();
        QAction* found = nullptr;
        for (const QString& caption : path) {
            found = nullptr;
            for (QAction* a : level)
                if (!a->isSeparator() && a->text() == caption)
                    found = a;
            if (!found)
                return nullptr;
            if (found->menu())
                level = found->menu()->actions();
        }
        return found && !found->menu() ? found : nullptr;
    }

    // Chooses the menu command in the window as it now is, as press() does a button.
    void choose(const QStringList& path) {
        QWidget* w = window();
        if (!w)
            return;
        QAction* action = findCommand(w, path);
        if (!action || !action->isEnabled())
            return;
        if (qEnvironmentVariableIsSet("HOSTILE_TRACE"))
            std::fprintf(stderr, "choose %s\n", qPrintable(path.join(QLatin1Char('|'))));
        const std::vector<ButtonKey> enabled = enabledButtons(w);
        const qsizetype shown = dialogs.shown().size();
        runCommand(w, [&] { action->trigger(); });
        check(path.join(QLatin1Char('|')), enabled, shown);
    }

    // Clicks every button of the window but STOP, turning up each page of its tab controls in turn.
    void clickEveryButton(const QPointer<QWidget>& w) const {
        QSet<QPushButton*> clicked;
        const auto clickShown = [&] {
            if (!w)
                return;
            // Only while the run goes on: once it has ended nobody closes what a click opens.
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (w && platform::CommandGuard::isBusy(w) && usable(b) && !isStop(b) &&
                    !clicked.contains(b)) {
                    clicked.insert(b);
                    sendClick(b, b->rect().center());
                }
        };
        clickShown();
        for (const QPointer<QTabWidget> tabs : w ? w->findChildren<QTabWidget*>() : QList<QTabWidget*>()) {
            const int current = tabs ? tabs->currentIndex() : -1;
            for (int page = 0; w && usable(tabs) && page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                clickShown();
            }
            if (usable(tabs))
                tabs->setCurrentIndex(current);
        }
    }

    static bool isStop(const QPushButton* b) {
        return b->text().trimmed().compare(QStringLiteral("STOP"), Qt::CaseInsensitive) == 0;
    }

    // Every place gets every entry in turn, the others as they were, with every button pressed after
    // each; a box gets its own text back after its entries.
    void sweepEveryEntryInEveryPlace(const std::vector<Site>& places, const std::vector<ButtonKey>& buttons) {
        const std::vector<QString> entries =
            fullSweep() ? std::vector<QString>(std::begin(kHostile), std::end(kHostile))
                        : std::vector<QString>(std::begin(kOutOfRange), std::end(kOutOfRange));
        m_stopAfterMs = kStopEachAfterMs;
        for (const Site& place : places) {
            QWidget* w = window();
            if (!w)
                return;
            QString original;
            if (place.grid.isEmpty())
                for (QLineEdit* box : boxes(w))
                    if (box->objectName() == place.box)
                        original = box->text();
            for (const QString& entry : entries) {
                m_context = "typing '" + shortText(entry) + "' into " + describe(place);
                for (const ButtonKey& button : buttons) {
                    if (!(w = window()))
                        return;
                    enter(w, place, entry);
                    press(button);
                }
            }
            if (place.grid.isEmpty() && (w = window()))
                enter(w, place, original);
        }
    }

    static std::string describe(const Site& place) {
        if (place.grid.isEmpty())
            return place.box.toStdString() + "#" + std::to_string(place.boxIndex);
        return place.grid.toStdString() + "(" + std::to_string(place.row) + "," + std::to_string(place.col) +
               ")";
    }

    void reportFaults() {
        std::string list;
        for (const std::string& fault : m_faults)
            list += "\n  " + fault;
        EXPECT_TRUE(m_faults.empty())
            << m_faults.size() << " faults (HOSTILE_TRACE=1 traces the presses):" << list;
    }

    int m_presses = 0;
    int m_stopAfterMs = kStopAfterMs;
    std::string m_context = "opening";
    std::vector<std::string> m_faults;
};

class HostileEntry : public HostileSweep, public ::testing::WithParamInterface<std::string> {
  protected:
    std::string windowName() const override { return GetParam(); }
};

class HostileLongRun : public HostileSweep, public ::testing::WithParamInterface<Trial> {
  protected:
    std::string windowName() const override { return GetParam().window; }
};

TEST_P(HostileEntry, TheWindowSurvivesEveryEntryAndButton) {
    QElapsedTimer clock;
    clock.start();
    // HOSTILE_DESIGN=CookeTriplet (any sample's name, or FieldZero) tries the windows on another design.
    const QByteArray design = qgetenv("HOSTILE_DESIGN");
    openTestDesign(design.isEmpty() || fullSweep() ? "Newtonian" : design.toStdString());
    dialogs.clear();
    const std::string before = files::designSnapshot(workspace());

    QWidget* w = window();
    ASSERT_NE(w, nullptr) << "the window opens";
    const std::vector<Site> places = sites(w);
    if (qEnvironmentVariableIsSet("HOSTILE_TRACE"))
        for (const Site& p : places)
            std::fprintf(stderr, "place %s %d %s %d %d\n", qPrintable(p.box), p.boxIndex, qPrintable(p.grid), p.row,
                         p.col);
    const std::vector<ButtonKey> buttons = allButtons(w);

    // Every entry is typed somewhere in every window, and every place gets at least one.
    const int count = static_cast<int>(places.size());
    std::vector<std::pair<int, int>> trials; // place, entry
    if (count >= kHostileCount)
        for (int p = 0; p < count; ++p)
            trials.emplace_back(p, p % kHostileCount);
    else if (count > 0)
        for (int e = 0; e < kHostileCount; ++e)
            trials.emplace_back(e % count, e);
    for (const auto& [p, e] : trials) {
        const Site& place = places[static_cast<std::size_t>(p)];
        m_context = "typing '" + shortText(kHostile[e]) + "' into " + describe(place);
        if (buttons.empty() && (w = window()))
            enter(w, place, kHostile[e]);
        for (const ButtonKey& button : buttons) {
            w = window();
            ASSERT_NE(w, nullptr) << "the window opens again after a command closed it: "
                                  << dialogs.texts().join(QLatin1Char('|')).toStdString();
            enter(w, place, kHostile[e]);
            press(button);
        }
    }
    m_context = "opening";
    if (places.empty())
        for (const ButtonKey& button : buttons)
            press(button);
    // Every option and list choice in turn (the last entry of each list), with a slip standing in every
    // place, and the buttons pressed after each.
    if ((w = window())) {
        std::vector<std::pair<QString, int>> choices; // object name, and -1 for a check or option button
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && usable(b) && !b->objectName().isEmpty())
                choices.emplace_back(b->objectName(), -1);
        for (QComboBox* c : w->findChildren<QComboBox*>())
            if (usable(c) && c->count() > 1 && !c->objectName().isEmpty())
                choices.emplace_back(c->objectName(), c->count() - 1);
        if (choices.size() > static_cast<std::size_t>(kChoicesPerWindow))
            choices.resize(static_cast<std::size_t>(kChoicesPerWindow));
        int e = 0;
        for (const auto& [object, index] : choices) {
            if (!(w = window()))
                break;
            for (const Site& place : places)
                if ((w = window()))
                    enter(w, place, kHostile[(e++) % kHostileCount]);
            if (!(w = window()))
                break;
            m_context = "choosing " + object.toStdString() + " with slips in every place";
            if (index < 0) {
                if (auto* b = w->findChild<QAbstractButton*>(object); usable(b))
                    sendClick(b, b->rect().center());
            } else if (auto* c = w->findChild<QComboBox*>(object); usable(c) && index < c->count()) {
                c->setCurrentIndex(index);
            }
            for (const ButtonKey& button : buttons)
                press(button);
        }
    }
    // The window's own menu commands, each chosen with a few slips standing in every place.
    if ((w = window())) {
        const std::vector<QStringList> commands = menuCommands(w);
        for (int e : {1, 3, 6}) {
            m_context = "typing '" + shortText(kHostile[e]) + "' into every place";
            for (const Site& place : places)
                if ((w = window()))
                    enter(w, place, kHostile[e]);
            for (const QStringList& command : commands)
                choose(command);
        }
    }

    if (!kDesignChangers.count(GetParam())) {
        EXPECT_EQ(files::designSnapshot(workspace()), before) << "the design is as it was";
    }
    // Every window traps its own commands' failures with its own message; the last-resort guard that
    // names the command is for faults nobody foresaw.
    reportFaults();
    std::printf("%s: %d places, %zu buttons, %d presses, %zu faults, %lld ms\n", GetParam().c_str(), count,
                buttons.size(), m_presses, m_faults.size(), static_cast<long long>(clock.elapsed()));
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, HostileEntry, ::testing::ValuesIn(registeredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every entry in every place of a window with a long run, the other places as they were, and every
// button pressed after each: a count far out of range in one box while the rest are sound reaches the
// run itself. By default the windows with a long run on the design of a field of 0.
TEST_P(HostileLongRun, EveryEntryInEveryPlaceThenEveryButton) {
    QElapsedTimer clock;
    clock.start();
    openTestDesign(GetParam().design);
    dialogs.clear();
    const std::string before = files::designSnapshot(workspace());
    QWidget* w = window();
    ASSERT_NE(w, nullptr) << "the window opens";
    // By default the boxes: the grids' cells get their entries in the sweep of every window.
    std::vector<Site> places = sites(w);
    if (!fullSweep())
        std::erase_if(places, [](const Site& place) { return !place.grid.isEmpty(); });
    const std::vector<ButtonKey> buttons = allButtons(w);
    if (places.empty())
        for (const ButtonKey& button : buttons)
            press(button);
    sweepEveryEntryInEveryPlace(places, buttons);
    if (!kDesignChangers.count(GetParam().window)) {
        EXPECT_EQ(files::designSnapshot(workspace()), before) << "the design is as it was";
    }
    reportFaults();
    std::printf("%s on %s: %zu places, %zu buttons, %d presses, %zu faults, %lld ms\n",
                GetParam().window.c_str(), GetParam().design.c_str(), places.size(), buttons.size(),
                m_presses, m_faults.size(), static_cast<long long>(clock.elapsed()));
}

std::vector<Trial> longRunTrials() {
    std::vector<Trial> trials;
    const std::vector<std::string> windows = fullSweep() ? registeredWindows() : kLongRunWindows;
    const std::vector<std::string> designs =
        fullSweep() ? everyDesign() : std::vector<std::string>{kFieldZero};
    for (const std::string& design : designs)
        for (const std::string& window : windows)
            trials.push_back({window, design});
    return trials;
}

INSTANTIATE_TEST_SUITE_P(RunWindows, HostileLongRun, ::testing::ValuesIn(longRunTrials()),
                         [](const ::testing::TestParamInfo<Trial>& info) {
                             return info.param.window + "_" + info.param.design;
                         });

} // namespace
} // namespace orvex::test
