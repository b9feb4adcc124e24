#pragma once

#include <QByteArray>
#include <QString>

// One file part of an upload.
struct FileInfo
{
    QByteArray data;
    QString fileName;
    QString mimeType;
};
