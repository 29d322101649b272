// Reading colours off a drawn control: the contrast of two colours as the
// web's accessibility guidelines define it, the face of a button, where a
// colour is drawn, a dark palette as desktop themes give one, and the
// styles to try.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QStringList>

namespace kelvaro::test {

// From 1 (the same) to 21 (black and white); text wants at least 4.5.
double Contrast(QColor a, QColor b);
// The most frequent colour of the picture's middle band.
QColor FaceOf(const QImage& picture);
// The box around the pixels within `tolerance` of `ink` in each channel.
QRect InkOf(const QImage& picture, QColor ink, int tolerance);
// The colour of the picture that contrasts most with `face`.
QColor FarthestFrom(const QImage& picture, QColor face);
// qt6ct's "darker" scheme, in the roles it sets.
QPalette DarkPalette();
// The styles the windows are tried under: Qt's own two and Adwaita's light
// and dark ones (adwaita-qt6).
QStringList TriedStyles();
// `palette` with `role` set to `colour` in every colour group.
QPalette WithColour(QPalette palette, QPalette::ColorRole role, QColor colour);

} // namespace kelvaro::test
