#pragma once
#include "analysis/wavefront/ShopTests.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

#include <QImage>

class QPushButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::wavefront {

/// What the Ronchigram and Foucault windows share: the wavelength choice, the paraxial and actual focus,
/// the UPDATE button, the square pupil picture with its work copy, the progress bar and the menus. The
/// update traces through the window's test and paints its cells.
class ShopTestFrame : public WavefrontFrame {
    Q_OBJECT
  public:
    WavelengthOptions wavelengths;      // Option1..Option6 in Frame2, Label9..Label14
    QLabel* Lbl_bflrif = nullptr;       // "Ref. Paraxial Focus "
    QLineEdit* Txtbflattuale = nullptr; // "Actual B.F.L."
    QPushButton* Command1 = nullptr;    // "UPDATE"
    platform::PictureBox* Picture1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    /// The update: the window's test through the lattice, painted cell by cell into Picture1. A failure
    /// clears the picture and says why.
    void Command1_Click();
    void Form_Activate() override;

    /// The copy of the finished picture.
    const QImage& picResult() const { return m_picResult; }
    /// What the last update said when it failed (empty after a success).
    const QString& status() const { return m_status; }
    const ShopTestResult& result() const { return m_result; }

  protected:
    ShopTestFrame(const WavefrontFrameDescriptor& descriptor, Workspace& ws, AppState& app, int pictureLeft,
                  int pictureWidth, int pictureHeight, QWidget* parent);

    /// The window's test, for the wavelength and test-plane distance chosen.
    virtual ShopTestResult runTest(int wavelength, double testDistanceMm, Progress& progress) = 0;
    /// The picture's background before painting.
    virtual QColor background() const = 0;
    /// What the window draws over the cells (the Ronchigram's outline), before the work copy.
    virtual void finishPicture() {}
    /// What the window does with the work copy (the Ronchigram's smoothing).
    virtual void afterCopy() {}
    void afterResize() override;

    Workspace& m_ws;
    QImage m_picResult;

  private:
    void fail(const QString& why);

    ShopTestResult m_result;
    QString m_status;
};

} // namespace orvex::wavefront
