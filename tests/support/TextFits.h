// Whether a control of a fixed layout shows the whole of its text: a label's
// text (word-wrapped or on one line) within its box, a button's text and
// mark within its box, and the box within its parent's.
#pragma once

class QAbstractButton;
class QLabel;

namespace kelvaro::test {

bool TextFits(const QLabel& label);
bool TextFits(const QAbstractButton& button);

} // namespace kelvaro::test
