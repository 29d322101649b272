// Pictures read from resources without Qt's guessing, and the pictures the
// build drew in advance from the SVG resources. An SVG drawn at a size in
// pixels is read, instead, as the picture the build drew in advance for that
// size ("emblem-32x32.png" beside "emblem.svg") when there is one: it has the
// same pixels and is much quicker to read. The icons of Icons.h read them too.
// Built without Qt Svg (KELVARO_SVG 0, as on Windows), the pictures drawn in
// advance are the only ones: a size the build did not draw is the nearest
// larger picture drawn, shrunk to it.
#pragma once

class QImage;
class QPixmap;
class QSize;
class QString;

namespace kelvaro {

// A PNG resource read as PNG: letting the reader guess the format loads every
// image plugin on the first call. Null when there is no such resource, which
// is asked first: the reader would warn on standard error about a device it
// could not open.
QImage ReadPng(const QString& resource);

// The picture the build drew in advance from an SVG resource for a size in
// pixels, the SVG filling it: ":/images/emblem.svg" drawn 32 x 32 is the
// resource ":/images/emblem-32x32.png". The build draws only sizes in the
// SVG's own proportions. Null when there is none, and for an SVG that is a
// file rather than a resource; then the SVG is drawn at run time.
QImage PreDrawnPicture(const QString& svg, const QSize& pixels);

// The picture of an SVG for `pixels` without drawing the SVG: the one drawn
// in advance for that size, else the smallest larger one (the largest when
// none is larger) scaled to fit it. Null when nothing was drawn for it.
QImage NearestPreDrawnPicture(const QString& svg, const QSize& pixels);

// An SVG drawn at a size in pixels: in advance when it was, else now (with
// Qt Svg) or from the nearest picture drawn in advance (without).
QImage DrawSvg(const QString& svg, const QSize& pixels);

// An SVG resource drawn at the given size, in points: with the pixel density
// of the screen.
QPixmap RenderSvg(const QString& resource, const QSize& size);

} // namespace kelvaro
