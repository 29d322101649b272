// The formatting state that the rich-text parser keeps for each group and
// hands to the document builder: character and paragraph properties and the
// definition of the table row in hand. Lengths are in twips (1/1440 inch) as
// the file gives them; the builder turns them into pixels.
#pragma once

#include "platform/rtf/RtfDocument.h"
#include "platform/rtf/RtfLimits.h"

#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTextFrameFormat>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace kelvaro::rtf {

constexpr int kTwipsPerPixel = 15; // 1440 twips an inch, 96 pixels an inch

inline double TwipsToPixels(int twips)
{
    const int bounded = std::clamp(twips, -rtf_limits::kMaxTwips, rtf_limits::kMaxTwips);
    return static_cast<double>(bounded) / kTwipsPerPixel;
}

// The line spacing (\sl) of single lines in twips, as proportional spacing
// (\slmult1) counts it.
constexpr double kTwipsSingleLine = 240.0;

// The height in pixels of a font of `points` (96 pixels an inch).
inline double FontPixels(double points)
{
    return points * 4.0 / 3.0;
}

// The margins of a page that gives none, in twips: an inch at the top and
// bottom, an inch and a quarter on the left and right.
constexpr int kDefaultMarginTopBottom = 1440;
constexpr int kDefaultMarginLeftRight = 1800;

// The dynamic property of a page's document that holds its margins for
// printing (QMarginsF, points).
inline constexpr char kPrintMarginsProperty[] = "kelvaroPrintMargins";

// The distance of the default tab stops of a page that gives none (\deftab):
// half an inch.
constexpr int kDefaultTabTwips = 720;

// The font size of text that names none: 12 points.
constexpr int kDefaultHalfPoints = 24;

struct CharState {
    int font = -1; // -1: the document's default font
    // The associated font (\af) of East Asian text, which text written as
    // double-byte (\dbch) shows in instead of `font`.
    int associatedFont = -1;
    bool doubleByte = false;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    QFont::Capitalization capitals = QFont::MixedCase; // \caps, \scaps
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int foreground = -1; // colour table index, -1 none
    int background = -1;
    int highlight = -1;
    QString link;                          // target of the hyperlink this text belongs to
    PageField pageField = PageField::None; // the result of a PAGE or NUMPAGES field
};

// The font that text of `chars` shows in: for double-byte text its associated
// font, when it has one.
inline int ShownFont(const CharState& chars)
{
    return chars.doubleByte && chars.associatedFont >= 0 ? chars.associatedFont : chars.font;
}

// Sides of a table cell or a paragraph, in the order of the arrays below.
enum Side { kTop, kLeft, kBottom, kRight };
// The sides that a paragraph's \box gives a border.
constexpr int kAllSides = 4;

struct CellBorder {
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    int width = 15; // twips
    QColor colour;  // invalid: automatic (black)
    int space = 0;  // \brsp: twips between a paragraph's border and its text

    bool operator==(const CellBorder&) const = default;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // \sl: 0 single, > 0 at least, < 0 exactly
    bool lineMultiple = false;
    bool inTable = false;
    bool pageBreakBefore = false;        // \pagebb
    int list = 0;                        // \ls: the list override the paragraph is an item of, 0 none
    int listLevel = 0;                   // \ilvl
    QColor shading;                      // \cbpat; invalid: none
    std::array<CellBorder, 4> borders{}; // \brdrt, \brdrl, \brdrb, \brdrr, \box
    int borderSide = -1;                 // what \brdr words describe: a Side, kAllSides or none
    // Tab stops (\tx, twips from the left of the text) with their kinds.
    std::array<std::pair<int, QTextOption::TabType>, rtf_limits::kMaxTabs> tabs{};
    int tabCount = 0;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
};

// A cell of a row definition: its right edge (\cellx), borders (\clbrdr) and
// padding (\clpad).
struct CellDefinition {
    int right = 0; // twips from the page's left
    std::array<CellBorder, 4> borders{};
    std::array<int, 4> padding{-1, -1, -1, -1};                              // twips, -1 the row's
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignTop; // \clvertal
    QColor shading;                                                          // \clcbpat; invalid: none
};

// A table row definition (\trowd and what follows it up to the cell texts).
struct RowDefinition {
    std::vector<CellDefinition> cells;          // one for each \cellx
    std::array<int, 4> padding{-1, -1, -1, -1}; // \trpadd, twips
    int gap = 0;                                // \trgaph: padding left and right
    int left = 0;                               // \trleft: the left edge of the first cell
    Qt::Alignment alignment = Qt::AlignLeft;    // \trql, \trqc, \trqr: of the row between the margins
};

} // namespace kelvaro::rtf
