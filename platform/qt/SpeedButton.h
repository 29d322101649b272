// TSpeedButton: a flat button with a picture that never takes the keyboard
// focus. Its hint is its tool tip; with showHint off the hint is kept but not
// shown (a disabled button would otherwise still show it).
#pragma once

#include <QToolButton>

namespace kelvaro {

class TSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(bool showHint READ showHint WRITE setShowHint)
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    bool showHint() const { return showHint_; }
    void setShowHint(bool show) { showHint_ = show; }

protected:
    bool event(QEvent* event) override;

private:
    bool showHint_ = true;
};

} // namespace kelvaro
