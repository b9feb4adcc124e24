/*
 * Checks the images and data compiled into the program against the source tree: the collection
 * file resources.qrc, the files in the images folder and the name table in images/README.md must
 * agree with each other. listedImages and documentedNames read the source files through
 * STAFFRIDE_SOURCE_DIR, while every load goes through a ":/" path, so a file listed but not
 * compiled in fails here. Each listed image must decode and draw something at twice its size, and
 * Images::named must draw a vector picture at the size of the box asked for while fitting a raster
 * one into it.
 */
#include "platform/ui/Images.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QRegularExpression>
#include <QResource>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
const QString kResources = QStringLiteral(STAFFRIDE_SOURCE_DIR "/resources");

// The image files the resource collection lists, as "images/<file>".
QStringList listedImages()
{
    QFile qrc(kResources + QStringLiteral("/resources.qrc"));
    if (!qrc.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    QXmlStreamReader xml(&qrc);
    while (!xml.atEnd()) {
        // Any file element counts, whatever prefix element it sits in; readElementText leaves the
        // reader at the element's end, so the loop carries on after it.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("file")) {
            const QString file = xml.readElementText();
            if (file.startsWith(QLatin1String("images/")))
                files.append(file);
        }
    }
    return files;
}

// The names the image list gives in its tables' first column.
QStringList documentedNames()
{
    QFile readme(kResources + QStringLiteral("/images/README.md"));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList names;
    // A row counts when its line opens with a table cell holding one backticked name: "|
    // `star_dark` | ..." gives star_dark. MultilineOption lets ^ match at each line's start rather
    // than only the text's.
    static const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\|"), QRegularExpression::MultilineOption);
    for (auto it = row.globalMatch(QString::fromUtf8(readme.readAll())); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

// How code finds an image by the name a screen uses.
QString resourcePath(const QString &name)
{
    // A name not ending in ".png" is taken as an SVG without its extension: "star_dark" becomes
    // ":/images/star_dark.svg", while a PNG name keeps its extension as given.
    return name.endsWith(QLatin1String(".png")) ? QStringLiteral(":/images/") + name
                                                : QStringLiteral(":/images/") + name + QStringLiteral(".svg");
}

bool hasVisiblePixel(const QImage &image)
{
    // Converting to ARGB32 first lets one loop read alpha the same way whatever format the source
    // came in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) > 0)
                return true;
        }
    }
    return false;
}

TEST(Resources, EveryListedImageRendersAtTwiceItsSize)
{
    const QStringList files = listedImages();
    ASSERT_GT(files.size(), 60);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString path = QStringLiteral(":/") + file;
        ASSERT_TRUE(QFile::exists(path)) << "not compiled in";
        if (file.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer renderer(path);
            EXPECT_TRUE(renderer.isValid());
        }
        QImageReader reader(path);
        const QSize size = reader.size();
        ASSERT_TRUE(size.isValid()) << reader.errorString().toStdString();
        // Reading at a scaled size makes an SVG render at that size rather than being stretched
        // afterwards; a 24x24 image is read as 48x48.
        reader.setScaledSize(size * 2);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), size * 2);
        EXPECT_TRUE(hasVisiblePixel(image)) << "renders nothing";
        // QIcon goes through another loading path than QImageReader, so both must produce the
        // picture.
        EXPECT_FALSE(QIcon(path).pixmap(size * 2).isNull());
    }
}

TEST(Resources, EveryImageFileIsListed)
{
    const QStringList onDisk = QDir(kResources + QStringLiteral("/images"))
                                   .entryList({QStringLiteral("*.svg"), QStringLiteral("*.png")}, QDir::Files);
    const QStringList files = listedImages();
    for (const QString &file : onDisk)
        EXPECT_TRUE(files.contains(QStringLiteral("images/") + file)) << file.toStdString();
}

TEST(Resources, EveryDocumentedNameLoadsByItsExactName)
{
    const QStringList names = documentedNames();
    ASSERT_GT(names.size(), 60);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(QImage(resourcePath(name)).isNull());
    }
    // And nothing compiled in goes without its entry in the list.
    for (const QString &file : listedImages()) {
        // mid(7) drops the "images/" prefix; ".svg" is cut because the list names SVGs without it,
        // while PNGs keep theirs, the same rule resourcePath applies.
        const QString name = file.mid(7).endsWith(QLatin1String(".svg")) ? file.mid(7).chopped(4) : file.mid(7);
        EXPECT_TRUE(names.contains(name)) << file.toStdString();
    }
}

// Pixels neither clear nor solid: the soft edge a picture gets when it is scaled up.
int softPixels(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int soft = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            soft += qAlpha(image.pixel(x, y)) > 0 && qAlpha(image.pixel(x, y)) < 255;
    return soft;
}

TEST(Resources, VectorPictureAskedForInABoxIsDrawnAtThatSizeNotScaledUp)
{
    const QPixmap own = Images::named("star_dark");
    ASSERT_FALSE(own.isNull());
    const QSize box = own.size() * 3;
    const QPixmap drawn = Images::named("star_dark", box);
    EXPECT_EQ(drawn.size(), box);
    const QPixmap scaledUp = own.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A picture drawn at the box's size keeps hard edges, so it must have fewer than half as many
    // partly transparent pixels as the same picture scaled up.
    EXPECT_LT(softPixels(drawn) * 2, softPixels(scaledUp));
    // A box of another shape keeps the picture's own.
    EXPECT_EQ(Images::named("star_dark", QSize(box.width() * 2, box.height())).size(), box);
}

TEST(Resources, RasterPictureAskedForInABoxIsFittedIntoIt)
{
    const QPixmap own = Images::named("flash1");
    ASSERT_FALSE(own.isNull());
    const QPixmap fitted = Images::named("flash1", own.size() / 2);
    EXPECT_EQ(fitted.size(), own.size() / 2);
}

TEST(Resources, DefaultPlacesAreStillThere)
{
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/data/defpos.json")));
}

TEST(Resources, WhatAStartReadsNeedsNoDecoderOfItsOwn)
{
    // zstd, rcc's default, would be paged in for these alone; zlib is paged in anyway for PNGs.
    for (const char *path : {":/style/app.qss", ":/data/defpos.json", ":/map/shanghai.map.json"}) {
        SCOPED_TRACE(path);
        const QResource resource(QString::fromLatin1(path));
        ASSERT_TRUE(resource.isValid());
        // Uncompressed or zlib both pass; only zstd fails.
        EXPECT_NE(resource.compressionAlgorithm(), QResource::Compression::ZstdCompression);
    }
}
} // namespace
