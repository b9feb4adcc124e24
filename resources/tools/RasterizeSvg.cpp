// Build-time tool: draws an SVG at its own size into a PNG, so that the screens of the start
// (launch and login) load no SVG support.
//     staffride_rasterize_svg [--plain-ground | --size <pixels>] <in.svg> <out.png>
// With --plain-ground, only what stands out from the artwork's plain ground is kept, so that a
// full-screen artwork becomes a small picture: the smallest rectangle whose outside is all the
// colour of the top-left pixel, with that rectangle's place as the image offset, the colour in
// the text field "Ground" (#AARRGGBB) and the artwork's size in "Canvas" ("<width>x<height>").
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QRect standingOut(const QImage &image, QRgb ground)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != ground)
                box |= QRect(x, y, 1, 1);
        }
    }
    // A plain artwork keeps one pixel, so that the picture is never empty.
    return box.isEmpty() ? QRect(0, 0, 1, 1) : box;
}

QImage onPlainGround(const QImage &image)
{
    const QRgb ground = image.pixel(0, 0);
    const QRect box = standingOut(image, ground);
    QImage picture = image.copy(box);
    picture.setOffset(box.topLeft());
    picture.setText(QStringLiteral("Ground"), QColor::fromRgba(ground).name(QColor::HexArgb));
    picture.setText(QStringLiteral("Canvas"), QStringLiteral("%1x%2").arg(image.width()).arg(image.height()));
    return picture;
}

} // namespace

int main(int argc, char **argv)
{
    const bool plainGround = argc == 4 && std::strcmp(argv[1], "--plain-ground") == 0;
    const int size = argc == 5 && std::strcmp(argv[1], "--size") == 0 ? std::atoi(argv[2]) : 0;
    if (argc != 3 && !plainGround && size <= 0) {
        std::fprintf(stderr, "usage: %s [--plain-ground | --size <pixels>] <in.svg> <out.png>\n", argv[0]);
        return 2;
    }
    const char *input = argv[argc - 2];
    const char *output = argv[argc - 1];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(input));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a valid SVG\n", input);
        return 1;
    }
    QImage image(size > 0 ? QSize(size, size) : renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const QImage picture = plainGround ? onPlainGround(image) : image;
    return picture.save(QString::fromLocal8Bit(output), "PNG") ? 0 : 1;
}
