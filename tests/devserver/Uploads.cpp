/*
 * Builds multipart/form-data upload bodies the way the app sends them, and makes noise pictures to
 * upload. uploadBody joins one textPart per field, then an optional picture part opened by
 * pictureHead, then the closing boundary. uploadFields supplies the fields for such a body,
 * including the hex MD5 of the picture bytes.
 */
#include "Uploads.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>

QByteArray pictureHead()
{
    return "--" + uploadBoundary
           + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"312.jpg\"\r\n"
             "Content-Type: image/jpeg\r\n\r\n";
}

QByteArray textPart(const QByteArray &name, const QByteArray &value)
{
    return "--" + uploadBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

QByteArray uploadBody(const ApiClient::Fields &fields, const QByteArray &picture)
{
    QByteArray body;
    for (const auto &[name, value] : fields)
        body += textPart(name.toUtf8(), value.toUtf8());
    if (!picture.isEmpty())
        body += pictureHead() + picture + "\r\n";
    // The closing delimiter is the boundary with two trailing dashes; with no fields and an empty
    // picture the body is this line alone.
    return body + "--" + uploadBoundary + "--\r\n";
}

ApiClient::Fields uploadFields(const QString &sign, const QByteArray &picture)
{
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Md5).toHex());
    return {{"apiName", "fs.file.upload"}, {"md5", md5}, {"sign", sign}};
}

QByteArray pictureOf(const char *format, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A linear congruential step seeded with 1, so a given size always yields the same
            // pixels; the top 24 bits become RGB, and alpha is forced opaque.
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xFF000000u | (seed >> 8);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
