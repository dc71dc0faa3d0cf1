// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ShortcutKeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

void ShortcutKeyFilter::install(QWidget *box)
{
    // The box is the filter's parent and deletes it with itself, so nobody has to keep the
    // pointer.
    box->installEventFilter(new ShortcutKeyFilter(box));
}

// Returning true stops the event before the box sees it; every event but a key press passes.
bool ShortcutKeyFilter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    // Keys without text (Alt+Left, Alt+Backspace) stay the box's own.
    return (modifiers & (Qt::AltModifier | Qt::MetaModifier)) && !(modifiers & Qt::ControlModifier) && !key->text().isEmpty();
}
