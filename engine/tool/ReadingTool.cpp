// kelvaro-reading: prints a whole reading of the card engine.
#include "engine/tool/ReadingTool.h"

#include "engine/CardNames.h"
#include "engine/Magi.h"
#include "engine/PlanetaryPeriods.h"
#include "platform/core/Console.h"
#include "platform/core/DataLocation.h"
#include "platform/core/DateText.h"
#include "platform/core/Errors.h"
#include "platform/core/PathText.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

using namespace kelvaro;

namespace {

// Turns a command line into one printed card reading, or into a usage, help or version text, and
// returns an exit status. Arguments are parsed into an Options record, the data folder becomes the
// working directory, and then a TMagi engine is set up and read. From there two ways part: the
// summary drives the engine through TellReading with a teller that notes cards between steps,
// while the property listing reads the engine's values as they stand after setup. The folder must
// be entered before the engine is used, because the engine opens its table by bare name. Readings
// go to standard output and problems to standard error.
const char* const kUsage =
    "usage: kelvaro-reading --birthday TEXT [--today M/D/YYYY] [--data-dir DIR]\n"
    "         [--spread yearly|7year|life|7week|7day|spiritual] [--card bc|pr|j|q|k]\n"
    "         [--day-method quadrate|solar|combination] [--cusp 0|1] [--scorpio-mars]\n"
    "         [--json] [--positions] [--help] [--version]\n"
    "       kelvaro-reading --birthday TEXT [--today M/D/YYYY] [--data-dir DIR] [--cusp 0|1] --summary\n";

// The help is printed as kUsage, kHelp, the table's file name and kHelpData with nothing put
// between them. So this text must end in a line break, and kHelpData must begin with a space.
const char* const kHelp =
    "Prints every property of the reading, one NAME=VALUE a line, or as JSON with --json.\n"
    "--summary prints the reading in words as the main window shows it: the birth and\n"
    "planetary ruling cards, the days alive, the current period and its dates, the cards\n"
    "of the birth, the year, the 52 days and the day, and the sentence of the day.\n";
// The help goes on after the vertical table's name.
const char* const kHelpData =
    " is read from the current directory when it is there, otherwise from\n"
    "the installed data folder; --data-dir DIR reads it from DIR only.\n"
    "Examples:\n"
    "  kelvaro-reading --birthday 3/17/1972 --today 2/21/2000 --summary\n"
    "  kelvaro-reading --birthday 12/31/1980 --spread 7year --json --data-dir ~/kelvaro-data\n";

// Answers the engine's question about the sign with the number given by --cusp, 0 by default, so
// that a run never waits for input.
class FixedAnswer final : public ICuspAsker {
public:
    explicit FixedAnswer(int answer) : answer_(answer) {}
    int AskSign(const std::string&, const std::string&) override { return answer_; }

private:
    int answer_;
};

// Keeps the last error text the engine reports instead of showing it. PrintReading takes a text
// that is still empty after SetBirthday as a sign that no error was reported.
class ErrorCollector final : public IMessageReceiver {
public:
    void ShowError(const std::string& text) override { message = text; }
    std::string message;
};

// The place of the matching name becomes the value of the enum, so a table of names must stand in
// the order of its enumerators: "7week" is at index 3 of kSpreads and gives the TSpreadType of
// value 3. Without a match `out` keeps what it held. The comparison is exact, so case matters.
template <typename T, std::size_t N>
bool Choose(const std::string& value, const char* const (&names)[N], T& out)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (value == names[i]) {
            out = static_cast<T>(i);
            return true;
        }
    }
    return false;
}

using Value = std::variant<bool, long, std::string>;

