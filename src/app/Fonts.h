// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QObject>
#include <QStringList>

// The window is designed with Windows fonts ("MS Sans Serif", "Arial", ...) that other
// systems seldom have; free fonts registered with QFont::insertSubstitutions stand in.
// Asking Qt for a family that is not installed is slow: fontconfig matches the name as an
// alias and sorts a fallback list for it, for every such family, which costs more than
// building the rest of the window. These helpers ask for the stand-in directly.

// Registers the free fonts that stand in for the design's Windows fonts where those are
// missing (Liberation, metric-compatible with Arial and Times New Roman, or DejaVu).
void registerFontStandIns();

// The font the application's windows and dialogs use by default: "MS Sans Serif" 8 pt,
// or its stand-in.
QFont defaultGuiFont();

// The family when it is installed; otherwise its first installed substitute, or the
// family itself when none is.
QString installedFamily(const QString &family);

// While it lives, the application's default font is the given one; the default it had comes
// back after. A window built meanwhile loads no font that it never draws: a line edit lays
// out its empty text in the default font while it is made, before its own font applies.
// (Qt's per-class fonts, such as a desktop theme's for menus and message boxes, are kept,
// and the default follows the desktop's font when it changes, as before.)
class DefaultFontWhileBuilding
{
public:
    explicit DefaultFontWhileBuilding(const QFont &font);
    ~DefaultFontWhileBuilding();
    DefaultFontWhileBuilding(const DefaultFontWhileBuilding &) = delete;
    DefaultFontWhileBuilding &operator=(const DefaultFontWhileBuilding &) = delete;

private:
    QFont m_saved;
};

// While it lives, a font set on any widget that names a family that is not installed is
// changed at once to the family's first installed substitute, keeping its other settings,
// before the widget lays out any text with it.
class InstalledFontFamilies : public QObject
{
public:
    InstalledFontFamilies();
    ~InstalledFontFamilies() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_installed;
};
