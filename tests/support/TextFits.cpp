/*
 * Compares the size a control's text asks for with the size it was given, then checks its place in
 * the parent.
 */
#include "tests/support/TextFits.h"

#include <QAbstractButton>
#include <QLabel>

namespace kelvaro::test {

namespace {

bool WithinParent(const QWidget& widget)
{
    // geometry() is in the parent's coordinates, as is the parent's rect(); a widget without a
    // parent passes.
    return !widget.parentWidget() || widget.parentWidget()->rect().contains(widget.geometry());
}

} // namespace

bool TextFits(const QLabel& label)
{
    const bool fits = label.wordWrap() ? label.heightForWidth(label.width()) <= label.height()
                                       : label.sizeHint().width() <= label.width() &&
                                             label.fontMetrics().height() <= label.contentsRect().height();
    return fits && WithinParent(label);
}

bool TextFits(const QAbstractButton& button)
{
    return button.sizeHint().width() <= button.width() && WithinParent(button);
}

} // namespace kelvaro::test