// The order here is the order of the output, for both the plain and the JSON form. The names are
// literals, so their pointers stay good after the call, and the values are copies that no longer
// depend on the engine.
std::vector<std::pair<const char*, Value>> Properties(const TMagi& m)
{
    // Widens to long explicitly, so that the variant takes its number alternative; a bare int16_t
    // does not select one by itself.
    auto n = [](std::int16_t v) { return Value(static_cast<long>(v)); };
    return {
        {"ScorpioMars", m.ScorpioMars()},
        {"RulerSupplied", m.RulerSupplied()},
        {"Birthday", m.Birthday()},
        {"CurDate", m.CurDate()},
        {"BC", n(m.BC())},
        {"PRCard", n(m.PRCard())},
        {"PRCard2", n(m.PRCard2())},
        {"CurCard", n(m.CurCard())},
        {"CurPeriodCard", n(m.CurPeriodCard())},
        {"CurDayCard", n(m.CurDayCard())},
        {"CurPeriod", m.CurPeriod()},
        {"PRCardStr", m.PRCardStr()},
        {"PRCard2Str", m.PRCard2Str()},
        {"BCStr", m.BCStr()},
        {"Planet", m.Planet()},
        {"Age", n(m.Age())},
        {"QAge", n(m.QAge())},
        {"CurAge", n(m.CurAge())},
        {"SpreadType", std::string(SpreadTypeName(m.SpreadType()))},
        {"DayCardMethod", std::string(DayCardMethodName(m.DayCardMethod()))},
        {"Card", std::string(SignificatorName(m.Card()))},
        {"Month", n(m.Month())},
        {"Day", n(m.Day())},
        {"Year", n(m.Year())},
        {"BMonth", n(m.BMonth())},
        {"BDay", n(m.BDay())},
        {"BYear", n(m.BYear())},
        {"Moon", n(m.Moon())},
        {"Mer", n(m.Mer())},
        {"Ven", n(m.Ven())},
        {"Mar", n(m.Mar())},
        {"Jup", n(m.Jup())},
        {"Sat", n(m.Sat())},
        {"Ura", n(m.Ura())},
        {"Nep", n(m.Nep())},
        {"Plu", n(m.Plu())},
        {"Res", n(m.Res())},
        {"CL", n(m.CL())},
        {"Q", n(m.Q())},
        {"K", n(m.K())},
        {"VMer", n(m.VMer())},
        {"VVen", n(m.VVen())},
        {"VMar", n(m.VMar())},
        {"VJup", n(m.VJup())},
        {"VSat", n(m.VSat())},
        {"VUra", n(m.VUra())},
        {"VNep", n(m.VNep())},
        {"LR", n(m.LR())},
        {"Env", n(m.Env())},
        {"Dis", n(m.Dis())},
        {"MerDate", m.MerDate()},
        {"VenDate", m.VenDate()},
        {"MarDate", m.MarDate()},
        {"JupDate", m.JupDate()},
        {"SatDate", m.SatDate()},
        {"UraDate", m.UraDate()},
        {"NepDate", m.NepDate()},
    };
}

// Returns `s` in quotes, with the quote, the backslash and the control characters below 0x20
// escaped as JSON demands.
std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    // The bytes are taken as unsigned: with a signed char, the bytes of a UTF-8 sequence would be
    // negative, pass the test for c < 0x20 and be escaped wrongly. As it is, they are copied
    // unchanged.
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string Plain(const Value& v)
{
    if (const bool* b = std::get_if<bool>(&v))
        return *b ? "True" : "False";
    if (const long* l = std::get_if<long>(&v))
        return std::to_string(*l);
    return std::get<std::string>(v);
}

// Differs from Plain in the lower-case true and false, which are the JSON literals, and in quoting
// and escaping texts. Numbers stay bare.
std::string Json(const Value& v)
{
    if (const bool* b = std::get_if<bool>(&v))
        return *b ? "true" : "false";
    if (const long* l = std::get_if<long>(&v))
        return std::to_string(*l);
    return JsonString(std::get<std::string>(v));
}

// A code for which CardNameWithCode gives an empty text is told as "no card", so a line of the
// summary never ends in nothing.
std::string Named(std::int16_t card)
{
    const std::string name = CardNameWithCode(card);
    return name.empty() ? "no card" : name;
}

// What the summary takes from the steps of the reading: the period's two
// sentences, written as the yearly reading is made, and the cards.
class SummaryTeller final : public IReadingTeller {
public:
    // Keeps references, so the engine and the stream must outlive the teller.
    SummaryTeller(const TMagi& magi, std::ostream& out) : magi_(magi), out_(out) {}
    void TellBirthCard() override { birthCard = magi_.BC(); }
    void TellYear(const std::optional<CurrentPeriod>& period) override
    {
        // Without a period nothing is written and periodCard stays 0, so the summary goes straight
        // on to its cards.
        if (period) {
            out_ << PeriodSentence(kPlanets[period->index].periodName) << "\n";
            out_ << PeriodDatesSentence(BeginsOnText(period->begins), EndsOnText(period->ends)) << "\n";
            periodCard = period->card;
        }
        // Read at this step, while the engine still holds the yearly reading; TellReading goes on
        // to the seven-day one and leaves the engine there.
        yearCard = magi_.LR();
    }
    void TellDay(int planetaryDay) override { day = planetaryDay; }

