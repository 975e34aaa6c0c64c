#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <stdexcept>

namespace orvex::platform {

/// Raised by a clsCommonDialog whose CancelError is set when its dialog is cancelled: number 32755,
/// the dialog's source text ("FileOpenDialog", "FileSaveDialog", "ColorDialog", "FontDialog",
/// "PrintDialog", "HelpDialog") and the description "Cancel.".
class DialogCancelledError : public std::runtime_error {
  public:
    explicit DialogCancelledError(const QString& source);
    static constexpr int Number = 32755;
    int number() const { return Number; }
    const QString& source() const { return m_source; }
    QString description() const { return QStringLiteral("Cancel."); }

  private:
    QString m_source;
};

/// The self-contained common dialog object: the dialogs' inputs and results in public fields and
/// properties, Show operations that answer whether the user confirmed. The open, save and colour
/// dialogs go through the dialog provider; font, printer and help use Qt's own.
class clsCommonDialog {
  public:
    clsCommonDialog() = default;

    // Dialog flags, as bits.
    static constexpr std::int32_t OverwritePromptFlag = 0x2;        // save: ask before replacing a file
    static constexpr std::int32_t CopiesInDeviceModeFlag = 0x40000; // print: copies held by the printer
    static constexpr std::int32_t BufferTooSmallError = 0x3003;     // extended error: file name too long

    QString p_DialogTitle;
    bool CancelError = false;
    std::int32_t Flags = 0;
    QString DefaultExt;
    QString FileName;
    QString Filter;
    std::int32_t FilterIndex = 0;
    QString InitDir;
    std::int32_t MaxFileSize = 256;

    QString DialogTitle() const { return p_DialogTitle; }
    void setDialogTitle(const QString& value) { p_DialogTitle = value; }
    std::int32_t ExtendedError() const { return m_extendedError; }
    QWidget* Parent() const { return m_parent; }
    void setParent(QWidget* value) { m_parent = value; }
    QString FileTitle() const { return m_fileTitle; }
    /// Qt has no device context to hand out: always 0.
    std::int32_t hdc() const { return m_hdc; }

    std::int16_t Copies() const;
    void setCopies(std::int16_t value);
    std::int16_t Max() const { return m_max; }
    void setMax(std::int16_t value);
    std::int16_t Min() const { return m_min; }
    void setMin(std::int16_t value);
    std::int16_t FromPage() const { return m_fromPage; }
    void setFromPage(std::int16_t value);
    std::int16_t ToPage() const { return m_toPage; }
    void setToPage(std::int16_t value);

    /// 0xBBGGRR.
    std::int32_t Color() const { return m_color; }
    void setColor(std::int32_t value) { m_color = value; }
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool value) { m_fontBold = value; }
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool value) { m_fontItalic = value; }
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& value) { m_fontName = value; }
    std::int16_t FontSize() const { return m_fontSize; }
    void setFontSize(std::int16_t value) { m_fontSize = value; }
    bool FontStrikethru() const { return m_fontStrikethru; }
    void setFontStrikethru(bool value) { m_fontStrikethru = value; }
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool value) { m_fontUnderline = value; }

    void setHelpCommand(std::int32_t value) { m_helpCommand = value; }
    QString HelpContext() const { return m_helpContext; }
    void setHelpContext(const QString& value) { m_helpContext = value; }
    QString HelpFile() const { return m_helpFile; }
    void setHelpFile(const QString& value) { m_helpFile = value; }
    QString HelpKey() const { return m_helpKey; }
    void setHelpKey(const QString& value) { m_helpKey = value; }

    /// Each returns true when the user confirmed; on cancel it returns false, or throws
    /// DialogCancelledError when CancelError is set. ShowOpen throws std::invalid_argument for a
    /// MaxFileSize of 0 or below.
    bool ShowColor();
    bool ShowFont();
    bool ShowHelp();
    bool ShowOpen();
    bool ShowSave();
    bool ShowPrinter();

  private:
    bool fail(const char* source);

    std::int32_t m_extendedError = 0;
    QPointer<QWidget> m_parent;
    QString m_fileTitle;
    std::int32_t m_hdc = 0;
    std::int16_t m_copies = 0;
    std::int16_t m_min = 0;
    std::int16_t m_max = 0;
    std::int16_t m_fromPage = 0;
    std::int16_t m_toPage = 0;
    std::int32_t m_color = 0;
    QString m_fontName;
    std::int16_t m_fontSize = 0;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontStrikethru = false;
    bool m_fontUnderline = false;
    std::int32_t m_helpCommand = 0;
    QString m_helpContext;
    QString m_helpFile;
    QString m_helpKey;
};

} // namespace orvex::platform
