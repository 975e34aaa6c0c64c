/*
 * Builds the "Export to ABERRATOR" dialog from widgets placed in twips, then runs the export.
 * Command1_Click holds a CommandGuard around runExport. runExport asks for the target path,
 * confirms any replacement, stores the path in the workspace's scratch record and disables the
 * buttons. It then runs computeOpdExport and opdFileText, each reporting to its own
 * EventPumpProgress tied to one progress bar. CmdStop_Click raises the stop request on both
 * progress objects, and an empty result from either step ends the run without a file.
 * setWavefrontChoice should be called before the export; otherwise wavelength 1 and an empty image
 * distance text are used.
 */
#include "reports/windows/FrmExportAberrator.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "base/FileAccess.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/Twips.h"
#include "reports/OpdExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::reports {

namespace {

// Names the control and sets a geometry given in twips, each of the four measures converted to
// pixels on its own.
void place(QWidget* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(platform::twipsToPixels(left), platform::twipsToPixels(top),
                         platform::twipsToPixels(width), platform::twipsToPixels(height));
}

// The dialog is passed as the Qt parent, so the dialog owns and deletes every control made here.
template <class W>
W* made(QDialog* parent, const char* name, const QString& text, int left, int top, int width, int height) {
    auto* control = new W(text, parent);
    place(control, name, left, top, width, height);
    return control;
}

// Every bar shares the same left edge, width and height in twips; only the top differs, and it
// counts 0 to 100 with no percentage text.
QProgressBar* bar(QDialog* parent, const char* name, int top) {
    auto* progress = new QProgressBar(parent);
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setTextVisible(false);
    place(progress, name, 300, top, 3975, 195);
    return progress;
}

// The frame drawn around a button.
void shape(QDialog* parent, const char* name, QWidget* around) {
    // The frame copies the button's geometry at call time, so the button must already be placed;
    // it does not follow later moves.
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setObjectName(QLatin1String(name));
    // The geometry is in pixels here, so the frame sits 3 pixels outside the button on every side.
    frame->setGeometry(around->geometry().adjusted(-3, -3, 3, 3));
    // Lowered beneath its siblings so the button stays on top and keeps receiving clicks.
    frame->lower();
}

} // namespace

// Members are initialised in their declaration order, and the progress objects come after the bars
// in the header, so ProgressBar1 and ProgressBar2 already exist when they are handed over. Moving
// those declarations above the bars would pass unset pointers.
FrmExportAberrator::FrmExportAberrator(Workspace& ws, QWidget* parent)
    : QDialog(parent),
      Label1(made<QLabel>(
          this, "Label1",
          QStringLiteral("This option allows  exporting  Otical Path Difference data into an .OPD "
                         "file to be used with \"ABERRATOR\" package.  Select the grid size then "
                         "click on <Create an OPD file> button."),
          180, 180, 5475, 615)),
      Label2(made<QLabel>(
          this, "Label2",
          QStringLiteral("Warning :Usually file creation  requires  long computation  time.If you "
                         "select 401x401grid ,then the file size will be about 4.5MB."),
          180, 840, 5535, 435)),
      Option{made<QRadioButton>(this, "Option1", QStringLiteral("101x101  Grid"), 360, 1500, 1755, 315),
             made<QRadioButton>(this, "Option2", QStringLiteral("201x201  Grid"), 360, 1860, 1755, 315),
             made<QRadioButton>(this, "Option3", QStringLiteral("301x301  Grid"), 360, 2220, 1755, 315),
             made<QRadioButton>(this, "Option4", QStringLiteral("401x401 Grid"), 360, 2580, 1755, 315)},
      Command1(
          made<QPushButton>(this, "Command1", QStringLiteral("Create an .OPD file"), 3240, 1980, 1275, 495)),
      Command2(made<QPushButton>(this, "Command2", QStringLiteral("Cancel"), 4740, 1980, 855, 495)),
      CmdStop(made<QPushButton>(this, "CmdStop", QStringLiteral("STOP"), 4740, 2640, 855, 375)),
      ProgressBar1(bar(this, "ProgressBar1", 3240)),
      Label3(made<QLabel>(this, "Label3", QStringLiteral("Computation....."), 4440, 3240, 1275, 195)),
      ProgressBar2(bar(this, "ProgressBar2", 3480)),
      Label4(made<QLabel>(this, "Label4", QStringLiteral("Exporting.........."), 4440, 3480, 1275, 195)),
      m_ws(ws), m_traceProgress(std::make_unique<platform::EventPumpProgress>(ProgressBar1)),
      m_writeProgress(std::make_unique<platform::EventPumpProgress>(ProgressBar2)) {
    setObjectName(QLatin1String(Name));
    setWindowTitle(QStringLiteral("Export to ABERRATOR"));
    // Title bar and close box only, with no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::twipsToPixels(6045), platform::twipsToPixels(3780));
    Label1->setWordWrap(true);
    Label2->setWordWrap(true);
    // Radio buttons that share a parent are mutually exclusive, so exactly one grid choice is
    // active from the start.
    Option[0]->setChecked(true);
    shape(this, "Shape1", Command1);
    shape(this, "Shape2", Command2);
    // STOP is live only between the start and the end of runExport.
    CmdStop->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &FrmExportAberrator::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmExportAberrator::Command2_Click);
    connect(CmdStop, &QPushButton::clicked, this, &FrmExportAberrator::CmdStop_Click);
}

