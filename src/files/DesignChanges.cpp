#include "files/DesignChanges.h"

#include "files/DesignFile.h"

#include <exception>

namespace orvex::files {

std::string designSnapshot(const Workspace& ws) {
    const FrmdatiModel& m = ws.frmdati;
    std::string snapshot;
    try {
        snapshot = writeDesignFile(ws.lens, m.Txtcaratteristiche.text());
    } catch (const std::exception&) {
        // A design the writer refuses is still compared by what the window shows of it.
        snapshot.assign(1, '?'); // not = "?": GCC 12 warns falsely of an overlapping copy there
    }
    // Separators that no cell or box can hold keep "ab","c" apart from "a","bc".
    constexpr char kField = '\x1f';
    constexpr char kRecord = '\x1e';
    snapshot += kRecord;
    const GridModel& grid = m.MSFlexGrid1;
    for (int row = 1; row < grid.rows(); ++row) {
        for (int col = lens_grid::Stop; col < grid.cols(); ++col) {
            snapshot += grid.text(row, col);
            snapshot += kField;
        }
        snapshot += kRecord;
    }
    for (const ControlModel* box :
         {&m.txtnumsup, &m.Txtcaratteristiche, &m.Text1, &m.Text2, &m.Txt1y, &m.Txt2y, &m.Txt3y, &m.Txtangolo,
          &m.Txt1x, &m.Txt2x, &m.Txt3x, &m.TxtangoloX}) {
        snapshot += box->text();
        snapshot += kField;
    }
    for (const ControlModel* option : {&m.Option1, &m.Option2, &m.OptionImgHeight, &m.OptionAngle})
        snapshot += option->value() ? '1' : '0';
    return snapshot;
}

void markDesignSaved(Workspace& ws) {
    ws.savedSnapshot = designSnapshot(ws);
}

bool isDesignModified(const Workspace& ws) {
    // A design without surfaces cannot be saved and holds no work: start-up's, or one just reset.
    return ws.lens.SurfaceCount != 0 && designSnapshot(ws) != ws.savedSnapshot;
}

} // namespace orvex::files
