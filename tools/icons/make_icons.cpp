// Renders the application icon from its SVG source into the PNG sizes of the
// hicolor icon theme: <output>/<N>x<N>/apps/<name>.png for each size given.
// A size is N (N x N pixels) or WxH; the SVG fills the whole picture.
//
// usage: make-icons <icon.svg> <output directory> <name> <size>...
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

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
        const QString folder = QStringLiteral("%1/%2x%3/apps").arg(args[2]).arg(width).arg(height);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, args[3]);
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
