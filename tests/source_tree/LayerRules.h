#pragma once

#include <QDir>
#include <QList>
#include <QString>

// The layers of the application and what each may include: platform -> core -> mobility and
// shell. Mobility and the shell include each other only at the seams listed in LayerRules.cpp;
// the stand-in back-end (devserver) and the build-time tools in resources include nothing of the
// application. Tests, benches and fuzz targets stand above every layer.
namespace LayerRules {

struct Violation
{
    QString file; // relative to the source tree
    int line = 0;
    QString include; // as written
};

// Every #include "..." in the layers' sources under root that reaches a layer it may not.
QList<Violation> check(const QDir &root);

} // namespace LayerRules
