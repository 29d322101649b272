/*
 * Adapts a tool button's events: tool tip requests show the hint with its shortcut or nothing,
 * Enter clicks, and a focus frame follows focus and painting.
 */
#include "platform/qt/SpeedButton.h"

#include "platform/qt/ButtonKeys.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

namespace kelvaro {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
}

QString TSpeedButton::shownHint() const
{
    if (shortcut().isEmpty())
        return toolTip();
    // Both texts go in with one arg() call, so a "%2" inside the tool tip is left as it is.
    return tr("%1 (%2)").arg(toolTip(), shortcut().toString(QKeySequence::NativeText));
}

bool TSpeedButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (!showHint_) {
            QToolTip::hideText();
            return true; // handled: neither this button nor its parent shows a hint
        }
        if (!shortcut().isEmpty() && !toolTip().isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shownHint(), this);
            return true;
        }
    }
    return QToolButton::event(event);
}

void TSpeedButton::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(*event)) {
        // A held Enter clicks once; its repeats are still accepted below, so they do not go on to
        // the parent.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void TSpeedButton::focusInEvent(QFocusEvent* event)
{
    focusFrame_.FocusIn(*this, *event);
    QToolButton::focusInEvent(event);
}

void TSpeedButton::paintEvent(QPaintEvent* event)
{
    // The button is drawn first, or it would paint over the frame.
    QToolButton::paintEvent(event);
    focusFrame_.Paint(*this);
}

} // namespace kelvaro
