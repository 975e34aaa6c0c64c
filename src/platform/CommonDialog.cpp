/*
 * Implements the common dialog object's Show operations and the setters that keep its page limits
 * in order. Each Show call clears the extended error, copies the public fields into a dialog
 * request, and writes the chosen values back into the fields when the user confirms. The file and
 * colour dialogs go through the dialog provider; font, printer and help use Qt directly. Every
 * cancel or failure path ends in fail, which returns false or throws DialogCancelledError,
 * depending on CancelError.
 */
#include "platform/CommonDialog.h"

#include "platform/ColorRef.h"
#include "platform/Dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

#include <algorithm>

namespace orvex::platform {

DialogCancelledError::DialogCancelledError(const QString& source)
    : std::runtime_error("Cancel."), m_source(source) {}

std::int16_t clsCommonDialog::Copies() const {
    // When CopiesInDeviceModeFlag is set, the count is reported as 1 whatever was stored.
    return (Flags & CopiesInDeviceModeFlag) ? 1 : m_copies;
}

void clsCommonDialog::setCopies(std::int16_t value) {
    // A negative count is stored as 0; ShowPrinter still asks the printer for at least one copy.
    m_copies = std::max<std::int16_t>(value, 0);
}

// Each page limit pushes the others so that Min <= FromPage <= ToPage <= Max holds; the comparisons
// take the value as given, before a negative one becomes 0.
void clsCommonDialog::setMax(std::int16_t value) {
    // With Min 3, FromPage 5 and ToPage 8, setMax(4) stores Max 4 and pulls ToPage and FromPage
    // down to 4, leaving Min at 3.
    m_max = std::max<std::int16_t>(value, 0);
    if (m_toPage > value)
        m_toPage = m_max;
    if (m_fromPage > value)
        m_fromPage = m_max;
    if (m_min > value)
        m_min = m_max;
}

void clsCommonDialog::setMin(std::int16_t value) {
    // With Max 2, setMin(5) raises Max, and FromPage and ToPage where they are below 5, to 5.
    m_min = std::max<std::int16_t>(value, 0);
    if (m_max < value)
        m_max = m_min;
    if (m_fromPage < value)
        m_fromPage = m_min;
    if (m_toPage < value)
        m_toPage = m_min;
}

void clsCommonDialog::setFromPage(std::int16_t value) {
    m_fromPage = std::max<std::int16_t>(value, 0);
    if (m_max < value)
        m_max = m_fromPage;
    if (m_toPage < value)
        m_toPage = m_fromPage;
    if (m_min > value)
        m_min = m_fromPage;
}

void clsCommonDialog::setToPage(std::int16_t value) {
    m_toPage = std::max<std::int16_t>(value, 0);
    if (m_max < value)
        m_max = m_toPage;
    if (m_min > value)
        m_min = m_toPage;
    if (m_fromPage > value)
        m_fromPage = m_toPage;
}

// The source text names the dialog in the raised error; with CancelError clear, the caller sees
// only false and the fields as the failing path left them.
bool clsCommonDialog::fail(const char* source) {
    if (CancelError)
        throw DialogCancelledError(QString::fromLatin1(source));
    return false;
}

bool clsCommonDialog::ShowColor() {
    m_extendedError = 0;
    // The sixteen custom colour slots get a grey ramp from white downward: slot i has 255 - 16*i
    // per channel, so slot 0 is 255 and slot 15 is 15.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, QColor(255 - 16 * i, 255 - 16 * i, 255 - 16 * i));
    // m_color is 0xBBGGRR, so it is turned into a QColor going in and back with colorRef coming
    // out; an empty answer from the provider counts as a cancel.
    const auto chosen = dialogs().color(m_parent, colorFromRef(m_color));
    if (!chosen)
        return fail("ColorDialog");
    m_color = colorRef(*chosen);
    return true;
}

bool clsCommonDialog::ShowFont() {
    m_extendedError = 0;
    QFont initial(m_fontName);
    // A FontSize of 0 or below leaves the size the QFont was built with.
    if (m_fontSize > 0)
        initial.setPointSize(m_fontSize);
    initial.setBold(m_fontBold);
    initial.setItalic(m_fontItalic);
    initial.setUnderline(m_fontUnderline);
    initial.setStrikeOut(m_fontStrikethru);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, m_parent);
    if (!ok)
        return fail("FontDialog");
    m_fontName = font.family();
    // The point size is truncated: 10.5 points is stored as 10.
    m_fontSize = static_cast<std::int16_t>(font.pointSizeF());
    // Any weight above Normal, a medium weight included, counts as bold.
    m_fontBold = font.weight() > QFont::Normal;
    m_fontItalic = font.italic();
    m_fontUnderline = font.underline();
    m_fontStrikethru = font.strikeOut();
    return true;
}

