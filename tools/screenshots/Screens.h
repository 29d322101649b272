// The pictures of the maker's three programs shown in the screenshot viewer.
// Each program's main screen is built from ordinary widgets, filled from a
// real reading of the card engine, and grabbed without its title bar.
#pragma once

#include "engine/Magi.h"

#include <QPixmap>
#include <QString>

#include <cstdint>
#include <initializer_list>

class QMainWindow;
class QToolBar;
class QWidget;

namespace screens {

// The day the pictures are taken on: every reading is made as of this date.
inline constexpr int kShotYear = 2004;
inline constexpr int kShotMonth = 6;
inline constexpr int kShotDay = 15;
QString ShotDateText(); // "6/15/2004"

// A reading for one person, made as of the picture day with the given spread type.
void Read(kelvaro::TMagi& magi, const char* birthday, kelvaro::TSpreadType type);

QString Code(std::int16_t card);                                // "6D"
QString CardName(std::int16_t card);                            // "Six of Diamonds"
QString PlanetName(int index);                                  // 0 Mercury .. 6 Neptune
std::int16_t PeriodCard(const kelvaro::TMagi& magi, int index); // Mer .. Nep
QString PeriodDate(const kelvaro::TMagi& magi, int index);      // MerDate .. NepDate

// The card picture of the data directory, scaled to width x height, with
// rounded corners over the given background.
QPixmap CardPixmap(std::int16_t card, int width, int height, const QColor& background);
// The directory the card pictures are read from.
void SetCardDirectory(const QString& directory);

// A small tool-bar glyph drawn in the given colour: 0 new, 1 open, 2 save,
// 3 print, 4 cards, 5 calendar, 6 person, 7 help, 8 report, 9 heart.
QPixmap Glyph(int kind, const QColor& colour);

// A program's main window of the given size, with its menu titles and a
// fixed tool bar of 16-pixel glyphs.
struct ProgramFrame {
    QMainWindow* window;
    QToolBar* tools;
};
ProgramFrame MakeProgramFrame(const QSize& size, std::initializer_list<const char*> menuTitles);

// The three programs' main screens, laid out at the given client size.
QWidget* BuildOrvanel(const QSize& size);
QWidget* BuildQuillory(const QSize& size);
QWidget* BuildBrindlemoor(const QSize& size);

} // namespace screens
