// Follows the groups and control words of a rich-text page and tells the
// document builder what the page holds: text runs with their character format,
// paragraph, cell and row ends with their paragraph format and the table row
// definition, and pictures. The parser owns the group stack and the
// destinations (font and colour tables, fields, pictures, parts read past)
// and turns the page's bytes into text. A control word of shown text is
// handled by its family (FamilyOf in RtfWords.h), and each family changes one
// part of what the parser keeps: the group's character or paragraph format,
// the borders, the table row, a destination or the document's properties.
#pragma once

#include "platform/rtf/RtfFormats.h"
#include "platform/rtf/RtfLists.h"
#include "platform/rtf/RtfPicture.h"
#include "platform/rtf/RtfText.h"
#include "platform/rtf/RtfTokenizer.h"
#include "platform/rtf/RtfWords.h"

#include <QHash>
#include <QTextCharFormat>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvaro::rtf {

class Builder;
class LayoutBudget;

class Parser {
public:
    Parser(Builder& builder, LayoutBudget& budget) : builder_(&builder), budget_(budget) {}

    // Reads the whole page; the builder has received all of it afterwards.
    // Footnotes follow the text under a rule, each after its number; the
    // running headers and footers go to documents of their own, children of
    // the builder's document named as RtfDocument.h says.
    void Read(std::string_view data);

private:
    enum class Destination {
        Text,            // shown in the document
        Skip,            // read past
        SkipAlternative, // read past, except an alternative result (\result, \ud)
        FontTable,
        ColorTable,
        FieldInstruction,
        FontAlternative, // \falt
        Picture,
        Shape,       // a drawing (\shp): its place, size and properties
        ShapeName,   // the name of a property of a drawing (\sn)
        ShapeValue,  // its value (\sv)
        ShapeResult, // the drawing as readers without drawings show it (\shprslt)
        ListTable,
        ListOverrideTable,
        LevelText, // what the items of a list level show (\leveltext)
    };

    // What a list item shows before its text, as the page saved it
    // (\listtext, \pntext); it shows when the item's text begins, unless
    // the list table says what the item shows.
    struct ListText {
        QString text;
        CharState chars;
    };

    // What a picture being read is for.
    enum class PictureFor { Page, Shape, ShapeResult };

    // A picture a drawing shows, with its alternative text.
    struct ShapePicture {
        ShownImage shown;
        QString altText;
    };

    // The drawing being read. Word saves a picture placed in front of, behind
    // or around the text as a drawing: the picture is its property "pib", and
    // its result holds a copy (often a metafile). It shows as a picture in
    // the line where it is anchored, at the drawing's size. Pictures grouped
    // together are a group of drawings (\shpgrp) whose members, drawings or
    // groups themselves, show one after the other, each at its size; the
    // group's result is a copy of them all.
    struct Shape {
        bool open = false;
        std::size_t depth = 0;       // of its group
        std::array<int, 4> bounds{}; // \shpleft, \shptop, \shpright, \shpbottom
        bool textBox = false;        // it holds text (\shptxt), which shows as it is
        QString property;            // the name of the property being read
        QString altText;             // its property "wzDescription"
        std::optional<ShownImage> picture;
        std::optional<ShownImage> result;
        TextSink text; // of the property's name or value being read
        // A member's place in its group's coordinates (relLeft, relTop,
        // relRight, relBottom) and a group's own coordinates (groupLeft ...).
        std::array<int, 4> place{};
        std::array<int, 4> coordinates{};
        bool group = false;
        std::vector<ShapePicture> members; // of a group: what its members show
    };

    struct Group {
        CharState chars;
        ParaState para;
        Destination destination = Destination::Text;
        int unicodeSkip = 1;         // \uc
        int field = -1;              // index of the field this group belongs to
        bool fieldResult = false;    // in the field's result (\fldrslt)
        std::size_t start = 0;       // offset of its opening brace in the page
        bool textBoxInTable = false; // the text of a text box anchored in a table cell
        bool listText = false;       // the number of a list item (\listtext, \pntext)
    };

