/*
 * Checks how TMagi turns a birthday and a current date into cards, ages and spread dates, and
 * which setters recalculate the reading. Most cases start with Born, whose second date becomes
 * today's date and so the first current date; tests then change the date, spread type or card and
 * read the results. The fixture's clock_, log_ and asker_ let a test move today, read the messages
 * and count the questions. The order of calls matters, because a new birthday brings the current
 * date back to today.
 */
#include "platform/core/Errors.h"
#include "tests/engine/EngineTestSupport.h"

namespace kelvaro {
namespace {

class Birthday : public EngineTest {};

// Card numbers run through the suits in 13s, so in the diamonds, 27 to 39, the sixth card is 32
// and the queen 38. The birthday has passed by December, hence 2026 - 1972 = 54, and QAge equals
// the age while no spread type has been set.
TEST_F(Birthday, BirthCardRulingPlanetAndAgeOfA1972Birthday)
{
    TMagi m;
    Born(m, "3/17/1972", "12/15/2026");
    EXPECT_EQ(m.BC(), 32);
    EXPECT_EQ(m.BCStr(), "6D");
    EXPECT_EQ(m.Planet(), "Neptune");
    EXPECT_EQ(m.PRCard(), 38);
    EXPECT_EQ(m.PRCardStr(), "QD");
    EXPECT_EQ(m.CurDate(), "12/15/2026");
    EXPECT_EQ(m.Birthday(), "3/17/1972");
    EXPECT_EQ(m.Age(), 54);
    EXPECT_EQ(m.QAge(), 54);
    EXPECT_TRUE(asker_.questions.empty());
}

TEST_F(Birthday, BirthCardsOfTheYearsEnds)
{
    // The values fit 55 less twice the month less the day: 1/1 gives 52 and 12/30 gives 1. 12/31
    // would come to 0 and is the Joker, 53.
    const std::pair<const char*, int> cases[] = {{"1/1/1980", 52}, {"12/30/1980", 1}, {"12/31/1980", 53}};
    for (const auto& [text, card] : cases) {
        TMagi m;
        Born(m, text, "6/1/2001");
        EXPECT_EQ(m.BC(), card) << text;
        EXPECT_EQ(m.BCStr(), CardCode(static_cast<std::int16_t>(card)));
    }
}

TEST_F(Birthday, TextsThatDoNotConvertChangeNothing)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    m.SetSpreadType(TSpreadType::sp7Day);
    const auto before = PeriodDates(m);
    // Today is moved so that a refused text which still fetched the date would show up as a
    // changed CurDate.
    clock_.now = StrToDate("6/1/2010");
    for (const char* text : {"", "2/30/1999", "2/31/1972", "hello", "3/17/1972 extra"}) {
        log_.messages.clear();
        m.SetBirthday(text);
        // An empty text is refused silently; each of the others gives exactly one message.
        EXPECT_EQ(log_.messages.size(), std::string(text).empty() ? 0u : 1u) << text;
        EXPECT_EQ(m.Birthday(), "3/17/1972");
        EXPECT_EQ(m.CurDate(), "2/21/2000");
        EXPECT_EQ(m.QAge(), 1457);
        EXPECT_EQ(PeriodDates(m), before);
    }
    // The log is cleared on each pass, so this is the message for the last text, the date with
    // extra words after it.
    EXPECT_EQ(log_.messages.front(), "Invalid or No Date.\rPlease enter a valid Date");
    // With nobody to tell, the message is dropped.
    m.SetMessageReceiver(nullptr);
    m.SetBirthday("2/30/1999");
    EXPECT_EQ(m.Birthday(), "3/17/1972");
}

TEST_F(Birthday, AgeCountsTheAnniversaryDayAndLeapDayBirthdaysOn28February)
{
    struct Case {
        const char* birthday;
        const char* date;
        int age;
    };
    // A leap-day birthday counts from 28 February even in a leap year: on 2/28/2000 the age is
    // already 28, the day before still 27.
    const Case cases[] = {
        {"2/29/1972", "2/27/1999", 26},  {"2/29/1972", "2/28/1999", 27},  {"2/29/1972", "2/28/2000", 28},
        {"2/29/1972", "2/27/2000", 27},  {"3/17/1972", "3/16/2000", 27},  {"3/17/1972", "3/17/2000", 28},
        {"12/31/1999", "12/30/2000", 0}, {"12/31/1999", "12/31/2000", 1}, {"3/17/1972", "3/17/1972", 0}};
    for (const Case& c : cases) {
        TMagi m;
        Born(m, c.birthday, "1/1/2005");
        m.SetCurDate(c.date);
        EXPECT_EQ(m.CurAge(), c.age) << c.birthday << " at " << c.date;
        EXPECT_EQ(m.QAge(), c.age);
        // Comparing for inequality works because the ages on 1/1/2005, 32 or 5, differ from every
        // age in the table.
        EXPECT_NE(m.Age(), m.CurAge()) << "Age keeps the age on the day of the assignment";
    }
}

TEST_F(Birthday, SpreadNumberOfEachSpreadType)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    // From birth to this date are 10202 days: 1457 full weeks for the 7-day spread and 208 full
    // spans of 49 days for the 7-week one. The age of 27 holds 3 full spans of seven years.
    const std::pair<TSpreadType, int> cases[] = {{TSpreadType::sp7Day, 1457},    {TSpreadType::sp7Week, 208},
                                                 {TSpreadType::sp7Year, 3},      {TSpreadType::spLife, 90},
                                                 {TSpreadType::spSpiritual, 89}, {TSpreadType::spYearly, 27}};
    for (const auto& [type, qage] : cases) {
        m.SetSpreadType(type);
        EXPECT_EQ(m.QAge(), qage) << SpreadTypeName(type);
    }
    m.SetSpreadType(TSpreadType::sp7Day);
    // 1457 weeks are 10199 days, so the running spread began 3 days before 2/21/2000. The type is
    // set again because the loop ended on the yearly spread.
    EXPECT_EQ(m.MerDate(), "2/18/2000");
}

