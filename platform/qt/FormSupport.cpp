#include "qt/FormSupport.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyle>
#include <QSvgRenderer>
#include <QWidget>
#include <algorithm>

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
        if (!button || !button->hasFocus() || !button->isEnabled() ||
            (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A window with a default button gives Enter to that button itself.
        const auto buttons = button->window()->findChildren<QPushButton*>();
        if (std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* b) { return b->isDefault(); }))
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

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

void ApplyPixelSizes(QWidget* root)
{
    const auto apply = [](QWidget* w) {
        const QVariant size = w->property("pixelSize");
        if (!size.isValid())
            return;
        QFont font = w->font();
        font.setPixelSize(size.toInt());
        w->setFont(font);
    };
    apply(root);
    for (QWidget* child : root->findChildren<QWidget*>())
        apply(child);
}

QPixmap RenderSvg(const QString& resource, const QSize& size)
{
    // Drawn with the pixels of the densest screen, so that it stays sharp
    // where one point is more than one pixel; it still takes `size` points.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QIcon StandardCloseIcon(const QWidget* widget)
{
    if (QIcon::hasThemeIcon(QStringLiteral("window-close")))
        return widget->style()->standardIcon(QStyle::SP_DialogCloseButton);
    // Each picture is decoded once for all the windows.
    QIcon icon;
    for (const int size : {16, 32, 128}) {
        const QString name =
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-close-%1.png").arg(size);
        QPixmap picture;
        if (!QPixmapCache::find(name, &picture)) {
            QImageReader reader(name, "png");
            reader.setAutoDetectImageFormat(false);
            picture = QPixmap::fromImage(reader.read());
            if (picture.isNull())
                return widget->style()->standardIcon(QStyle::SP_DialogCloseButton);
            QPixmapCache::insert(name, picture);
        }
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace kelvaro