    // A group read after the text: a footnote, or a running header or footer.
    struct Deferred {
        std::size_t start;
        QString part; // empty for a footnote, else the name of its document
    };

    struct FontInfo {
        QString name;
        QString alternative;                     // \falt: the font to use when this one is missing
        QFont::StyleHint kind = QFont::AnyStyle; // \froman, \fswiss ...: what to use when both are
        int codePage = 0;                        // 0: the document's code page
    };

    // Where the reading of the tokens stands, apart from the groups.
    struct TokenState {
        std::size_t overflowDepth = 0; // groups opened beyond the depth limit
        bool starPending = false;      // \* came before the word to come
        int skipChars = 0;             // fallback characters of \u still to skip
    };

    // The groups read after the text.
    struct DeferredParts {
        std::vector<Deferred> groups;
        bool reading = false; // one of them is being read
        int noteNumber = 0;   // of the footnote being read, 0 none
    };

    // Properties of the whole page and its font and colour tables.
    struct DocumentState {
        int codePage = 1252;
        // The page's margins for printing (\margt, \margl, \margb, \margr),
        // in twips: RTF's defaults unless given.
        std::array<int, 4> margins{kDefaultMarginTopBottom, kDefaultMarginLeftRight, kDefaultMarginTopBottom,
                                   kDefaultMarginLeftRight};
        int defaultTab = kDefaultTabTwips; // \deftab
        int defaultFont = -1;              // \deff
        bool firstPagePart = false;        // \titlepg: the first page has its own header
        bool leftPagePart = false;         // \facingp: left pages have their own
        QHash<int, FontInfo> fonts;
        std::vector<QColor> colours;
    };

    // Shown text waiting to be handed on, all in one format.
    struct Run {
        TextSink text;
        CharState chars;
        ParaState para;
        bool listText = false; // the text is a list item's number
    };

    // The paragraph being read.
    struct ParagraphInHand {
        bool begun = false;               // some of its content went to the builder
        std::optional<ListText> listText; // of the item whose text has not begun
    };

    // The entry of the font table being read.
    struct FontEntry {
        int number = 0;
        int charset = -1; // its code page, -1 none given
        QFont::StyleHint kind = QFont::AnyStyle;
        TextSink name;
        TextSink alternative;

        // A table begins: entries without \f are font 0.
        void BeginTable()
        {
            name = TextSink();
            number = 0;
            charset = -1;
        }
        // An entry begins at its \f (the name of the last is stored by then).
        void BeginEntry(int font)
        {
            number = font;
            charset = -1;
            kind = QFont::AnyStyle;
            alternative = TextSink();
        }
    };

    // The entry of the colour table being read; -1 a part not given.
    struct ColourEntry {
        int red = -1, green = -1, blue = -1;
        bool Automatic() const { return red < 0 && green < 0 && blue < 0; }
    };

    // The page's fields, by the index that each group of one holds.
    struct Fields {
        std::vector<QString> instructions;
        std::vector<bool> shown;  // whether each field has shown any text
        TextSink text;            // of the instruction being read
        QString shownInstruction; // a field's text that its instruction holds
    };

    // The picture being read and what the page's pictures took.
    struct Pictures {
        PictureReader reader;
        PictureFor target = PictureFor::Page;
        long long pixels = 0;
        QImage sparePlaceholder;
    };

    // The table row definition being read, with the cell whose \cellx is
    // still to come and the side of that cell the \brdr words describe.
    struct TableRow {
        RowDefinition definition;
        CellDefinition cell;
        int cellBorderSide = -1; // a Side, -1 none
        bool changed = false;    // since the builder last received it

        // The cell's definition ends at its \cellx, the row's at \trowd.
        void NextCell()
        {
            cell = CellDefinition();
            cellBorderSide = -1;
            changed = true;
        }
        void Begin()
        {
            definition = RowDefinition();
            NextCell();
        }
    };

