/*
 * Overwrites four colour roles in its own copy of a palette, so the caller's palette stays
 * unchanged.
 */
#include "info/PagePalette.h"

namespace kelvaro {

QPalette PagePalette(QPalette base)
{
    // Each group holds its own colours; one left out would keep those of `base`, for example when
    // the window is inactive.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        base.setColor(group, QPalette::Base, Qt::white);
        base.setColor(group, QPalette::Text, group == QPalette::Disabled ? Qt::darkGray : Qt::black);
        base.setColor(group, QPalette::Link, Qt::blue);
        base.setColor(group, QPalette::LinkVisited, Qt::darkMagenta);
    }
    return base;
}

} // namespace kelvaro
