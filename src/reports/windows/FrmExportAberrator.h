#pragma once
#include "core/Workspace.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvex::platform {
class EventPumpProgress;
}

namespace orvex::reports {

/// "Export to ABERRATOR": traces a lattice of rays over the entrance pupil at the full field and writes
/// the wavefront with its aperture mask as an ".OPD" file for the star-test program. The file is asked
/// for first; the trace and the writing show their progress and can be stopped; the file replaces an
/// existing one only once it is complete.
class FrmExportAberrator : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmExportAberrator";

    explicit FrmExportAberrator(Workspace& ws, QWidget* parent = nullptr);
    ~FrmExportAberrator() override;

    QLabel* const Label1;
    QLabel* const Label2;
    std::array<QRadioButton*, 4> Option; // Option1..Option4: 101x101 .. 401x401
    QPushButton* const Command1;         // "Create an .OPD file"
    QPushButton* const Command2;         // "Cancel"
    QPushButton* const CmdStop;          // "STOP", while the export runs
    QProgressBar* const ProgressBar1;    // the trace
    QLabel* const Label3;
    QProgressBar* const ProgressBar2; // the writing
    QLabel* const Label4;

    /// What the wavefront window hands over: its chosen wavelength (1..6) and the text of its image
    /// distance box ("Actual B.F.L.").
    void setWavefrontChoice(int wavelength, const QString& imageDistanceText);

    /// G of the selected grid option.
    int gridHalf() const;

    /// The export: the file, then the trace, then the writing; closes the dialog once the file is written.
    void Command1_Click();
    void Command2_Click();
    void CmdStop_Click();

  public slots:
    /// Escape is refused while the export runs, as the close box is.
    void reject() override;

  private:
    /// True when the file was written.
    bool runExport();

    Workspace& m_ws;
    int m_wavelength = 1;
    QString m_imageDistanceText;
    std::unique_ptr<platform::EventPumpProgress> m_traceProgress;
    std::unique_ptr<platform::EventPumpProgress> m_writeProgress;
};

} // namespace orvex::reports
