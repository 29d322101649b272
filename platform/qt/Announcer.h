// TAnnouncer: a live status object for screen readers. It tells news that
// appears away from the keyboard's focus (a new daily card and its sentence
// after a day change), which a screen reader would otherwise not speak: Qt 6.4
// has no announcement event, and a screen reader speaks a name change only of
// the control that has the focus.
//
// It is an invisible child laid over the area its news is shown in (the
// message area), transparent to the mouse and never focused. Screen readers
// see a notification whose name is the last news; each Announce() renames it
// and tells it as shown again, which a screen reader (Orca among them) speaks
// as a notification. Every announcement also emits announced().
#pragma once

#include <QWidget>

namespace kelvaro {

class TAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget* parent = nullptr);

    // Covers `area` (a sibling) and stays beneath it.
    void placeOver(QWidget* area);

    void announce(const QString& news);

signals:
    void announced(const QString& news);
};

} // namespace kelvaro
