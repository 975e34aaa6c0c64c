#include "app/ProgramTestSupport.h"
#include "platform/PictureBox.h"
#include "platform/WindowPlacement.h"
#include "support/PictureTexts.h"

#include <QCoreApplication>

using orvex::platform::windows;

namespace orvex::test {
namespace {

using PictureTextFit = ProgramTest;

// The deliberate exception: a rule of dashes or equals signs printed under a listing's heading reaches
// across the whole listing on purpose and may run past the picture's edge.
bool isRule(const QString& text, bool leaving) {
    const QString ink = text.trimmed();
    return leaving && ink.size() > 3 &&
           (ink.count(QLatin1Char('-')) == ink.size() || ink.count(QLatin1Char('=')) == ink.size());
}

// Every text of every visible picture of the window that leaves its picture or runs into another.
QStringList misplacedTexts(const QString& window, const QString& where) {
    QStringList found;
    QWidget* w = windows().loaded(window);
    if (!w)
        return found;
    for (const platform::PictureBox* picture : w->findChildren<platform::PictureBox*>())
        if (picture->isVisibleTo(w))
            found << testing::misplacedTexts(
                *picture, where + QLatin1Char(' ') + window + QLatin1Char('.') + picture->objectName(),
                isRule);
    return found;
}

} // namespace

// Every window, opened on each sample design at the size it opens with and once enlarged, draws each text
// of its pictures whole inside the picture and clear of the others.
TEST_F(PictureTextFit, EveryPictureTextStaysInsideItsPictureAndClearOfTheOthers) {
    QStringList misplaced;
    for (std::string_view design : testdesigns::kReferenceDesigns) {
        shell::shellHooks().markDesignUnmodified();
        openReferenceDesign(design);
        dialogs.clear();
        const QString where = QString::fromUtf8(design.data(), qsizetype(design.size()));
        for (const QString& name : windows().availableWindows()) {
            QWidget* window = windows().show(name);
            QCoreApplication::processEvents();
            if (!window)
                continue;
            misplaced << misplacedTexts(name, where);
            QWidget* outer = platform::outerWindow(window);
            outer->resize(outer->size() * 3 / 2);
            QCoreApplication::processEvents();
            misplaced << misplacedTexts(name, where + QStringLiteral(" enlarged"));
            if (name != QStringLiteral("Frmdati"))
                windows().unload(name);
            flushDeletes();
            dialogs.clear();
        }
    }
    misplaced.removeDuplicates();
    EXPECT_TRUE(misplaced.isEmpty()) << misplaced.size() << " texts:\n"
                                     << misplaced.join(QLatin1Char('\n')).toStdString();
}

} // namespace orvex::test
