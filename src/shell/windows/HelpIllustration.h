#pragma once
#include <QWidget>

namespace orvex::shell {

/// The drawings of the lens-data help pages: light running from left to right through lenses, with
/// the quantities a page explains marked on them.
class HelpIllustration : public QWidget {
    Q_OBJECT
  public:
    enum class Subject {
        SurfaceData, // a lens with its radii, thickness and half-diameter
        Radius,      // a biconvex lens with the centres of curvature of its two faces
        Thickness,   // two air-spaced lenses with the axial thicknesses D1, D2 and D3
    };

    explicit HelpIllustration(Subject subject, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Subject m_subject;
};

} // namespace orvex::shell
