#pragma once

#include <QString>
#include <QVariantMap>

class TableInfo;

// One built statement: its text with ":name" parameters and the value of each.
struct SqlInfo
{
    QString sql;
    QVariantMap arguments;
    const TableInfo *tableInfo = nullptr;
};
