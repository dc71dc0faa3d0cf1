// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Keeps keys held with Alt or the Meta key out of a text box: they are the window's
// shortcuts, not text. A key the window has no shortcut for is then neither typed nor
// refused by the box's validator. Alt with Ctrl stays text, as AltGr is on some systems.
class ShortcutKeyFilter : public QObject
{
    Q_OBJECT
public:
    // Filters the keys of the box, which owns the filter.
    static void install(QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
