#include "platform/qt/LayoutFonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace kelvaro {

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
    void release(const QWidget* root)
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
                release(widget);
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
    filter_->release(nullptr);
}

} // namespace kelvaro
