// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GridColumn.h"


GridColumn::GridColumn(const QString &name, int index, GridValueType type, QObject *parent)
    : QObject(parent), m_index(index), m_type(type)
{
    // The name becomes the QObject name, so findChild() can look a column up by it.
    setObjectName(name);
}
