/*
 * Remembers whether the keyboard gave a control its focus and draws the frame from that. Nothing
 * here requests a repaint, so a change shows when the control is next painted.
 */
#include "platform/qt/FocusFrame.h"

#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace kelvaro {

bool TFocusFrame::ByTab(const QWidget& control, const QFocusEvent& event)
{
    return (event.reason() == Qt::TabFocusReason || event.reason() == Qt::BacktabFocusReason) &&
           control.hasFocus();
}

void TFocusFrame::FocusIn(const QWidget& control, const QFocusEvent& event)
{
    switch (event.reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        byKeyboard_ = control.hasFocus();
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break;
    default:
        byKeyboard_ = false;
        break;
    }
}

void TFocusFrame::Paint(QWidget& control) const
{
    if (!byKeyboard_ || !control.hasFocus())
        return;
    QPainter painter(&control);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height: a control 100 wide
    // needs 99 to fill columns 0 to 99.
    const QRect outer = control.rect().adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    // White goes first as a solid line, and the black dots over it leave it showing in the gaps.
    for (const Qt::PenStyle style : {Qt::SolidLine, Qt::DotLine}) {
        painter.setPen(QPen(style == Qt::SolidLine ? Qt::white : Qt::black, 1, style));
        painter.drawRect(outer);
        painter.drawRect(inner);
    }
}

} // namespace kelvaro
