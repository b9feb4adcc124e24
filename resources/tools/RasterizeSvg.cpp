// Build-time tool: draws the launch artwork's SVG at its own size, then keeps only what stands
// out from its plain ground, so that the launch screen holds a small picture instead of a whole
// screen of pixels.
//     staffride_rasterize_svg <in.svg> <out.png>
// The PNG holds the smallest rectangle whose outside is all the colour of the top-left pixel,
// with that rectangle's place as the image offset, the colour in the text field "Ground"
// (#AARRGGBB) and the artwork's size in "Canvas" ("<width>x<height>").
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <in.svg> <out.png>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a valid SVG\n", argv[1]);
        return 1;
    }
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    const QRgb ground = image.pixel(0, 0);
    const QRect box = standingOut(image, ground);
    QImage picture = image.copy(box);
    picture.setOffset(box.topLeft());
    picture.setText(QStringLiteral("Ground"), QColor::fromRgba(ground).name(QColor::HexArgb));
    picture.setText(QStringLiteral("Canvas"), QStringLiteral("%1x%2").arg(image.width()).arg(image.height()));
    return picture.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
