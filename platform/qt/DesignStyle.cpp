#include "platform/qt/DesignStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>

#include <cstdlib>
#include <memory>

namespace kelvaro {

namespace {

// A colour drawn from the palette stays this close to it in each of red,
// green and blue: Fusion shades its faces a little, and text is smoothed.
constexpr int kColourTolerance = 40;

bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= kColourTolerance &&
           std::abs(a.green() - b.green()) <= kColourTolerance &&
           std::abs(a.blue() - b.blue()) <= kColourTolerance;
}

// A control of the same kind as `control` to draw, with a text whose
// letters have thick strokes.
std::unique_ptr<QAbstractButton> Probe(const QWidget& control)
{
    std::unique_ptr<QAbstractButton> probe;
    if (qobject_cast<const QRadioButton*>(&control))
        probe = std::make_unique<QRadioButton>();
    else if (qobject_cast<const QCheckBox*>(&control))
        probe = std::make_unique<QCheckBox>();
    else
        probe = std::make_unique<QPushButton>();
    probe->setText(QStringLiteral("MMMM"));
    QFont font = control.font();
    font.setBold(true);
    font.setPixelSize(16);
    probe->setFont(font);
    return probe;
}

// The colour roles of its palette that a button's layout fixes, on the
// button or on a control it is inside of (a list's items take the list's),
// up to `window`.
QList<QPalette::ColorRole> FixedRoles(const QWidget& control, const QWidget* window)
{
    // A push button draws its text and face in these, a radio or check
    // button its text in the window's text colour.
    const bool pushButton = qobject_cast<const QPushButton*>(&control) != nullptr;
    const QList<QPalette::ColorRole> drawn =
        pushButton ? QList{QPalette::ButtonText, QPalette::Button} : QList{QPalette::WindowText};
    QList<QPalette::ColorRole> roles;
    for (const QPalette::ColorRole role : drawn)
        for (const QWidget* holder = &control; holder != nullptr; holder = holder->parentWidget()) {
            if (holder->palette().isBrushSet(QPalette::Active, role)) {
                roles << role;
                break;
            }
            if (holder == window)
                break;
        }
    return roles;
}

} // namespace

QStyle* DesignStyle()
{
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        style->setParent(qApp);
    }
    return style;
}

bool DrawsPaletteColour(QStyle* style, const QWidget& control, QPalette::ColorRole role)
{
    static QHash<QString, bool> known;
    const QString key = QStringLiteral("%1/%2/%3")
                            .arg(style->name(), QString::fromLatin1(control.metaObject()->className()))
                            .arg(int(role));
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const QColor marker(255, 0, 255);
    const std::unique_ptr<QAbstractButton> probe = Probe(control);
    probe->setStyle(style);
    QPalette palette = probe->palette();
    palette.setColor(role, marker);
    probe->setPalette(palette);
    probe->resize(probe->sizeHint().expandedTo(QSize(80, 28)));
    const QImage picture = probe->grab().toImage();
    bool drawn = false;
    for (int y = 0; y < picture.height() && !drawn; ++y)
        for (int x = 0; x < picture.width() && !drawn; ++x)
            drawn = Near(picture.pixelColor(x, y), marker);
    known.insert(key, drawn);
    return drawn;
}

void KeepButtonColours(QWidget* window)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QRadioButton*>(button) &&
            !qobject_cast<QCheckBox*>(button))
            continue;
        for (const QPalette::ColorRole role : FixedRoles(*button, window))
            if (!DrawsPaletteColour(button->style(), *button, role)) {
                button->setStyle(DesignStyle());
                break;
            }
    }
}

} // namespace kelvaro
