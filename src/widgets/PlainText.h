// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A tooltip that shows text as it stands: a tooltip that looks like markup is read as rich
// text, so the text is escaped, with its blanks and line breaks kept and long lines wrapped.
// Empty text gives no tooltip.
inline QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return QString();
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