TEST_F(Birthday, CurrentDateBeforeTheBirthIsIgnoredAndTheBirthdayItselfAccepted)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    m.SetSpreadType(TSpreadType::sp7Day);
    // The day before the birth is a valid date, so it is ignored without an exception and the
    // spread stays as it was.
    m.SetCurDate("3/16/1972");
    EXPECT_EQ(m.CurDate(), "2/21/2000");
    EXPECT_EQ(m.MerDate(), "2/18/2000");
    m.SetCurDate("03/17/1972");
    EXPECT_EQ(m.CurDate(), "03/17/1972") << "stored as passed in";
    EXPECT_EQ(m.MerDate(), "3/17/1972");
    // A text that is no date throws here, whereas SetBirthday reports it through the message
    // receiver; the stored date survives both.
    EXPECT_THROW(m.SetCurDate("2/30/2000"), EConvertError);
    EXPECT_EQ(m.CurDate(), "03/17/1972");
}

TEST_F(Birthday, RewritingTheSameValueRecalculates)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000");
    m.SetSpreadType(TSpreadType::sp7Day);
    // Storing 0 serves as a marker: Mer is back at 4 only if the following setter calculated the
    // spread again.
    m.SetMer(0);
    m.SetSpreadType(TSpreadType::sp7Day);
    EXPECT_EQ(m.Mer(), 4);
    m.SetMer(0);
    m.SetCurDate("2/21/2000");
    EXPECT_EQ(m.Mer(), 4);
    m.SetMer(0);
    m.SetCard(TSignificator::sBC);
    EXPECT_EQ(m.Mer(), 4);
    m.SetMer(0);
    m.SetDayCardMethod(TDayCardMethod::dcmQuadrate);
    EXPECT_EQ(m.Mer(), 4);
}

TEST_F(Birthday, SignificatorChoice)
{
    TMagi m;
    Born(m, "3/17/1972", "2/21/2000"); // 6D
    // J, Q and K are taken from the suit of the birth card, here diamonds 37 to 39. sPR gives 38
    // as well, since the ruling card of this birthday is the queen of diamonds.
    const std::pair<TSignificator, int> cases[] = {{TSignificator::sQ, 38},
                                                   {TSignificator::sJ, 37},
                                                   {TSignificator::sK, 39},
                                                   {TSignificator::sPR, 38},
                                                   {TSignificator::sBC, 32}};
    for (const auto& [card, expected] : cases) {
        m.SetCard(card);
        EXPECT_EQ(m.CurCard(), expected) << SignificatorName(card);
    }
    TMagi clubs;
    Born(clubs, "10/21/1980", "2/21/2000"); // birth card 14, the Ace of Clubs
    EXPECT_EQ(clubs.BC(), 14);
    clubs.SetCard(TSignificator::sK);
    EXPECT_EQ(clubs.CurCard(), 26);
}

