#include "platform/ui/Images.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

QPixmap Images::named(const QString &name, const QSize &box)
{
    if (name.isEmpty())
        return {};
    for (const char *format : {"png", "svg", "jpg"}) {
        const QString path = QStringLiteral(":/images/") + name + QLatin1Char('.') + QLatin1String(format);
        if (!QFile::exists(path))
            continue;
        // Read as the format its name says, without loading every image plugin to ask it first.
        QImageReader reader(path, format);
        reader.setAutoDetectImageFormat(false);
        const bool vector = qstrcmp(format, "svg") == 0;
        // A vector picture is drawn at the size it will be shown: scaled up afterwards it blurs.
        if (vector && box.isValid() && reader.size().isValid())
            reader.setScaledSize(reader.size().scaled(box, Qt::KeepAspectRatio));
        QImage image = reader.read();
        if (image.isNull())
            continue;
        if (!vector && box.isValid())
            image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(std::move(image));
    }
    return {};
}

QIcon Images::icon(const QString &name)
{
    const QPixmap pixmap = named(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QPixmap Images::tinted(const QPixmap &pixmap, const QColor &color)
{
    if (pixmap.isNull() || !color.isValid())
        return pixmap;
    QPixmap out(pixmap.size());
    out.setDevicePixelRatio(pixmap.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawPixmap(0, 0, pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), color);
    return out;
}
