// TSpinEdit: a one-line box holding a whole number, with up and down arrows.
//
// - Its value is its text read as a whole number; a number too long for an int
//   reads as the upper limit (the lower one when negative), and any other text
//   as the lower limit.
// - Typing accepts digits, "+", "-", the decimal separator and control keys
//   other than Enter; every other key, Enter included, is refused with a beep.
// - The arrows, the Up and Down keys and each notch of the mouse wheel add or
//   subtract 1 and bring the result within the limits; so does any value the
//   program assigns.
// - Changing a limit leaves the text alone; a value outside the limits is
//   brought to the nearer one when the box loses the keyboard focus, or when
//   bringWithinLimits() is called.
// - Every change of the text, by the user or the program, emits changed().
// - Screen readers see a spin button with the value, its limits, the text box
//   and the two arrows, named "Up" and "Down" unless named otherwise.
// - Its box and arrows take the desktop's style when that fits the widest of
//   its limits into the box it is given, otherwise the design style (see
//   DesignStyle.h), so the number always shows whole.
#pragma once

#include <QWidget>

class QLineEdit;
class QStyle;
class QToolButton;

namespace kelvaro {

class TSpinEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int minValue() const { return min_; }
    void setMinValue(int v) { min_ = v; }
    int maxValue() const { return max_; }
    void setMaxValue(int v) { max_ = v; }

    int value() const;
    void setValue(int v);
    QString text() const;

    void stepUp();
    void stepDown();

    // Brings a value outside the limits, or a number too long for an int, to
    // the nearer limit, as losing the keyboard focus does.
    void bringWithinLimits();
    // The value as bringWithinLimits() would leave it, the text unchanged;
    // with `upper`, as if that were the upper limit. Limits that cross
    // (the lower above the upper) leave the value as it is.
    int valueWithinLimits() const { return bounded(value(), max_); }
    int valueWithinLimits(int upper) const { return bounded(value(), upper); }

    QLineEdit* editor() const { return editor_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void changed();
    // A typed key was refused; the box beeps.
    void keyRefused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static bool tooLong(const QString& text);
    int bounded(int v, int upper) const;
    bool acceptsKey(const QKeyEvent& key) const;
    bool fits(QStyle* style) const;
    void fitStyle();

    QLineEdit* editor_;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int wheelRest_ = 0; // the part of a notch the wheel has turned so far
};

} // namespace kelvaro
