// What the control words of a rich-text page mean for the character and
// paragraph formatting, which words stand for a character, which destinations
// are read past, and the target of a hyperlink field.
#pragma once

#include "platform/rtf/RtfFormats.h"

#include <QString>

#include <optional>

#include <string_view>

namespace kelvaro::rtf {

// The numeric parameter of a control word, if it has one.
struct WordParam {
    bool given = false;
    int value = 0;

    // A switch such as \b or \b0: on unless the parameter is 0.
    bool On() const { return !given || value != 0; }
    int Or(int fallback) const { return given ? value : fallback; }
    // A length in twips, bounded; 0 when not given.
    int Twips() const { return given ? std::clamp(value, -rtf_limits::kMaxTwips, rtf_limits::kMaxTwips) : 0; }
};

// Applies a character formatting word (\b, \fs24, \ul ...); false when `word`
// is not one.
bool ApplyCharacterWord(CharState& chars, std::string_view word, WordParam param);

// Applies a paragraph formatting word (\qc, \li720, \tx ...); false when `word`
// is not one. Paragraph, cell and row ends are not formatting.
bool ApplyParagraphWord(ParaState& para, std::string_view word, WordParam param);

// Applies a word of a table cell border (\brdrw, \brdrcf, \brdrs ...) to
// `border`; `colour` is the colour that a \brdrcf parameter names.
void ApplyBorderWord(CellBorder& border, std::string_view word, WordParam param, const QColor& colour);

// The families of control words in shown text. Each word belongs to one,
// and each family changes one part of what the parser keeps.
enum class WordFamily : unsigned char {
    None,        // not known: read past
    ShownText,   // stands for a character or a number (\tab, \emdash, \chpgn, \chftn)
    Character,   // character formatting (\b, \fs24, \plain)
    Paragraph,   // paragraph formatting (\qc, \li720, \cbpat, \pard)
    Border,      // borders of a paragraph or of a cell and what they look like (\box, \clbrdrb, \brdrw10)
    Row,         // the table row definition (\trowd, \cellx, \clpadl)
    Structure,   // ends of paragraphs, cells and rows, and breaks (\par, \cell, \row, \page)
    Destination, // opens a destination, or marks what its group holds (\fonttbl, \field, \pict, \footnote)
    Document,    // properties of the whole page (\ansicpg, \deftab, \margl)
};

WordFamily FamilyOf(std::string_view word);

// The character a word such as \tab or \emdash stands for, or 0.
char16_t SpecialCharacter(std::string_view word);

// Destinations that are read past: document information, styles, headers and
// footers, notes, list definitions, shapes, bookmarks and the like.
bool SkippedDestination(std::string_view word);

// The side a word such as \clbrdrt or \trpaddl names after `prefix`, or -1.
int SideOf(std::string_view word, std::string_view prefix);

// The text a field shows from its instruction, as a MACROBUTTON's prompt;
// empty for the fields whose result shows.
QString InstructionDisplayText(const QString& instruction);

// The name of the document a running header or footer word (\header,
// \footerf ...) goes to (page_parts in RtfDocument.h), or empty.
QString PartName(std::string_view word);

// The target of a HYPERLINK field instruction when it is a web or mail
// address; empty otherwise.
QString HyperlinkTarget(const QString& instruction);

// Whether a field instruction is PAGE or NUMPAGES, whatever its switches.
PageField PageFieldOf(const QString& instruction);

// A SYMBOL field: the character it shows, by its number, in a font and a size.
struct SymbolField {
    int code = 0;
    QString font;          // \f "name"; empty: the text's own
    int halfPoints = 0;    // \s points, in half points; 0: the text's own
    bool unicode = false;  // \u: the number is a Unicode character
    bool shiftJis = false; // \j: a Shift-JIS character
};

// The SYMBOL field of an instruction, if it is one with a number.
std::optional<SymbolField> SymbolFieldOf(const QString& instruction);

} // namespace kelvaro::rtf
