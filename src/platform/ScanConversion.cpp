#include "platform/ScanConversion.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

namespace orvex::platform {

namespace {

// Positions are whole pixels, 26.6 fixed point (64ths of a pixel) or 16.16 fixed point (65536ths), as in
// the painter's rasteriser, whose rounding the pictures must keep.
constexpr int kOne16 = 1 << 16;

inline void put(const PixelRows& rows, int x, int y, std::uint32_t pixel) {
    if (x >= 0 && x < rows.width && y >= rows.top && y < rows.bottom)
        rows.bits[static_cast<qsizetype>(y) * rows.wordsPerLine + x] = pixel;
}

struct FillEdge {
    int topY;         // first row whose centre the edge crosses
    int bottomY;      // one past the last
    long long xAtTop; // 16.16 crossing at row topY, half a pixel added
    long long slope;  // 16.16 change of the crossing per row
};

// A line of the outline is drawn along its longer axis, one pixel a step; where it meets the last line of
// the contour, a pixel both would draw is drawn once and a gap between them is closed, so that the outline
// is the painter's.
class OutlineStroker {
  public:
    OutlineStroker(const PixelRows& rows, std::uint32_t pixel) : m_rows(rows), m_pixel(pixel) {}

    void contour(std::span<const QPoint> c) {
        const std::size_t n = c.size();
        // The closing line sets where the contour is coming from when its first line is drawn; a last corner
        // that repeats the first closes nothing, so the line before it does.
        if (n > 2 && c[n - 1] == c[0])
            line(c[n - 2], c[n - 1], false);
        else
            line(c[n - 1], c[0], false);
        QPoint from = c[0];
        for (std::size_t k = 1; k < n; ++k) {
            line(from, c[k], true);
            from = c[k];
        }
        line(from, c[0], true);
    }

  private:
    enum Direction { None = 0, TopToBottom = 1, BottomToTop = 2, LeftToRight = 4, RightToLeft = 8 };
    static constexpr int kVertical = TopToBottom | BottomToTop;
    static constexpr int kHorizontal = LeftToRight | RightToLeft;
    enum Caps { CapBegin = 1, CapEnd = 2 };

    static int fixedDivide(int a, int b) { return static_cast<int>(static_cast<long long>(a) * kOne16 / b); }

    // Cuts the line to the picture widened by a pixel; true when nothing of it is left. Only a line that
    // leaves the picture is changed, so coordinates far outside cannot overflow the fixed point.
    bool clip(double& x1, double& y1, double& x2, double& y2) {
        const double xmin = -1;
        const double ymin = -1;
        const double xmax = m_rows.width + 1;
        const double ymax = m_rows.height + 1;
        if (x1 < xmin) {
            if (x2 <= xmin)
                return clipped();
            y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
            x1 = xmin;
        } else if (x1 > xmax) {
            if (x2 >= xmax)
                return clipped();
            y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
            x1 = xmax;
        }
        if (x2 < xmin) {
            m_lastX = INT_MIN;
            y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
            x2 = xmin;
        } else if (x2 > xmax) {
            m_lastX = INT_MIN;
            y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
            x2 = xmax;
        }
        if (y1 < ymin) {
            if (y2 <= ymin)
                return clipped();
            x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
            y1 = ymin;
        } else if (y1 > ymax) {
            if (y2 >= ymax)
                return clipped();
            x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
            y1 = ymax;
        }
        if (y2 < ymin) {
            m_lastX = INT_MIN;
            x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
            y2 = ymin;
        } else if (y2 > ymax) {
            m_lastX = INT_MIN;
            x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
            y2 = ymax;
        }
        return false;
    }
    bool clipped() {
        m_lastX = INT_MIN;
        return true;
    }

