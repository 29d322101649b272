/*
 * Tells Qt's accessibility layer how to describe and operate pictures, spin edits, announcers,
 * buttons without a menu and windows made straight from QWidget. InstallAccessibleControls()
 * registers ControlFactory(), which Qt calls with an object and a class name, and which wraps the
 * widget in a matching interface or returns null to leave it to others. The wrapper classes add no
 * fields of their own, so their answers come from the live widget when asked. Requests that act on
 * a control pass BlockedByModal() first, because they arrive as direct calls and not as input
 * events that Qt could hold back.
 */
#include "platform/qt/AccessibleControls.h"

#include "platform/qt/Announcer.h"
#include "platform/qt/ImageControl.h"
#include "platform/qt/SpinEdit.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

namespace kelvaro {

namespace {

// The window's own controls, whose actions a screen reader may ask for while
// a modal window blocks it, are kept from acting as a click is kept from them.
bool BlockedByModal(const QWidget* widget)
{
    // When several modal windows are open, Qt gives the one shown last, so that one alone decides.
    const QWindow* modal = QGuiApplication::modalWindow();
    if (modal == nullptr)
        return false;
    // The handle is null until the native window has been created, so the tests below check it
    // before using it.
    const QWindow* own = widget->window()->windowHandle();
    // The modal window keeps its own controls usable, and so do windows opened from it:
    // IncludeTransients follows transient parents, so a message box above a modal dialog counts as
    // its descendant.
    if (own == modal || (own && modal->isAncestorOf(own, QWindow::IncludeTransients)))
        return false;
    // A window-modal dialog blocks only the windows it descends from. If a main window opened it,
    // the main window is blocked while an unrelated tool window is not.
    if (modal->modality() == Qt::WindowModal)
        return own && own->isAncestorOf(modal, QWindow::IncludeTransients);
    // What remains is application-modal, which blocks every window outside its own family, also
    // one without a handle yet.
    return true;
}

// A button's text as a screen reader says it: without its mnemonic marks
// ("&Close" reads "Close", "&&" reads "&").
QString WithoutMnemonic(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and copies the character after it unexamined, which is why "Save && Exit"
        // becomes "Save & Exit". A lone "&" at the very end has nothing after it and is kept.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

// A push button, tool button, check box or radio button without a menu: what
// Qt tells of each, with its actions kept from a window a modal window blocks.
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QAbstractButton* button) : QAccessibleWidget(button)
    {
        // Lets Qt report the button as the controller of objects connected to this signal. Whether
        // the button is checkable is read once here, when the interface is made.
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)")
                                                   : QStringLiteral("clicked()"));
    }

    QAccessible::Role role() const override
    {
        if (!button()->isCheckable())
            return QAccessible::Button;
        // Auto-exclusive checkable buttons are told as radio buttons, except tool buttons, which
        // stay check boxes even in an exclusive group.
        const bool radio = button()->autoExclusive() && !qobject_cast<QToolButton*>(button());
        return radio ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    // An explicit accessible name wins over the caption. Whatever is still empty at the end,
    // including the kinds of text not handled here, is answered by QAccessibleWidget.
    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = WithoutMnemonic(button()->text());
        } else if (t == QAccessible::Accelerator) {
            const auto* push = qobject_cast<QPushButton*>(button());
            // The default button reports Enter in place of its mnemonic; another button with the
            // text "&Close" reports Alt+C.
            text = push && push->isDefault()
                       ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                       : QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        state.checkable = b->isCheckable();
        state.checked = b->isChecked();
        // Qt counts a partially checked box as checked too, so the mixed flag is what tells the
        // two apart.
        if (const auto* box = qobject_cast<const QCheckBox*>(b))
            state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        state.pressed = b->isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(b))
            state.defaultButton = push->isDefault();
        if (const auto* tool = qobject_cast<const QToolButton*>(b))
            state.hotTracked = tool->autoRaise();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled button offers neither press nor toggle, in step with doAction(), which
        // refuses both.
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // Tested again when the action arrives, since the button may have been disabled or blocked
        // after its actions were listed.
        if (!widget()->isEnabled() || BlockedByModal(widget()))
            return;
        if (action == pressAction()) {
            // A tool button acts at once, as Qt's own does; a push button is
            // seen pressed for a moment first.
            if (qobject_cast<QToolButton*>(button()))
                button()->click();
            else
                button()->animateClick();
        } else if (action == toggleAction()) {
            // Changes the checked state directly and emits toggled(bool), the signal the
            // constructor registers for checkable buttons.
            button()->toggle();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        // QAbstractButton sets its shortcut from the mnemonic in its text, so a button needs no
        // explicit shortcut to have one here.
        const QString shortcut = button()->shortcut().toString();
        if (action == pressAction() && !shortcut.isEmpty())
            return {shortcut};
        return {};
    }

