/*
 * Gives the screenshot builders their common parts: readings fixed to one date, card names and
 * pictures, tool bar icons and an empty main window. A TMagi goes through Read first, which sets
 * its clock, birthday, date and spread; PeriodCard and PeriodDate then pick values from it by
 * period index. CardPixmap finds its files through cardDirectory, shared by the whole program run,
 * so SetCardDirectory has to come before the first card is drawn. An unusable birthday or an
 * unreadable card picture ends in a std::runtime_error.
 */
#include "tools/screenshots/Screens.h"

#include "platform/core/DateText.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

#include <iterator>
#include <stdexcept>

namespace screens {

namespace {

// Given without a slash at the end, since CardPixmap puts one before the file name.
QString cardDirectory;

} // namespace

// Month, day and year without leading zeros, so March 7 starts "3/7/". Read passes this same text
// to the reading, so the date shown in the windows is the one the cards are worked out for.
QString ShotDateText()
{
    return QString("%1/%2/%3").arg(kShotMonth).arg(kShotDay).arg(kShotYear);
}

void Read(kelvaro::TMagi& magi, const char* birthday, kelvaro::TSpreadType type)
{
    // The day the pictures are taken on, at noon.
    static const kelvaro::FixedClock clock(kelvaro::EncodeDate(kShotYear, kShotMonth, kShotDay) + 0.5);
    // Only the address is handed over. The clock is static so that it outlives whichever TMagi
    // still points to it.
    magi.SetClock(&clock);
    magi.SetBirthday(birthday);
    magi.SetCurDate(ShotDateText().toStdString());
    magi.SetSpreadType(type);
    // 1 to 52 are the suited cards and 53 is the Joker; a Birth Card outside that range is taken
    // as a birthday that could not be read.
    if (magi.BC() < 1 || magi.BC() > 53)
        throw std::runtime_error(std::string("no reading for ") + birthday);
}

// The short form of a card, shown in the periods table and also the base name of its picture file.
QString Code(std::int16_t card)
{
    return QString::fromStdString(kelvaro::CardCode(card));
}

// The numbers run suit by suit from the ace. Card 30 gives 29 % 13 = 3 and 29 / 13 = 2, the Four
// of Diamonds. A number outside 1 to 53 gives an empty text, so its label stays blank.
QString CardName(std::int16_t card)
{
    if (card == 53)
        return "The Joker";
    if (card < 1 || card > 52)
        return QString();
    static const char* const ranks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                        "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
    static const char* const suits[] = {"Hearts", "Clubs", "Diamonds", "Spades"};
    return QString("%1 of %2").arg(ranks[(card - 1) % 13], suits[(card - 1) / 13]);
}

// The index must be 0 to 6 and is not checked. PeriodCard and PeriodDate use the same order, so
// one index means the same period in all three.
QString PlanetName(int index)
{
    static const char* const names[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
    return names[index];
}

// The getters answer for the spread the reading is set to, so for the year's periods it must be
// set to spYearly.
std::int16_t PeriodCard(const kelvaro::TMagi& magi, int index)
{
    const std::int16_t cards[] = {magi.Mer(), magi.Ven(), magi.Mar(), magi.Jup(),
                                  magi.Sat(), magi.Ura(), magi.Nep()};
    return cards[index];
}

QString PeriodDate(const kelvaro::TMagi& magi, int index)
{
    // Holds pointers to the reading's own strings, so one string is converted and none of the
    // others is copied.
    const std::string* dates[] = {&magi.MerDate(), &magi.VenDate(), &magi.MarDate(), &magi.JupDate(),
                                  &magi.SatDate(), &magi.UraDate(), &magi.NepDate()};
    return QString::fromStdString(*dates[index]);
}

void SetCardDirectory(const QString& directory)
{
    cardDirectory = directory;
}

// Reads the file anew on each call, trims it, scales it and clips it to a rounded outline. The
// proportions of the picture are not kept, so callers pass sizes close to 71 by 96.
QPixmap CardPixmap(std::int16_t card, int width, int height, const QColor& background)
{
    const QString file = cardDirectory + "/" + Code(card) + ".bmp";
    QImage picture(file);
    if (picture.isNull())
        throw std::runtime_error("cannot read the card picture " + file.toStdString());
    // Drop the picture's own corner pixels: one pixel in from each edge.
    picture = picture.copy(1, 1, picture.width() - 2, picture.height() - 2);

    QPixmap pixmap(width, height);
    pixmap.fill(background);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath outline;
    // About a fourteenth of the width: 71 pixels give a radius of roughly 5. Cards narrower than
    // 28 pixels keep a radius of 2.
    const qreal radius = std::max(2.0, width / 14.0);
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // pixmap.
    outline.addRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), radius, radius);
    p.setClipPath(outline);
    p.drawImage(QRect(0, 0, width, height),
                picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // With the clip still on, the outer half of the outline would be cut away.
    p.setClipping(false);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawPath(outline);
    return pixmap;
}

namespace {

// The tool bar pictures, each drawn in a 16 by 16 square with the outline pen
// set; the colour is the picture's own where it has one.

void DrawNewSheet(QPainter& p, const QColor&)
{
    // A sheet with a folded corner.
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(10.5, 1.5), QPointF(13.5, 4.5), QPointF(13.5, 14.5),
                             QPointF(3.5, 14.5)}));
    p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
}

