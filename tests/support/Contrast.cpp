/*
 * Measures colours in rendered pictures and prepares the palettes and style names to render under.
 * Luminance feeds Contrast, which FarthestFrom calls for each pixel against a face colour, such as
 * the one FaceOf gives. Nothing is kept between calls.
 */
#include "tests/support/Contrast.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvaro::test {

namespace {

double Luminance(QColor colour)
{
    // Undoes the sRGB gamma, a straight line near black and a power curve above it, so that the
    // weights below apply to linear light.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

} // namespace

double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FaceOf(const QImage& picture)
{
    QHash<QRgb, int> counts;
    // Counts the middle half of the rows, 6 to 17 of 24, without four columns at each side; a
    // picture 8 columns wide or less counts nothing and gives black.
    for (int y = picture.height() / 4; y < picture.height() * 3 / 4; ++y)
        for (int x = 4; x < picture.width() - 4; ++x)
            ++counts[picture.pixel(x, y)];
    QRgb face = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            face = it.key();
            most = it.value();
        }
    return QColor(face);
}

QRect InkOf(const QImage& picture, QColor ink, int tolerance)
{
    // Uniting with a null box gives the other box, so a picture without a match returns a null
    // one.
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::abs(pixel.red() - ink.red()) <= tolerance &&
                std::abs(pixel.green() - ink.green()) <= tolerance &&
                std::abs(pixel.blue() - ink.blue()) <= tolerance)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

QColor FarthestFrom(const QImage& picture, QColor face)
{
    // A colour's contrast with itself is 1, so a picture filled with `face` returns `face`.
    QColor farthest = face;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (const QColor pixel = picture.pixelColor(x, y);
                Contrast(pixel, face) > Contrast(farthest, face))
                farthest = pixel;
    return farthest;
}

QPalette DarkPalette()
{
    QPalette dark(QColor(0x42, 0x42, 0x45));
    dark.setColor(QPalette::Window, QColor(0x42, 0x42, 0x45));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x4f, 0x4f, 0x52));
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}

QStringList TriedStyles()
{
    return {QStringLiteral("Fusion"), QStringLiteral("Windows"), QStringLiteral("Adwaita"),
            QStringLiteral("Adwaita-Dark")};
}

QPalette WithColour(QPalette palette, QPalette::ColorRole role, QColor colour)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
    return palette;
}

} // namespace kelvaro::test
