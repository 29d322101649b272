#include "platform/rtf/RtfParser.h"

#include "platform/rtf/RtfBuilder.h"
#include "platform/rtf/RtfDocument.h"
#include "platform/rtf/RtfLayoutBudget.h"
#include "platform/rtf/RtfLimits.h"
#include "platform/rtf/RtfWords.h"

#include <QTextDocument>

#include <algorithm>
#include <iterator>
#include <utility>

namespace kelvaro::rtf {

using namespace rtf_limits;

namespace {

// Control symbols that stand for a character.
struct SymbolCharacter {
    char symbol;
    char16_t c;
};

constexpr SymbolCharacter kSymbolCharacters[] = {
    {'~', 0x00A0}, // no-break space
    {'-', 0x00AD}, // soft hyphen
    {'_', 0x2011}, // no-break hyphen
    {'\t', u'\t'},
};

// Words that name the document's code page.
struct CodePageWord {
    std::string_view word;
    int codePage;
};

constexpr CodePageWord kCodePageWords[] = {{"ansi", 1252}, {"mac", 10000}, {"pc", 437}, {"pca", 850}};

// The font families of the font table, which choose a font like the one
// named when that one is missing.
struct FontKindWord {
    std::string_view word;
    QFont::StyleHint kind;
};

constexpr FontKindWord kFontKinds[] = {
    {"froman", QFont::Serif},    {"fswiss", QFont::SansSerif}, {"fmodern", QFont::Monospace},
    {"fscript", QFont::Cursive}, {"fdecor", QFont::Fantasy},
};

// Text of nothing but blanks and tabs.
bool Blank(const TextSink& sink)
{
    const auto blank = [](auto c) { return c == ' ' || c == '\t'; };
    return std::all_of(sink.bytes.begin(), sink.bytes.end(), blank) &&
           std::all_of(sink.text.begin(), sink.text.end(), [&](QChar c) { return blank(c.unicode()); });
}

// Whether the group that `group` begins with holds text of its own, outside
// its pictures, the drawings it holds and what \* marks (such as the drawing
// objects older readers draw).
bool HoldsText(std::string_view group)
{
    RtfTokenizer tokenizer(group);
    tokenizer.Next(); // its brace
    tokenizer.Next(); // the word that says what it is
    std::size_t depth = 1;
    std::size_t readPast = 0; // the depth of a group read past, 0 none
    bool star = false;
    for (RtfToken token = tokenizer.Next(); token.kind != RtfTokenKind::End; token = tokenizer.Next()) {
        if (token.kind == RtfTokenKind::GroupOpen) {
            ++depth;
        } else if (token.kind == RtfTokenKind::GroupClose) {
            if (readPast == depth)
                readPast = 0;
            if (--depth == 0)
                return false;
        } else if (readPast > 0) {
            continue;
        } else if (token.kind == RtfTokenKind::ControlWord) {
            const std::string_view word = token.text;
            if (star || word == "pict" || word == "shp" || word == "shpgrp" || SkippedDestination(word))
                readPast = depth;
            else if (word == "u" || (SpecialCharacter(word) != 0 && word != "tab"))
                return true;
        } else if (token.kind == RtfTokenKind::HexByte) {
            return true;
        } else if (token.kind == RtfTokenKind::Text &&
                   std::any_of(token.text.begin(), token.text.end(), [](char c) { return c > ' '; })) {
            return true;
        }
        star = token.kind == RtfTokenKind::ControlSymbol && token.text == "*";
    }
    return false;
}

} // namespace

void Parser::Read(std::string_view data)
{
    data_ = data;
    lastSignificant_ = data.size();
    while (lastSignificant_ > 0 && static_cast<unsigned char>(data[lastSignificant_ - 1]) <= ' ')
        --lastSignificant_;

    RtfTokenizer tokenizer(data);
    ReadTokens(tokenizer, 0, 0);
    // A file cut short: close what is still open.
    tokens_.overflowDepth = 0;
    while (!stack_.empty())
        CloseGroup();
    Flush();
    ReadDeferred();
    ToBuilder().Finish(CharFormat(CharState()));
    builder_->PrintMargins(document_.margins);
    builder_->DefaultTabs(document_.defaultTab);
}

// Reads tokens of the page from `offset` until its end or, with `untilDepth`
// above 0, until the groups open fall below that many.
void Parser::ReadTokens(RtfTokenizer& tokenizer, std::size_t offset, std::size_t untilDepth)
{
    for (RtfToken token = tokenizer.Next(); token.kind != RtfTokenKind::End; token = tokenizer.Next()) {
        // Groups nested beyond the depth limit are read past as a whole.
        if (tokens_.overflowDepth > 0 && token.kind != RtfTokenKind::GroupOpen &&
            token.kind != RtfTokenKind::GroupClose)
            continue;
        if (SkipsFallback(token))
            continue;
        if (token.kind != RtfTokenKind::ControlWord)
            tokens_.starPending =
                tokens_.starPending && token.kind == RtfTokenKind::ControlSymbol && token.text == "*";
        if (Dispatch(token, tokenizer, offset) || stack_.size() < untilDepth)
            break;
    }
}

// Footnotes and running headers and footers are read once the text is done:
// the notes under a rule at the end of the page, the others each into a
// document of its own.
void Parser::ReadDeferred()
{
    int notes = 0;
    for (const Deferred& deferred : deferred_.groups) {
        if (deferred.part.isEmpty()) {
            if (notes == 0)
                builder_->Rule();
            deferred_.noteNumber = ++notes;
            ReadGroupAt(deferred.start);
            builder_->EndLastParagraph(CharFormat(CharState()));
            continue;
        }
        // A first page's header or footer counts only on a page that asks
        // for one (\titlepg), the left pages' only on facing pages.
        const bool first =
            deferred.part == page_parts::kHeaderFirst || deferred.part == page_parts::kFooterFirst;
        const bool left =
            deferred.part == page_parts::kHeaderLeft || deferred.part == page_parts::kFooterLeft;
        if ((first && !document_.firstPagePart) || (left && !document_.leftPagePart))
            continue;
        auto* part = new QTextDocument(&builder_->Document());
        part->setObjectName(deferred.part);
        Builder partBuilder(*part, budget_);
        Builder* page = std::exchange(builder_, &partBuilder);
        ReadGroupAt(deferred.start);
        partBuilder.Finish(CharFormat(CharState()));
        partBuilder.DefaultTabs(document_.defaultTab);
        builder_ = page;
    }
    deferred_.noteNumber = 0;
}

// Reads the group that opens at `start` with the page's plain formatting.
void Parser::ReadGroupAt(std::size_t start)
{
    std::vector<Group> outer;
    outer.swap(stack_);
    stack_.emplace_back();
    deferred_.reading = true;
    tokens_ = TokenState();
    paragraph_ = ParagraphInHand();
    RtfTokenizer tokenizer(data_.substr(start));
    ReadTokens(tokenizer, start, 2);
    tokens_.overflowDepth = 0;
    while (stack_.size() > 1)
        CloseGroup();
    Flush();
    deferred_.reading = false;
    stack_.swap(outer);
}

// The characters that stand in for a \u character in readers without Unicode
// (\uc of them) are read past; true when that takes the whole token.
bool Parser::SkipsFallback(RtfToken& token)
{
    if (tokens_.skipChars <= 0)
        return false;
    switch (token.kind) {
    case RtfTokenKind::GroupOpen:
    case RtfTokenKind::GroupClose:
        tokens_.skipChars = 0;
        return false;
    case RtfTokenKind::Text: {
        const std::size_t skip = std::min(token.text.size(), static_cast<std::size_t>(tokens_.skipChars));
        tokens_.skipChars -= static_cast<int>(skip);
        token.text.remove_prefix(skip);
        return token.text.empty();
    }
    default:
        --tokens_.skipChars;
        return true;
    }
}

// Handles one token; true when it ends the page.
bool Parser::Dispatch(const RtfToken& token, const RtfTokenizer& tokenizer, std::size_t offset)
{
    switch (token.kind) {
    case RtfTokenKind::GroupOpen: {
        const std::size_t depth = stack_.size();
        OpenGroup();
        if (stack_.size() > depth)
            Top().start = offset + tokenizer.Position() - 1;
        return false;
    }
    case RtfTokenKind::GroupClose:
        // A brace closing the outermost group ends the document only when
        // nothing but blanks follows it; otherwise it is a stray closer.
        if (stack_.size() == 1 && tokens_.overflowDepth == 0 &&
            offset + tokenizer.Position() < lastSignificant_)
            return false;
        CloseGroup();
        return stack_.empty();
    case RtfTokenKind::ControlWord:
        OnWord(token.text, WordParam{token.hasParam, token.param});
        tokens_.starPending = false;
        return false;
    case RtfTokenKind::ControlSymbol:
        OnSymbol(token.text[0]);
        return false;
    case RtfTokenKind::HexByte:
        OnByte(static_cast<unsigned char>(token.param));
        return false;
    case RtfTokenKind::Binary:
        OnBinary(token.text);
        return false;
    case RtfTokenKind::Text:
        OnText(token.text);
        return false;
    case RtfTokenKind::End:
        return true;
    }
    return false;
}

Parser::Destination Parser::CurrentDestination() const
{
    return stack_.empty() ? Destination::Skip : stack_.back().destination;
}

void Parser::OpenGroup()
{
    if (stack_.empty()) {
        stack_.emplace_back();
        return;
    }
    // A group in a field's result is a result, even one too deep to read.
    if (stack_.back().fieldResult)
        fields_.shown[static_cast<std::size_t>(stack_.back().field)] = true;
    if (stack_.size() >= kMaxGroupDepth) {
        ++tokens_.overflowDepth;
        return;
    }
    Flush();
    Group inner = stack_.back();
    stack_.push_back(std::move(inner));
}

void Parser::CloseGroup()
{
    if (tokens_.overflowDepth > 0) {
        --tokens_.overflowDepth;
        return;
    }
    if (stack_.empty())
        return;
    // A list item without a number shows no tab before its text either.
    if (stack_.back().listText && Blank(run_.text))
        run_.text = TextSink();
    Flush();
    const Group& top = stack_.back();
    if (top.destination == Destination::Picture && pictures_.reader.EndsAt(stack_.size()))
        FinishPicture();
    if (top.destination == Destination::FontTable)
        StoreFont();
    if (top.destination == Destination::FieldInstruction && top.field >= 0)
        EndFieldInstruction();
    if (top.field >= 0 && (stack_.size() < 2 || stack_[stack_.size() - 2].field != top.field))
        ShowPageFieldValue();
    EndShapeGroup(top);
    stack_.pop_back();
    if (!fields_.shownInstruction.isEmpty() && !stack_.empty()) {
        const QString shown = std::exchange(fields_.shownInstruction, QString());
        for (const QChar c : shown)
            AppendChar(c.unicode());
    }
}

// A PAGE or NUMPAGES field that shows no saved result shows what a word
// processor shows on the first page: 1, which printing numbers in a header
// or footer. A SYMBOL field without one shows its character.
void Parser::ShowPageFieldValue()
{
    Group& group = Top();
    const auto field = static_cast<std::size_t>(group.field);
    if (fields_.shown[field])
        return;
    if (const std::optional<SymbolField> symbol = SymbolFieldOf(fields_.instructions[field])) {
        ShowSymbolField(*symbol);
        return;
    }
    const PageField kind = PageFieldOf(fields_.instructions[field]);
    if (kind == PageField::None)
        return;
    CharState chars = group.chars;
    chars.pageField = kind;
    ShowAs(chars, QStringLiteral("1"));
}

// The character of a SYMBOL field. Symbol and Wingdings put their signs on
// the codes of letters, which show as the Unicode characters they draw, so
// that they show on machines without these fonts too.
void Parser::ShowSymbolField(const SymbolField& symbol)
{
    CharState chars = Top().chars;
    if (symbol.halfPoints > 0)
        chars.halfPoints = symbol.halfPoints;
    const bool symbols = symbol.font.compare(u"Symbol", Qt::CaseInsensitive) == 0;
    const bool wingdings = symbol.font.startsWith(u"Wingdings", Qt::CaseInsensitive);
    const int low = symbol.code & 0xFF;
    QString text;
    if ((symbols || wingdings) && (symbol.code <= 0xFF || (symbol.code >= 0xF000 && symbol.code <= 0xF0FF)))
        text = decoder_.Decode(QByteArray(1, static_cast<char>(low)),
                               symbols ? kCodePageSymbol : kCodePageWingdings);
    else if (symbol.unicode || symbol.code > 0xFF)
        text = symbol.shiftJis ? decoder_.Decode(QByteArray{char(symbol.code >> 8), char(low)}, 932)
                               : QString(QChar(static_cast<char16_t>(symbol.code)));
    else
        text = decoder_.Decode(QByteArray(1, static_cast<char>(low)), FontCodePage(ShownFont(chars)));
    ShowAs(chars, text);
}

// Shows `text` in the format `chars`, apart from the text around it.
void Parser::ShowAs(const CharState& chars, const QString& text)
{
    Flush();
    Group& group = Top();
    const CharState outer = std::exchange(group.chars, chars);
    for (const QChar c : text)
        AppendChar(c.unicode());
    Flush();
    group.chars = outer;
}

// The instruction of a field is complete when its outermost \fldinst group
// closes.
void Parser::EndFieldInstruction()
{
    if (stack_.size() > 1 && stack_[stack_.size() - 2].destination == Destination::FieldInstruction)
        return;
    QString& instruction = fields_.instructions[static_cast<std::size_t>(Top().field)];
    instruction += fields_.text.Take(decoder_, document_.codePage);
    instruction.truncate(kMaxFieldInstruction);
    fields_.shownInstruction = InstructionDisplayText(instruction);
}

void Parser::OnWord(std::string_view word, WordParam param)
{
    if (stack_.empty())
        return;
    Group& group = Top();
    if (ReadsPast(group, word))
        return;
    if (word == "u") {
        OnUnicode(param.value);
        return;
    }
    if (word == "uc") {
        group.unicodeSkip = param.given ? std::clamp(param.value, 0, kMaxParam) : 1;
        return;
    }
    switch (group.destination) {
    case Destination::FontTable:
        FontTableWord(word, param);
        return;
    case Destination::ColorTable:
        ColourTableWord(word, param);
        return;
    case Destination::Picture:
        pictures_.reader.Word(word, param);
        return;
    case Destination::FieldInstruction:
        FieldInstructionWord(word);
        return;
    case Destination::Shape:
    case Destination::ShapeName:
    case Destination::ShapeValue:
    case Destination::ShapeResult:
        ShapeWord(word, param);
        return;
    case Destination::ListTable:
    case Destination::ListOverrideTable:
    case Destination::LevelText:
        ListWord(word, param);
        return;
    default:
        TextWord(word, param);
        return;
    }
}

// True when `word` is read past: its group is, or \* marks it as a destination
// to read past when the reader does not know it.
bool Parser::ReadsPast(Group& group, std::string_view word)
{
    switch (group.destination) {
    case Destination::Skip:
        return true;
    case Destination::SkipAlternative:
        if (word == "result" || word == "ud")
            group.destination = Destination::Text;
        else if (word == "shptxt")
            StartTextBox(group);
        return true;
    case Destination::Shape:
    case Destination::ShapeName:
    case Destination::ShapeValue:
    case Destination::ShapeResult:
    case Destination::ListTable:
    case Destination::ListOverrideTable:
    case Destination::LevelText:
        return false; // ShapeWord and ListWord read what \* marks
    default:
        break;
    }
    if (tokens_.starPending && word == "falt" && group.destination == Destination::FontTable) {
        group.destination = Destination::FontAlternative;
        fontEntry_.alternative = TextSink();
        return true;
    }
    // Converters mark footnotes as a destination a reader may skip.
    if (tokens_.starPending && word != "fldinst" && word != "shppict" && word != "ud" && word != "footnote" &&
        word != "listtable" && word != "listoverridetable") {
        group.destination = Destination::Skip;
        return true;
    }
    return false;
}

// Words of the list table and the override table.
void Parser::ListWord(std::string_view word, WordParam param)
{
    Group& group = Top();
    if (group.destination == Destination::ListOverrideTable) {
        if (word == "listoverride")
            lists_.AddOverride();
        else if (word == "listid")
            lists_.SetOverrideListId(param.value);
        else if (word == "ls")
            lists_.SetOverrideNumber(param.value);
        else if (tokens_.starPending || word == "lfolevel")
            group.destination = Destination::Skip;
        return;
    }
    if (group.destination == Destination::LevelText)
        return;
    ListLevel* level = lists_.LastLevel();
    if (word == "list") {
        lists_.AddList();
    } else if (word == "listid") {
        lists_.SetListId(param.value);
    } else if (word == "listlevel") {
        if (lists_.AddLevel() == nullptr)
            group.destination = Destination::Skip;
    } else if (word == "leveltext") {
        group.destination = Destination::LevelText;
        if (level != nullptr)
            level->text.clear();
    } else if (level != nullptr && (word == "levelnfc" || word == "levelnfcn")) {
        level->format = param.value;
    } else if (level != nullptr && word == "levelstartat") {
        level->start = std::max(param.value, 0);
    } else if (level != nullptr && word == "levelfollow") {
        level->follow = param.value;
    } else if (level != nullptr && word == "f") {
        level->font = param.value;
    } else if (tokens_.starPending || word == "listname" || word == "levelnumbers" ||
               word == "liststylename") {
        group.destination = Destination::Skip;
    }
}

void Parser::LevelTextChar(bool byte, char16_t c)
{
    ListLevel* level = lists_.LastLevel();
    if (level != nullptr && level->text.size() < static_cast<std::size_t>(kMaxLevelText))
        level->text.emplace_back(byte, c);
}

// The first content of a paragraph: a list item shows its number before it,
// from the list table when that defines the item's level, else as saved.
void Parser::BeginParagraphContent()
{
    if (std::exchange(paragraph_.begun, true))
        return;
    const std::optional<ListText> saved = std::exchange(paragraph_.listText, std::nullopt);
    const ParaState& para = Top().para;
    ListText shown = saved.value_or(ListText{QString(), Top().chars});
    if (const ListLevel* level = lists_.Level(para.list, para.listLevel)) {
        if (level->font >= 0)
            shown.chars.font = level->font;
        shown.text = lists_.NextItem(para.list, para.listLevel, FontCodePage(shown.chars.font), decoder_);
    }
    // A list item without a number shows no tab before its text either.
    if (std::all_of(shown.text.begin(), shown.text.end(), [](QChar c) { return c == u' ' || c == u'\t'; }))
        return;
    budget_.TextFormat(shown.chars);
    ToBuilder().Text(shown.text, CharFormat(shown.chars), para);
}

void Parser::EndParagraphContent()
{
    paragraph_.begun = false;
}

// Words of a drawing, its properties and its result.
void Parser::ShapeWord(std::string_view word, WordParam param)
{
    Group& group = Top();
    const auto skipUnknown = [&] {
        if (tokens_.starPending)
            group.destination = Destination::Skip;
    };
    switch (group.destination) {
    case Destination::Shape:
        if (word == "shpleft" || word == "shptop" || word == "shpright" || word == "shpbottom") {
            const int index = word == "shpleft" ? 0 : word == "shptop" ? 1 : word == "shpright" ? 2 : 3;
            shape_.bounds[static_cast<std::size_t>(index)] = param.Twips();
        } else if (word == "sn" || word == "sv") {
            group.destination = word == "sn" ? Destination::ShapeName : Destination::ShapeValue;
            shape_.text = TextSink();
        } else if (word == "shptxt") {
            shape_.textBox = true;
            StartTextBox(group);
        } else if ((word == "shp" || word == "shpgrp") && shape_.group) {
            OpenShape(word == "shpgrp");
        } else if (word == "shprslt") {
            ShapeResultWord(group);
        } else if (word != "shpinst" && word != "sp") {
            skipUnknown();
        }
        return;
    case Destination::ShapeValue:
        if (word == "pict" && shape_.property == u"pib") {
            pictures_.reader.Start(stack_.size(), !group.chars.hidden);
            pictures_.target = PictureFor::Shape;
            group.destination = Destination::Picture;
        } else if (word == "pict" || tokens_.starPending) {
            group.destination = Destination::Skip;
        }
        return;
    case Destination::ShapeResult:
        if (word == "pict" && !shape_.result) {
            pictures_.reader.Start(stack_.size(), !group.chars.hidden);
            pictures_.target = PictureFor::ShapeResult;
            group.destination = Destination::Picture;
        } else if (word == "pict" || word == "nonshppict" || word == "shp" || word == "shpgrp" ||
                   (tokens_.starPending && word != "shppict")) {
            group.destination = Destination::Skip;
        }
        return;
    default:
        skipUnknown();
        return;
    }
}

// The result of a drawing is read for its picture, unless a picture or text
// of the drawing's own makes that copy needless. A drawing that has neither
// shows the text its result holds, as older Word writes a text box, where a
// text box shows.
void Parser::ShapeResultWord(Group& group)
{
    const auto drawn = [](const ShapePicture& member) { return !member.shown.image.isNull(); };
    const bool shown = shape_.group ? std::any_of(shape_.members.begin(), shape_.members.end(), drawn)
                                    : shape_.picture && !shape_.picture->image.isNull();
    if (shown || shape_.textBox) {
        group.destination = Destination::Skip;
    } else if (!shape_.picture && shape_.members.empty() && HoldsText(data_.substr(group.start))) {
        shape_.textBox = true;
        StartTextBox(group);
    } else {
        group.destination = Destination::ShapeResult;
    }
}

// A property's name and value are complete when their groups close, and the
// drawing when its own group closes.
void Parser::EndShapeGroup(const Group& group)
{
    const bool outermost = stack_.size() < 2 || stack_[stack_.size() - 2].destination != group.destination;
    if (group.destination == Destination::ShapeName && outermost)
        shape_.property = shape_.text.Take(decoder_, document_.codePage).trimmed();
    else if (group.destination == Destination::ShapeValue && outermost)
        ShapeProperty(shape_.text.Take(decoder_, document_.codePage).trimmed());
    if (shape_.open && stack_.size() == shape_.depth)
        FinishShape();
}

// A drawing or a group of drawings opens in the group in hand: at the top,
// or as a member of the group of drawings being read.
void Parser::OpenShape(bool group)
{
    if (shape_.open)
        shapeGroups_.push_back(std::exchange(shape_, Shape()));
    shape_ = Shape();
    shape_.open = true;
    shape_.depth = stack_.size();
    shape_.group = group;
}

// The properties of a drawing that are read: its alternative text, a
// member's place in its group and a group's coordinates.
void Parser::ShapeProperty(const QString& value)
{
    struct Placing {
        const char16_t* name;
        std::array<int, 4> Shape::*sides;
        std::size_t side;
    };
    static constexpr Placing kPlacings[] = {
        {u"relLeft", &Shape::place, 0},          {u"relTop", &Shape::place, 1},
        {u"relRight", &Shape::place, 2},         {u"relBottom", &Shape::place, 3},
        {u"groupLeft", &Shape::coordinates, 0},  {u"groupTop", &Shape::coordinates, 1},
        {u"groupRight", &Shape::coordinates, 2}, {u"groupBottom", &Shape::coordinates, 3},
    };
    if (shape_.property == u"wzDescription") {
        shape_.altText = value;
        return;
    }
    for (const Placing& placing : kPlacings) {
        if (shape_.property == placing.name) {
            (shape_.*placing.sides)[placing.side] = std::clamp(value.toInt(), -kMaxTwips, kMaxTwips);
            return;
        }
    }
}

// A drawing shows its picture, else the picture of its result, else, when
// either is left out, a placeholder; at the size of the drawing when it has
// one. A member of a group shows when the group does.
void Parser::FinishShape()
{
    Shape shape = std::exchange(shape_, Shape());
    if (shape.group) {
        FinishShapeGroup(shape);
        return;
    }
    std::optional<ShownImage> shown = shape.picture;
    if (!shown || (shown->image.isNull() && shape.result && !shape.result->image.isNull()))
        shown = shape.result ? shape.result : shown;
    std::vector<ShapePicture> pictures;
    if (shown) {
        SizeShapePicture(*shown, shape);
        pictures.push_back({*shown, shape.altText});
    }
    ShowShapePictures(std::move(pictures));
}

// A group shows its members' pictures, unless none of them can be drawn and
// its result can: then the result, as for a drawing of its own.
void Parser::FinishShapeGroup(Shape& group)
{
    const auto drawn = [](const ShapePicture& picture) { return !picture.shown.image.isNull(); };
    std::vector<ShapePicture> pictures = std::move(group.members);
    const bool membersDrawn = std::any_of(pictures.begin(), pictures.end(), drawn);
    if (group.result && !membersDrawn && (pictures.empty() || !group.result->image.isNull())) {
        ShownImage result = *group.result;
        SizeShapePicture(result, group);
        pictures = {{result, group.altText}};
    }
    ShowShapePictures(std::move(pictures));
}

// The size of a drawing's picture: a member's from its place in its groups,
// mapped onto the outermost group's size; any other drawing's its own; the
// picture's own when these are not known. Boxes run left, top, right, bottom.
void Parser::SizeShapePicture(ShownImage& shown, const Shape& shape) const
{
    const auto width = [](const std::array<int, 4>& box) { return double(box[2]) - box[0]; };
    const auto height = [](const std::array<int, 4>& box) { return double(box[3]) - box[1]; };
    double across = width(shape.bounds);
    double down = height(shape.bounds);
    if (!shapeGroups_.empty()) {
        across = width(shape.place);
        down = height(shape.place);
        // From the innermost group's coordinates to the outermost's twips.
        for (auto group = shapeGroups_.rbegin(); group != shapeGroups_.rend(); ++group) {
            const std::array<int, 4>& outer =
                std::next(group) == shapeGroups_.rend() ? group->bounds : group->place;
            if (width(group->coordinates) <= 0 || height(group->coordinates) <= 0)
                return;
            across *= width(outer) / width(group->coordinates);
            down *= height(outer) / height(group->coordinates);
        }
    }
    if (across > 0 && down > 0)
        shown.size =
            QSizeF(std::min(TwipsToPixels(int(std::min<double>(across, kMaxTwips))), double(kMaxImageExtent)),
                   std::min(TwipsToPixels(int(std::min<double>(down, kMaxTwips))), double(kMaxImageExtent)));
}

// What a drawing shows goes to the group it is a member of, or where it is
// anchored.
void Parser::ShowShapePictures(std::vector<ShapePicture> pictures)
{
    if (!shapeGroups_.empty()) {
        shape_ = std::move(shapeGroups_.back());
        shapeGroups_.pop_back();
        for (ShapePicture& picture : pictures)
            shape_.members.push_back(std::move(picture));
        return;
    }
    for (const ShapePicture& picture : pictures)
        ShowPicture(picture.shown, picture.altText);
}

void Parser::ShowPicture(const ShownImage& shown, const QString& altText)
{
    BeginParagraphContent();
    if (!shown.image.isNull()) {
        ToBuilder().Image(shown.image, shown.size, Top().para);
        return;
    }
    const QString label = altText.isEmpty() ? QString::fromLatin1(kPictureLabel) : altText;
    ToBuilder().Image(PlaceholderImage(shown.size, label, pictures_.pixels, pictures_.sparePlaceholder),
                      shown.size, Top().para, label);
}

// A text box shows in the flow where it is anchored, in paragraphs of its
// own, which stay in the table cell that holds the anchor.
void Parser::StartTextBox(Group& group)
{
    group.destination = Destination::Text;
    Flush();
    ToBuilder().EndOpenParagraph(group.para, Mark());
    EndParagraphContent();
    group.textBoxInTable = group.para.inTable;
}

void Parser::FontTableWord(std::string_view word, WordParam param)
{
    if (word == "f") {
        StoreFont();
        fontEntry_.BeginEntry(param.Or(0));
    } else if (word == "falt") {
        Top().destination = Destination::FontAlternative;
        fontEntry_.alternative = TextSink();
    } else if (const auto kind = std::find_if(std::begin(kFontKinds), std::end(kFontKinds),
                                              [&](const FontKindWord& k) { return k.word == word; });
               kind != std::end(kFontKinds)) {
        fontEntry_.kind = kind->kind;
    } else if (word == "fcharset") {
        fontEntry_.charset = CodePageOfCharset(param.value);
    } else if (word == "cpg" && param.value > 0) {
        fontEntry_.charset = param.value;
    } else if (SkippedDestination(word)) {
        Top().destination = Destination::Skip; // \panose, \falt ...
    }
}

void Parser::ColourTableWord(std::string_view word, WordParam param)
{
    const int value = std::clamp(param.value, 0, 255);
    if (word == "red")
        colourEntry_.red = value;
    else if (word == "green")
        colourEntry_.green = value;
    else if (word == "blue")
        colourEntry_.blue = value;
}

void Parser::FieldInstructionWord(std::string_view word)
{
    if (SkippedDestination(word))
        Top().destination = Destination::Skip;
    else if (word == "tab")
        fields_.text.text += u' ';
}

// A word in shown text, which its family handles; each but the words that
// stand for text ends the run of text in hand.
void Parser::TextWord(std::string_view word, WordParam param)
{
    const WordFamily family = FamilyOf(word);
    if (family == WordFamily::ShownText) {
        ShownTextWord(word);
        return;
    }
    Flush();
    switch (family) {
    case WordFamily::Character:
        ApplyCharacterWord(Top().chars, word, param);
        return;
    case WordFamily::Paragraph:
        ParagraphWord(word, param);
        return;
    case WordFamily::Border:
        BorderWord(word, param);
        return;
    case WordFamily::Row:
        RowWord(word, param);
        return;
    case WordFamily::Structure:
        StructureWord(word);
        return;
    case WordFamily::Destination:
        DestinationWord(word);
        return;
    case WordFamily::Document:
        DocumentWord(word, param);
        return;
    case WordFamily::ShownText:
    case WordFamily::None:
        return;
    }
}

// Words that stand for a character, the sheet's number or the number of the
// footnote.
void Parser::ShownTextWord(std::string_view word)
{
    if (word == "chpgn") {
        CharState chars = Top().chars;
        chars.pageField = PageField::Number;
        ShowAs(chars, QStringLiteral("1"));
    } else if (word == "chftn") {
        const int number = deferred_.noteNumber > 0 ? deferred_.noteNumber : NotesSoFar() + 1;
        for (const QChar c : QString::number(number))
            AppendChar(c.unicode());
    } else {
        AppendChar(SpecialCharacter(word));
    }
}

void Parser::ParagraphWord(std::string_view word, WordParam param)
{
    Group& group = Top();
    if (word == "cbpat") {
        group.para.shading = Colour(param.Or(-1));
        return;
    }
    ApplyParagraphWord(group.para, word, param);
    // A text box's paragraphs stay in the cell that holds it.
    group.para.inTable = group.para.inTable || group.textBoxInTable;
}

// The borders of a paragraph (\brdrt, \brdrl, \brdrb, \brdrr, \box) and of
// the cell in hand (\clbrdr), and the \brdr words that describe the border
// named last. Naming one border ends the description of the other; borders
// of a whole row and those between and beside paragraphs are not drawn, and
// describing them ends both.
void Parser::BorderWord(std::string_view word, WordParam param)
{
    ParaState& para = Top().para;
    if (word.starts_with("trbrdr") || word == "brdrbtw" || word == "brdrbar") {
        row_.cellBorderSide = -1;
        para.borderSide = -1;
    } else if (const int cellSide = SideOf(word, "clbrdr"); cellSide >= 0) {
        row_.cellBorderSide = cellSide;
        para.borderSide = -1;
        row_.cell.borders[static_cast<std::size_t>(cellSide)] = CellBorder();
    } else if (const int side = word == "box" ? kAllSides : SideOf(word, "brdr"); side >= 0) {
        row_.cellBorderSide = -1;
        para.borderSide = side;
        for (int s = kTop; s <= kRight; ++s)
            if (side == kAllSides || side == s)
                para.borders[static_cast<std::size_t>(s)] = CellBorder();
    } else if (row_.cellBorderSide >= 0) {
        // A cell's border keeps no space from its text.
        if (word != "brsp")
            ApplyBorderWord(row_.cell.borders[static_cast<std::size_t>(row_.cellBorderSide)], word, param,
                            Colour(param.Or(-1)));
    } else if (para.borderSide >= 0) {
        for (int s = kTop; s <= kRight; ++s)
            if (para.borderSide == kAllSides || para.borderSide == s)
                ApplyBorderWord(para.borders[static_cast<std::size_t>(s)], word, param, Colour(param.Or(-1)));
    }
}

// Words of a table row definition and of the cell in hand.
void Parser::RowWord(std::string_view word, WordParam param)
{
    const int twips = param.Twips();
    RowDefinition& definition = row_.definition;
    CellDefinition& cell = row_.cell;
    if (word == "trowd") {
        row_.Begin();
    } else if (word == "cellx") {
        if (definition.cells.size() < static_cast<std::size_t>(kMaxTableColumns)) {
            cell.right = twips;
            definition.cells.push_back(cell);
        }
        row_.NextCell();
    } else if (word == "trgaph") {
        definition.gap = std::max(twips, 0);
        row_.changed = true;
    } else if (word == "trleft") {
        definition.left = twips;
        row_.changed = true;
    } else if (word == "trql" || word == "trqc" || word == "trqr") {
        definition.alignment = word == "trqc"   ? Qt::AlignHCenter
                               : word == "trqr" ? Qt::AlignRight
                                                : Qt::AlignLeft;
        row_.changed = true;
    } else if (const int side = SideOf(word, "trpadd"); side >= 0) {
        definition.padding[static_cast<std::size_t>(side)] = std::max(twips, 0);
        row_.changed = true;
    } else if (const int padded = SideOf(word, "clpad"); padded >= 0) {
        cell.padding[static_cast<std::size_t>(padded)] = std::max(twips, 0);
    } else if (word == "clcbpat") {
        cell.shading = Colour(param.Or(-1));
    } else if (word == "clvertalt" || word == "clvertalc" || word == "clvertalb") {
        cell.vertical = word == "clvertalc"   ? QTextCharFormat::AlignMiddle
                        : word == "clvertalb" ? QTextCharFormat::AlignBottom
                                              : QTextCharFormat::AlignTop;
    }
}

// The ends of paragraphs, cells and rows and page breaks.
void Parser::StructureWord(std::string_view word)
{
    if (word == "par") {
        EndParagraph();
    } else if (word == "sect") {
        ToBuilder().EndOpenParagraph(Top().para, Mark());
        EndParagraphContent();
    } else if (word == "page") {
        ToBuilder().PageBreak(Top().para, Mark());
        EndParagraphContent();
    } else if (word == "cell") {
        Top().para.inTable = true; // a cell even without \intbl before it
        ToBuilder().EndCell(Top().para, Mark());
        EndParagraphContent();
    } else if (word == "row") {
        ToBuilder().EndRow();
    }
}

// Words that open a destination of their own, or mark what their group
// holds.
void Parser::DestinationWord(std::string_view word)
{
    Group& group = Top();
    if (word == "fonttbl") {
        group.destination = Destination::FontTable;
        fontEntry_.BeginTable();
    } else if (word == "colortbl") {
        group.destination = Destination::ColorTable;
        document_.colours.clear();
        colourEntry_ = ColourEntry();
    } else if (word == "field") {
        group.field = -1;
        if (fields_.instructions.size() < kMaxFields) {
            fields_.instructions.emplace_back();
            fields_.shown.push_back(false);
            group.field = static_cast<int>(fields_.instructions.size() - 1);
        }
    } else if (word == "fldinst") {
        group.destination = Destination::FieldInstruction;
        fields_.text = TextSink();
    } else if (word == "fldrslt") {
        const QString instruction =
            group.field >= 0 ? fields_.instructions[static_cast<std::size_t>(group.field)] : QString();
        const QString target = HyperlinkTarget(instruction);
        if (!target.isEmpty())
            group.chars.link = target;
        group.chars.pageField = PageFieldOf(instruction);
        group.fieldResult = group.field >= 0;
    } else if (word == "pict") {
        pictures_.reader.Start(stack_.size(), !group.chars.hidden);
        group.destination = Destination::Picture;
    } else if ((word == "shp" || word == "shpgrp") && !shape_.open) {
        OpenShape(word == "shpgrp");
        group.destination = Destination::Shape;
    } else if (word == "object" || word == "upr" || word == "shp" || word == "shpgrp") {
        group.destination = Destination::SkipAlternative;
    } else if (word == "shptxt") {
        StartTextBox(group);
    } else if (Defer(word)) {
        // read after the text
    } else if (word == "pntext" || word == "listtext") {
        group.listText = true;
    } else if (word == "listtable") {
        group.destination = Destination::ListTable;
    } else if (word == "listoverridetable") {
        group.destination = Destination::ListOverrideTable;
    } else if (word == "shppict" || word == "ud" || word == "result") {
        // shown as written
    } else if (SkippedDestination(word)) {
        group.destination = Destination::Skip;
    }
}

void Parser::DocumentWord(std::string_view word, WordParam param)
{
    if (const int side = SideOf(word, "marg"); side >= 0 && param.given) {
        document_.margins[static_cast<std::size_t>(side)] = std::max(param.Twips(), 0);
    } else if (word == "titlepg") {
        document_.firstPagePart = param.On();
    } else if (word == "facingp") {
        document_.leftPagePart = param.On();
    } else if (word == "ansicpg") {
        document_.codePage = param.value > 0 ? param.value : 1252;
    } else if (word == "deftab") {
        document_.defaultTab = param.value > 0 ? param.Twips() : kDefaultTabTwips;
    } else if (word == "deff") {
        document_.defaultFont = param.value;
    } else {
        const auto named = std::find_if(std::begin(kCodePageWords), std::end(kCodePageWords),
                                        [&](const CodePageWord& w) { return w.word == word; });
        if (named != std::end(kCodePageWords))
            document_.codePage = named->codePage;
    }
}

void Parser::OnSymbol(char symbol)
{
    if (stack_.empty())
        return;
    const Destination destination = CurrentDestination();
    if (symbol == '*') {
        tokens_.starPending = true;
        return;
    }
    if (destination == Destination::Skip || destination == Destination::SkipAlternative)
        return;
    if (symbol == '\\' || symbol == '{' || symbol == '}') {
        OnText(std::string_view(&symbol, 1));
        return;
    }
    if ((symbol == '\n' || symbol == '\r') && destination == Destination::Text) {
        EndParagraph();
        return;
    }
    for (const SymbolCharacter& character : kSymbolCharacters) {
        if (character.symbol == symbol) {
            OnUnicode(character.c);
            tokens_.skipChars = 0;
            return;
        }
    }
    // \| \: and other symbols show nothing
}

void Parser::OnText(std::string_view text)
{
    switch (CurrentDestination()) {
    case Destination::Text:
        AppendBytes(text);
        return;
    case Destination::FontTable:
        FontTableText(text);
        return;
    case Destination::FontAlternative:
        for (const char c : text)
            if (c != ';' && fontEntry_.alternative.bytes.size() < kMaxFontName)
                fontEntry_.alternative.bytes += c;
        return;
    case Destination::ColorTable:
        ColourTableText(text);
        return;
    case Destination::FieldInstruction:
        FieldInstructionText(text);
        return;
    case Destination::Picture:
        pictures_.reader.HexText(text);
        return;
    case Destination::LevelText:
        for (const char c : text)
            LevelTextChar(true, static_cast<unsigned char>(c));
        return;
    case Destination::ShapeName:
    case Destination::ShapeValue:
        if (shape_.text.Size() < kMaxFieldInstruction)
            shape_.text.bytes.append(text.data(), static_cast<qsizetype>(std::min<std::size_t>(
                                                      text.size(), kMaxFieldInstruction)));
        return;
    default:
        return;
    }
}

void Parser::OnByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    switch (CurrentDestination()) {
    case Destination::Text:
        AppendBytes(std::string_view(&c, 1));
        return;
    case Destination::FontTable:
        if (fontEntry_.name.bytes.size() < kMaxFontName)
            fontEntry_.name.bytes += c;
        return;
    case Destination::FontAlternative:
        if (fontEntry_.alternative.bytes.size() < kMaxFontName)
            fontEntry_.alternative.bytes += c;
        return;
    case Destination::FieldInstruction:
        if (fields_.text.Size() < kMaxFieldInstruction)
            fields_.text.bytes += c;
        return;
    case Destination::ShapeName:
    case Destination::ShapeValue:
        if (shape_.text.Size() < kMaxFieldInstruction)
            shape_.text.bytes += c;
        return;
    case Destination::LevelText:
        LevelTextChar(true, byte);
        return;
    default:
        return;
    }
}

