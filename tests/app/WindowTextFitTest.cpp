#include "app/ProgramTestSupport.h"
#include "support/ControlChecks.h"

#include <QCoreApplication>
#include <QStyle>
#include <QTableWidget>

using orvex::platform::windows;

namespace orvex::test {
namespace {

using WindowTextFit = ProgramTest;

// Shows a registered window as its command would, with a design loaded, and returns it settled.
QWidget* showSettled(const QString& name) {
    QWidget* window = windows().show(name);
    QCoreApplication::processEvents();
    return window;
}

} // namespace

// Every registered window, opened on a design at the program's default font, shows each label,
// button, option, check box, list line and grid heading whole, and a click on a button reaches it.
TEST_F(WindowTextFit, EveryWindowShowsItsTextsWholeAndItsButtonsTakeClicks) {
    openReferenceDesign("CookeTriplet");
    QStringList cut;
    QStringList covered;
    for (const QString& name : windows().availableWindows()) {
        SCOPED_TRACE(name.toStdString());
        QWidget* window = showSettled(name);
        if (!window)
            continue;
        cut << testing::cutTexts(window);
        covered << testing::coveredButtons(window);
        if (name != QStringLiteral("Frmdati"))
            windows().unload(name);
        flushDeletes();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(covered.isEmpty()) << covered.join(QLatin1Char('\n')).toStdString();
}

} // namespace orvex::test

namespace orvex::test {

// Results are texts too: the wizards' A4 and A6 coefficients in full exponent form, and the ghost
// table's heads, once their command has run.
TEST_F(WindowTextFit, ResultsShowWholeOnceComputed) {
    openReferenceDesign("Newtonian");
    for (const auto& [name, command] :
         {std::pair{"FrmSchmidt", "Command1"}, std::pair{"FrmWright", "Command1"},
          std::pair{"FrmGhost", "CmdGhost"}}) {
        SCOPED_TRACE(name);
        QWidget* window = showSettled(QString::fromLatin1(name));
        ASSERT_TRUE(window);
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(command));
        ASSERT_TRUE(button);
        button->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(testing::cutTexts(window).isEmpty())
            << testing::cutTexts(window).join('\n').toStdString();
        // The ghost table's values too, the long numbers in scientific notation among them.
        for (const QTableWidget* table : window->findChildren<QTableWidget*>()) {
            const QFontMetrics metrics(table->font());
            const int margin =
                2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
            for (int row = 1; row < table->rowCount(); ++row)
                for (int col = 0; col < table->columnCount(); ++col)
                    if (const QTableWidgetItem* item = table->item(row, col)) {
                        EXPECT_LE(metrics.horizontalAdvance(item->text()), table->columnWidth(col) - margin)
                            << table->objectName().toStdString() << " " << item->text().toStdString();
                    }
        }
        windows().unload(QString::fromLatin1(name));
        flushDeletes();
    }
}

} // namespace orvex::test
