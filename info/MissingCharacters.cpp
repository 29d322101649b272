#include "info/MissingCharacters.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace kelvaro {

namespace {

// The font of boxes, in font units: an em of 1000, each box 800 wide
// standing on the baseline's descent, its stroke 70 thick.
constexpr int kEm = 1000;
constexpr int kAscent = 880;
constexpr int kDescent = 120;
constexpr int kBoxLeft = 100, kBoxRight = 900, kBoxBottom = -40, kBoxTop = 760, kStroke = 70;
// A font's map of characters holds at most this many runs of them (its
// length is a 16-bit number of bytes, 8 for each run).
constexpr std::size_t kCharactersPerFont = 8000;
// Characters below this are in every font Qt draws with (Latin, its marks).
constexpr char16_t kFirstChecked = 0x0370;

class Bytes {
public:
    void U16(int value)
    {
        data_.append(char((value >> 8) & 0xFF));
        data_.append(char(value & 0xFF));
    }
    void U32(quint32 value)
    {
        U16(int(value >> 16));
        U16(int(value & 0xFFFF));
    }
    void Raw(const QByteArray& bytes) { data_.append(bytes); }
    void Pad()
    {
        while (data_.size() % 4 != 0)
            data_.append('\0');
    }
    QByteArray& data() { return data_; }

private:
    QByteArray data_;
};

quint32 CheckSum(const QByteArray& table)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        quint32 word = 0;
        for (int j = 0; j < 4; ++j)
            word = (word << 8) | quint8(i + j < table.size() ? table[i + j] : 0);
        sum += word;
    }
    return sum;
}

// The box: an outer contour clockwise and an inner one counter-clockwise.
QByteArray BoxGlyph()
{
    const int points[8][2] = {
        {kBoxLeft, kBoxBottom},
        {kBoxLeft, kBoxTop},
        {kBoxRight, kBoxTop},
        {kBoxRight, kBoxBottom},
        {kBoxLeft + kStroke, kBoxBottom + kStroke},
        {kBoxRight - kStroke, kBoxBottom + kStroke},
        {kBoxRight - kStroke, kBoxTop - kStroke},
        {kBoxLeft + kStroke, kBoxTop - kStroke},
    };
    Bytes glyph;
    for (const int value : {2, kBoxLeft, kBoxBottom, kBoxRight, kBoxTop, 3, 7, 0})
        glyph.U16(value); // contours, bounds, the contours' last points, no instructions
    for (int i = 0; i < 8; ++i)
        glyph.data().append(char(0x01)); // on the curve, coordinates in two bytes
    for (const int axis : {0, 1}) {
        int last = 0;
        for (const auto& point : points) {
            glyph.U16(point[axis] - last);
            last = point[axis];
        }
    }
    glyph.Pad();
    return glyph.data();
}

QByteArray Head()
{
    Bytes head;
    head.U32(0x00010000);
    head.U32(0x00010000);
    head.U32(0); // the whole font's check sum, set at the end
    head.U32(0x5F0F3CF5);
    head.U16(0x000B);
    head.U16(kEm);
    for (int i = 0; i < 4; ++i)
        head.U32(0); // created, modified
    for (const int value : {0, -kDescent, kEm, kAscent, 0, 8, 2, 1, 0})
        head.U16(value); // bounds, style, smallest size, direction, long offsets, glyph format
    return head.data();
}

QByteArray HorizontalHeader(int glyphs)
{
    Bytes hhea;
    hhea.U32(0x00010000);
    for (const int value : {kAscent, -kDescent, 0, kEm, 0, 0, kEm, 1, 0, 0, 0, 0, 0, 0, 0})
        hhea.U16(value);
    hhea.U16(glyphs);
    return hhea.data();
}

QByteArray MaximumProfile(int glyphs)
{
    Bytes maxp;
    maxp.U32(0x00010000);
    maxp.U16(glyphs);
    for (const int value : {8, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0})
        maxp.U16(value);
    return maxp.data();
}

