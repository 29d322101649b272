/*
 * Checks the conversions between calendar dates, day numbers and month/day/year text. A few fixed
 * values pin down the day numbering first; the reading, writing and day-adding tests then take
 * EncodeDate and DecodeDate as their measure, so an error there can show up in those tests as
 * well. Reading is driven by a table in which each row is one text, either accepted with its date
 * or refused. Writing is checked against literal texts and by reading the result back.
 */
#include "platform/core/DateText.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace kelvaro {
namespace {

TEST(DateText, KnownDateValues)
{
    // Day 0 is 30 December 1899 and earlier days are negative, so 31 December is 1 and 1 January
    // 1900 is 2.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
    // The fraction is the time of day and must not move the date: 36526 is 1 January 2000, 51 days
    // more is 21 February, and .75 is dropped.
    const DateParts p = DecodeDate(36577.75);
    EXPECT_EQ(p.year, 2000);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 21);
}

// Year, month and day are read only when valid is true; refused rows fill them with zeros.
struct TextCase {
    const char* text;
    bool valid;
    int year, month, day;
};

// A case prints as its text, which the test's listing shows.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class DateTextRead : public ::testing::TestWithParam<TextCase> {};

TEST_P(DateTextRead, ReadsOrRefuses)
{
    const TextCase& c = GetParam();
    if (c.valid) {
        // The year expected is not always the number typed: 49 is read as 2049 and 50 as 1950, but
        // with three or four digits, as in 072 or 0072, it is year 72.
        EXPECT_EQ(StrToDate(c.text), EncodeDate(c.year, c.month, c.day)) << c.text;
    } else {
        try {
            StrToDate(c.text);
            FAIL() << "accepted " << c.text;
        } catch (const EConvertError& e) {
            // The message must quote the text as it was given. An exception of another type is not
            // caught here and fails the test.
            EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' is not a valid date");
        }
    }
}

// A case is named by its text, as a test's name may spell it: "3/17/1972"
// is 3_17_1972, " 1-2" is Space1Minus2, the empty text Empty.
std::string DateTextName(const ::testing::TestParamInfo<TextCase>& info)
{
    // GoogleTest needs names that are not empty, differ from each other and hold only letters,
    // digits and underscores, so two texts that spell the same name cannot both be in the table.
    const std::string text = info.param.text;
    if (text.empty())
        return "Empty";
    std::string name;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            name += c;
        else if (c == '/')
            name += '_';
        else if (c == ' ')
            name += "Space";
        else if (c == '-')
            name += "Minus";
        else
            name += "Char" + std::to_string(static_cast<unsigned char>(c));
    }
    return name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTextRead,
    ::testing::Values(TextCase{"3/17/1972", true, 1972, 3, 17}, TextCase{"03/07/1972", true, 1972, 3, 7},
                      TextCase{" 12/31/2000 ", true, 2000, 12, 31}, TextCase{"2/29/2000", true, 2000, 2, 29},
                      TextCase{"2/29/1972", true, 1972, 2, 29}, TextCase{"1/1/0001", true, 1, 1, 1},
                      TextCase{"12/31/9999", true, 9999, 12, 31}, TextCase{"2/29/1900", false, 0, 0, 0},
                      TextCase{"2/29/2100", false, 0, 0, 0}, TextCase{"2/30/1999", false, 0, 0, 0},
                      TextCase{"2/31/1972", false, 0, 0, 0}, TextCase{"4/31/2000", false, 0, 0, 0},
                      TextCase{"13/1/2000", false, 0, 0, 0}, TextCase{"0/1/2000", false, 0, 0, 0},
                      TextCase{"1/0/2000", false, 0, 0, 0}, TextCase{"", false, 0, 0, 0},
                      TextCase{"x", false, 0, 0, 0}, TextCase{"3/17", false, 0, 0, 0},
                      TextCase{"3/17/1972/1", false, 0, 0, 0}, TextCase{"3-17-1972", false, 0, 0, 0},
                      TextCase{"-3/17/1972", false, 0, 0, 0}, TextCase{"3/17/19720", false, 0, 0, 0},
                      TextCase{"3/17/72", true, 1972, 3, 17}, TextCase{"1/1/5", true, 2005, 1, 1},
                      TextCase{"1/1/49", true, 2049, 1, 1}, TextCase{"1/1/50", true, 1950, 1, 1},
                      TextCase{"1/1/0072", true, 72, 1, 1}, TextCase{"1/1/072", true, 72, 1, 1}, TextCase{"3/17/1972x", false, 0, 0, 0},
                      TextCase{"123/1/2000", false, 0, 0, 0},
                      // One or two digits for month and day, one to four for the year.
                      TextCase{"003/17/1972", false, 0, 0, 0}, TextCase{"3/017/1972", false, 0, 0, 0},
                      TextCase{"3/17/01972", false, 0, 0, 0},
                      // Years 1 to 9999.
                      TextCase{"1/1/0000", false, 0, 0, 0}, TextCase{"12/31/000", false, 0, 0, 0},
                      // The leap day of the century years: only every 400th year has one.
                      TextCase{"2/29/1800", false, 0, 0, 0}, TextCase{"2/29/2200", false, 0, 0, 0},
                      TextCase{"2/29/2400", true, 2400, 2, 29}, TextCase{"2/29/1600", true, 1600, 2, 29}),
    DateTextName);
