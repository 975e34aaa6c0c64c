/*
 * Base for static help pages. Each page fills one vertical body layout from top to bottom through
 * the add helpers. The page is sized from twips at construction and grown once, on first show, to
 * fit its content. printLines also records its lines for printedLines.
 */
#include "shell/windows/HelpPage.h"

#include "platform/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace orvex::shell {

using platform::twipsToPixels;

HelpPage::HelpPage(const QString& caption, int widthTwips, int heightTwips, QWidget* parent)
    : QWidget(parent), m_body(new QVBoxLayout(this)) {
    setWindowTitle(caption);
    // With delete-on-close off, closing only hides the page, so it keeps its widgets and printed
    // lines for the next show.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_body->setContentsMargins(10, 8, 10, 10);
    m_body->setSpacing(4);
    resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

// The page opens at its own size, grown where the texts need more room in this font.
void HelpPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // m_fitted limits the fitting to the first show, so reopening keeps whatever size the page has
    // by then.
    if (m_fitted)
        return;
    m_fitted = true;
    // The sizes only grow. The width comes first so that the height can be computed for wrapped
    // labels at that width.
    const int width = std::max(this->width(), m_body->totalMinimumSize().width());
    resize(width, std::max(height(), m_body->totalHeightForWidth(width)));
}

void HelpPage::printLines(const QStringList& lines, int nextTopTwips) {
    // Lines build up across calls, in call order.
    m_printed += lines;
    auto* printed = new QLabel(lines.join('\n'), this);
    printed->setObjectName("PrintedText");
    // Plain-text format keeps the lines from being read as rich text.
    printed->setTextFormat(Qt::PlainText);
    printed->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (nextTopTwips > 0)
        printed->setMinimumHeight(twipsToPixels(nextTopTwips) - m_body->contentsMargins().top());
    m_body->addWidget(printed);
}

QLabel* HelpPage::makeLabel(const QString& text, bool wrap) {
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

QLabel* HelpPage::addLabel(const QString& text, bool wrap) {
    QLabel* label = makeLabel(text, wrap);
    m_body->addWidget(label);
    return label;
}

void HelpPage::addTerm(const QString& term, const QString& explanation, int termWidthTwips) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    QLabel* word = makeLabel(term, false);
    // Rows given the same term width start their explanations at the same x.
    word->setMinimumWidth(twipsToPixels(termWidthTwips));
    word->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = word->font();
    bold.setBold(true);
    word->setFont(bold);
    row->addWidget(word, 0, Qt::AlignTop);
    row->addWidget(makeLabel(explanation), 1);
    m_body->addLayout(row);
}

QLabel* HelpPage::makeBoxLabel(const QString& text) {
    QLabel* box = makeLabel(text, false);
    // The box frame, 3 px margin and black-on-white palette make the label look like an entry box.
    box->setFrameShape(QFrame::Box);
    box->setMargin(3);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    box->setPalette(palette);
    return box;
}

} // namespace orvex::shell
