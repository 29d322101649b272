// TFocusFrame: the focus mark of a control that draws none of its own (a
// picture, a flat button): a dotted black and white frame, two pixels wide,
// along the control's edge, readable on any picture. It shows only while the
// control holds a focus that the keyboard gave it, so a mouse user, whose
// clicks never give such controls the focus, sees nothing new.
#pragma once

class QFocusEvent;
class QWidget;

namespace kelvaro {

class TFocusFrame {
public:
    // From the control's focusInEvent: Tab, Shift+Tab and shortcuts bring the
    // frame, a click or an assignment by the program takes it away, and the
    // window's return to the front keeps what the focus had. A dialog being
    // shown tells the control it last left the focus on of a Tab before the
    // control has it; that brings no frame.
    void FocusIn(const QWidget& control, const QFocusEvent& event);
    // Whether the event is the keyboard moving the focus to the control.
    static bool ByTab(const QWidget& control, const QFocusEvent& event);
    // From the control's paintEvent, after it has drawn itself.
    void Paint(QWidget& control) const;

private:
    bool byKeyboard_ = false;
};

} // namespace kelvaro
