// TSpeedButton: a flat button with a picture. Its hint is its tool tip; with
// showHint off the hint is kept but not shown (a disabled button would
// otherwise still show it). A shortcut given to the button is shown after
// the hint, in brackets.
//
// Tab and Shift+Tab stop on it, a click does not give it the focus; it shows
// a focus frame while the keyboard holds it there, and Enter and Space press
// it.
#pragma once

#include "platform/qt/FocusFrame.h"

#include <QToolButton>

namespace kelvaro {

class TSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(bool showHint READ showHint WRITE setShowHint)
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    bool showHint() const { return showHint_; }
    void setShowHint(bool show) { showHint_ = show; }

    // The hint as it shows: the tool tip, and the shortcut when there is one.
    QString shownHint() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool showHint_ = true;
    TFocusFrame focusFrame_;
};

} // namespace kelvaro
