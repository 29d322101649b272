#include "platform/qt/SpinEdit.h"

#include "platform/qt/AccessibleControls.h"
#include "platform/qt/DesignStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

namespace kelvaro {

namespace {
constexpr int kButtonWidth = 15;
// The room a line edit keeps between its frame and its text on either side,
// in pixels (Qt's own, which it does not publish).
constexpr int kLineEditMargin = 2;
// The turn of one notch of a mouse wheel, in eighths of a degree; a touchpad
// sends parts of one.
constexpr int kWheelNotch = 120;
} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent), editor_(new QLineEdit(this)), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(editor_);
    editor_->setText(QStringLiteral("0"));
    editor_->installEventFilter(this);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(400);
        b->setAutoRepeatInterval(100);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAccessibleName(tr("Up"));
    down_->setAccessibleName(tr("Down"));
    InstallAccessibleControls();
    // An arrow gives the keyboard focus to the box before it counts.
    connect(up_, &QToolButton::pressed, editor_, [this] { editor_->setFocus(Qt::MouseFocusReason); });
    connect(down_, &QToolButton::pressed, editor_, [this] { editor_->setFocus(Qt::MouseFocusReason); });
    connect(up_, &QToolButton::clicked, this, &TSpinEdit::stepUp);
    connect(down_, &QToolButton::clicked, this, &TSpinEdit::stepDown);
    connect(editor_, &QLineEdit::textChanged, this, [this] {
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(this, value());
            QAccessible::updateAccessibility(&event);
        }
        emit changed();
    });
}

int TSpinEdit::value() const
{
    const QString t = editor_->text();
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    // toInt() skips spaces around a number, so " 5" parses; the comparison turns it down and it
    // reads as the lower limit.
    if (ok && t.trimmed() == t)
        return v;
    if (tooLong(t))
        return t.startsWith(u'-') ? min_ : max_;
    return min_;
}

// A whole number of more digits than an int holds: past the nearer limit.
bool TSpinEdit::tooLong(const QString& text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    (void)text.toInt(&ok, 10);
    // "2147483648" does not fit an int but is all digits, so it counts as too long; "12a" fails
    // both ways and does not.
    return !ok && wholeNumber.match(text).hasMatch();
}

int TSpinEdit::bounded(int v, int upper) const
{
    return min_ <= upper ? std::clamp(v, min_, upper) : v;
}

void TSpinEdit::setValue(int v)
{
    const QString t = QString::number(bounded(v, max_));
    if (editor_->text() != t)
        editor_->setText(t);
}

QString TSpinEdit::text() const
{
    return editor_->text();
}

void TSpinEdit::stepUp()
{
    const int v = value();
    // The sum must not overflow before setValue() can bound it. With limits 0 to 100, a typed 250
    // steps to 251 and lands on 100.
    setValue(v < std::numeric_limits<int>::max() ? v + 1 : v);
}

void TSpinEdit::stepDown()
{
    const int v = value();
    setValue(v > std::numeric_limits<int>::min() ? v - 1 : v);
}

void TSpinEdit::bringWithinLimits()
{
    const int v = value();
    if (valueWithinLimits() != v || tooLong(editor_->text()))
        setValue(v);
}

bool TSpinEdit::acceptsKey(const QKeyEvent& key) const
{
    // Enter's text is a control character, so it has to be refused before the test that lets those
    // through.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return false;
    const QString t = key.text();
    if (t.isEmpty())
        return true; // cursor, function and modifier keys type nothing
    const QChar c = t.front();
    if (c.category() == QChar::Other_Control)
        return true;
    // Keys are judged one by one, so "1-2" can be typed; value() reads it as the lower limit.
    return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') || t == QLocale().decimalPoint();
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up) {
                stepUp();
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                stepDown();
                return true;
            }
            if (!acceptsKey(*key)) {
                emit keyRefused();
                QApplication::beep();
                return true;
            }
        } else if (event->type() == QEvent::Wheel) {
            // Counted here rather than left to reach the box: Qt passes the
            // line's wheel events on only when they come from the window system.
            wheelEvent(static_cast<QWheelEvent*>(event));
            return event->isAccepted();
        } else if (event->type() == QEvent::FocusOut) {
            bringWithinLimits();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSpinEdit::wheelEvent(QWheelEvent* event)
{
    const int turn = event->angleDelta().y();
    if (turn == 0) {
        event->ignore();
        return;
    }
    event->accept();
    wheelRest_ += turn;
    // Turns of 50, 50 and 50 add up to 150: one step, with 30 kept for the next event. Division
    // rounds toward zero, so turning back works alike with negative numbers.
    const int notches = wheelRest_ / kWheelNotch;
    wheelRest_ -= notches * kWheelNotch;
    if (notches == 0)
        return;
    // As with the arrows, the box has the keyboard focus before it counts.
    editor_->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < std::abs(notches); ++i)
        notches > 0 ? stepUp() : stepDown();
}

void TSpinEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int half = h / 2;
    editor_->setGeometry(0, 0, w - kButtonWidth, h);
    up_->setGeometry(w - kButtonWidth, 0, kButtonWidth, half);
    down_->setGeometry(w - kButtonWidth, half, kButtonWidth, h - half);
    fitStyle();
}

void TSpinEdit::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The box's colours are its text box's own: a style that draws text
    // boxes as the system does (Windows') keeps the layout's colours only
    // for a text box whose palette was set on it, not inherited.
    if (event->type() == QEvent::PaletteChange)
        editor_->setPalette(palette());
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitStyle();
}

// Whether the box, drawn in `style`, shows the widest of the limits whole:
// the room a line edit keeps for its text inside its frame and the margins
// the style gives it, less the margin it keeps on either side.
bool TSpinEdit::fits(QStyle* style) const
{
    QLineEdit probe;
    probe.setStyle(style);
    probe.setFont(editor_->font());
    probe.setGeometry(0, 0, width() - kButtonWidth, height());
    probe.ensurePolished();
    QStyleOptionFrame frame;
    frame.initFrom(&probe);
    frame.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &probe);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &frame, &probe)
                           .marginsRemoved(probe.textMargins());
    const QFontMetrics metrics(editor_->font());
    const int widest = std::max(metrics.horizontalAdvance(QString::number(min_)),
                                metrics.horizontalAdvance(QString::number(max_)));
    return room.width() - 2 * kLineEditMargin >= widest && room.height() >= metrics.height();
}

void TSpinEdit::fitStyle()
{
    const bool design = !fits(style());
    if (editor_->testAttribute(Qt::WA_SetStyle) == design)
        return;
    for (QWidget* part : std::initializer_list<QWidget*>{editor_, up_, down_})
        part->setStyle(design ? DesignStyle() : nullptr);
    // A style may give the box margins of its own, which it leaves behind.
    if (design)
        editor_->setTextMargins(QMargins());
}

} // namespace kelvaro
