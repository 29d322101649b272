// The seven planetary periods of a yearly reading and the seven planetary days
// of a seven-day reading, as the main window and the reading tool tell them:
// the period names, the sentences of the days, which period holds the current
// date and which day is the current date.
#pragma once

#include "engine/Magi.h"

#include <optional>
#include <string>

namespace kelvaro {

// Whole days from the start of the birthday to `now`, cut toward zero: 0 on
// the day of birth and the day before, negative for a birthday further ahead.
long long DaysAlive(const TMagi& magi, TDateTime now);

// Put before every planetary-day sentence; it ends in one space.
extern const char* const kDailyPrefix;

struct PlanetRow {
    const char* periodName;  // "Mercury Period" ... "Neptune Period"
    const char* daySentence; // "Today is your Mercury Day, ..."
    const std::string& (TMagi::*date)() const;
    std::int16_t (TMagi::*card)() const;
};

// Mercury first, Neptune last.
extern const PlanetRow kPlanets[7];

struct CurrentPeriod {
    int index;          // into kPlanets
    std::string begins; // start text, as the engine wrote it
    std::string ends;   // the first day after the period
    std::int16_t card;
};

// The period of a yearly reading that holds its current date: each period
// tested on its own, a later match winning; Mercury has no lower bound and
// Neptune ends one year after the Mercury start (28 February for a 29 February
// start in a year without it). Nothing when no period holds the date. Throws
// EConvertError when a date text of the engine does not convert.
std::optional<CurrentPeriod> FindCurrentPeriod(const TMagi& magi);

// The planetary day of a seven-day reading that is its current date, as an
// index into kPlanets; -1 when none of the seven days is that date.
int FindCurrentDay(const TMagi& magi);

} // namespace kelvaro
