/*
 * Converts between calendar days, day-count values and month/day/year texts. Encoding and decoding
 * go through the chrono calendar, both measured from kEpoch, while AddDays works on the date parts
 * alone. Both ways of writing a text share FormatDate, which fills a small buffer on the stack.
 * Reading goes through TryStrToDate, which checks the day before encoding it; StrToDate turns its
 * refusal into an exception.
 */
#include "platform/core/DateText.h"

#include "platform/core/Errors.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string_view>

namespace kelvaro {

namespace {

using namespace std::chrono;

// Day 0 of the count: 31 December 1899 is 1 and 1 January 1900 is 2.
constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};

// Reads digits from pos on and leaves pos at the first character after them. No digit, or more
// than maxDigits, is a failure and leaves out unchanged; the limit also keeps value from
// overflowing.
bool ParseNumber(std::string_view s, std::size_t& pos, int maxDigits, int& out)
{
    std::size_t start = pos;
    int value = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        if (static_cast<int>(pos - start) == maxDigits)
            return false;
        value = value * 10 + (s[pos] - '0');
        ++pos;
    }
    if (pos == start)
        return false;
    out = value;
    return true;
}

} // namespace

bool IsLeapYear(int y)
{
    return (y % 4 == 0) && (y % 100 != 0 || y % 400 == 0);
}

int DaysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return (m == 2 && IsLeapYear(y)) ? 29 : kDays[m - 1];
}

bool IsValidDate(int y, int m, int d)
{
    return y >= 1 && y <= 9999 && d >= 1 && d <= DaysInMonth(y, m);
}

TDateTime EncodeDate(int y, int m, int d)
{
    if (!IsValidDate(y, m, d))
        throw EConvertError("Invalid argument to date encode");
    // The std::chrono:: prefix is needed because day already names the variable being declared
    // here.
    sys_days day{year{y} / month{static_cast<unsigned>(m)} / std::chrono::day{static_cast<unsigned>(d)}};
    return static_cast<TDateTime>((day - kEpoch).count());
}

DateParts DecodeDate(TDateTime value)
{
    auto whole = static_cast<long long>(value); // toward zero; then down for a negative fraction
    // For -1.25 the cast gives -1, which is greater, so whole becomes -2 and the day is 28
    // December 1899.
    if (static_cast<TDateTime>(whole) > value)
        --whole;
    sys_days day = kEpoch + days{whole};
    year_month_day ymd{day};
    return {static_cast<std::uint16_t>(static_cast<int>(ymd.year())),
            static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month())),
            static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()))};
}

std::string DateToStr(TDateTime value)
{
    return DateToStr(DecodeDate(value));
}

DateParts AddDays(DateParts p, int days)
{
    int day = p.day + days;
    int month = p.month;
    int year = p.year;
    // The length is taken anew after each step, since the month and perhaps the year have changed.
    // January 31, 2023 plus 30 days starts as day 61, becomes 30 in February, then 2 in March.
    for (int length = DaysInMonth(year, month); day > length; length = DaysInMonth(year, month)) {
        day -= length;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
            static_cast<std::uint16_t>(day)};
}

namespace {

// "00", "01", .. "99", two characters a number.
constexpr auto kTwoDigits = [] {
    std::array<char, 200> digits{};
    for (int n = 0; n < 100; ++n) {
        digits[2 * n] = static_cast<char>('0' + n / 10);
        digits[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return digits;
}();

// n must be below 100, where the table ends. The result is the place for the next character.
char* PutTwoDigits(char* out, unsigned n)
{
    out[0] = kTwoDigits[2 * n];
    out[1] = kTwoDigits[2 * n + 1];
    return out + 2;
}

// Writes "m/d/yyyy" into `buf` and returns its length.
std::size_t FormatDate(const DateParts& p, char (&buf)[16])
{
    char* out = buf;
    const auto put = [&out](unsigned n) { // without a leading zero
        if (n >= 10)
            out = PutTwoDigits(out, n % 100);
        else
            *out++ = static_cast<char>('0' + n);
    };
    put(p.month);
    *out++ = '/';
    put(p.day);
    *out++ = '/';
    // Year 33 is written as "0033". The largest 16-bit year takes five digits, so with a two-digit
    // month and day the text has 11 characters and fits the buffer.
    const unsigned year = p.year; // four digits at least
    if (year >= 10000)
        *out++ = static_cast<char>('0' + year / 10000);
    out = PutTwoDigits(out, year / 100 % 100);
    out = PutTwoDigits(out, year % 100);
    return static_cast<std::size_t>(out - buf);
}

} // namespace

std::string DateToStr(const DateParts& p)
{
    char buf[16];
    return std::string(buf, FormatDate(p, buf));
}

void WriteDateText(const DateParts& p, std::string& out)
{
    char buf[16];
    const std::size_t length = FormatDate(p, buf);
    if (out.size() == length) // as often, a text of the same length is replaced
        std::memcpy(out.data(), buf, length);
    else
        out.assign(buf, length);
}

bool TryStrToDate(const std::string& text, TDateTime& value)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::string_view s = text;
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    if (s.empty())
        return false;
    std::size_t pos = 0;
    int m = 0, d = 0, y = 0;
    // The end of the text is tested before the slash is read, and pos++ steps over the slash to
    // the next number.
    if (!ParseNumber(s, pos, 2, m) || pos >= s.size() || s[pos++] != '/')
        return false;
    if (!ParseNumber(s, pos, 2, d) || pos >= s.size() || s[pos++] != '/')
        return false;
    const std::size_t yearStart = pos;
    if (!ParseNumber(s, pos, 4, y) || pos != s.size())
        return false;
    // The digits typed decide, not the value: "49" gives 2049 and "50" gives 1950, but "0049"
    // stays year 49.
    if (pos - yearStart <= 2)
        y += y < 50 ? 2000 : 1900; // a short year means 1950..2049

    // Checked here so that EncodeDate cannot throw for a day such as 2/30.
    if (!IsValidDate(y, m, d))
        return false;
    value = EncodeDate(y, m, d);
    return true;
}

TDateTime StrToDate(const std::string& text)
{
    TDateTime value = 0;
    if (!TryStrToDate(text, value))
        throw EConvertError("'" + text + "' is not a valid date");
    return value;
}

TDateTime SystemNow()
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    // The two systems' functions take the same arguments in opposite order.
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    // Date and time come from the same reading of the clock, so midnight cannot fall between them.
    // tm_year counts from 1900 and tm_mon from 0; 18:00 adds 64800 / 86400 = 0.75.
    TDateTime date = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

} // namespace kelvaro
