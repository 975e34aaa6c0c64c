#pragma once
#include <QString>

namespace orvex::platform {

/// Turns a filter of "description|pattern|description|pattern" pairs ("Bitmap Image (*.bmp)|*.bmp",
/// patterns separated by ";") into the ";;"-separated form of the Qt file dialog, each entry ending
/// in its patterns in parentheses. A description that already ends with them is kept as it is; an
/// entry without a pattern keeps its description alone.
QString qtFileFilter(const QString& filter);

} // namespace orvex::platform
