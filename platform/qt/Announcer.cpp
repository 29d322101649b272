#include "platform/qt/Announcer.h"

#include "platform/qt/AccessibleControls.h"

#include <QAccessible>

namespace kelvaro {

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent)
{
    InstallAccessibleControls();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TAnnouncer::placeOver(QWidget* area)
{
    setGeometry(area->geometry());
    stackUnder(area);
}

void TAnnouncer::announce(const QString& news)
{
    // The same news twice is news again: the name may not change, the
    // showing does.
    setAccessibleName(news);
    if (QAccessible::isActive()) {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    emit announced(news);
}

} // namespace kelvaro
