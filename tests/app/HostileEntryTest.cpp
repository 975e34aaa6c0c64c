#include "app/ProgramTestSupport.h"
#include "core/windows/DesignWorkspace.h"
#include "files/DesignChanges.h"
#include "platform/CommandFailure.h"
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
#include <set>
#include <string>
#include <vector>

// Every window of the program, opened on a sample design, gets a slip of the hand typed into each of its
// boxes and grid cells in turn, each of its buttons pressed after every entry and each of its menu commands
// chosen after a few: the program must live through all of it and keep the design unless changing it is
// what the window is for.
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
};
constexpr int kHostileCount = static_cast<int>(std::size(kHostile));
// Grid cells typed into per grid, and how long a command may run before STOP is pressed: enough to
// reach every kind of cell and every step of a run, while the whole test stays within minutes.
constexpr int kCellsPerGrid = 8;
constexpr int kStopAfterMs = 400;
// Option buttons, check boxes and lists turned per window before its buttons are pressed again.
constexpr int kChoicesPerWindow = 12;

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
};

class HostileEntry : public ProgramTest, public ::testing::WithParamInterface<std::string> {
  protected:
    QString name() const { return QString::fromStdString(GetParam()); }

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
        addShownBoxes({}, -1);
        // Boxes on the other pages of a tab control are typed into with their page turned up.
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

    // Presses the button in the window as it now is.
    void press(const ButtonKey& key) {
        QWidget* w = window();
        if (!w)
            return;
        QPushButton* button = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->objectName() == key.name && b->text() == key.text)
                button = b;
        if (!usable(button))
            return;
        if (qEnvironmentVariableIsSet("HOSTILE_TRACE"))
            std::fprintf(stderr, "press %s [%s]\n", qPrintable(key.name), qPrintable(key.text));
        runCommand(w, [&] { sendClick(button, button->rect().center()); });
    }

    // Runs a command of the window, letting a long run go on for a while before STOP is pressed, and
    // closing whatever modal window the command opens.
    void runCommand(QWidget* w, const std::function<void()>& command) {
        QElapsedTimer clock;
        clock.start();
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&, under = QPointer<QWidget>(w)] {
            closeModals(under);
            if (clock.elapsed() > kStopAfterMs && under) {
                for (QPushButton* b : under->findChildren<QPushButton*>())
                    if (usable(b) && b->text().trimmed().compare(QStringLiteral("STOP"), Qt::CaseInsensitive) == 0)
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
        runCommand(w, [&] { action->trigger(); });
    }

    int m_presses = 0;
};

TEST_P(HostileEntry, TheWindowSurvivesEveryEntryAndButton) {
    QElapsedTimer clock;
    clock.start();
    // HOSTILE_DESIGN=CookeTriplet (any sample's name) tries the windows on another design.
    const QByteArray design = qgetenv("HOSTILE_DESIGN");
    openReferenceDesign(design.isEmpty() ? "Newtonian" : design.toStdString());
    dialogs.clear();
    const std::string before = files::designSnapshot(workspace());

    QWidget* w = window();
    ASSERT_NE(w, nullptr) << "the window opens";
    const std::vector<Site> places = sites(w);
    if (qEnvironmentVariableIsSet("HOSTILE_TRACE"))
        for (const Site& p : places)
            std::fprintf(stderr, "place %s %d %s %d %d\n", qPrintable(p.box), p.boxIndex, qPrintable(p.grid), p.row,
                         p.col);
    std::vector<ButtonKey> buttons;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisible())
            buttons.push_back({b->objectName(), b->text()});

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
    int failures = 0;
    for (const auto& shown : dialogs.shown())
        if (shown.text.contains(QStringLiteral("could not be completed"))) {
            ++failures;
            if (qEnvironmentVariableIsSet("HOSTILE_TRACE"))
                std::fprintf(stderr, "caught: %s\n", qPrintable(shown.text.left(300)));
        }
    // Every window traps its own commands' failures with its own message; the last-resort guard that
    // names the command is for faults nobody foresaw.
    EXPECT_EQ(failures, 0) << "failures reached the last-resort guard (HOSTILE_TRACE=1 names them)";
    std::printf("%s: %d places, %zu buttons, %d presses, %d caught by the last-resort guard, %lld ms\n",
                GetParam().c_str(), count, buttons.size(), m_presses, failures,
                static_cast<long long>(clock.elapsed()));
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, HostileEntry, ::testing::ValuesIn(registeredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace orvex::test
