/*
 * Looks up control words in constant tables, applies them to character, paragraph and border
 * states, and interprets field instructions. FamilyOf finds the family of a word in one sorted
 * index, which is built at compile time from the same tables that the other lookups search, so a
 * word added to a rule table gets its family without further work. The field functions share
 * InstructionWords, which splits an instruction, except InstructionDisplayText, which matches the
 * raw text. Results depend on the arguments alone, as nothing changeable is kept between calls.
 */
#include "platform/rtf/RtfWords.h"

#include "platform/rtf/RtfDocument.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <array>
#include <iterator>

namespace kelvaro::rtf {

using namespace rtf_limits;

namespace {

// A word that sets one property of a state from its parameter.
template <typename State> struct Rule {
    std::string_view word;
    // A plain function pointer keeps the tables constexpr, so a lambda used as a rule must capture
    // nothing.
    void (*apply)(State&, WordParam);
};

// Searches from the front and applies the first rule whose word matches exactly. When there is
// none, it returns false and leaves the state untouched.
template <typename State, std::size_t N>
bool ApplyRule(const Rule<State> (&rules)[N], State& state, std::string_view word, WordParam param)
{
    const auto rule =
        std::find_if(std::begin(rules), std::end(rules), [&](const auto& r) { return r.word == word; });
    if (rule == std::end(rules))
        return false;
    rule->apply(state, param);
    return true;
}

using Underline = QTextCharFormat::UnderlineStyle;
using Vertical = QTextCharFormat::VerticalAlignment;

// All underline words share one field. Turning one off therefore removes the underline altogether,
// even one that a different word had set.
template <Underline kStyle> void SetUnderline(CharState& chars, WordParam param)
{
    chars.underline = param.On() ? kStyle : QTextCharFormat::NoUnderline;
}

// Superscript and subscript share one field as well, so switching either off returns the text to
// the normal line.
template <Vertical kAlignment> void SetVertical(CharState& chars, WordParam param)
{
    chars.vertical = param.On() ? kAlignment : QTextCharFormat::AlignNormal;
}

// Raised or lowered text (\up, \dn), as word processors write super- and
// subscripts: any positive shift.
template <Vertical kAlignment> void SetShift(CharState& chars, WordParam param)
{
    chars.vertical = !param.given || param.value > 0 ? kAlignment : QTextCharFormat::AlignNormal;
}

// \plain resets the formatting but not the hyperlink the text belongs to.
void Plain(CharState& chars, WordParam)
{
    // Starting from a default state means that a member added to CharState is reset here by
    // itself. One that should outlive \plain has to be copied over like the link.
    CharState plain;
    plain.link = chars.link;
    chars = plain;
}

void FontSize(CharState& chars, WordParam param)
{
    // Sizes count half points, so \fs24 is 12 points. \fs1 is raised to 2, while \fs0, a negative
    // size or a missing number gives the default.
    chars.halfPoints =
        param.given && param.value > 0 ? std::clamp(param.value, 2, kMaxFontHalfPoints) : kDefaultHalfPoints;
}

// Several words write the same member, and the last one read wins: \caps and \scaps share the
// capitals, so \scaps0 also ends \caps, and \cb and \chcbpat share the background, while
// \highlight has a member of its own. Qt has no double, thick or words-only underline, so those
// words draw a single line.
constexpr Rule<CharState> kCharacterWords[] = {
    {"plain", Plain},
    {"f", [](CharState& c, WordParam p) { c.font = p.Or(0); }},
    {"fs", FontSize},
    {"b", [](CharState& c, WordParam p) { c.bold = p.On(); }},
    {"i", [](CharState& c, WordParam p) { c.italic = p.On(); }},
    {"strike", [](CharState& c, WordParam p) { c.strike = p.On(); }},
    {"striked", [](CharState& c, WordParam p) { c.strike = p.On(); }},
    {"v", [](CharState& c, WordParam p) { c.hidden = p.On(); }},
    {"ulnone", [](CharState& c, WordParam) { c.underline = QTextCharFormat::NoUnderline; }},
    {"ul", SetUnderline<QTextCharFormat::SingleUnderline>},
    {"uld", SetUnderline<QTextCharFormat::DotLine>},
    {"uldash", SetUnderline<QTextCharFormat::DashUnderline>},
    {"uldashd", SetUnderline<QTextCharFormat::DashDotLine>},
    {"uldashdd", SetUnderline<QTextCharFormat::DashDotDotLine>},
    {"uldb", SetUnderline<QTextCharFormat::SingleUnderline>},
    {"ulth", SetUnderline<QTextCharFormat::SingleUnderline>},
    {"ulw", SetUnderline<QTextCharFormat::SingleUnderline>},
    {"ulwave", SetUnderline<QTextCharFormat::WaveUnderline>},
    {"ulhwave", SetUnderline<QTextCharFormat::WaveUnderline>},
    {"ululdbwave", SetUnderline<QTextCharFormat::WaveUnderline>},
    {"ulthd", SetUnderline<QTextCharFormat::DotLine>},
    {"ulthdash", SetUnderline<QTextCharFormat::DashUnderline>},
    {"ulldash", SetUnderline<QTextCharFormat::DashUnderline>},
    {"super", SetVertical<QTextCharFormat::AlignSuperScript>},
    {"sub", SetVertical<QTextCharFormat::AlignSubScript>},
    {"up", SetShift<QTextCharFormat::AlignSuperScript>},
    {"dn", SetShift<QTextCharFormat::AlignSubScript>},
    {"nosupersub", [](CharState& c, WordParam) { c.vertical = QTextCharFormat::AlignNormal; }},
    {"cf", [](CharState& c, WordParam p) { c.foreground = p.Or(0); }},
    {"cb", [](CharState& c, WordParam p) { c.background = p.Or(0); }},
    {"chcbpat", [](CharState& c, WordParam p) { c.background = p.Or(0); }},
    {"highlight", [](CharState& c, WordParam p) { c.highlight = p.Or(0); }},
    {"caps", [](CharState& c, WordParam p) { c.capitals = p.On() ? QFont::AllUppercase : QFont::MixedCase; }},
    {"scaps", [](CharState& c, WordParam p) { c.capitals = p.On() ? QFont::SmallCaps : QFont::MixedCase; }},
    {"af", [](CharState& c, WordParam p) { c.associatedFont = p.Or(0); }},
    {"dbch", [](CharState& c, WordParam) { c.doubleByte = true; }},
    {"loch", [](CharState& c, WordParam) { c.doubleByte = false; }},
    {"hich", [](CharState& c, WordParam) { c.doubleByte = false; }},
};

// The parameter is ignored, so an alignment word takes effect whatever number follows it.
template <Qt::AlignmentFlag kAlignment> void Align(ParaState& para, WordParam)
{
    para.alignment = kAlignment;
}

// The type is held in the paragraph state until the next \tx uses it, because the type word comes
// before the position.
template <QTextOption::TabType kType> void NextTabType(ParaState& para, WordParam)
{
    para.nextTabType = kType;
}

void TabStop(ParaState& para, WordParam param)
{
    // Stops beyond kMaxTabs are dropped, which keeps the index inside the array. Negative
    // positions become 0.
    if (para.tabCount < kMaxTabs)
        para.tabs[static_cast<std::size_t>(para.tabCount++)] = {std::max(param.Twips(), 0), para.nextTabType};
    // Reset even when the stop was dropped. In \tqr\tx2000\tx4000 the stop at 2000 is a right tab
    // and the one at 4000 a left tab.
    para.nextTabType = QTextOption::LeftTab;
}

// \pard replaces the whole state, including tab stops, list and table membership, so what follows
// builds on defaults. Spaces before and after are kept from going negative, while indents and line
// spacing keep their sign. The list level is held within 0 to kListLevels - 1.
constexpr Rule<ParaState> kParagraphWords[] = {
    {"pard", [](ParaState& p, WordParam) { p = ParaState(); }},
    {"ql", Align<Qt::AlignLeft>},
    {"qr", Align<Qt::AlignRight>},
    {"qc", Align<Qt::AlignHCenter>},
    {"qj", Align<Qt::AlignJustify>},
    {"qd", Align<Qt::AlignJustify>},
    {"li", [](ParaState& p, WordParam w) { p.leftIndent = w.Twips(); }},
    {"lin", [](ParaState& p, WordParam w) { p.leftIndent = w.Twips(); }},
    {"ri", [](ParaState& p, WordParam w) { p.rightIndent = w.Twips(); }},
    {"rin", [](ParaState& p, WordParam w) { p.rightIndent = w.Twips(); }},
    {"fi", [](ParaState& p, WordParam w) { p.firstIndent = w.Twips(); }},
    {"sb", [](ParaState& p, WordParam w) { p.spaceBefore = std::max(w.Twips(), 0); }},
    {"sa", [](ParaState& p, WordParam w) { p.spaceAfter = std::max(w.Twips(), 0); }},
    {"sl", [](ParaState& p, WordParam w) { p.lineSpacing = w.Twips(); }},
    {"slmult", [](ParaState& p, WordParam w) { p.lineMultiple = w.given && w.value != 0; }},
    {"intbl", [](ParaState& p, WordParam) { p.inTable = true; }},
    {"tx", TabStop},
    {"tqr", NextTabType<QTextOption::RightTab>},
    {"tqc", NextTabType<QTextOption::CenterTab>},
    {"tqdec", NextTabType<QTextOption::DelimiterTab>},
    {"pagebb", [](ParaState& p, WordParam w) { p.pageBreakBefore = w.On(); }},
    {"ls", [](ParaState& p, WordParam w) { p.list = std::max(w.Or(0), 0); }},
    {"ilvl", [](ParaState& p, WordParam w) { p.listLevel = std::clamp(w.Or(0), 0, kListLevels - 1); }},
};

// The line styles of cell borders; other \brdr words draw a solid line.
struct BorderStyleWord {
    std::string_view word;
    QTextFrameFormat::BorderStyle style;
};

// These are compared as whole words and before the prefix test in ApplyBorderWord, so an exact
// entry here takes precedence over the general styles.
constexpr BorderStyleWord kBorderStyles[] = {
    {"brdrnone", QTextFrameFormat::BorderStyle_None},     {"brdrnil", QTextFrameFormat::BorderStyle_None},
    {"brdrtbl", QTextFrameFormat::BorderStyle_None},      {"brdrdb", QTextFrameFormat::BorderStyle_Double},
    {"brdrtriple", QTextFrameFormat::BorderStyle_Double}, {"brdrdot", QTextFrameFormat::BorderStyle_Dotted},
};

struct SpecialCharacterWord {
    std::string_view word;
    char16_t c;
};

// SpecialCharacter returns 0 for a word it does not find, so no entry may map to 0. Cells and rows
// of nested tables become tabs and line separators in the text.
constexpr SpecialCharacterWord kSpecialCharacters[] = {
    {"tab", u'\t'},      {"bullet", 0x2022},  {"emdash", 0x2014},    {"endash", 0x2013},
    {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
    {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},   {"line", 0x2028},
    {"zwj", 0x200D},     {"zwnj", 0x200C},    {"ltrmark", 0x200E},   {"rtlmark", 0x200F},
    {"zwbo", 0x200B},    {"zwnbo", 0xFEFF},   {"nestcell", u'\t'},   {"nestrow", 0x2028},
};

// The two list tables also stand in kDestinationWords. SkippedDestination is true for them all the
// same, so code that wants to read them has to recognise them before asking it.
constexpr std::string_view kSkippedDestinations[] = {
    "info",
    "stylesheet",
    "annotation",
    "atnid",
    "atnauthor",
    "atndate",
    "atnref",
    "pn",
    "pnseclvl",
    "listtable",
    "listoverridetable",
    "revtbl",
    "rsidtbl",
    "xmlnstbl",
    "generator",
    "pgdsctbl",
    "filetbl",
    "themedata",
    "colorschememapping",
    "latentstyles",
    "datastore",
    "mmathPr",
    "nonshppict",
    "shprslt",
    "template",
    "author",
    "operator",
    "title",
    "subject",
    "keywords",
    "comment",
    "doccomm",
    "company",
    "category",
    "manager",
    "hlinkbase",
    "private",
    "bkmkstart",
    "bkmkend",
    "fchars",
    "lchars",
    "tc",
    "tcn",
    "xe",
    "txe",
    "rxe",
    "falt",
    "panose",
    "fontemb",
    "fontfile",
    "objdata",
    "listpicture",
    "docvar",
    "ftnsep",
    "ftnsepc",
    "ftncn",
    "aftnsep",
    "aftnsepc",
    "aftncn",
    "sp",
    "sn",
    "sv",
    "blipuid",
    "pgptbl",
    "protusertbl",
    "userprops",
    "defchp",
    "defpap",
    "wgrffmtfilter",
    "background",
    "passwordhash",
    "nesttableprops",
    "printim",
    "buptim",
    "creatim",
    "revtim",
    "mhtmltag",
    "htmltag",
    "xmlopen",
    "xmlclose",
    "xmlattrname",
    "xmlattrvalue",
    "ud_ansi",
    "pntxta",
    "pntxtb",
};

struct Part {
    std::string_view word;
    const char* name;
};

// The plain word and the one for right-hand pages give the same part, so \header and \headerr are
// not told apart. Left-hand and first pages have parts of their own.
constexpr Part kParts[] = {
    {"header", page_parts::kHeader},      {"headerr", page_parts::kHeader},
    {"headerl", page_parts::kHeaderLeft}, {"headerf", page_parts::kHeaderFirst},
    {"footer", page_parts::kFooter},      {"footerr", page_parts::kFooter},
    {"footerl", page_parts::kFooterLeft}, {"footerf", page_parts::kFooterFirst},
};

// The words of the families that have no table of their own above. Words
// that begin with "brdr" or "trbrdr" are borders too.
constexpr std::string_view kShownTextWords[] = {"chpgn", "chftn"};
// FamilyOf calls this a paragraph word, but kParagraphWords has no rule for it, so
// ApplyParagraphWord returns false and its caller has to deal with the shading.
constexpr std::string_view kParagraphShading[] = {"cbpat"};
// Words such as box, clbrdrt and brsp need an entry, since the prefix test in FamilyOf would not
// find them.
constexpr std::string_view kBorderWords[] = {"box",     "brdrt",   "brdrl",   "brdrb",   "brdrr",
                                             "clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr", "brsp"};
constexpr std::string_view kRowWords[] = {
    "trowd",   "cellx",     "trgaph",    "trleft",    "trql",    "trqc",   "trqr",
    "trpaddt", "trpaddl",   "trpaddb",   "trpaddr",   "clpadt",  "clpadl", "clpadb",
    "clpadr",  "clvertalt", "clvertalc", "clvertalb", "clcbpat",
};
constexpr std::string_view kStructureWords[] = {"par", "sect", "page", "cell", "row"};
constexpr std::string_view kDestinationWords[] = {
    "fonttbl",  "colortbl", "field",    "fldinst",   "fldrslt",
    "pict",     "shp",      "object",   "upr",       "shptxt",
    "footnote", "pntext",   "listtext", "listtable", "listoverridetable",
    "shppict",  "ud",       "result",   "shpgrp",
};
constexpr std::string_view kDocumentWords[] = {"margt",   "margl",   "margb",  "margr", "titlepg",
                                               "facingp", "ansicpg", "deftab", "deff",  "ansi",
                                               "mac",     "pc",      "pca"};

struct FamilyWord {
    std::string_view word;
    WordFamily family;
};

// Writes the entries of one table from index `at` on and returns the next free index, so that
// calls can be chained. `word` extracts the control word from an entry, which lets structs and
// bare strings go through the same code.
template <typename Entry, std::size_t N, typename Word>
constexpr std::size_t AddFamily(FamilyWord* out, std::size_t at, const Entry (&entries)[N], Word word,
                                WordFamily family)
{
    for (const Entry& entry : entries)
        out[at++] = {word(entry), family};
    return at;
}

// Every word of every family, sorted by word.
constexpr auto kFamilies = [] {
    // The sum must name the same tables as the calls below. A table added but not counted would
    // write past the array, which fails to compile here; one counted but not added would leave
    // blank entries.
    constexpr std::size_t kCount =
        std::size(kSpecialCharacters) + std::size(kShownTextWords) + std::size(kCharacterWords) +
        std::size(kParagraphWords) + std::size(kParagraphShading) + std::size(kBorderWords) +
        std::size(kRowWords) + std::size(kStructureWords) + std::size(kDestinationWords) + std::size(kParts) +
        std::size(kSkippedDestinations) + std::size(kDocumentWords);
    std::array<FamilyWord, kCount> all{};
    const auto name = [](std::string_view w) { return w; };
    // Serves every struct table, as rules, special characters and parts all have a member called
    // word.
    const auto ruleWord = [](const auto& r) { return r.word; };
    std::size_t at = 0;
    at = AddFamily(all.data(), at, kSpecialCharacters, ruleWord, WordFamily::ShownText);
    at = AddFamily(all.data(), at, kShownTextWords, name, WordFamily::ShownText);
    at = AddFamily(all.data(), at, kCharacterWords, ruleWord, WordFamily::Character);
    at = AddFamily(all.data(), at, kParagraphWords, ruleWord, WordFamily::Paragraph);
    at = AddFamily(all.data(), at, kParagraphShading, name, WordFamily::Paragraph);
    at = AddFamily(all.data(), at, kBorderWords, name, WordFamily::Border);
    at = AddFamily(all.data(), at, kRowWords, name, WordFamily::Row);
    at = AddFamily(all.data(), at, kStructureWords, name, WordFamily::Structure);
    at = AddFamily(all.data(), at, kDestinationWords, name, WordFamily::Destination);
    at = AddFamily(all.data(), at, kParts, ruleWord, WordFamily::Destination);
    at = AddFamily(all.data(), at, kSkippedDestinations, name, WordFamily::Destination);
    AddFamily(all.data(), at, kDocumentWords, name, WordFamily::Document);
    // The binary search in FamilyOf relies on this order. Entries with equal words end up side by
    // side, in no particular order.
    std::sort(all.begin(), all.end(),
              [](const FamilyWord& a, const FamilyWord& b) { return a.word < b.word; });
    return all;
}();

// A word listed twice must be of one family (the list tables are read-past
// destinations and destinations of their own).
static_assert([] {
    // Comparing neighbours is enough after sorting. With two families for one word, the answer of
    // FamilyOf would depend on how the sort happened to place them.
    for (std::size_t i = 1; i < kFamilies.size(); ++i)
        if (kFamilies[i].word == kFamilies[i - 1].word && kFamilies[i].family != kFamilies[i - 1].family)
            return false;
    return true;
}());

// The words of a field instruction: separated by blanks, or in double quotes.
QStringList InstructionWords(const QString& instruction)
{
    // For example, SYMBOL 183 \f "Times New Roman" gives four words: SYMBOL, 183, \f and Times New
    // Roman, the last without its quotes.
    QStringList words;
    QString current;
    bool quoted = false;
    bool inWord = false;
    for (QChar c : instruction) {
        if (c == u'"') {
            // A closing quote stores the word even if it is empty, so an empty argument still
            // takes its place after a switch. An opening quote does not end a word already begun:
            // ab"c d" gives the single word abc d.
            if (quoted) {
                words << current;
                current.clear();
                inWord = false;
            }
            quoted = !quoted;
            continue;
        }
        if (!quoted && c.isSpace()) {
            // Runs of blanks produce no empty words, because inWord is false after the first of
            // them.
            if (inWord)
                words << current;
            current.clear();
            inWord = false;
            continue;
        }
        current += c;
        // Stays false inside quotes, where the closing quote stores the word instead.
        inWord = !quoted;
    }
    // Takes the last word when no blank follows it, and the text after a quote that is never
    // closed, unless that is empty.
    if (inWord || (quoted && !current.isEmpty()))
        words << current;
    return words;
}

// A web or mail address; a link to anything else is not followed.
bool IsWebAddress(const QString& target)
{
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https" && scheme != u"mailto"))
        return false;
    // A mail address has no host part, so a host is required of the other two schemes only.
    return scheme == u"mailto" || !url.host().isEmpty();
}

} // namespace

bool ApplyCharacterWord(CharState& chars, std::string_view word, WordParam param)
{
    return ApplyRule(kCharacterWords, chars, word, param);
}

bool ApplyParagraphWord(ParaState& para, std::string_view word, WordParam param)
{
    return ApplyRule(kParagraphWords, para, word, param);
}

// For \brdrcf the colour comes in ready, and `param` is not read. Width and space are kept from
// going negative.
void ApplyBorderWord(CellBorder& border, std::string_view word, WordParam param, const QColor& colour)
{
    if (word == "brdrw") {
        border.width = std::max(param.Twips(), 0);
        return;
    }
    if (word == "brdrcf") {
        border.colour = colour;
        return;
    }
    if (word == "brsp") {
        border.space = std::max(param.Twips(), 0);
        return;
    }
    for (const BorderStyleWord& style : kBorderStyles) {
        if (style.word == word) {
            border.style = style.style;
            return;
        }
    }
    // The prefix takes in the variants of the dashed line, such as \brdrdashsm. \brdrsp and
    // \brdrframe leave the style as it is. Everything else ends as a solid line, so passing a word
    // that merely names a side, such as clbrdrt, would change the style too.
    if (word.starts_with("brdrdash"))
        border.style = QTextFrameFormat::BorderStyle_Dashed;
    else if (word != "brdrsp" && word != "brdrframe")
        border.style = QTextFrameFormat::BorderStyle_Solid; // \brdrs, \brdrth, \brdrhair and the like
}

WordFamily FamilyOf(std::string_view word)
{
    // lower_bound gives the first entry not less than the word, which may be the end or a
    // different word, hence both checks below.
    const auto found =
        std::lower_bound(kFamilies.begin(), kFamilies.end(), word,
                         [](const FamilyWord& entry, std::string_view w) { return entry.word < w; });
    if (found != kFamilies.end() && found->word == word)
        return found->family;
    // Catches border words without an entry: \brdrs and \trbrdrt are borders, while a word with
    // neither prefix has no family.
    return word.starts_with("brdr") || word.starts_with("trbrdr") ? WordFamily::Border : WordFamily::None;
}

// Returns 0 also for \chpgn and \chftn, which belong to the shown-text family but stand for no
// fixed character, so callers must handle them separately.
char16_t SpecialCharacter(std::string_view word)
{
    for (const SpecialCharacterWord& special : kSpecialCharacters)
        if (special.word == word)
            return special.c;
    return 0;
}

bool SkippedDestination(std::string_view word)
{
    return std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
           std::end(kSkippedDestinations);
}

int SideOf(std::string_view word, std::string_view prefix)
{
    // Exactly one letter must follow the prefix. With the prefix clbrdr, clbrdrl gives kLeft; with
    // brdr, brdrtbl is refused for its length and brdrs for its letter.
    if (word.size() != prefix.size() + 1 || !word.starts_with(prefix))
        return -1;
    switch (word.back()) {
    case 't':
        return kTop;
    case 'l':
        return kLeft;
    case 'b':
        return kBottom;
    case 'r':
        return kRight;
    default:
        return -1;
    }
}

// Returns the first word that is neither a switch nor a switch's argument, provided it passes
// IsWebAddress, and an empty string in all other cases. A \l anywhere in the instruction gives up
// the link, even after an address was found.
QString HyperlinkTarget(const QString& instruction)
{
    const QStringList words = InstructionWords(instruction);
    if (words.isEmpty() || words.front().compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    QString target;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word.startsWith(u'\\')) {
            // \l names a place inside the document; it and the other switches
            // with an argument (\o tooltip, \t frame) are not the address.
            if (word == u"\\l")
                return {};
            // Steps over the argument as well, or a tooltip or frame name standing before the
            // address would be taken for it.
            if (word == u"\\o" || word == u"\\t")
                ++i;
            continue;
        }
        // Later words do not replace an address already found, but an empty quoted word is passed
        // over.
        if (target.isEmpty())
            target = word.trimmed();
    }
    return IsWebAddress(target) ? target : QString();
}

PageField PageFieldOf(const QString& instruction)
{
    const QStringList words = InstructionWords(instruction);
    if (words.isEmpty())
        return PageField::None;
    // Whole words are compared, so PAGEREF is not mistaken for PAGE. Anything after the first word
    // is ignored.
    if (words.front().compare(u"PAGE", Qt::CaseInsensitive) == 0)
        return PageField::Number;
    if (words.front().compare(u"NUMPAGES", Qt::CaseInsensitive) == 0)
        return PageField::Count;
    return PageField::None;
}

// Expects the name SYMBOL and then a character code; switches may follow in any order, and unknown
// ones are passed over.
std::optional<SymbolField> SymbolFieldOf(const QString& instruction)
{
    const QStringList words = InstructionWords(instruction);
    if (words.size() < 2 || words.front().compare(u"SYMBOL", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    SymbolField symbol;
    bool number = false;
    // Base 0 lets the prefix decide how the number is read: 183, 0xB7 and 0267 all give the same
    // code.
    symbol.code = words[1].toInt(&number, 0);
    // The code must fit one UTF-16 unit and may not be 0.
    if (!number || symbol.code <= 0 || symbol.code > 0xFFFF)
        return std::nullopt;
    for (qsizetype i = 2; i < words.size(); ++i) {
        const QString& word = words[i];
        // value() gives an empty string past the end, so a switch that comes last without its
        // argument does no harm.
        const QString next = words.value(i + 1);
        if (word.compare(u"\\f", Qt::CaseInsensitive) == 0) {
            symbol.font = next;
            ++i;
        } else if (word.compare(u"\\s", Qt::CaseInsensitive) == 0) {
            // As \fs: a point at the least.
            const double points = next.toDouble();
            // A size of 10.5 points gives 21, and 0.5 is raised to 2. Text that is no number reads
            // as 0 points and gives 0, the same as no size.
            symbol.halfPoints =
                points > 0 ? std::clamp(static_cast<int>(points * 2), 2, kMaxFontHalfPoints) : 0;
            ++i;
        } else if (word.compare(u"\\u", Qt::CaseInsensitive) == 0) {
            symbol.unicode = true;
        } else if (word.compare(u"\\j", Qt::CaseInsensitive) == 0) {
            symbol.shiftJis = true;
        }
    }
    return symbol;
}

QString InstructionDisplayText(const QString& instruction)
{
    // In MACROBUTTON NoMacro Click here, the shown text is Click here. The macro name and one
    // blank after it are dropped, while further blanks, quotes and line breaks stay. The pattern
    // is compiled once, on the first call.
    static const QRegularExpression macroButton(QStringLiteral("^\\s*MACROBUTTON\\s+\\S+\\s?(.*)$"),
                                                QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = macroButton.match(instruction);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Gives an empty string for a word that opens no header or footer.
QString PartName(std::string_view word)
{
    for (const Part& part : kParts)
        if (part.word == word)
            return QString::fromLatin1(part.name);
    return {};
}

} // namespace kelvaro::rtf
