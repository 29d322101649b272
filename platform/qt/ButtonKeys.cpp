#include "platform/qt/ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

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

} // namespace kelvaro