    Group& Top() { return stack_.back(); }
    Destination CurrentDestination() const;

    // Reading the tokens.
    void ReadTokens(RtfTokenizer& tokenizer, std::size_t offset, std::size_t untilDepth);
    void ReadDeferred();
    void ReadGroupAt(std::size_t start);
    bool Defer(std::string_view word);
    int NotesSoFar() const;
    bool SkipsFallback(RtfToken& token);
    bool Dispatch(const RtfToken& token, const RtfTokenizer& tokenizer, std::size_t offset);
    void OpenGroup();
    void CloseGroup();
    void EndFieldInstruction();
    void ShowPageFieldValue();
    void ShowSymbolField(const SymbolField& symbol);
    void ShowAs(const CharState& chars, const QString& text);
    void OnWord(std::string_view word, WordParam param);
    bool ReadsPast(Group& group, std::string_view word);
    void StartTextBox(Group& group);
    void ShapeWord(std::string_view word, WordParam param);
    void ListWord(std::string_view word, WordParam param);
    void LevelTextChar(bool byte, char16_t c);
    void BeginParagraphContent();
    void EndParagraphContent();
    void EndShapeGroup(const Group& group);
    void ShapeResultWord(Group& group);
    void OpenShape(bool group);
    void ShapeProperty(const QString& value);
    void FinishShape();
    void FinishShapeGroup(Shape& group);
    void SizeShapePicture(ShownImage& shown, const Shape& shape) const;
    void ShowShapePictures(std::vector<ShapePicture> pictures);
    void ShowPicture(const ShownImage& shown, const QString& altText);
    void OnSymbol(char symbol);
    void OnText(std::string_view text);
    void OnByte(unsigned char byte);
    void OnUnicode(int param);
    void OnBinary(std::string_view data);

    // Control words by destination.
    void FontTableWord(std::string_view word, WordParam param);
    void ColourTableWord(std::string_view word, WordParam param);
    void FieldInstructionWord(std::string_view word);
    void TextWord(std::string_view word, WordParam param);

    // Control words of shown text by family (FamilyOf in RtfWords.h).
    void ShownTextWord(std::string_view word);
    void ParagraphWord(std::string_view word, WordParam param);
    void BorderWord(std::string_view word, WordParam param);
    void RowWord(std::string_view word, WordParam param);
    void StructureWord(std::string_view word);
    void DestinationWord(std::string_view word);
    void DocumentWord(std::string_view word, WordParam param);

    // Text of the destinations.
    void FontTableText(std::string_view text);
    void ColourTableText(std::string_view text);
    void FieldInstructionText(std::string_view text);
    void StoreFont();

    // Shown text and the events it makes.
    bool ShowsText() const;
    void StartRun();
    void AppendBytes(std::string_view bytes);
    void AppendChar(char16_t c);
    void Flush();
    void EndParagraph();
    void FinishPicture();
    Builder& ToBuilder();

    int FontCodePage(int font) const;
    QColor Colour(int index) const;
    QTextCharFormat CharFormat(const CharState& chars) const;
    QTextCharFormat Mark() { return CharFormat(Top().chars); }

    Builder* builder_;
    LayoutBudget& budget_;
    std::string_view data_;
    std::size_t lastSignificant_ = 0; // the page's end, blanks after it left aside
    ByteDecoder decoder_;
    std::vector<Group> stack_;
    TokenState tokens_;
    DeferredParts deferred_;
    DocumentState document_;
    Run run_;
    ParagraphInHand paragraph_;
    FontEntry fontEntry_;
    ColourEntry colourEntry_;
    Fields fields_;
    ListTable lists_;
    Pictures pictures_;
    Shape shape_;
    std::vector<Shape> shapeGroups_; // the groups the drawing in hand is a member of, outermost first
    TableRow row_;
};

} // namespace kelvaro::rtf
