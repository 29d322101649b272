// Follows the groups and control words of a rich-text page and tells the
// document builder what the page holds: text runs with their character format,
// paragraph, cell and row ends with their paragraph format and the table row
// definition, and pictures. The parser owns the group stack and the
// destinations (font and colour tables, fields, pictures, parts read past)
// and turns the page's bytes into text.
#pragma once

#include "rtf/RtfFormats.h"
#include "rtf/RtfPicture.h"
#include "rtf/RtfText.h"
#include "rtf/RtfTokenizer.h"

#include <QHash>
#include <QTextCharFormat>

#include <string_view>
#include <vector>

namespace kelvaro::rtf {

class Builder;
class LayoutBudget;

class Parser {
public:
    Parser(Builder& builder, LayoutBudget& budget) : builder_(builder), budget_(budget) {}

    // Reads the whole page; the builder has received all of it afterwards.
    void Read(std::string_view data);

private:
    enum class Destination {
        Text,            // shown in the document
        Skip,            // read past
        SkipAlternative, // read past, except an alternative result (\result, \ud)
        FontTable,
        ColorTable,
        FieldInstruction,
        Picture,
    };

    struct Group {
        CharState chars;
        ParaState para;
        Destination destination = Destination::Text;
        int unicodeSkip = 1; // \uc
        int field = -1;      // index of the field this group belongs to
    };

    struct FontInfo {
        QString name;
        int codePage = 0; // 0: the document's code page
    };

    Group& Top() { return stack_.back(); }
    Destination CurrentDestination() const;

    // Reading the tokens.
    bool SkipsFallback(RtfToken& token);
    bool Dispatch(const RtfToken& token, const RtfTokenizer& tokenizer);
    void OpenGroup();
    void CloseGroup();
    void EndFieldInstruction();
    void OnWord(std::string_view word, WordParam param);
    bool ReadsPast(Group& group, std::string_view word);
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
    bool DestinationWord(std::string_view word);
    bool StructureWord(std::string_view word);
    bool RowDefinitionWord(std::string_view word, WordParam param);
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

    Builder& builder_;
    LayoutBudget& budget_;
    ByteDecoder decoder_;

    std::vector<Group> stack_;
    std::size_t overflowDepth_ = 0; // groups opened beyond the depth limit
    std::size_t lastSignificant_ = 0;
    bool starPending_ = false;
    int skipChars_ = 0; // fallback characters of \u still to skip

    // Document properties.
    int codePage_ = 1252;
    int defaultFont_ = -1;
    QHash<int, FontInfo> fonts_;
    std::vector<QColor> colours_;

    // Shown text waiting to be handed on, all in one format.
    TextSink pending_;
    CharState pendingChars_;
    ParaState pendingPara_;

    // Font and colour table entries being read.
    int fontNumber_ = 0;
    int fontCharset_ = -1;
    TextSink fontName_;
    int red_ = -1, green_ = -1, blue_ = -1;

    std::vector<QString> fieldInstructions_;
    TextSink fieldText_;
    PictureReader picture_;
    long long imagePixels_ = 0;

    // The table row definition being read.
    RowDefinition row_;
    CellDefinition cellInHand_; // the cell whose \cellx is still to come
    int borderSide_ = -1;       // the side \brdr words describe, -1 none
    bool rowChanged_ = false;   // since the builder last received it
};

} // namespace kelvaro::rtf
