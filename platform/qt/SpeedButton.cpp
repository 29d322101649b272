#include "qt/SpeedButton.h"

#include <QEvent>
#include <QToolTip>

namespace kelvaro {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

bool TSpeedButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !showHint_) {
        QToolTip::hideText();
        return true; // handled: neither this button nor its parent shows a hint
    }
    return QToolButton::event(event);
}

} // namespace kelvaro
