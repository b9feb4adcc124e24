#pragma once

#include <QDir>
#include <QList>
#include <QString>

// The accessors written on one line in the layers' headers, a getter that returns a member or a
// setter that stores one, which nothing in the tree uses: their name occurs in no source of the
// layers, tests, benches or fuzz targets but in its own definition. A name shared with anything
// else counts as used, so the check never refuses a used accessor.
namespace AccessorUse {

struct Unused
{
    QString file; // relative to the source tree
    int line = 0;
    QString name;
};

QList<Unused> unused(const QDir &root);

} // namespace AccessorUse
