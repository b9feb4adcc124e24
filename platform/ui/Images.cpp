#include "platform/ui/Images.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

QPixmap Images::named(const QString &name, const QSize &box)
{
    if (name.isEmpty())
        return {};
    for (const char *ext : {".png", ".svg", ".jpg"}) {
        const QString path = QStringLiteral(":/images/") + name + QLatin1String(ext);
        if (!QFile::exists(path))
            continue;
        QPixmap pixmap;
        if (qstrcmp(ext, ".png") == 0) {
            // Qt's own PNG reader, without loading every image plugin to ask it first.
            QImageReader reader(path, "png");
            reader.setAutoDetectImageFormat(false);
            pixmap = QPixmap::fromImage(reader.read());
        } else if (box.isValid() && qstrcmp(ext, ".svg") == 0) {
            // Drawn at the size it will be shown: a vector picture scaled up afterwards blurs.
            QImageReader reader(path, "svg");
            if (reader.size().isValid())
                reader.setScaledSize(reader.size().scaled(box, Qt::KeepAspectRatio));
            pixmap = QPixmap::fromImage(reader.read());
        } else {
            pixmap.load(path);
        }
        if (!pixmap.isNull() && box.isValid() && qstrcmp(ext, ".svg") != 0 && pixmap.size() != box)
            pixmap = pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!pixmap.isNull())
            return pixmap;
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
