/*
 * Builds the paraxial and third-order listing window: a band of five buttons framed by four drawn
 * lines, above a scrolling listing canvas. Each button is wired to its own handler. Every handler
 * first checks the object distance through objectDistanceReady, then asks ParaxialListings for one
 * listing from the workspace's lens and paraxial data. It hands that listing to showListing, which
 * clears the canvas, prints the lines and reports a failed listing in a message box.
 */
#include "analysis/geometric/windows/Frmseidel1.h"

#include "analysis/geometric/ParaxialListings.h"
#include "analysis/geometric/windows/GeometricWindowControls.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/LineControl.h"

#include <QPushButton>

namespace orvex::analysis {

namespace {

// Height of the button band; the listing canvas is placed this far below the window's top.
constexpr int kBandTwips = 600;
// The canvas is larger than the window at 13000 by 36000 twips, so the listing scrolls.
constexpr int kCanvasWidthTwips = 13000;
constexpr int kCanvasHeightTwips = 36000;

// Every button sits 80 twips down and is 375 twips high inside the band; only its left edge and
// width differ.
QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int width) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QLatin1String(name));
    placeTwips(b, left, 80, width, 375);
    return b;
}

// The line control is created with the window as its Qt parent, which owns and deletes it, so no
// pointer is kept.
void bandLine(QWidget* parent, int x1, int y1, int x2, int y2) {
    auto* line = new platform::LineControl(parent);
    line->setLine({platform::twipsToPixels(x1), platform::twipsToPixels(y1)},
                  {platform::twipsToPixels(x2), platform::twipsToPixels(y2)});
}

} // namespace

Frmseidel1::Frmseidel1(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(AberrationWindow::Frmseidel1, app, parent),
      CmdParSetup(button(client(), "CmdParSetup", "Paraxial SETUP", 60, 1700)),
      CmdRayTrace(button(client(), "CmdRayTrace", "Parax. RAY-TRACE", 1680, 1815)),
      CmdSeidel(button(client(), "CmdSeidel", "SEIDEL Coeff.", 3480, 1815)),
      CmdTransv(button(client(), "CmdTransv", "TRANSVERSAL Ab.", 5320, 1800)),
      CmdLong(button(client(), "CmdLong", "LONGITUDINAL Ab.", 7120, 1935)),
      listing(client(), kBandTwips, kCanvasWidthTwips, kCanvasHeightTwips), m_ws(ws) {
    // The four lines frame the button row: top and bottom edges at 20 and 500 twips, sides at 0
    // and 9120, just past CmdLong's right end (7120 + 1935 = 9055).
    bandLine(client(), 0, 20, 9120, 20);
    bandLine(client(), 0, 500, 9120, 500);
    bandLine(client(), 0, 0, 0, 480);
    bandLine(client(), 9120, 0, 9120, 480);
    connect(CmdParSetup, &QPushButton::clicked, this, &Frmseidel1::CmdParSetup_Click);
    connect(CmdRayTrace, &QPushButton::clicked, this, &Frmseidel1::CmdRayTrace_Click);
    connect(CmdSeidel, &QPushButton::clicked, this, &Frmseidel1::CmdSeidel_Click);
    connect(CmdTransv, &QPushButton::clicked, this, &Frmseidel1::CmdTransv_Click);
    connect(CmdLong, &QPushButton::clicked, this, &Frmseidel1::CmdLong_Click);
}

// A stored ObjectDistance of 0 passes at once. Otherwise the text typed in the data window's Text2
// box decides, so a box set to 0 since the last update stops the listing even though the stored
// distance is not 0.
bool Frmseidel1::objectDistanceReady() {
    if (m_ws.lens.ObjectDistance == 0)
        return true;
    double typed = 0;
    try {
        typed = numtext::readNumber(m_ws.frmdati.Text2.text());
    } catch (const OverflowError&) {
        return true; // a distance too large for a number is no 0; the trace uses the stored one
    }
    if (typed != 0)
        return true;
    // After the message the window closes itself, and the false return keeps the caller from
    // printing into it.
    platform::msgBox(QStringLiteral("Enter Object Height!"), platform::MsgButtons::Ok,
                     platform::MsgIcon::None, QString(), this);
    close();
    return false;
}

// Clearing first makes each command replace the previous listing instead of appending to it; lines
// printed before a failure stay on the canvas above the message.
void Frmseidel1::showListing(const ListingResult& result) {
    listing.clear();
    listing.print(result.lines);
    if (result.failed)
        platform::msgBox(QString::fromLatin1(kParaxialListingErrorText), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
}

void Frmseidel1::CmdParSetup_Click() {
    if (objectDistanceReady())
        showListing(paraxialSetupListing(m_ws.lens, m_ws.paraxial, m_ws.frmdati.Txtangolo.text()));
}

void Frmseidel1::CmdRayTrace_Click() {
    if (objectDistanceReady())
        showListing(paraxialRayTraceListing(m_ws.lens, m_ws.paraxial));
}

// The three third-order commands share one listing function and differ only in the mode they pass.
void Frmseidel1::CmdSeidel_Click() {
    if (objectDistanceReady())
        showListing(thirdOrderListing(m_ws.lens, m_ws.paraxial, ThirdOrderMode::Seidel));
}

void Frmseidel1::CmdTransv_Click() {
    if (objectDistanceReady())
        showListing(thirdOrderListing(m_ws.lens, m_ws.paraxial, ThirdOrderMode::Transverse));
}

void Frmseidel1::CmdLong_Click() {
    if (objectDistanceReady())
        showListing(thirdOrderListing(m_ws.lens, m_ws.paraxial, ThirdOrderMode::Longitudinal));
}

} // namespace orvex::analysis