void Parser::OnUnicode(int param)
{
    if (stack_.empty())
        return;
    int value = param < 0 ? param + kUnicodeParamSpan : param;
    if (value < 0 || value > 0xFFFF)
        value = 0xFFFD;
    const auto c = static_cast<char16_t>(value);
    switch (CurrentDestination()) {
    case Destination::Text:
        AppendChar(c);
        break;
    case Destination::FontTable:
        fontEntry_.name.DecodeBytes(decoder_, document_.codePage);
        if (fontEntry_.name.text.size() < kMaxFontName)
            fontEntry_.name.text += QChar(c);
        break;
    case Destination::FieldInstruction:
        fields_.text.DecodeBytes(decoder_, document_.codePage);
        if (fields_.text.text.size() < kMaxFieldInstruction)
            fields_.text.text += QChar(c);
        break;
    case Destination::ShapeName:
    case Destination::ShapeValue:
        shape_.text.DecodeBytes(decoder_, document_.codePage);
        if (shape_.text.text.size() < kMaxFieldInstruction)
            shape_.text.text += QChar(c);
        break;
    case Destination::LevelText:
        LevelTextChar(false, c);
        break;
    default:
        break;
    }
    tokens_.skipChars = Top().unicodeSkip;
}

void Parser::OnBinary(std::string_view data)
{
    if (CurrentDestination() == Destination::Picture)
        pictures_.reader.Binary(data);
}