    std::int16_t birthCard = 0, yearCard = 0, periodCard = 0;
    // Stays -1 when no planetary day is found, the same mark FindCurrentDay uses.
    int day = -1;

private:
    const TMagi& magi_;
    std::ostream& out_;
};

// The reading in words, made by the main window's steps: the yearly reading
// of `now` for the period, then the seven-day reading of `now` for the card of
// the day. The days alive are counted at `countAt`, a moment of that day.
std::string Summary(TMagi& magi, TDateTime now, TDateTime countAt)
{
    // The text is gathered whole and returned at the end. When a step throws, the half-made
    // summary is dropped and nothing of it reaches standard output.
    std::ostringstream out;
    out << "Birthday: " << magi.Birthday() << "\n";
    out << "Ruling Planet: " << magi.Planet() << "\n";
    // A second ruling card of 0 means there is just one, which also changes the heading to the
    // singular.
    if (magi.PRCard2() != 0)
        out << "Planetary Ruling Cards: " << Named(magi.PRCard()) << " and " << Named(magi.PRCard2()) << "\n";
    else
        out << "Planetary Ruling Card: " << Named(magi.PRCard()) << "\n";
    out << TodaySentence(now) << "\n";
    out << DaysAliveSentence(DaysAlive(magi, countAt)) << "\n";
    // The teller writes into the same stream, so the sentences of the period land between the days
    // alive and the list of cards.
    SummaryTeller told(magi, out);
    TellReading(magi, now, told);
    const int day = told.day;
    out << "\nBirth Card: " << Named(told.birthCard) << "\n";
    out << "This Year: " << Named(told.yearCard) << "\n";
    out << "This 52 Days: " << Named(told.periodCard) << "\n";
    // This card is read after TellReading, because the engine is then in the seven-day reading
    // that `day` belongs to. The test of `day` comes first, since -1 would index before the start
    // of kPlanets.
    out << "Today: " << (day >= 0 ? Named((magi.*kPlanets[day].card)()) : "no card for this day") << "\n";
    if (day >= 0)
        out << "\n" << kDailyPrefix << kPlanets[day].daySentence << "\n";
    return out.str();
}

// Returns 2, the status for a wrong command line, so that a caller can tell and leave in one
// statement.
int Usage(const std::string& problem)
{
    if (!problem.empty())
        std::cerr << "kelvaro-reading: " << problem << "\n";
    std::cerr << kUsage;
    return 2;
}

// What the command line asks for.
struct Options {
    bool help = false;
    bool version = false;
    std::string birthday;
    // Set as soon as the option is seen, apart from its value: an empty text after --birthday
    // passes the parser and is refused in PrintReading as an invalid date, with status 1 instead
    // of 2.
    bool haveBirthday = false;
    std::optional<std::string> today;
    std::optional<std::filesystem::path> dataDir;
    bool summary = false;
    bool propertyOptions = false; // an option of the property listing was given
    bool scorpioMars = false;
    bool json = false;
    bool positions = false;
    TSpreadType spread = TSpreadType::spYearly;
    TSignificator card = TSignificator::sBC;
    TDayCardMethod method = TDayCardMethod::dcmQuadrate;
    int cusp = 0;
};

