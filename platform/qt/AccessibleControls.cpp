/*
 * Answers Qt's requests for an accessible interface with adapters over the program's own widgets.
 * Once the factory is registered, Qt hands it a class name and an object; it returns a new adapter
 * for a picture, a spin edit or a plain top-level window, and null for the rest, which leaves them
 * to Qt's own handling. The adapters keep no state of their own: they read and change the live
 * widget at each call.
 */
#include "platform/qt/AccessibleControls.h"

#include "platform/qt/ImageControl.h"
#include "platform/qt/SpinEdit.h"

#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>

namespace kelvaro {

namespace {

class AccessiblePicture : public QAccessibleWidget {
public:
    explicit AccessiblePicture(TImage* picture) : QAccessibleWidget(picture, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // A disabled picture does not offer the press; an enabled one lists it ahead of the base's
        // actions.
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    QString localizedActionDescription(const QString& action) const override
    {
        const QString described = widget()->accessibleDescription();
        if (action == pressAction() && !described.isEmpty())
            return described;
        return QAccessibleWidget::localizedActionDescription(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // The click runs from the event loop, after this call has returned. Should the picture be
        // deleted by then, the pointer is null and nothing is clicked.
        const QPointer<TImage> picture = static_cast<TImage*>(widget());
        QMetaObject::invokeMethod(
            picture,
            [picture] {
                if (picture)
                    picture->click();
            },
            Qt::QueuedConnection);
    }
};

class AccessibleSpinEdit : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinEdit(TSpinEdit* spinEdit) : QAccessibleWidget(spinEdit, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The result travels as void*, so it must first be cast to the value base: with two bases,
        // that part has another address than the object itself.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return spinEdit()->text();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return spinEdit()->value(); }
    // A variant that does not convert to an integer is set as 0.
    void setCurrentValue(const QVariant& value) override { spinEdit()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return spinEdit()->maxValue(); }
    QVariant minimumValue() const override { return spinEdit()->minValue(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    TSpinEdit* spinEdit() const { return static_cast<TSpinEdit*>(widget()); }
};

QAccessibleInterface* ControlFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Qt asks again with the name of each base class in turn, so a class derived from TImage gets
    // this adapter as well.
    if (className == QLatin1String(TImage::staticMetaObject.className()))
        return new AccessiblePicture(static_cast<TImage*>(widget));
    if (className == QLatin1String(TSpinEdit::staticMetaObject.className()))
        return new AccessibleSpinEdit(static_cast<TSpinEdit*>(widget));
    // Asked with the window's own class, before Qt's widgets are: a window
    // class made directly of QWidget would be an unnamed filler.
    const QMetaObject* own = widget->metaObject();
    // A window derived directly from QWidget matches when asked by its own name; one derived from
    // QDialog has another superclass and is left to Qt.
    if (widget->isWindow() && className == QLatin1String(own->className()) &&
        own->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleControls()
{
    // The initializer of a local static runs once in the process, so later calls skip the
    // registration.
    static const bool installed = [] {
        QAccessible::installFactory(&ControlFactory);
        return true;
    }();
    (void)installed;
}

} // namespace kelvaro