    // One line of the contour; `draw` false only follows it, to know where the contour comes from.
    void line(QPoint a, QPoint b, bool draw) {
        double rx1 = a.x(), ry1 = a.y(), rx2 = b.x(), ry2 = b.y();
        if (clip(rx1, ry1, rx2, ry2))
            return;
        int x1 = static_cast<int>(rx1 * 64);
        int y1 = static_cast<int>(ry1 * 64);
        int x2 = static_cast<int>(rx2 * 64);
        int y2 = static_cast<int>(ry2 * 64);
        // Along the longer axis `major`, across it `minor`: the same steps serve both orientations.
        const bool vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
        if (!vertical && x1 == x2)
            return;
        int major1 = vertical ? y1 : x1, major2 = vertical ? y2 : x2;
        int minor1 = vertical ? x1 : y1, minor2 = vertical ? x2 : y2;
        int direction = vertical ? TopToBottom : LeftToRight;
        int caps = 0;
        const bool swapped = major1 > major2;
        if (swapped) {
            std::swap(major1, major2);
            std::swap(minor1, minor2);
            direction = vertical ? BottomToTop : RightToLeft;
        }
        const int step = fixedDivide(minor2 - minor1, major2 - major1);
        int minor = minor1 * (1 << 10);
        // A line that turns straight back over the last one starts half a pixel early.
        if ((m_lastDirection ^ (vertical ? kVertical : kHorizontal)) == direction)
            caps |= swapped ? CapEnd : CapBegin;
        if (caps & CapBegin) {
            major1 -= 32;
            minor -= step >> 1;
        }
        if (caps & CapEnd)
            major2 += 32;
        int major = (major1 + 32) >> 6;
        int majorEnd = (major2 + 32) >> 6;
        if (major == majorEnd)
            return;
        const int round = step > 0 ? 32 : 0;
        minor += ((major * (1 << 6)) + round - major1) * step >> 6;
        int firstMajor = major, firstMinor = minor >> 16;
        int lastMajor = majorEnd - 1, lastMinor = (minor + (majorEnd - major - 1) * step) >> 16;
        if (swapped) {
            std::swap(firstMajor, lastMajor);
            std::swap(firstMinor, lastMinor);
        }
        const int firstX = vertical ? firstMinor : firstMajor, firstY = vertical ? firstMajor : firstMinor;
        const bool axisAligned = std::abs(step) < (1 << 14);
        if (m_lastX > INT_MIN) {
            const int lastAlong = vertical ? m_lastY : m_lastX, lastAcross = vertical ? m_lastX : m_lastY;
            if (firstX == m_lastX && firstY == m_lastY) {
                if (swapped) {
                    --majorEnd;
                } else {
                    ++major;
                    minor += step;
                }
            } else if (m_lastDirection != direction &&
                       ((axisAligned && m_lastAxisAligned && m_lastX != firstX && m_lastY != firstY) ||
                        std::abs(m_lastX - firstX) > 1 || std::abs(m_lastY - firstY) > 1)) {
                if (swapped) {
                    ++majorEnd;
                } else {
                    --major;
                    minor -= step;
                }
            } else if (m_lastDirection == direction && std::abs(lastAcross - firstMinor) <= 1 &&
                       std::abs(lastAlong - firstMajor) > 1) {
                minor += step >> 1;
                if (swapped)
                    lastMinor = minor >> 16;
                else
                    lastMinor = (minor + (majorEnd - major - 1) * step) >> 16;
            }
        }
        m_lastDirection = direction;
        m_lastAxisAligned = axisAligned;
        // At least one pixel, even where the join took the line's only one away.
        if (draw) {
            do {
                if (vertical)
                    put(m_rows, minor >> 16, major, m_pixel);
                else
                    put(m_rows, major, minor >> 16, m_pixel);
                minor += step;
            } while (++major < majorEnd);
        }
        m_lastX = vertical ? lastMinor : lastMajor;
        m_lastY = vertical ? lastMajor : lastMinor;
    }

    const PixelRows& m_rows;
    std::uint32_t m_pixel;
    int m_lastX = INT_MIN;
    int m_lastY = INT_MIN;
    int m_lastDirection = None;
    bool m_lastAxisAligned = false;
};

} // namespace

void fillPolygon(const PixelRows& rows, std::span<const QPoint> corners, std::uint32_t pixel) {
    const std::size_t n = corners.size();
    if (n < 3)
        return;
    std::array<FillEdge, 8> fewEdges;
    std::vector<FillEdge> manyEdges;
    std::array<long long, 8> fewCrossings;
    std::vector<long long> manyCrossings;
    if (n > fewEdges.size()) {
        manyEdges.resize(n);
        manyCrossings.resize(n);
    }
    FillEdge* const edges = n > fewEdges.size() ? manyEdges.data() : fewEdges.data();
    long long* const crossings = n > fewEdges.size() ? manyCrossings.data() : fewCrossings.data();
    std::size_t count = 0;
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (std::size_t k = 0; k < n; ++k) {
        QPoint a = corners[k];
        QPoint b = corners[(k + 1) % n];
        if (a.y() == b.y())
            continue;
        if (a.y() > b.y())
            std::swap(a, b);
        const double slope = (b.x() - a.x()) / static_cast<double>(b.y() - a.y());
        // The crossing of the centre of row a.y, and the per-row change truncated to 16.16 as the painter's
        // rasteriser steps it.
        const auto step = static_cast<long long>(slope * kOne16);
        edges[count++] = {a.y(), b.y(), kOne16 / 2 + static_cast<long long>(a.x()) * kOne16 + (step >> 1),
                          step};
        top = std::min(top, a.y());
        bottom = std::max(bottom, b.y());
    }
    top = std::max(top, rows.top);
    bottom = std::min(bottom, rows.bottom);
    for (int y = top; y < bottom; ++y) {
        std::size_t m = 0;
        for (std::size_t e = 0; e < count; ++e)
            if (y >= edges[e].topY && y < edges[e].bottomY)
                crossings[m++] = edges[e].xAtTop + edges[e].slope * (y - edges[e].topY);
        std::sort(crossings, crossings + m);
        std::uint32_t* const line = rows.bits + static_cast<qsizetype>(y) * rows.wordsPerLine;
        for (std::size_t k = 0; k + 1 < m; k += 2) {
            const long long from = std::max<long long>(crossings[k] >> 16, 0);
            const long long to = std::min<long long>(crossings[k + 1] >> 16, rows.width);
            for (long long x = from; x < to; ++x)
                line[x] = pixel;
        }
    }
}

void outlinePolygon(const PixelRows& rows, std::span<const QPoint> corners, std::uint32_t pixel) {
    if (corners.empty())
        return;
    OutlineStroker stroker(rows, pixel);
    stroker.contour(corners);
}

} // namespace orvex::platform