// Takes one option, reading its value with `value`; the problem when the
// option or its value is wrong, else the empty text.
std::string TakeOption(const std::string& arg, const std::function<bool(std::string&)>& value, Options& o)
{
    // These three tables are matched by index in Choose, so a new name must go in at the place its
    // enumerator has.
    static const char* const kSpreads[] = {"yearly", "7year", "life", "7week", "7day", "spiritual"};
    static const char* const kCards[] = {"bc", "pr", "j", "q", "k"};
    static const char* const kMethods[] = {"quadrate", "solar", "combination"};
    std::string v;
    if (arg == "--birthday") {
        o.haveBirthday = true;
        return value(o.birthday) ? "" : "--birthday needs a value";
    }
    // emplace makes an empty text and hands it over to be filled, so a repeated --today replaces
    // the earlier one.
    if (arg == "--today")
        return value(o.today.emplace()) ? "" : "--today needs a value";
    if (arg == "--data-dir") {
        if (!value(v) || v.empty())
            return "--data-dir needs a folder";
        o.dataDir = PathFromText(v);
        return "";
    }
    if (arg == "--summary") {
        o.summary = true;
        return "";
    }
    // A choice of the property listing: its value names one of `names`.
    const auto choose = [&](const auto& names, auto& out, const char* problem) {
        // Set before the value is looked at. ParseArguments uses it to refuse these options
        // together with --summary.
        o.propertyOptions = true;
        return value(v) && Choose(v, names, out) ? "" : problem;
    };
    if (arg == "--spread")
        return choose(kSpreads, o.spread, "--spread takes yearly, 7year, life, 7week, 7day or spiritual");
    if (arg == "--card")
        return choose(kCards, o.card, "--card takes bc, pr, j, q or k");
    if (arg == "--day-method")
        return choose(kMethods, o.method, "--day-method takes quadrate, solar or combination");
    // Does not set propertyOptions, because the cusp bears on the summary too and may be given
    // with it.
    if (arg == "--cusp") {
        if (!value(v) || (v != "0" && v != "1"))
            return "--cusp takes 0 or 1";
        o.cusp = v == "1" ? 1 : 0;
        return "";
    }
    // Runs parallel to flagNames: the flag at an index is the one its name there sets, so both
    // lists must change together.
    bool* const flags[] = {&o.scorpioMars, &o.json, &o.positions};
    const char* const flagNames[] = {"--scorpio-mars", "--json", "--positions"};
    for (std::size_t i = 0; i < std::size(flags); ++i) {
        if (arg == flagNames[i]) {
            *flags[i] = o.propertyOptions = true;
            return "";
        }
    }
    return "unknown argument '" + arg + "'";
}

// Reads the arguments in order up to the first problem, "--help" or
// "--version"; the problem, or the empty text.
std::string ParseArguments(const std::vector<std::string>& args, Options& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Ends the parsing at once, so a missing birthday or a wrong argument further on does not
        // matter. A problem before it has already been returned.
        if (arg == "--help" || arg == "--version") {
            (arg == "--help" ? o.help : o.version) = true;
            return "";
        }
        // Takes the next argument whatever it looks like and moves `i` past it. With --birthday
        // 3/17/1972 --summary, the value at index 1 is consumed and the loop goes on at 2; with
        // --birthday --help, the text "--help" becomes the birthday.
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        if (std::string problem = TakeOption(arg, value, o); !problem.empty())
            return problem;
    }
    // Both of these checks wait until the arguments have been read, so the order of the options is
    // free.
    if (!o.haveBirthday)
        return "--birthday is required";
    if (o.summary && o.propertyOptions)
        return "--summary shows the main window's reading and takes none of --spread, --card, "
               "--day-method, --scorpio-mars, --json, --positions";
    return "";
}

// The engine reads Verticle.DTA by its bare name: the folder that holds it
// becomes the working directory. False, with the reason told, when there is
// none or it cannot be entered.
bool EnterDataFolder(const std::optional<std::filesystem::path>& dataDir)
{
    // With an error code, a current directory that cannot be read gives an empty path instead of
    // an exception. The same code is set anew by the change of directory below.
    std::error_code ec;
    const DataSearch search = FindDataDirectory(std::filesystem::current_path(ec), dataDir);
    if (!search.found) {
        std::cerr << "kelvaro-reading: " << DataNotFoundMessage(search.lookedIn) << "\n";
        return false;
    }
    // Changes the working directory of the whole process, and it is not put back.
    std::filesystem::current_path(*search.found, ec);
    if (ec) {
        std::cerr << "kelvaro-reading: cannot enter " << PathText(*search.found) << ": " << ec.message()
                  << "\n";
        return false;
    }
    return true;
}

