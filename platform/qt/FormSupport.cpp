#include "platform/qt/FormSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <vector>

namespace kelvaro {

namespace {

class ButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!button || !button->hasFocus() || !button->isEnabled() || !IsEnterKey(*key))
            return false;
        // Also in a dialog with a default button, as on every desktop: the
        // default button has Enter only from controls other than buttons.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

bool IsEnterKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void InstallButtonKeys(QCoreApplication& app)
{
    const QString name = QStringLiteral("buttonKeys");
    if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new ButtonKeys(&app);
    filter->setObjectName(name);
    app.installEventFilter(filter);
}

void InstallFontSubstitutes()
{
    // Liberation Sans has the metrics of Arial, the closest installed match
    // for the old dialog font as well.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

namespace {

// A widget whose layout gives its font size in pixels gets that size.
void ApplyPixelSize(QWidget* widget)
{
    const QVariant size = widget->property("pixelSize");
    if (!size.isValid())
        return;
    QFont font = widget->font();
    font.setPixelSize(size.toInt());
    widget->setFont(font);
}

} // namespace

void ApplyPixelSizes(QWidget* root)
{
    ApplyPixelSize(root);
    for (QWidget* child : root->findChildren<QWidget*>())
        ApplyPixelSize(child);
}

class TLayoutFonts::Filter : public QObject {
public:
    explicit Filter(QWidget* window) : window_(window) {}

    // Tells the widgets held back, of `root` and within it (all of them when
    // null), of their fonts, in the order of their first change: a widget
    // before those it holds.
    void Release(const QWidget* root)
    {
        std::vector<QPointer<QWidget>> told;
        const auto within = [root](const QPointer<QWidget>& w) {
            return !root || (w && (w == root || root->isAncestorOf(w)));
        };
        const auto split =
            std::stable_partition(held_.begin(), held_.end(), [&](const auto& w) { return !within(w); });
        told.assign(split, held_.end());
        held_.erase(split, held_.end());
        releasing_ = true;
        for (const QPointer<QWidget>& widget : told) {
            if (!widget)
                continue;
            QEvent change(QEvent::FontChange);
            QCoreApplication::sendEvent(widget, &change);
        }
        releasing_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (releasing_ || (type != QEvent::FontChange && type != QEvent::DynamicPropertyChange) ||
            !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != window_ && !window_->isAncestorOf(widget))
            return false;
        if (type == QEvent::DynamicPropertyChange) {
            // The layout gives a widget its font, then the font's size: now
            // the widget and those within it have their fonts. The window's
            // own size waits for the end, or every widget made inside it
            // would begin in a font of that size, which few of them keep.
            if (widget != window_ &&
                static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "pixelSize") {
                ApplyPixelSize(widget);
                Release(widget);
            }
            return false;
        }
        if (std::find(held_.begin(), held_.end(), widget) == held_.end())
            held_.emplace_back(widget);
        return true;
    }

private:
    QWidget* window_;
    std::vector<QPointer<QWidget>> held_; // font changes not told yet
    bool releasing_ = false;
};

TLayoutFonts::TLayoutFonts(QWidget* window) : filter_(std::make_unique<Filter>(window))
{
    QCoreApplication::instance()->installEventFilter(filter_.get());
}

TLayoutFonts::~TLayoutFonts()
{
    QCoreApplication::instance()->removeEventFilter(filter_.get());
    filter_->Release(nullptr);
}

namespace {

// A PNG resource read as PNG: letting the reader guess the format loads every
// image plugin on the first call. Null when there is no such resource, which
// is asked first: the reader would warn on standard error about a device it
// could not open.
QImage ReadPng(const QString& resource)
{
    if (!QFile::exists(resource))
        return {};
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The picture the build drew in advance from an SVG resource for a size in
// pixels, the SVG filling it: ":/images/emblem.svg" drawn 32 x 32 is the
// resource ":/images/emblem-32x32.png". The build draws only sizes in the
// SVG's own proportions. Null when there is none, and for an SVG that is a
// file rather than a resource; then the SVG is drawn at run time.
QImage PreDrawnPicture(const QString& svg, const QSize& pixels)
{
    if (!svg.startsWith(QLatin1String(":/")) || !svg.endsWith(QLatin1String(".svg")) || pixels.isEmpty())
        return {};
    const QImage image =
        ReadPng(svg.chopped(4) + QStringLiteral("-%1x%2.png").arg(pixels.width()).arg(pixels.height()));
    if (image.size() != pixels)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QPixmap RenderSvg(const QString& resource, const QSize& size)
{
    // Drawn with the pixels of the densest screen, so that it stays sharp
    // where one point is more than one pixel; it still takes `size` points.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    if (const QImage drawn = PreDrawnPicture(resource, size * ratio); !drawn.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(drawn, Qt::NoOpaqueDetection);
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    }
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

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
        const bool ownDisabled = mode == QIcon::Disabled && HasDisabledPicture();
        picture = Draw(size, ownDisabled);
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
    virtual QPixmap Draw(const QSize& size, bool disabled) = 0;
    virtual bool HasDisabledPicture() const = 0;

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
    QPixmap Draw(const QSize& size, bool disabled) override
    {
        const QString& resource = disabled ? disabled_ : normal_;
        if (const QImage drawn = PreDrawnPicture(resource, size); !drawn.isNull())
            return QPixmap::fromImage(drawn);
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
    }

    bool HasDisabledPicture() const override { return !disabled_.isEmpty(); }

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
    QPixmap Draw(const QSize& size, bool) override
    {
        const qint64 wanted = qint64(size.width()) * size.height();
        const auto fits = std::find_if(kSides.begin(), kSides.end(),
                                       [&](int side) { return qint64(side) * side >= wanted; });
        const int side = fits == kSides.end() ? kSides.back() : *fits;
        const QString name =
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-close-%1.png")
                .arg(side);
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

    bool HasDisabledPicture() const override { return false; }

private:
    static constexpr std::array<int, 3> kSides{16, 32, 128}; // ascending
};

} // namespace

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
