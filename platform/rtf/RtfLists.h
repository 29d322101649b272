// The list table of a rich-text page (\listtable, \listoverridetable): the
// lists with their levels, what each level's items show before their text
// (a bullet or a number in the level's form) and the numbers of the items so
// far. A paragraph is an item of the list its \ls names through the override
// table, at its level \ilvl. Numbers count on through the page, and an item
// starts the levels below its own afresh.
#pragma once

#include "platform/rtf/RtfLimits.h"
#include "platform/rtf/RtfText.h"

#include <QHash>
#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace kelvaro::rtf {

struct ListLevel {
    int format = 0; // \levelnfc: 0 decimal, 1 and 2 Roman, 3 and 4 letters, 23 bullet, 255 none
    int start = 1;  // \levelstartat
    int follow = 0; // \levelfollow: 0 a tab after the number, 1 a space, 2 nothing
    int font = -1;  // \f of the level: the font of a bullet
    // \leveltext: its length first, then its characters; bytes 0 to 8 stand
    // for the number of that level. Each is a byte (true) or a character.
    std::vector<std::pair<bool, char16_t>> text;
};

class ListTable {
public:
    // Reading the table: a list, a level of the last list, the last list's
    // id (\listid), and an override (\listoverride) with its list's id and
    // its number (\ls). Lists and levels past the limits are read past.
    void AddList();
    ListLevel* AddLevel();
    ListLevel* LastLevel();
    void SetListId(int id);
    void AddOverride();
    void SetOverrideListId(int id);
    void SetOverrideNumber(int ls);

    // The level that a paragraph of list `ls` at `level` is an item of, if
    // the table defines it.
    const ListLevel* Level(int ls, int level) const;
    // Counts the next item of list `ls` at `level` and returns what it shows
    // before its text; bytes of the level's text read in `codePage`.
    QString NextItem(int ls, int level, int codePage, ByteDecoder& decoder);

private:
    struct List {
        int id = 0;
        std::vector<ListLevel> levels;
    };
    struct Override {
        int listId = 0;
        int ls = 0;
    };
    const List* ListOf(int ls) const;

    std::vector<List> lists_;
    std::vector<Override> overrides_;
    QHash<int, std::array<int, rtf_limits::kListLevels>> counts_; // by \ls; 0 not begun
};

} // namespace kelvaro::rtf