// Every property of the reading, one NAME=VALUE a line or as JSON, with the
// position of each row of the spread when asked.
std::string PropertyListing(const TMagi& magi, bool json, bool positions)
{
    const auto props = Properties(magi);
    std::ostringstream out;
    if (json) {
        out << "{";
        // The comma goes before each entry but the first, so none trails after the last, which
        // JSON would not allow.
        for (std::size_t i = 0; i < props.size(); ++i)
            out << (i ? "," : "") << "\n  " << JsonString(props[i].first) << ": " << Json(props[i].second);
        if (positions) {
            out << ",\n  \"Positions\": [";
            // Rows are counted from 1 to kRows inclusive.
            for (int r = 1; r <= TMagi::kRows; ++r)
                out << (r > 1 ? "," : "") << "\n    {\"Row\":" << r << ",\"Role\":" << magi.PositionRole(r)
                    << ",\"Label\":" << JsonString(magi.PositionLabel(r)) << "}";
            out << "\n  ]";
        }
        out << "\n}\n";
    } else {
        for (const auto& [name, value] : props)
            out << name << "=" << Plain(value) << "\n";
        if (positions)
            for (int r = 1; r <= TMagi::kRows; ++r)
                out << "Position" << r << "=" << magi.PositionRole(r) << " " << magi.PositionLabel(r) << "\n";
    }
    return out.str();
}

// Makes the reading the options ask for at `now` and prints it; the exit
// status.
int PrintReading(const Options& o, TDateTime now)
{
    // The clock, the answer and the collector are declared before the engine, which is given their
    // addresses; being destroyed in reverse order, they outlive it.
    FixedClock clock(now);
    FixedAnswer answer(o.cusp);
    ErrorCollector errors;
    TMagi magi;
    // The three helpers are put in place before SetBirthday, so that an error over the date
    // reaches the collector.
    magi.SetClock(&clock);
    magi.SetCuspAsker(&answer);
    magi.SetMessageReceiver(&errors);
    try {
        magi.SetBirthday(o.birthday);
        // A bad date is recognised by the collected message, and an empty text is refused here on
        // its own account, message or not.
        if (o.birthday.empty() || !errors.message.empty()) {
            std::cerr << "kelvaro-reading: '" << o.birthday << "' is not a valid date\n";
            return 1;
        }
        if (o.scorpioMars)
            magi.SetScorpioMars(true);
        magi.SetCard(o.card);
        magi.SetDayCardMethod(o.method);
        magi.SetSpreadType(o.spread);
        // The spread set above does not shape the summary, as TellReading chooses its own. For a
        // --today date, adding 0.5 to a TDateTime, which counts in days, moves midnight to noon of
        // the same day.
        if (o.summary) {
            // A day given with --today has no time of day: its count is the
            // one the main window shows on that day after midnight.
            std::cout << Summary(magi, now, o.today ? now + 0.5 : now);
            return 0;
        }
    } catch (const EConvertError&) {
        // The birthday and the day converted: a date the reading works out
        // lies beyond the calendar.
        std::cerr << "kelvaro-reading: the dates of this reading fall outside the years 1 to 9999, the "
                     "calendar's range\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kelvaro-reading: " << e.what() << "\n";
        return 1;
    }
    std::cout << PropertyListing(magi, o.json, o.positions);
    return 0;
}

} // namespace

int kelvaro::RunReadingTool(int argc, char** argv)
{
    // Comes first, before any text is written to the console.
    UseUtf8Console();
    Options options;
    if (const std::string problem = ParseArguments(CommandLineArguments(argc, argv), options);
        !problem.empty())
        return Usage(problem);
    // Help and version are answered before the data folder is looked for, so they work where no
    // table is installed.
    if (options.help) {
        std::cout << kUsage << kHelp << kVerticalTableFile << kHelpData
                  << "Installed data folder: " << PathText(InstalledDataDirectory()) << "\n";
        return 0;
    }
    if (options.version) {
        std::cout << "kelvaro-reading " << KELVARO_VERSION << "\n";
        return 0;
    }
    // The system's moment, with its time of day, holds unless --today converts and takes its
    // place. A --today that does not convert is a usage error with status 2.
    TDateTime now = SystemNow();
    if (options.today && !TryStrToDate(*options.today, now))
        return Usage("--today takes a date M/D/YYYY");
    // The reason has been told by EnterDataFolder, so just the status is left to return.
    if (!EnterDataFolder(options.dataDir))
        return 1;
    return PrintReading(options, now);
}