void DrawFolder(QPainter& p, const QColor&)
{
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
    p.setBrush(QColor(255, 225, 120));
    // The front flap is painted last, as it has to cover the back of the folder.
    p.drawPolygon(
        QPolygonF({QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
}

void DrawDiskette(QPainter& p, const QColor& colour)
{
    p.setBrush(colour);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

void DrawPrinter(QPainter& p, const QColor&)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 10.5, 9, 4));
}

void DrawTwoCards(QPainter& p, const QColor& colour)
{
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 3.5, 8, 11), 1, 1);
    p.drawRoundedRect(QRectF(6.5, 1.5, 8, 11), 1, 1);
    // The pen is not put back: Glyph uses a fresh painter for each picture.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(8.5, 4.5, 4, 4));
}

void DrawCalendar(QPainter& p, const QColor& colour)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.setBrush(colour);
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    // Gives x = 4, 7, 10 and y = 8, 10, 12, nine day marks.
    for (int y = 8; y <= 12; y += 2)
        for (int x = 4; x <= 12; x += 3)
            p.drawPoint(QPointF(x, y));
}

void DrawPerson(QPainter& p, const QColor& colour)
{
    p.setBrush(colour);
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    p.drawRoundedRect(QRectF(2.5, 8.5, 11, 6.5), 3, 3);
}

void DrawQuestionMark(QPainter& p, const QColor& colour)
{
    // Help: a question mark in a circle.
    p.setBrush(colour);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::white);
    p.setFont(QFont("Liberation Sans", 8, QFont::Bold));
    p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, "?");
}

void DrawReport(QPainter& p, const QColor& colour)
{
    // A sheet with lines.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setPen(QPen(colour, 1));
    for (int y = 4; y <= 12; y += 2)
        p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
}

void DrawHeart(QPainter& p, const QColor& colour)
{
    QPainterPath heart;
    // Starts at the lower tip, goes up the left lobe to the notch at (8, 4.5) and returns down the
    // right lobe as its mirror image.
    heart.moveTo(8, 14);
    heart.cubicTo(0, 8, 1, 2, 5, 2);
    heart.cubicTo(6.8, 2, 8, 3.5, 8, 4.5);
    heart.cubicTo(8, 3.5, 9.2, 2, 11, 2);
    heart.cubicTo(15, 2, 16, 8, 8, 14);
    p.setBrush(colour);
    p.drawPath(heart);
}

// By kind: new, open, save, print, cards, calendar, person, help, report and
// heart; any other kind is the heart too.
constexpr void (*kGlyphs[])(QPainter&, const QColor&) = {
    DrawNewSheet, DrawFolder, DrawDiskette,     DrawPrinter, DrawTwoCards,
    DrawCalendar, DrawPerson, DrawQuestionMark, DrawReport,  DrawHeart};

} // namespace

QPixmap Glyph(int kind, const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(40, 40, 40), 1);
    p.setPen(outline);
    // Checked before indexing, because a kind of -1 or 10 would read outside the ten entries of
    // kGlyphs.
    const bool known = kind >= 0 && kind < static_cast<int>(std::size(kGlyphs));
    (known ? kGlyphs[kind] : DrawHeart)(p, colour);
    return pixmap;
}

// The window has no parent, so the caller owns it; the tool bar belongs to the window. The fixed
// size keeps the layouts from changing the picture's dimensions.
ProgramFrame MakeProgramFrame(const QSize& size, std::initializer_list<const char*> menuTitles)
{
    auto* window = new QMainWindow;
    window->setFixedSize(size);
    for (const char* title : menuTitles)
        window->menuBar()->addMenu(title);
    QToolBar* tools = window->addToolBar("Main");
    tools->setMovable(false);
    // The size of a Glyph pixmap, so the icons are shown unscaled.
    tools->setIconSize(QSize(16, 16));
    return {window, tools};
}

} // namespace screens
