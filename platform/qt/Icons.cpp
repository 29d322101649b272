#include "platform/qt/Icons.h"

#include "platform/qt/PreDrawnPictures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#if KELVARO_SVG
#include <QSvgRenderer>
#endif
#include <QWidget>
#include <algorithm>
#include <array>

namespace kelvaro {

namespace {

// An icon whose pictures are made only when a size is first asked for, and
// then kept in the pixmap cache. The disabled state has a picture of its own
// when the icon has one; every other state but the normal one is derived
// from the normal picture by the style, as Qt's own icon engines do.
class LazyIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const QString key = QStringLiteral("kelvaro_icon_%1_%2x%3_%4")
                                .arg(serial_)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(int(mode));
        QPixmap picture;
        if (QPixmapCache::find(key, &picture))
            return picture;
        const bool ownDisabled = mode == QIcon::Disabled && hasDisabledPicture();
        picture = draw(size, ownDisabled);
        if (picture.isNull())
            return {};
        if (mode != QIcon::Normal && !ownDisabled &&
            qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            if (const QPixmap derived = QApplication::style()->generatedIconPixmap(mode, picture, &option);
                !derived.isNull())
                picture = derived;
        }
        QPixmapCache::insert(key, picture);
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        QSize size = rect.size();
        if (painter->device())
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }

protected:
    // The normal picture for `size`, or the disabled state's own picture;
    // null when there is none.
    virtual QPixmap draw(const QSize& size, bool disabled) = 0;
    virtual bool hasDisabledPicture() const = 0;

private:
    int serial_ = nextSerial_++; // copies share their pictures
    static inline int nextSerial_ = 0;
};

// Pictures drawn from SVG resources, kept in proportion within the size.
class SvgIconEngine : public LazyIconEngine {
public:
    SvgIconEngine(const QString& normal, const QString& disabled) : normal_(normal), disabled_(disabled) {}

    QIconEngine* clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("kelvaro_svg"); }
    bool isNull() override { return normal_.isEmpty(); }

protected:
    QPixmap draw(const QSize& size, bool disabled) override
    {
        const QString& resource = disabled ? disabled_ : normal_;
        if (const QImage drawn = PreDrawnPicture(resource, size); !drawn.isNull())
            return QPixmap::fromImage(drawn);
#if KELVARO_SVG
        QSvgRenderer renderer(resource);
        if (!renderer.isValid())
            return {};
        QSize drawn = renderer.defaultSize();
        if (!drawn.isNull())
            drawn.scale(size, Qt::KeepAspectRatio);
        if (drawn.isEmpty())
            return {};
        QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        return QPixmap::fromImage(image);
#else
        return QPixmap::fromImage(NearestPreDrawnPicture(resource, size));
#endif
    }

    bool hasDisabledPicture() const override
    {
        return !disabled_.isEmpty();
    }

private:
    QString normal_;
    QString disabled_;
};

// The close picture of Qt's common style, one PNG resource per size. For a
// size the picture is the smallest that is at least as large, else the
// largest, shrunk to fit: the choice of Qt's own pixmap icons. Only the
// pictures chosen are decoded, each once for all the windows.
class CloseIconEngine : public LazyIconEngine {
public:
    QIconEngine* clone() const override { return new CloseIconEngine(*this); }
    QString key() const override { return QStringLiteral("kelvaro_close"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : kSides)
            sizes.append(QSize(side, side));
        return sizes;
    }

protected:
    QPixmap draw(const QSize& size, bool) override
    {
        const qint64 wanted = qint64(size.width()) * size.height();
        const auto fits = std::find_if(kSides.begin(), kSides.end(),
                                       [&](int side) { return qint64(side) * side >= wanted; });
        const int side = fits == kSides.end() ? kSides.back() : *fits;
        const QString name = QtClosePicture(side);
        QPixmap picture;
        if (!QPixmapCache::find(name, &picture)) {
            picture = QPixmap::fromImage(ReadPng(name));
            if (picture.isNull())
                return QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(size);
            QPixmapCache::insert(name, picture);
        }
        QSize shown = picture.size();
        if (shown.width() > size.width() || shown.height() > size.height())
            shown.scale(size, Qt::KeepAspectRatio);
        if (shown != picture.size())
            picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return picture;
    }

    bool hasDisabledPicture() const override { return false; }

private:
    static constexpr std::array<int, 3> kSides{16, 32, 128}; // the common style's, ascending
};

} // namespace

QString QtClosePicture(int side)
{
    // Qt's internals: the common style's own resources, no API of Qt's.
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-close-%1.png").arg(side);
}

QIcon SvgIcon(const QString& normal)
{
    return SvgIcon(normal, QString());
}

QIcon SvgIcon(const QString& normal, const QString& disabled)
{
    return QIcon(new SvgIconEngine(normal, disabled));
}

QIcon StandardCloseIcon(const QWidget* widget)
{
    // Only a theme the desktop names is asked: the fallback theme holds the
    // icons of applications, and reading its index costs milliseconds.
    const QString theme = QIcon::themeName();
    if (!theme.isEmpty() && theme != QIcon::fallbackThemeName() &&
        QIcon::hasThemeIcon(QStringLiteral("window-close")))
        return widget->style()->standardIcon(QStyle::SP_DialogCloseButton);
    return QIcon(new CloseIconEngine);
}

} // namespace kelvaro
