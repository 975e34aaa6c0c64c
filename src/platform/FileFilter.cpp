/*
 * Converts a pipe-separated description|pattern filter into the ";;"-separated Qt form by walking
 * the parts two at a time.
 */
#include "platform/FileFilter.h"

#include <QStringList>

namespace orvex::platform {

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns =
            i + 1 < parts.size()
                ? parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).trimmed()
                : QString();
        // Drops empty pairs, such as the one a trailing "|" leaves: "a|b|" splits into "a", "b"
        // and "".
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        // Example: "Images|*.bmp;*.png" gives patterns "*.bmp *.png" and the entry "Images (*.bmp
        // *.png)".
        const QString tail = QStringLiteral("(%1)").arg(patterns);
        if (patterns.isEmpty() || description.endsWith(tail))
            entries.append(description);
        else if (description.isEmpty())
            entries.append(tail);
        else
            entries.append(description + QLatin1Char(' ') + tail);
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace orvex::platform