QByteArray Os2(char16_t first, char16_t last)
{
    Bytes os2;
    for (const int value : {4, kEm, 400, 5, 0, 650, 600, 0, 75, 650, 600, 0, 350, 50, 300, 0})
        os2.U16(value); // version, width, weight, width class, may be embedded, scripts, strike-out
    for (int i = 0; i < 10; ++i)
        os2.data().append('\0'); // PANOSE
    for (int i = 0; i < 4; ++i)
        os2.U32(0); // Unicode ranges
    os2.Raw(QByteArrayLiteral("KLVR"));
    for (const int value : {0x40, int(first), int(last), kAscent, -kDescent, 0, kAscent, kDescent})
        os2.U16(value);
    os2.U32(0);
    os2.U32(0); // code pages
    for (const int value : {500, 700, 0, 32, 0})
        os2.U16(value);
    return os2.data();
}

QByteArray Names(const QString& family)
{
    QString postScript = family;
    postScript.remove(u' ');
    const QList<std::pair<int, QString>> names{
        {1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, postScript}};
    Bytes name;
    name.U16(0);
    name.U16(int(names.size()));
    name.U16(6 + 12 * int(names.size()));
    QByteArray strings;
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (const QChar c : text) {
            utf16.append(char(c.unicode() >> 8));
            utf16.append(char(c.unicode() & 0xFF));
        }
        for (const int value : {3, 1, 0x409, id, int(utf16.size()), int(strings.size())})
            name.U16(value);
        strings.append(utf16);
    }
    name.Raw(strings);
    return name.data();
}

// A Unicode map of format 4: one segment for each run of consecutive
// characters, whose glyphs follow each other from 1.
QByteArray CharacterMap(const std::vector<char16_t>& characters)
{
    struct Segment {
        int start, end, delta;
    };
    std::vector<Segment> segments;
    for (int i = 0; i < int(characters.size()); ++i) {
        const int c = characters[i];
        if (!segments.empty() && segments.back().end + 1 == c)
            segments.back().end = c;
        else
            segments.push_back({c, c, (i + 1 - c) & 0xFFFF});
    }
    segments.push_back({0xFFFF, 0xFFFF, 1});
    const int count = int(segments.size());
    int searchRange = 2, selector = 0;
    while (searchRange * 2 <= count * 2) {
        searchRange *= 2;
        ++selector;
    }
    Bytes table;
    for (const int value : {4, 16 + 8 * count, 0, 2 * count, searchRange, selector, 2 * count - searchRange})
        table.U16(value);
    for (const Segment& segment : segments)
        table.U16(segment.end);
    table.U16(0);
    for (const Segment& segment : segments)
        table.U16(segment.start);
    for (const Segment& segment : segments)
        table.U16(segment.delta);
    for (int i = 0; i < count; ++i)
        table.U16(0);
    Bytes cmap;
    for (const int value : {0, 1, 3, 1})
        cmap.U16(value);
    cmap.U32(12);
    cmap.Raw(table.data());
    return cmap.data();
}

QByteArray Post()
{
    Bytes post;
    post.U32(0x00030000);
    post.U32(0);
    post.U16(-100);
    post.U16(50);
    for (int i = 0; i < 5; ++i)
        post.U32(0);
    return post.data();
}