void Parser::FontTableText(std::string_view text)
{
    for (char c : text) {
        if (c == ';')
            StoreFont();
        else if (fontEntry_.name.bytes.size() < kMaxFontName)
            fontEntry_.name.bytes += c;
    }
}

void Parser::ColourTableText(std::string_view text)
{
    for (char c : text) {
        if (c != ';')
            continue;
        if (document_.colours.size() >= static_cast<std::size_t>(kMaxColours))
            return;
        const ColourEntry& entry = colourEntry_;
        if (entry.Automatic())
            document_.colours.emplace_back();
        else
            document_.colours.emplace_back(std::max(entry.red, 0), std::max(entry.green, 0),
                                           std::max(entry.blue, 0));
        colourEntry_ = ColourEntry();
    }
}

void Parser::FieldInstructionText(std::string_view text)
{
    if (fields_.text.Size() < kMaxFieldInstruction)
        fields_.text.bytes.append(
            text.data(), static_cast<qsizetype>(std::min<std::size_t>(text.size(), kMaxFieldInstruction)));
}

void Parser::StoreFont()
{
    if (fontEntry_.name.Empty())
        return;
    const int codePage =
        fontEntry_.charset > 0 || fontEntry_.charset == kCodePageSymbol ? fontEntry_.charset : 0;
    const QString name =
        fontEntry_.name.Take(decoder_, codePage > 0 ? codePage : document_.codePage).trimmed();
    if (name.isEmpty())
        return;
    FontInfo info;
    info.codePage = codePage;
    info.kind = fontEntry_.kind;
    info.alternative =
        fontEntry_.alternative.Take(decoder_, codePage > 0 ? codePage : document_.codePage).trimmed();
    if (name.compare(u"Symbol", Qt::CaseInsensitive) == 0)
        info.codePage = kCodePageSymbol;
    else if (name.startsWith(u"Wingdings", Qt::CaseInsensitive) ||
             name.compare(u"Webdings", Qt::CaseInsensitive) == 0)
        info.codePage = kCodePageWingdings;
    info.name = name;
    document_.fonts.insert(fontEntry_.number, info);
    budget_.Fonts(document_.fonts.size());
}

