/*
 * Places the engine's current date among the seven planetary periods or days and words the result.
 * One table of member pointers drives both searches, so the same row gives yearly or seven-day
 * dates and cards, depending on the spread the engine holds when it is read. The searches
 * therefore need the right spread and CurDate set first. TellReading keeps that order: it sets the
 * date, tells the yearly reading, then switches to the seven-day one, reporting to the teller
 * between steps.
 */
#include "engine/PlanetaryPeriods.h"

#include "platform/core/DateText.h"

#include <algorithm>
#include <cmath>

namespace kelvaro {

const char* const kDailyPrefix =
    "Using an advanced technique, here is your personal card for this day in time. ";

// The row order carries meaning: FindCurrentPeriod ends row i at the date of row i + 1, and
// callers use the returned index to pick names, sentences and cards from this table.
const PlanetRow kPlanets[7] = {
    {"Mercury Period",
     "Today is your Mercury Day, the day of the week you were born.  Usually we have a lot of communications "
     "on that day of the week.",
     &TMagi::MerDate, &TMagi::Mer},
    {"Venus Period",
     "Today is your Venus Day.  This is a good day to have some fun, spend time with those you love or buy "
     "yourself a nice gift.",
     &TMagi::VenDate, &TMagi::Ven},
    {"Mars Period",
     "Today is your Mars Day.  You are feeling energetic and competitive.  Watch out for arguments.  Sex "
     "could be great!",
     &TMagi::MarDate, &TMagi::Mar},
    {"Jupiter Period",
     "Today is your Jupiter Day, the day of the week you are most likely to have financial gains and "
     "rewards.  Open yourself up to the abundance of life.",
     &TMagi::JupDate, &TMagi::Jup},
    {"Saturn Period",
     "Today is your Saturn Day, usually the hardest day of the week but also one where a lot can get "
     "accomplished if you work hard.",
     &TMagi::SatDate, &TMagi::Sat},
    {"Uranus Period",
     "Today is your Uranus Day.  Unexpected events may rock your expectations but may also bring in good "
     "things you have not thought about.",
     &TMagi::UraDate, &TMagi::Ura},
    {"Neptune Period",
     "Today is your Neptune Day.  Go to a movie or read a book. Today is good for creative and imaginative "
     "work, meditation and escape from the norm.",
     &TMagi::NepDate, &TMagi::Nep},
};

namespace {

// One year after a date, on the same month and day; 29 February becomes
// 28 February in a year without it.
TDateTime OneYearLater(TDateTime date)
{
    const DateParts p = DecodeDate(date);
    const int year = p.year + 1;
    // For 2/29/2000 the next year's February has 28 days, so min(29, 28) gives 2/28/2001;
    // EncodeDate is not handed a day that the month lacks.
    const int day = std::min<int>(p.day, DaysInMonth(year, p.month));
    return EncodeDate(year, p.month, day);
}

} // namespace

long long DaysAlive(const TMagi& magi, TDateTime now)
{
    return static_cast<long long>(std::trunc(now - StrToDate(magi.Birthday())));
}

std::optional<CurrentPeriod> FindCurrentPeriod(const TMagi& magi)
{
    const TDateTime current = StrToDate(magi.CurDate());
    TDateTime start[7];
    for (int i = 0; i < 7; ++i)
        start[i] = StrToDate((magi.*kPlanets[i].date)());
    const TDateTime nextYear = OneYearLater(start[0]);
    // Later matches win: the last period that holds the date, searched from Neptune back.
    for (int i = 6; i >= 0; --i) {
        const TDateTime end = i < 6 ? start[i + 1] : nextYear;
        // The end is exclusive: a date equal to the Venus start fails Mercury's test and belongs
        // to Venus. With no lower bound on Mercury, a date before start[0] still falls in Mercury
        // if it is before the Venus start.
        if ((i == 0 || start[i] <= current) && current < end) {
            const PlanetRow& row = kPlanets[i];
            // The texts come straight from the engine; just Neptune's end, which no row holds, is
            // formatted here.
            return CurrentPeriod{i, (magi.*row.date)(),
                                 i < 6 ? (magi.*kPlanets[i + 1].date)() : DateToStr(nextYear),
                                 (magi.*row.card)()};
        }
    }
    return std::nullopt;
}

int FindCurrentDay(const TMagi& magi)
{
    const TDateTime current = StrToDate(magi.CurDate());
    // Compares converted dates, not texts, so two spellings of one day match.
    for (int i = 6; i >= 0; --i)
        if (StrToDate((magi.*kPlanets[i].date)()) == current)
            return i;
    return -1;
}

std::string TodaySentence(TDateTime now)
{
    return "Today is " + DateToStr(now) + ".";
}

std::string DaysAliveSentence(long long days)
{
    return "You have been alive for " + std::to_string(days) + " days.";
}

std::string PeriodSentence(const std::string& name)
{
    return "You are now in your " + name;
}

std::string BeginsOnText(const std::string& start)
{
    return "begins on " + start;
}

std::string EndsOnText(const std::string& end)
{
    return "ends on " + end;
}

std::string PeriodDatesSentence(const std::string& begins, const std::string& ends)
{
    return "which " + begins + " and " + ends;
}

void TellReading(TMagi& magi, TDateTime now, IReadingTeller& teller)
{
    // The date must be set before the first call to the teller. The yearly spread is set
    // explicitly because an earlier reading leaves the engine in sp7Day.
    magi.SetCurDate(DateToStr(now));
    teller.TellBirthCard();
    magi.SetSpreadType(TSpreadType::spYearly);
    teller.TellYear(FindCurrentPeriod(magi));
    teller.TellDay(ReadSevenDays(magi, now));
}

int ReadSevenDays(TMagi& magi, TDateTime date)
{
    magi.SetSpreadType(TSpreadType::sp7Day);
    magi.SetCurDate(DateToStr(date));
    return FindCurrentDay(magi);
}

} // namespace kelvaro
