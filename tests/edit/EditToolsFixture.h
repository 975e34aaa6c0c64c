#pragma once
#include "EditFixture.h"

#include "base/NumberText.h"

#include <memory>
#include <string>
#include <vector>

namespace orvex::test {

/// The radius that names surface i of numberedSurfaces: 100 + i.
inline double radiusOf(int i) {
    return 100 + i;
}

/// `n` air surfaces, surface i with semi-diameter 20, radius 100 + i and thickness i (the last 0), the
/// stop on `stop`, a beam of 5 mm; updated.
inline std::unique_ptr<Workspace> numberedSurfaces(int n, int stop = 1) {
    auto ws = newDesign(n);
    for (int i = 1; i <= n; ++i)
        typeRow(*ws, i, "20", numtext::generalText(radiusOf(i), false), i == n ? "0" : std::to_string(i));
    ws->frmdati.markStop(stop, ws->lens);
    ws->frmdati.Text1.setText("5");
    update(*ws);
    return ws;
}

/// The radii of surfaces 1..n in order.
inline std::vector<double> radii(const Workspace& ws) {
    std::vector<double> r;
    for (int i = 1; i <= ws.lens.SurfaceCount; ++i)
        r.push_back(ws.lens.Radius[i]);
    return r;
}

/// The radii that numberedSurfaces gives surfaces listed by their old numbers.
inline std::vector<double> radiiOf(std::initializer_list<int> surfaces) {
    std::vector<double> r;
    for (int s : surfaces)
        r.push_back(radiusOf(s));
    return r;
}

} // namespace orvex::test