FrmExportAberrator::~FrmExportAberrator() = default;

void FrmExportAberrator::setWavefrontChoice(int wavelength, const QString& imageDistanceText) {
    m_wavelength = wavelength;
    m_imageDistanceText = imageDistanceText;
}

// Returns the entry of kOpdExportGridHalves at the index of the first checked option, so Option3
// gives element 2. If none is checked, element 0 is used.
int FrmExportAberrator::gridHalf() const {
    for (std::size_t i = 0; i < Option.size(); ++i)
        if (Option[i]->isChecked())
            return kOpdExportGridHalves[i];
    return kOpdExportGridHalves[0];
}

// The guard's scope ends before close(). QDialog's close event goes through reject, and reject
// refuses while the dialog is busy.
void FrmExportAberrator::Command1_Click() {
    bool written = false;
    {
        platform::CommandGuard guard(this);
        // A false guard means a command is already running on this dialog, and the click is
        // dropped.
        if (!guard)
            return;
        written = runExport();
    }
    if (written)
        close();
}

bool FrmExportAberrator::runExport() {
    platform::FileDialogRequest request;
    request.save = true;
    request.filter = QStringLiteral("file (*.OPD)|*.OPD");
    request.defaultExt = QStringLiteral("OPD");
    request.initialDir = QCoreApplication::applicationDirPath();
    const platform::FileDialogResult chosen = platform::dialogs().file(this, request);
    // A cancelled dialog or an empty path leaves the workspace and the controls untouched.
    if (!chosen.accepted || chosen.path.isEmpty())
        return false;
    const QString shown = QDir::toNativeSeparators(chosen.path);
    // The prompt shows the path with native separators; any answer but Yes abandons the export
    // before anything is changed.
    if (QFileInfo::exists(chosen.path) &&
        platform::msgBox(shown + QStringLiteral(" already exists.\nDo you want to replace it?"),
                         platform::MsgButtons::YesNo, platform::MsgIcon::None, QString(),
                         this) != platform::MsgResult::Yes)
        return false;
    // The path is stored before the trace, so it stays in the scratch record even when the run
    // later fails or is stopped.
    m_ws.scratch.FileName = chosen.path.toStdString();

    Command1->setEnabled(false);
    Command2->setEnabled(false);
    CmdStop->setEnabled(true);
    // Clears the stop request left by an earlier stopped run; without this a new run would end at
    // once.
    m_traceProgress->clearStop();
    m_writeProgress->clearStop();
    ProgressBar1->setValue(0);
    ProgressBar2->setValue(0);
    // A stop leaves failure empty and written false, so a stopped export closes nothing and shows
    // no message.
    QString failure;
    bool written = false;
    // Parsing the texts, the trace and the writing all sit inside the try, so any std::exception
    // from them reaches the same error box.
    try {
        OpdExportSettings settings;
        settings.gridHalf = gridHalf();
        settings.wavelength = m_wavelength;
        settings.imageDistanceMm = numtext::readNumber(m_imageDistanceText.toStdString());
        settings.fieldYDeg = numtext::readNumber(m_ws.frmdati.Txtangolo.text());
        settings.fieldXDeg = numtext::readNumber(m_ws.frmdati.TxtangoloX.text());
        if (const std::optional<OpdExportMap> map =
                computeOpdExport(m_ws.lens, m_ws.paraxial, settings, *m_traceProgress)) {
            // STOP while the text is made ends the export as well, and leaves no file.
            if (const std::optional<std::string> text = opdFileText(*map, *m_writeProgress)) {
                // The contents are written only after the whole text exists; the path is encoded
                // in the local file name encoding.
                if (const std::optional<std::string> error =
                        files::writeFileReplacing(QFile::encodeName(chosen.path).toStdString(), *text))
                    failure = QString::fromStdString(*error);
                else
                    written = true;
            }
        }
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Runs on every path out of the try, including after an exception, so the buttons are always
    // restored.
    CmdStop->setEnabled(false);
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    if (!failure.isEmpty())
        platform::msgBox(QStringLiteral("ERROR!\n") + failure, platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
    return written;
}

void FrmExportAberrator::Command2_Click() {
    close();
}

// Covers Escape, Cancel and the close box, since each of them reaches reject.
void FrmExportAberrator::reject() {
    if (!platform::CommandGuard::isBusy(this))
        QDialog::reject();
}

// Both requests are raised so that whichever step is currently running sees one.
void FrmExportAberrator::CmdStop_Click() {
    m_traceProgress->requestStop();
    m_writeProgress->requestStop();
}

} // namespace orvex::reports
