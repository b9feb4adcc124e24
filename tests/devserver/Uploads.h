#pragma once
// Uploads as the app makes them, and pictures to upload.

#include "ApiClient.h"

#include <QByteArray>

inline const QByteArray uploadBoundary = "xBOUNDARYx";
inline const QByteArray uploadType = "multipart/form-data; boundary=" + uploadBoundary;

// A multipart body: the text fields, then the picture as the part "file" (none when empty).
QByteArray uploadBody(const ApiClient::Fields &fields, const QByteArray &picture);
// The parts of a body one by one: a text part of any bytes, and the head of the picture's part.
QByteArray textPart(const QByteArray &name, const QByteArray &value);
QByteArray pictureHead();
// The fields of an upload of picture by a client with this sign.
ApiClient::Fields uploadFields(const QString &sign, const QByteArray &picture);
// A picture in format ("PNG", "JPEG", "BMP") of noise, so that it hardly compresses.
QByteArray pictureOf(const char *format, int width, int height);