bool Parser::ShowsText() const
{
    return CurrentDestination() == Destination::Text && !stack_.back().chars.hidden;
}

// Shown text is gathered until its format changes; the run takes the format
// of the group that shows its first character.
void Parser::StartRun()
{
    if (!run_.text.Empty())
        return;
    run_.chars = Top().chars;
    run_.para = Top().para;
    run_.listText = Top().listText;
}

void Parser::AppendBytes(std::string_view bytes)
{
    if (!ShowsText())
        return;
    if (Top().field >= 0)
        fields_.shown[static_cast<std::size_t>(Top().field)] = true;
    // Blanks between the last cell of a row and \row belong to no cell.
    if (run_.text.Empty() && builder_->AfterLastCell(Top().para) &&
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' '; }))
        return;
    StartRun();
    for (char c : bytes) {
        if (c == '\t') {
            run_.text.DecodeBytes(decoder_, FontCodePage(ShownFont(run_.chars)));
            run_.text.text += u'\t';
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            run_.text.bytes += c;
        }
    }
}

void Parser::AppendChar(char16_t c)
{
    if (!ShowsText())
        return;
    if (Top().field >= 0)
        fields_.shown[static_cast<std::size_t>(Top().field)] = true;
    StartRun();
    run_.text.DecodeBytes(decoder_, FontCodePage(ShownFont(run_.chars)));
    run_.text.text += QChar(c);
}

