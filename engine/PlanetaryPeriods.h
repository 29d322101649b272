// The seven planetary periods of a yearly reading and the seven planetary days
// of a seven-day reading, as the main window and the reading tool tell them:
// the period names, the sentences of the days, which period holds the current
// date and which day is the current date; and the reading of a day in its
// steps, with the sentences that put it into words.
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

// The sentences of the reading panel. The period's two are made from their
// parts, so that the main window can make them from what its labels hold
// when no period was found.
std::string TodaySentence(TDateTime now);            // "Today is 2/21/2000."
std::string DaysAliveSentence(long long days);       // "You have been alive for 10202 days."
std::string PeriodSentence(const std::string& name); // "You are now in your " + name
std::string BeginsOnText(const std::string& start);  // "begins on " + start
std::string EndsOnText(const std::string& end);      // "ends on " + end
// "which " + begins + " and " + ends
std::string PeriodDatesSentence(const std::string& begins, const std::string& ends);

// What the reading of a day tells as it goes. Each call follows the step it
// names, so that what a teller has shown stays shown when a later step throws
// and the steps after it are not made.
class IReadingTeller {
public:
    virtual ~IReadingTeller() = default;
    // CurDate holds the day: the birth card of the reading.
    virtual void TellBirthCard() = 0;
    // The yearly reading of the day, and its current period when one holds it.
    virtual void TellYear(const std::optional<CurrentPeriod>& period) = 0;
    // The seven-day reading of the day, and its planetary day (-1 for none).
    virtual void TellDay(int day) = 0;
};

// The reading of the day of `now`, as the main window shows it and the reading
// tool prints it: CurDate := the day's text, the yearly reading and its current
// period, then the seven-day reading of the same day. The engine is left in
// sp7Day. Throws what the engine, FindCurrentPeriod and the teller throw.
void TellReading(TMagi& magi, TDateTime now, IReadingTeller& teller);

// The seven-day reading of the day of `date` (SpreadType sp7Day, then CurDate
// := the day's text, which the engine refuses before the birth date) and its
// planetary day, as FindCurrentDay gives it.
int ReadSevenDays(TMagi& magi, TDateTime date);

} // namespace kelvaro