TEST_F(Birthday, ScorpioMarsChoosesTheSecondRulingCardOfPluto)
{
    TMagi m;
    Born(m, "11/1/1980", "2/21/2000");
    EXPECT_EQ(m.Planet(), "Pluto");
    m.SetCard(TSignificator::sPR);
    EXPECT_EQ(m.CurCard(), 5);
    m.SetScorpioMars(true);
    // The card is chosen again after the flag changes, and the second ruling card is read after
    // that.
    m.SetCard(TSignificator::sPR);
    EXPECT_EQ(m.CurCard(), 36);
    // A new birthday, even the same one, clears the flag, and the first ruling card is back
    // without another SetCard.
    m.SetBirthday("11/1/1980");
    EXPECT_FALSE(m.ScorpioMars());
    EXPECT_EQ(m.CurCard(), 5);
}

TEST_F(Birthday, FutureBirthdayIsAcceptedWithNegativeAges)
{
    TMagi m;
    Born(m, "3/10/2030", "12/15/2026");
    EXPECT_EQ(m.CurDate(), "12/15/2026");
    // 2026 - 2030 = -4, and as 15 December lies after 10 March no further year is taken off.
    EXPECT_EQ(m.CurAge(), -4);
    EXPECT_EQ(m.Age(), -4);
    EXPECT_EQ(m.QAge(), -4);
    m.SetSpreadType(TSpreadType::sp7Day);
    EXPECT_GE(StrToDate(m.MerDate()), StrToDate("12/15/2026"));
    EXPECT_TRUE(log_.messages.empty());
}

TEST_F(Birthday, SameBirthdayTwiceAsksTheCuspQuestionEachTimeAndReturnsToToday)
{
    TMagi m;
    Born(m, "1/21/1990", "5/5/2005");
    m.SetCurDate("1/1/2001");
    m.SetBirthday("1/21/1990");
    // One question comes from Born and one from the second assignment, so the earlier answer is
    // not reused.
    EXPECT_EQ(asker_.questions.size(), 2u);
    EXPECT_EQ(m.CurDate(), "5/5/2005");
}

// Plain stores after a reading change their own property and nothing of the
// reading; one row per kind of property.
TEST_F(Birthday, PlainStoresAfterAReadingChangeOnlyTheirProperty)
{
    struct Row {
        const char* name;
        void (TMagi::*set)(std::int16_t);
        std::int16_t (TMagi::*get)() const;
        std::int16_t value;
    };
    const Row rows[] = {
        {"BC", &TMagi::SetBC, &TMagi::BC, 7},       {"CurCard", &TMagi::SetCurCard, &TMagi::CurCard, 12},
        {"QAge", &TMagi::SetQAge, &TMagi::QAge, 5}, {"Month", &TMagi::SetMonth, &TMagi::Month, 3},
        {"Mer", &TMagi::SetMer, &TMagi::Mer, 0},    {"VNep", &TMagi::SetVNep, &TMagi::VNep, 52},
        {"LR", &TMagi::SetLR, &TMagi::LR, 17}};
    for (const Row& row : rows) {
        // A fresh object for each row keeps one store from hiding the effect of another.
        TMagi m;
        Born(m, "3/17/1972", "12/15/2026");
        m.SetCurDate("2/21/2000");
        m.SetSpreadType(TSpreadType::sp7Day);
        // Read before the store, so the later comparison shows that the period card did not follow
        // the changed property.
        const std::int16_t jupiter = m.Jup();
        (m.*row.set)(row.value);
        EXPECT_EQ((m.*row.get)(), row.value) << row.name;
        EXPECT_EQ(m.Birthday(), "3/17/1972") << row.name;
        EXPECT_EQ(m.CurDate(), "2/21/2000") << row.name;
        // The age stays that of the day of assignment in 2026, although the current date has since
        // gone back to 2000.
        EXPECT_EQ(m.Age(), 54) << row.name;
        EXPECT_EQ(m.CurPeriod(), "Jupiter") << row.name;
        EXPECT_EQ(m.CurPeriodCard(), jupiter) << row.name;
        EXPECT_EQ(m.JupDate(), "2/21/2000") << row.name;
        EXPECT_EQ(m.PositionLabel(22), "Environment Card") << row.name;
    }
}

TEST_F(Birthday, MissingDataFileReachesTheCallerAfterTheEarlierSteps)
{
    std::filesystem::remove("Verticle.DTA");
    TMagi m;
    // Wire and the clock are set by hand here, so that the SetBirthday that throws is the call
    // inside EXPECT_THROW.
    Wire(m);
    clock_.now = StrToDate("12/15/2026");
    EXPECT_THROW(m.SetBirthday("3/17/1972"), EInOutError);
    // The exception undoes nothing: birth card, birthday and ruling card were set before the table
    // was needed, and they keep their new values.
    EXPECT_EQ(m.BC(), 32);
    EXPECT_EQ(m.Birthday(), "3/17/1972");
    EXPECT_EQ(m.PRCard(), 38);
}

} // namespace
} // namespace kelvaro