// clang-format on

TEST(DateText, WritesMonthDayYearAndReadsItBack)
{
    // Month and day are written without padding, the year with at least four digits. Reading back
    // depends on that: year 5 written as 1/1/5 would come back as 2005.
    EXPECT_EQ(DateToStr(EncodeDate(2000, 2, 21)), "2/21/2000");
    EXPECT_EQ(DateToStr(EncodeDate(1999, 12, 2) + 0.99), "12/2/1999");
    EXPECT_EQ(DateToStr(EncodeDate(999, 1, 5)), "1/5/0999");
    // Steps of 997 days sample years 1 to 9999 in under four thousand round trips, landing on
    // varying days and months.
    for (TDateTime d = EncodeDate(1, 1, 1); d < EncodeDate(9999, 12, 31); d += 997)
        EXPECT_EQ(StrToDate(DateToStr(d)), d);
}

TEST(DateText, AddDaysAgreesWithTheDateValues)
{
    // Every day of 1899..2101 (1900 and 2100 without 29 February, 2000 with
    // it) and of the last months of 9999, whose steps run into year 10000.
    const std::pair<TDateTime, TDateTime> spans[] = {{EncodeDate(1899, 1, 1), EncodeDate(2101, 12, 31)},
                                                     {EncodeDate(9999, 9, 1), EncodeDate(9999, 12, 31)}};
    for (const auto& [first, last] : spans) {
        for (TDateTime d = first; d <= last; ++d) {
            // Adding to the day number is the reference for adding to the parts. 52 days can pass
            // two month ends: 31 January gives 24 March in 1900 but 23 March in 2000.
            for (const int n : {0, 1, 7, 52, 53}) {
                const DateParts sum = AddDays(DecodeDate(d), n);
                const DateParts expected = DecodeDate(d + n);
                ASSERT_TRUE(sum.year == expected.year && sum.month == expected.month &&
                            sum.day == expected.day)
                    << DateToStr(d) << " + " << n << " gave " << DateToStr(sum);
            }
        }
    }
}

TEST(DateText, WriteDateTextReplacesTheWholeText)
{
    // The old content is longer than the date, so any of it left behind would break the
    // comparison.
    std::string text = "a text longer than any date";
    WriteDateText(DecodeDate(EncodeDate(2000, 2, 21)), text);
    EXPECT_EQ(text, "2/21/2000");
    // Writing goes past the years that can be read: 10000 gets five digits, which StrToDate
    // refuses. The shorter date after it checks that the text shrinks again.
    WriteDateText(DateParts{10000, 12, 31}, text);
    EXPECT_EQ(text, "12/31/10000");
    WriteDateText(DateParts{5, 1, 9}, text);
    EXPECT_EQ(text, "1/9/0005");
}

TEST(DateText, CalendarLeapRuleAndMonthLengths)
{
    const std::pair<int, bool> years[] = {{1972, true}, {1973, false}, {1800, false}, {1900, false},
                                          {2000, true}, {2100, false}, {2200, false}, {2400, true}};
    for (const auto& [year, leap] : years)
        EXPECT_EQ(IsLeapYear(year), leap) << year;
    EXPECT_EQ(DaysInMonth(1972, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2001, 4), 30);
    EXPECT_EQ(DaysInMonth(2001, 12), 31);
    // A month out of range has length 0 and is no error here, whereas EncodeDate throws for a day
    // its month lacks.
    EXPECT_EQ(DaysInMonth(2001, 13), 0);
    EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
}

} // namespace
} // namespace kelvaro
