// Date values and their short-date texts.
//
// A date value is the number of days since 30 December 1899, the time of day
// as its fraction. Texts are month/day/year: "m/d/yyyy" is written, and any
// "m/d/y" with one or two digit month and day and a one to four digit year is
// read back. Years run from 1 to 9999.
#pragma once

#include <cstdint>
#include <string>

namespace kelvaro {

using TDateTime = double;

struct DateParts {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
};

bool IsLeapYear(int year);            // the calendar rule: 4, not 100 unless 400
int DaysInMonth(int year, int month); // 0 for a month outside 1..12
bool IsValidDate(int year, int month, int day);

// The date value of a calendar day; throws EConvertError for a day that does not exist.
TDateTime EncodeDate(int year, int month, int day);
// Splits the whole-day part of a date value.
DateParts DecodeDate(TDateTime value);
// The parts of the day `days` (0 or more) after a calendar day, stepping
// through the month lengths instead of converting to a value and back.
DateParts AddDays(DateParts parts, int days);

// "m/d/yyyy": month and day without leading zeros, four-digit year.
std::string DateToStr(TDateTime value);
std::string DateToStr(const DateParts& parts);                // the text of a date already split
void WriteDateText(const DateParts& parts, std::string& out); // the same text, into an existing string
// Reads a short-date text; throws EConvertError "'<text>' is not a valid date".
TDateTime StrToDate(const std::string& text);
// As StrToDate, without throwing.
bool TryStrToDate(const std::string& text, TDateTime& value);

// The current local date and time as a date value.
TDateTime SystemNow();

} // namespace kelvaro
