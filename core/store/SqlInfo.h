#pragma once

#include <QString>
#include <QVarLengthArray>
#include <QVariant>

class TableInfo;

// One built statement: its text with ":name" parameters, and the value of each parameter in
// the order the parameters appear in the text (so the values bind by position, with no name to
// look up).
struct SqlInfo
{
    using Values = QVarLengthArray<QVariant, 8>;

    QString sql;
    Values arguments;
    const TableInfo *tableInfo = nullptr;
};
