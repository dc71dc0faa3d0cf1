// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/GridModel.h"
#include <QObject>
#include <QString>

// A named column of a grid view; its index is the model column.
class GridColumn : public QObject
{
    Q_OBJECT
public:
    GridColumn(const QString &name, int index, GridValueType type, QObject *parent);
    int index() const { return m_index; }
    GridValueType valueType() const { return m_type; }

private:
    int m_index;
    GridValueType m_type;
};

struct GridColumnDef
{
    QString name;       // the column's object name
    GridColumnFormat format;
    int width = 64;
    bool digitsOnly = false;
};
