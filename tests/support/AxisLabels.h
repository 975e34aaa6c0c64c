#pragma once
#include "platform/PictureBox.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace orvex::testing {

/// The names of the shipped sample designs (the .ovx files of the test designs' folder), sorted.
inline std::vector<std::string> sampleDesignNames() {
    std::vector<std::string> names;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(ORVEX_TEST_DATA_DIR) / "designs"))
        if (file.path().extension() == ".ovx")
            names.push_back(file.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// Pixels by which the ink of labels on one axis may start apart: the glyphs' own margins differ.
inline constexpr double kAxisSlack = 3.0;

/// The number a label reads, a trailing "%" and blanks aside; false for a text that is not a number.
inline bool labelNumber(const QString& text, double& value) {
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    bool ok = false;
    value = t.trimmed().toDouble(&ok);
    return ok;
}

/// The numeric labels a picture drew that read the same as another on the same axis: two labels whose
/// ink starts at the same column (a vertical axis) or the same row (a horizontal axis), as
/// "where: "a" and "b" read the same".
inline QStringList repeatedAxisLabels(const platform::PictureBox& picture, const QString& where) {
    struct Label {
        QString text;
        double value;
        QRectF rect;
    };
    std::vector<Label> labels;
    for (const platform::DrawnText& drawn : picture.drawnTexts()) {
        double value = 0;
        if (labelNumber(drawn.text, value))
            labels.push_back({drawn.text, value, drawn.rect});
    }
    QStringList found;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const Label& a = labels[i];
            const Label& b = labels[j];
            const bool column = std::abs(a.rect.left() - b.rect.left()) <= kAxisSlack;
            const bool row = std::abs(a.rect.top() - b.rect.top()) <= kAxisSlack;
            if ((column || row) && a.value == b.value && a.rect != b.rect)
                found << QStringLiteral("%1: \"%2\" and \"%3\" read the same").arg(where, a.text, b.text);
        }
    return found;
}

} // namespace orvex::testing