bool clsCommonDialog::ShowHelp() {
    m_extendedError = 0;
    // An empty HelpFile and a file the desktop cannot open are both handled as a cancel.
    if (m_helpFile.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(m_helpFile)))
        return fail("HelpDialog");
    return true;
}

bool clsCommonDialog::ShowOpen() {
    m_extendedError = 0;
    // MaxFileSize counts a terminating character, so a name holds at most MaxFileSize - 1
    // characters: with the default 256, a preset name is cut to 255 characters, and a chosen path
    // of 256 characters fails.
    if (MaxFileSize <= 0)
        throw std::invalid_argument("MaxFileSize must be above 0");
    FileDialogRequest request;
    request.title = p_DialogTitle;
    request.filter = Filter;
    request.initialDir = InitDir;
    request.defaultExt = DefaultExt;
    request.fileName = FileName.left(MaxFileSize - 1);
    request.overwritePrompt = (Flags & OverwritePromptFlag) != 0;
    const FileDialogResult result = dialogs().file(m_parent, request);
    if (result.accepted && result.path.size() <= MaxFileSize - 1) {
        FileName = result.path;
        m_fileTitle = QFileInfo(result.path).fileName();
        return true;
    }
    // An accepted path that is too long is reported as BufferTooSmallError; FileName is cleared on
    // every failure.
    if (result.accepted)
        m_extendedError = BufferTooSmallError;
    FileName.clear();
    return fail("FileOpenDialog");
}

bool clsCommonDialog::ShowSave() {
    FileDialogRequest request;
    request.save = true;
    request.title = p_DialogTitle;
    request.filter = Filter;
    request.initialDir = InitDir;
    request.defaultExt = DefaultExt;
    request.fileName = MaxFileSize > 0 ? FileName.left(MaxFileSize) : FileName;
    request.overwritePrompt = (Flags & OverwritePromptFlag) != 0;
    const FileDialogResult result = dialogs().file(m_parent, request);
    // The path must be shorter than MaxFileSize, as in ShowOpen; unlike ShowOpen, FileName keeps
    // its earlier value when this fails.
    if (result.accepted && result.path.size() < MaxFileSize) {
        FileName = result.path;
        m_fileTitle = QFileInfo(result.path).fileName();
        return true;
    }
    return fail("FileSaveDialog");
}

bool clsCommonDialog::ShowPrinter() {
    m_extendedError = 0;
    QPrinter printer;
    // A stored count of 0 would ask for no copies, so at least one is requested.
    printer.setCopyCount(std::max<int>(m_copies, 1));
    QPrintDialog dialog(&printer, m_parent);
    // The page range is passed only when Max is positive, and the from-to range only when ToPage
    // is positive; otherwise Qt's defaults stand.
    if (m_max > 0)
        dialog.setMinMax(m_min, m_max);
    if (m_toPage > 0)
        dialog.setFromTo(m_fromPage, m_toPage);
    if (dialog.exec() != QDialog::Accepted)
        return fail("PrintDialog");
    // Qt hands out no device context, so hdc reads 0 after the dialog.
    m_hdc = 0;
    // The dialog's range and copy count replace the fields directly, without going through the
    // ordering setters.
    m_fromPage = static_cast<std::int16_t>(dialog.fromPage());
    m_toPage = static_cast<std::int16_t>(dialog.toPage());
    m_min = static_cast<std::int16_t>(dialog.minPage());
    m_max = static_cast<std::int16_t>(dialog.maxPage());
    m_copies = static_cast<std::int16_t>(printer.copyCount());
    return true;
}

} // namespace orvex::platform
