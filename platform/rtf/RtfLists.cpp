/*
 * Builds the number or bullet text in front of list items from list definitions collected earlier.
 * The setters change the entry added last, so AddList or AddOverride has to come before the values
 * that belong to it. NextItem finds the level through ListOf and Level, moves the counts in
 * counts_ on, then fills in the level's text. Level changes nothing, but each NextItem call that
 * finds a level counts an item, so call it once per item, in page order.
 */
#include "platform/rtf/RtfLists.h"

#include <QByteArray>

namespace kelvaro::rtf {

using namespace rtf_limits;

namespace {

constexpr int kBulletFormat = 23;
constexpr int kNoNumberFormat = 255;
constexpr char16_t kPrivateSymbols = 0xF000; // where Symbol fonts put their bytes in Unicode

QString Roman(int number)
{
    static constexpr std::pair<int, const char*> kDigits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"},
    };
    if (number <= 0 || number >= 4000)
        return QString::number(number);
    QString text;
    // Takes the largest value that still fits; with 900, 90 and 4 in the table, 1994 becomes m,
    // cm, xc, iv.
    for (const auto& [value, digits] : kDigits)
        for (; number >= value; number -= value)
            text += QLatin1String(digits);
    return text;
}

// Letters as word processors count them: a to z, then aa to zz and so on.
QString Letters(int number)
{
    if (number <= 0)
        return QString::number(number);
    // 28 gives 27 / 26 + 1 = 2 repeats of letter 27 % 26 = 1, so "bb". The cap below keeps a huge
    // number from making a huge string.
    const int repeat = (number - 1) / 26 + 1;
    return QString(std::min(repeat, kMaxLevelText), QChar(u'a' + (number - 1) % 26));
}

QString Number(int number, int format)
{
    switch (format) {
    case 1:
        return Roman(number).toUpper();
    case 2:
        return Roman(number);
    case 3:
        return Letters(number).toUpper();
    case 4:
        return Letters(number);
    case 22:
        return QString::number(number).rightJustified(2, u'0');
    case kBulletFormat:
    case kNoNumberFormat:
        return {};
    default:
        return QString::number(number);
    }
}

} // namespace

void ListTable::AddList()
{
    if (lists_.size() < static_cast<std::size_t>(kMaxLists))
        lists_.emplace_back();
}

ListLevel* ListTable::AddLevel()
{
    if (lists_.empty() || lists_.back().levels.size() >= static_cast<std::size_t>(kListLevels))
        return nullptr;
    // The pointer holds only until the next AddLevel on this list, which may move the levels.
    return &lists_.back().levels.emplace_back();
}

ListLevel* ListTable::LastLevel()
{
    return lists_.empty() || lists_.back().levels.empty() ? nullptr : &lists_.back().levels.back();
}

void ListTable::SetListId(int id)
{
    if (!lists_.empty())
        lists_.back().id = id;
}

void ListTable::AddOverride()
{
    if (overrides_.size() < static_cast<std::size_t>(kMaxLists))
        overrides_.emplace_back();
}

void ListTable::SetOverrideListId(int id)
{
    if (!overrides_.empty())
        overrides_.back().listId = id;
}

void ListTable::SetOverrideNumber(int ls)
{
    if (!overrides_.empty())
        overrides_.back().ls = ls;
}

const ListTable::List* ListTable::ListOf(int ls) const
{
    if (ls <= 0)
        return nullptr;
    // The first override with this number decides: if its list is missing, later overrides are not
    // tried.
    for (const Override& override : overrides_) {
        if (override.ls != ls)
            continue;
        for (const List& list : lists_)
            if (list.id == override.listId)
                return &list;
        return nullptr;
    }
    return nullptr;
}

const ListLevel* ListTable::Level(int ls, int level) const
{
    const List* list = ListOf(ls);
    if (list == nullptr || level < 0 || static_cast<std::size_t>(level) >= list->levels.size())
        return nullptr;
    return &list->levels[static_cast<std::size_t>(level)];
}

QString ListTable::NextItem(int ls, int level, int codePage, ByteDecoder& decoder)
{
    const List* list = ListOf(ls);
    const ListLevel* item = Level(ls, level);
    if (item == nullptr)
        return {};
    // A new entry starts as all zeros, meaning no level has begun.
    auto& counts = counts_[ls];
    const auto start = [&](int at) {
        return static_cast<std::size_t>(at) < list->levels.size()
                   ? list->levels[static_cast<std::size_t>(at)].start
                   : 1;
    };
    // Levels skipped on the way down begin at their start, so a first item at level 1 can show
    // 1.1; the next item at level 0 is then 2.
    for (int above = 0; above < level; ++above)
        if (counts[static_cast<std::size_t>(above)] == 0)
            counts[static_cast<std::size_t>(above)] = start(above);
    int& count = counts[static_cast<std::size_t>(level)];
    // Capping before adding keeps the count at kMaxParam at most, so it cannot overflow.
    count = count == 0 ? start(level) : std::min(count, kMaxParam - 1) + 1;
    for (int below = level + 1; below < kListLevels; ++below)
        counts[static_cast<std::size_t>(below)] = 0;

    QString text;
    const std::size_t length = item->text.empty() ? 0 : item->text.front().second;
    // Entry 0 is the length, so characters begin at 1; the second test guards against a length
    // larger than the text read.
    for (std::size_t i = 1; i <= length && i < item->text.size(); ++i) {
        const auto& [byte, c] = item->text[i];
        if (byte && c < kListLevels) {
            // A level below this item's was just set to 0 and shows as 1.
            const int of = std::max(counts[c], 1);
            text +=
                Number(of, static_cast<std::size_t>(c) < list->levels.size() ? list->levels[c].format : 0);
        } else if (byte || (c >= kPrivateSymbols && c <= kPrivateSymbols + 0xFF &&
                            (codePage == kCodePageSymbol || codePage == kCodePageWingdings))) {
            // Only the low byte is decoded, so 0xF0B7 is read as byte 0xB7 of the symbol code
            // page.
            text += decoder.Decode(QByteArray(1, static_cast<char>(c & 0xFF)), codePage);
        } else {
            text += QChar(c);
        }
    }
    if (item->follow == 0)
        text += u'\t';
    else if (item->follow == 1)
        text += u' ';
    return text;
}

} // namespace kelvaro::rtf
