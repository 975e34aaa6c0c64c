/*
 * Shows the tolerance report in a fixed-size dialog. The text is built once, in the constructor,
 * from the window's own copies of the lens and the tolerance source. Printing builds
 * toleranceReportPrint from the same copies, so later changes to the design or the tolerance
 * window do not reach an open report.
 */
#include "reports/windows/FrmTextReport.h"

#include "analysis/geometric/windows/ListingCanvas.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextOption>

namespace orvex::reports {

namespace {

// Tab stops of the text box in dialog units, a quarter of the font's average character width each.
constexpr int kTabStops[4] = {2, 35, 100, 160};

} // namespace

// The lens is copied into m_lens and the source is moved in, so the window does not depend on the
// caller's objects after construction.
FrmTextReport::FrmTextReport(const LensSystem& lens, ToleranceReportSource source, QWidget* parent)
    : QDialog(parent), menuBar(new QMenuBar(this)), mnuExit(menuBar->addAction(QStringLiteral("Exit"))),
      MnuPrint(menuBar->addAction(QStringLiteral("Print"))), Text1(new QPlainTextEdit(this)), m_lens(lens),
      m_source(std::move(source)) {
    setObjectName(QLatin1String(Name));
    setWindowTitle(QStringLiteral("Text Report"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    MnuPrint->setObjectName(QStringLiteral("MnuPrint"));
    // The menu bar's height in pixels is added to the fixed twips height, so the text box keeps
    // its full size below the menu.
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, platform::twipsToPixels(10770), menuHeight);
    setFixedSize(platform::twipsToPixels(10770), platform::twipsToPixels(6570) + menuHeight);

    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(platform::twipsToPixels(120), menuHeight + platform::twipsToPixels(240),
                       platform::twipsToPixels(10455), platform::twipsToPixels(6135));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every attribute of the box's type is its own, so that nothing of the program's narrower type is
    // inherited; the tab stops are measured on the type the box then shows.
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    courier.setStretch(QFont::Unstretched);
    courier.setWeight(QFont::Normal);
    courier.setItalic(false);
    Text1->setFont(courier);
    // Measured after setFont, on the font the box actually resolved. With an average width of 8
    // pixels a unit is 2 pixels, and the stops fall at 4, 70, 200 and 320 pixels.
    const double dialogUnit = QFontMetricsF(Text1->font(), Text1).averageCharWidth() / 4;
    QTextOption option = Text1->document()->defaultTextOption();
    QList<QTextOption::Tab> tabs;
    for (int stop : kTabStops)
        tabs.append(QTextOption::Tab(stop * dialogUnit, QTextOption::LeftTab));
    option.setTabs(tabs);
    Text1->document()->setDefaultTextOption(option);

    m_text = toleranceReportText(m_lens, m_source);
    QString shown = QString::fromStdString(m_text);
    // Only the shown copy is converted; reportText still returns the lines ended with CR LF.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text1->setPlainText(shown);

    connect(mnuExit, &QAction::triggered, this, &FrmTextReport::mnuExit_Click);
    connect(MnuPrint, &QAction::triggered, this, &FrmTextReport::MnuPrint_Click);
}

void FrmTextReport::mnuExit_Click() {
    close();
}

void FrmTextReport::MnuPrint_Click() {
    if (platform::msgBox(QStringLiteral("Do you want to print this Report?"), platform::MsgButtons::YesNo,
                         platform::MsgIcon::None, QString(), this) != platform::MsgResult::Yes)
        return;
    try {
        // Prints from the stored copies, not from the box, so edits the user made on screen are
        // not printed.
        analysis::printListingOnPrinter(toleranceReportPrint(m_lens, m_source), this);
    } catch (const std::exception&) {
        platform::msgBox(QStringLiteral("Print Error!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
    }
}

} // namespace orvex::reports