// Hands the gathered text to the builder.
void Parser::Flush()
{
    if (run_.text.Empty())
        return;
    const QString text = run_.text.Take(decoder_, FontCodePage(ShownFont(run_.chars)));
    if (text.isEmpty())
        return;
    if (run_.listText) {
        if (!paragraph_.listText)
            paragraph_.listText = ListText{QString(), run_.chars};
        paragraph_.listText->text += text;
        return;
    }
    BeginParagraphContent();
    budget_.TextFormat(run_.chars);
    ToBuilder().Text(text, CharFormat(run_.chars), run_.para);
}

void Parser::EndParagraph()
{
    Flush();
    BeginParagraphContent();
    ToBuilder().EndParagraph(Top().para, Mark());
    EndParagraphContent();
}

void Parser::FinishPicture()
{
    std::optional<ShownImage> shown = pictures_.reader.Finish(pictures_.pixels);
    switch (std::exchange(pictures_.target, PictureFor::Page)) {
    case PictureFor::Shape:
        shape_.picture = std::move(shown);
        return;
    case PictureFor::ShapeResult:
        shape_.result = std::move(shown);
        return;
    case PictureFor::Page:
        if (shown)
            ShowPicture(*shown, QString());
        return;
    }
}

// Footnotes, headers and footers are read once the text is done; true when
// `word` opens one. Read then, the group shows, and those nested in it not.
bool Parser::Defer(std::string_view word)
{
    const bool note = word == "footnote";
    const QString part = PartName(word);
    if (!note && part.isEmpty())
        return false;
    Group& group = Top();
    if (deferred_.reading) {
        if (stack_.size() != 2)
            group.destination = Destination::Skip;
        return true;
    }
    group.destination = Destination::Skip;
    const auto same = [&](const Deferred& d) { return d.part == part; };
    if (note ? NotesSoFar() < kMaxNotes
             : std::none_of(deferred_.groups.begin(), deferred_.groups.end(), same))
        deferred_.groups.push_back({group.start, part});
    return true;
}

