// Draws the screen shots of the maker's three programs into the data
// directory: orv1.jpg, qy1.jpg and brindle20.jpg. Run in the data directory,
// which holds Verticle.DTA for the engine and the card pictures under bmps/.
//
// usage: make-screenshots <bmps directory>
#include "tools/screenshots/Screens.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

struct Shot {
    const char* file;
    QSize size; // the client area of the screenshot viewer at its window size for this program
    QWidget* (*build)(const QSize&);
};

bool Save(const Shot& shot, const QString& directory)
{
    std::unique_ptr<QWidget> window(shot.build(shot.size));
    window->show();
    QApplication::processEvents();
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB888);
    window->hide();
    const QString file = directory + "/" + shot.file;
    if (picture.size() != shot.size || !picture.save(file, "JPEG", 90)) {
        std::fprintf(stderr, "make-screenshots: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-screenshots <bmps directory>\n");
        return 2;
    }
    const QString directory = QString::fromLocal8Bit(argv[1]);
    screens::SetCardDirectory(directory);

    QApplication::setStyle(QStyleFactory::create("Windows"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    QApplication::setFont(font);

    const Shot shots[] = {
        {"orv1.jpg", QSize(640, 474), screens::BuildOrvanel},
        {"qy1.jpg", QSize(647, 471), screens::BuildQuillory},
        {"brindle20.jpg", QSize(752, 601), screens::BuildBrindlemoor},
    };
    try {
        for (const Shot& shot : shots)
            if (!Save(shot, directory))
                return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-screenshots: %s\n", e.what());
        return 1;
    }
    return 0;
}