// A TrueType font named `family` with a box for each of `characters`
// (ascending), each box a glyph of its own.
QByteArray BoxFont(const std::vector<char16_t>& characters, const QString& family)
{
    const int glyphs = int(characters.size()) + 1;
    const QByteArray box = BoxGlyph();
    Bytes glyf, loca, hmtx;
    loca.U32(0); // the first glyph, the one for no character, is empty
    hmtx.U16(kEm);
    hmtx.U16(0);
    for (int i = 1; i < glyphs; ++i) {
        loca.U32(quint32((i - 1) * box.size()));
        glyf.Raw(box);
        hmtx.U16(kEm);
        hmtx.U16(kBoxLeft);
    }
    loca.U32(quint32((glyphs - 1) * box.size()));
    const QList<std::pair<QByteArray, QByteArray>> tables{
        {"OS/2", Os2(characters.front(), characters.back())},
        {"cmap", CharacterMap(characters)},
        {"glyf", glyf.data()},
        {"head", Head()},
        {"hhea", HorizontalHeader(glyphs)},
        {"hmtx", hmtx.data()},
        {"loca", loca.data()},
        {"maxp", MaximumProfile(glyphs)},
        {"name", Names(family)},
        {"post", Post()},
    };
    const int count = int(tables.size());
    Bytes font;
    font.U32(0x00010000);
    for (const int value : {count, 128, 3, count * 16 - 128})
        font.U16(value);
    quint32 offset = quint32(12 + 16 * count);
    QByteArray body;
    qsizetype headAt = 0;
    for (const auto& [tag, table] : tables) {
        font.Raw(tag);
        font.U32(CheckSum(table));
        font.U32(offset);
        font.U32(quint32(table.size()));
        if (tag == "head")
            headAt = offset;
        QByteArray padded = table;
        while (padded.size() % 4 != 0)
            padded.append('\0');
        body.append(padded);
        offset += quint32(padded.size());
    }
    font.Raw(body);
    const quint32 adjustment = 0xB1B0AFBA - CheckSum(font.data());
    for (int i = 0; i < 4; ++i)
        font.data()[headAt + 8 + i] = char((adjustment >> (24 - 8 * i)) & 0xFF);
    return font.data();
}

bool OwnFamily(const QString& family)
{
    return family.startsWith(QLatin1String(kMissingCharactersFamily));
}

// Whether Qt finds no installed font for `c` when it draws it in `font`:
// it then draws the glyph for no character, or one of the fonts of boxes.
bool Missing(char16_t c, const QFont& font)
{
    static QHash<std::pair<QString, char16_t>, bool> known;
    const std::pair key{font.family(), c};
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    QTextLayout layout(QString(QChar(c)), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool missing = false;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        missing = missing || OwnFamily(run.rawFont().familyName()) ||
                  std::find(indexes.begin(), indexes.end(), 0u) != indexes.end();
    }
    known.insert(key, missing);
    return missing;
}

bool Checked(char16_t c)
{
    if (c < kFirstChecked || QChar::isSurrogate(c) || c == QChar::ObjectReplacementCharacter)
        return false;
    switch (QChar::category(char32_t(c))) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

// The family of boxes that holds `c`; the characters of `wanted` that no
// font of boxes holds yet get fonts of their own, made now.
QString FamilyFor(char16_t c, const std::vector<char16_t>& wanted)
{
    static QHash<char16_t, QString> families;
    static int fonts = 0;
    if (const auto it = families.constFind(c); it != families.constEnd())
        return *it;
    std::vector<char16_t> fresh;
    for (const char16_t w : wanted)
        if (!families.contains(w))
            fresh.push_back(w);
    for (std::size_t from = 0; from < fresh.size(); from += kCharactersPerFont) {
        const std::vector<char16_t> part(
            fresh.begin() + std::ptrdiff_t(from),
            fresh.begin() + std::ptrdiff_t(std::min(fresh.size(), from + kCharactersPerFont)));
        const QString family =
            QStringLiteral("%1 %2").arg(QLatin1String(kMissingCharactersFamily)).arg(++fonts);
        if (QFontDatabase::addApplicationFontFromData(BoxFont(part, family)) < 0)
            return {};
        for (const char16_t w : part)
            families.insert(w, family);
    }
    return families.value(c);
}

} // namespace

int ShowMissingCharacters(QTextDocument& page)
{
    struct Place {
        int position;
        char16_t c;
    };
    std::vector<Place> places;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = fragment.text();
            const QFont font = fragment.charFormat().font();
            for (int i = 0; i < text.size(); ++i)
                if (const char16_t c = text[i].unicode(); Checked(c) && Missing(c, font))
                    places.push_back({fragment.position() + i, c});
        }
    if (places.empty())
        return 0;
    std::vector<char16_t> wanted;
    for (const Place& place : places)
        wanted.push_back(place.c);
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    QTextCursor cursor(&page);
    cursor.beginEditBlock();
    for (const Place& place : places) {
        QTextCharFormat boxes;
        boxes.setFontFamilies(QStringList{FamilyFor(place.c, wanted)});
        cursor.setPosition(place.position);
        cursor.setPosition(place.position + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(boxes);
    }
    cursor.endEditBlock();
    return int(places.size());
}

} // namespace kelvaro