int Parser::NotesSoFar() const
{
    return static_cast<int>(std::count_if(deferred_.groups.begin(), deferred_.groups.end(),
                                          [](const Deferred& d) { return d.part.isEmpty(); }));
}

// The builder, told first of a row definition that changed since it last
// heard of one.
Builder& Parser::ToBuilder()
{
    if (row_.changed) {
        builder_->DefineRow(row_.definition);
        row_.changed = false;
    }
    return *builder_;
}

int Parser::FontCodePage(int font) const
{
    const auto it = document_.fonts.constFind(font < 0 ? document_.defaultFont : font);
    if (it != document_.fonts.constEnd() && it->codePage != 0)
        return it->codePage;
    return document_.codePage;
}

QColor Parser::Colour(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= document_.colours.size())
        return {};
    return document_.colours[static_cast<std::size_t>(index)];
}

QTextCharFormat Parser::CharFormat(const CharState& chars) const
{
    QTextCharFormat format;
    const auto font =
        document_.fonts.constFind(ShownFont(chars) < 0 ? document_.defaultFont : ShownFont(chars));
    const bool symbols = font != document_.fonts.constEnd() &&
                         (font->codePage == kCodePageSymbol || font->codePage == kCodePageWingdings);
    if (font != document_.fonts.constEnd() && !symbols) {
        QStringList families{font->name};
        if (!font->alternative.isEmpty())
            families << font->alternative;
        format.setFontFamilies(families);
        if (font->kind != QFont::AnyStyle)
            format.setFontStyleHint(font->kind);
    }
    format.setFontPointSize(chars.halfPoints / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontStrikeOut(chars.strike);
    if (chars.capitals != QFont::MixedCase)
        format.setFontCapitalization(chars.capitals);
    format.setUnderlineStyle(chars.underline);
    format.setVerticalAlignment(chars.vertical);
    const QColor foreground = Colour(chars.foreground);
    if (foreground.isValid())
        format.setForeground(foreground);
    const QColor background = chars.highlight >= 0 ? Colour(chars.highlight) : Colour(chars.background);
    if (background.isValid())
        format.setBackground(background);
    if (!chars.link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(chars.link);
    }
    if (chars.pageField != PageField::None)
        format.setProperty(kPageFieldProperty, static_cast<int>(chars.pageField));
    return format;
}

} // namespace kelvaro::rtf