private:
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Presents a TImage as a button. Its press is offered only while the picture is enabled and has a
// pixmap, and doAction() relies on that same list to decide whether to click.
class AccessiblePicture : public QAccessibleWidget {
public:
    explicit AccessiblePicture(TImage* picture) : QAccessibleWidget(picture, QAccessible::Button) {}

    // A picture that shows nothing has nothing to press.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled() && !picture()->pixmap().isNull())
            names.prepend(pressAction());
        return names;
    }

    // The widget's accessible description, when set, says what pressing this picture does, in
    // place of Qt's general wording for the action.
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
        if (BlockedByModal(widget()))
            return;
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Asking actionNames() keeps one rule for offering and for acting: a disabled or empty
        // picture ignores a press even if a screen reader sends it.
        if (!actionNames().contains(pressAction()))
            return;
        // The click runs later from the event loop, and the picture may be destroyed before then;
        // the QPointer turns null in that case.
        const QPointer<TImage> shown = picture();
        QMetaObject::invokeMethod(
            shown,
            [shown] {
                // A modal window may have opened between the request and this call, so the block
                // is tested a second time.
                if (shown && !BlockedByModal(shown))
                    shown->click();
            },
            Qt::QueuedConnection);
    }

private:
    TImage* picture() const { return static_cast<TImage*>(widget()); }
};

// Adds the value interface to the widget's own, so that a screen reader can read the number and
// its limits and set a new number. Setting and the other actions are refused while a modal window
// blocks the spin edit.
class AccessibleSpinEdit : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinEdit(TSpinEdit* spinEdit) : QAccessibleWidget(spinEdit, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller gets a bare void*, so the cast to the value interface must happen here: as
        // the second base it lies at another address than the object's start.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // Gives the text as it stands in the edit, while currentValue() gives the number.
        if (t == QAccessible::Value)
            return spinEdit()->text();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return spinEdit()->value(); }
    void setCurrentValue(const QVariant& value) override
    {
        // QVariant::toInt() gives 0 for something that is no number, so such a request asks
        // setValue() for 0.
        if (!BlockedByModal(widget()))
            spinEdit()->setValue(value.toInt());
    }

    void doAction(const QString& action) override
    {
        if (!BlockedByModal(widget()))
            QAccessibleWidget::doAction(action);
    }
    QVariant maximumValue() const override { return spinEdit()->maxValue(); }
    QVariant minimumValue() const override { return spinEdit()->minValue(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    TSpinEdit* spinEdit() const { return static_cast<TSpinEdit*>(widget()); }
};

// Qt asks first with the object's own class name and then with each base class in turn until an
// interface comes back. A class derived from TImage is therefore matched when its base is asked
// for. Qt takes over the interface returned.
QAccessibleInterface* ControlFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(TImage::staticMetaObject.className()))
        return new AccessiblePicture(static_cast<TImage*>(widget));
    if (className == QLatin1String(TSpinEdit::staticMetaObject.className()))
        return new AccessibleSpinEdit(static_cast<TSpinEdit*>(widget));
    if (className == QLatin1String(TAnnouncer::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // Matched by cast and not by name, so a button of any derived class is taken at the first
    // question.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const auto* push = qobject_cast<QPushButton*>(button);
        const auto* tool = qobject_cast<QToolButton*>(button);
        // A button with a menu is left to Qt, which shows its menu.
        if (!(push && push->menu()) && !(tool && tool->menu()))
            return new AccessibleButton(button);
    }
    // Asked with the window's own class, before Qt's widgets are: a window
    // class made directly of QWidget would be an unnamed filler.
    const QMetaObject* own = widget->metaObject();
    // The direct-base test leaves classes derived from QDialog or another Qt window class to Qt,
    // which has its own interfaces for them.
    if (widget->isWindow() && className == QLatin1String(own->className()) &&
        own->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleControls()
{
    // A static local is initialised once, even with several threads calling, so the factory is
    // registered a single time however many controls ask for it.
    static const bool installed = [] {
        QAccessible::installFactory(&ControlFactory);
        return true;
    }();
    (void)installed;
}

} // namespace kelvaro
