// Renders the application icon from its SVG source into the PNG sizes of the
// hicolor icon theme: <output>/<N>x<N>/apps/<name>.png for each size given.
// A size is N (N x N pixels) or WxH; the SVG fills the whole picture. With an
// output ending in ".ico" it writes one Windows icon file of the sizes
// instead (each a PNG inside; <name> is not used), the program's icon.
//
// usage: make-icons <icon.svg> <output directory|icon.ico> <name> <size>...
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <vector>

namespace {

void Append16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF)).append(char(value >> 8 & 0xFF));
}

void Append32(QByteArray& out, qint64 value)
{
    Append16(out, int(value & 0xFFFF));
    Append16(out, int(value >> 16 & 0xFFFF));
}

// An ICO file: its header, one directory entry per picture, then the
// pictures as PNG, which Windows reads in icons from Vista on.
bool WriteIco(const QString& file, const std::vector<QImage>& images)
{
    std::vector<QByteArray> pngs;
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        if (image.width() > 256 || image.height() > 256 || !buffer.open(QIODevice::WriteOnly) ||
            !image.save(&buffer, "PNG"))
            return false;
        pngs.push_back(png);
    }
    QByteArray out;
    Append16(out, 0);
    Append16(out, 1); // an icon
    Append16(out, int(pngs.size()));
    qint64 offset = 6 + 16 * qint64(pngs.size());
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        out.append(char(images[i].width() & 0xFF)).append(char(images[i].height() & 0xFF)); // 0 is 256
        out.append(char(0)).append(char(0));                                                // no palette
        Append16(out, 1);                                                                   // planes
        Append16(out, 32);                                                                  // bits a pixel
        Append32(out, pngs[i].size());
        Append32(out, offset);
        offset += pngs[i].size();
    }
    for (const QByteArray& png : pngs)
        out += png;
    QFile ico(file);
    return ico.open(QIODevice::WriteOnly) && ico.write(out) == out.size();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: make-icons <icon.svg> <output directory> <name> <size>...\n");
        return 2;
    }
    QSvgRenderer icon(args[1]);
    if (!icon.isValid()) {
        std::fprintf(stderr, "make-icons: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    std::vector<QImage> icons;
    for (const QString& sizeText : args.mid(4)) {
        const QStringList sides = sizeText.split(QLatin1Char('x'));
        bool widthRead = false;
        bool heightRead = false;
        const int width = sides.front().toInt(&widthRead);
        const int height = sides.back().toInt(&heightRead);
        if (sides.size() > 2 || !widthRead || !heightRead || width < 1 || width > 1024 || height < 1 ||
            height > 1024) {
            std::fprintf(stderr, "make-icons: not a size: %s\n", qPrintable(sizeText));
            return 2;
        }
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            icon.render(&p, QRectF(0, 0, width, height));
        }
        if (args[2].endsWith(QLatin1String(".ico"))) {
            icons.push_back(image);
            continue;
        }
        const QString folder = QStringLiteral("%1/%2x%3/apps").arg(args[2]).arg(width).arg(height);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, args[3]);
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    if (args[2].endsWith(QLatin1String(".ico")) && !WriteIco(args[2], icons)) {
        std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
