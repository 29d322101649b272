// The bounds of the rich-text reader, all in one place. A page comes from the
// data folder, which may come from anywhere, so every one of these keeps the
// time and memory of reading and laying out a page small whatever the file
// holds. Pages written by a word processor stay far below each of them.
//
// Values past a "refused" limit make the whole page unreadable (the window
// keeps its previous page); the others are cut quietly, which loses only what
// no real page has.
#pragma once

#include "platform/qt/TextLayoutLimits.h"

#include <cstddef>
#include <cstdint>

namespace kelvaro::rtf_limits {

// --- Read past quietly -------------------------------------------------------

// Groups nested deeper are skipped whole; word processors nest fewer than 20.
constexpr std::size_t kMaxGroupDepth = 1000;
// Bytes of one embedded picture; a photograph of a page is well under 1 MB.
constexpr long long kMaxPictureBytes = 16 * 1024 * 1024;
// Pixels of one picture and of all pictures of a page. The page box is 390
// pixels wide, so 2048 x 2048 is five times its width each way; the page's
// pictures together take at most 64 MB once decoded. Pictures beyond are left
// out.
constexpr long long kMaxImagePixels = 2048LL * 2048LL;
constexpr long long kMaxDocumentImagePixels = 4 * kMaxImagePixels;
// Shown size of a picture in pixels, each way: twenty box widths.
constexpr int kMaxImageExtent = 8000;
// Characters of one word (TextLayoutLimits.h): a longer word gets a place to
// break after this many.
constexpr int kMaxWordChars = text_layout_limits::kMaxWordChars;
// Combining marks on one letter (TextLayoutLimits.h): marks beyond are left out.
constexpr int kMaxCombiningMarks = text_layout_limits::kMaxCombiningMarks;
// Tab stops of one paragraph, \cellx of one row definition and fields.
constexpr int kMaxTabs = 16;
constexpr std::size_t kMaxFields = 100000;
// Footnotes of a page; a page of the catalogue has none. Each is read again
// after the text, so together they cost no more than reading the page twice.
constexpr int kMaxNotes = 1000;
constexpr long long kMaxFieldInstruction = 2048;
constexpr long long kMaxFontName = 256;
constexpr int kMaxColours = 4096;
// Lists of the list table and their overrides; a page has a few. A list has
// nine levels, and a level's text a few characters.
constexpr int kMaxLists = 1000;
constexpr int kListLevels = 9;
constexpr int kMaxLevelText = 64;
// Cells of all tables of a page; rows and columns beyond are not added.
constexpr int kMaxPageCells = 5'000;
// Any length in twips: 22 inches, larger than any page.
constexpr int kMaxTwips = 31680;
// Numeric parameters of control words are clamped to this magnitude, so that
// reading and using them never overflows.
constexpr std::int32_t kMaxParam = 2'000'000'000;
// Font size in half points (\fs): 1638 points, the largest a word processor
// offers; a larger size would only make one letter wider than many pages.
constexpr int kMaxFontHalfPoints = 3276;
// Picture scale (\picscalex, \picscaley) in per cent: a hundred times; the
// shown size is bounded by kMaxImageExtent as well.
constexpr int kMaxPictureScale = 10'000;
// Characters of \u: the parameter is a signed 16-bit number, so a negative one
// counts back from 65536 (\u-3 is U+FFFD); any other value outside 0..0xFFFF
// reads as U+FFFD.
constexpr int kUnicodeParamSpan = 65'536;

// --- Refused -----------------------------------------------------------------

// Width in pixels of the box the page is shown in, which the height estimate
// below lays the text out for.
constexpr int kBoxWidth = 390;
// The narrowest the text of the page can be laid out: the box less its frame,
// its scroll bar and the page's margins, with room for a wider scroll bar of
// another style. The bound of a page's height holds for this width and wider.
constexpr int kMinTextWidth = 340;
// Height of the laid-out page in pixels. Qt's text layout stops working once
// a paragraph or the document passes 2^23 pixels (INT_MAX / 256), and its
// time grows without bound past it. A real page is a few thousand pixels
// high.
// While the page is read, an estimate of its height stops a tall page early;
// it can be a few times too low, and this leaves room for that.
constexpr double kMaxPageHeight = 300'000;
// The page that was read is held to half of Qt's limit on a bound that no
// content can undercut (RtfPageHeight.h), which counts every line at the
// tallest its fonts could make it and fills it no more than Qt can.
constexpr double kMaxPageHeightBound = 4'194'304;
// Characters shown on the page: keeps reading and layout near 1 s even for the
// slowest text. A page of the catalogue holds about 2,000.
constexpr int kMaxShownChars = 500'000;
// Paragraphs (table cells included); each costs a layout of its own.
constexpr int kMaxParagraphs = 20'000;
// Characters of one paragraph: a paragraph is laid out as a whole on every
// change, so a long one is slow to lay out and to edit.
constexpr int kMaxParagraphChars = 100'000;
// Cells of one table row and of one table: Qt finds a cell's row by a search
// through the table, so laying out a table grows with its cells squared.
constexpr int kMaxTableColumns = 64;
constexpr int kMaxTableCells = 1'000;
// Fonts of the font table and distinct character or paragraph formats used:
// finding and matching fonts and formats grows with their number squared.
constexpr int kMaxFonts = 1'000;
constexpr int kMaxFormats = 2'000;
// Distinct faces (font, size, weight and slant) of the shown text: each one
// asks fontconfig for a match, about a millisecond apiece. A page of the
// catalogue uses fewer than ten.
constexpr int kMaxFaces = 200;

} // namespace kelvaro::rtf_limits
