/*
 * A modal dialog that prints one help topic onto a scrolled picture page. The constructor sizes
 * and places the window, sets the font, then replays the topic's operations in order. showHelp is
 * the entry point, and resizing only refits the scroll bars.
 */
#include "help/windows/FrmGuida.h"

#include <QGuiApplication>
#include <QScreen>

namespace orvex::help {

using platform::pixelsToTwips;
using platform::twipsToPixels;

namespace {

// The page size in twips, fixed for every topic and given to the scrolled picture.
constexpr int kPageWidthTwips = 13000;
constexpr int kPageHeightTwips = 33000;
constexpr double kWindowWidthTwips = 12500.0;
constexpr double kWindowHeightTwips = 7500.0;

// Black, and any value not listed, falls through to black.
QColor textColour(HelpColour colour) {
    switch (colour) {
    case HelpColour::Blue:
        return {0, 0, 255};
    case HelpColour::Red:
        return {255, 0, 0};
    case HelpColour::Black:
        break;
    }
    return {0, 0, 0};
}

} // namespace

FrmGuida::FrmGuida(const AppState& state, QWidget* parent)
    : QDialog(parent), pane(this, kPageWidthTwips, kPageHeightTwips) {
    setSizeGripEnabled(true);
    resize(twipsToPixels(kWindowWidthTwips), twipsToPixels(kWindowHeightTwips));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Places the window a third of the way into the space left over: a screen 16200 twips high
        // gives (16200 − 7500) / 3 = 2900 twips from the top.
        const double top = (pixelsToTwips(area.height()) - kWindowHeightTwips) / 3.0;
        const double left = (pixelsToTwips(area.width()) - kWindowWidthTwips) / 3.0;
        move(area.left() + twipsToPixels(left), area.top() + twipsToPixels(top));
    }
    // Set before printTopic, so every printed line uses this font.
    pane.picInner->setFont(QFont(QStringLiteral("Verdana"), 9));
    printTopic(helpTopicText(state.HelpTopic));
}

void FrmGuida::showHelp(AppState& state, const std::string& key, QWidget* parent) {
    // Stored first because the constructor reads the topic key from state.
    state.HelpTopic = key;
    FrmGuida viewer(state, parent);
    // exec blocks until the user closes the window, and the viewer lives only on this stack frame.
    viewer.exec();
}

// Applies the operations in order: bold and colour operations set the page state that later line
// operations print with.
void FrmGuida::printTopic(const HelpTopicText& topic) {
    platform::PictureBox* page = pane.picInner;
    for (const HelpPageOp& op : topic.ops()) {
        switch (op.kind) {
        case HelpPageOp::Kind::Caption:
            setWindowTitle(QString::fromStdString(op.text));
            break;
        case HelpPageOp::Kind::Clear:
            page->cls();
            break;
        case HelpPageOp::Kind::Bold:
            page->setFontBold(op.bold);
            break;
        case HelpPageOp::Kind::Colour:
            page->setForeColor(textColour(op.colour));
            break;
        case HelpPageOp::Kind::Line:
            page->print(QString::fromStdString(op.text));
            break;
        }
    }
}

void FrmGuida::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Runs after the base handler, so the scroll bars match the new size.
    pane.SetScrollBars();
}

} // namespace orvex::help
