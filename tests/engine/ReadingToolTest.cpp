/*
 * Runs the reading tool as a separate process and checks what a caller of the program sees: its
 * exit code and the text it prints. The tests put together an argument string and hand it to
 * RunTool, which goes through the shell and returns both results in a ToolRun. Some tests look for
 * single lines, others compare the whole output with a stored text, so a changed space or line
 * order fails them. Tests about the data folder first arrange files on disk, because the tool
 * finds its table by the folder it runs in or is given.
 */
#include "tests/engine/EngineTestSupport.h"

#include <algorithm>
#include <cstdio>
#if defined(_WIN32)
// The Windows C runtime has these two calls under underscored names only.
#define popen _popen
#define pclose _pclose
// _pclose returns the exit code itself, not a packed wait status, so both macros pass it through
// and RunTool needs no second branch.
#define WIFEXITED(status) true
#define WEXITSTATUS(status) (status)
#else
#include <sys/wait.h>
#endif

namespace kelvaro {
namespace {

// What one run leaves behind. out holds standard output and standard error together, and exitCode
// is -1 when the process did not exit normally.
struct ToolRun {
    int exitCode;
    std::string out;
};

// Runs a reading tool (the installed one by default) in `folder` (the test's
// folder by default).
ToolRun RunTool(const std::string& args, const std::string& tool = KELVARO_READING_TOOL,
                const std::filesystem::path& folder = {})
{
    // Standard error joins the same pipe, so tests can match error messages in out, and a stray
    // warning breaks the whole-output comparisons. Only the tool's path is quoted here; args goes
    // to the shell as it is, so a caller must quote a path inside it.
    std::string command = "\"" + tool + "\" " + args + " 2>&1";
#if defined(_WIN32)
    // cmd.exe changes the drive only with /d, and drops the first and the
    // last quote of a command line that begins with one.
    if (!folder.empty())
        command = "cd /d \"" + folder.string() + "\" && " + command;
    command = "\"" + command + "\"";
#else
    // The folder changes in the child's shell alone, and the test process stays where it is. With
    // && a failed cd keeps the tool from running in the wrong folder.
    if (!folder.empty())
        command = "cd \"" + folder.string() + "\" && " + command;
#endif
    // On Windows "r" opens the pipe in text mode, which turns CR LF into "\n", so the expected
    // texts hold on each platform.
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    // fread gives 0 at the end of the output and ends the loop. The pipe is emptied before pclose
    // waits, since a child blocked on a full pipe would never exit.
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    const int status = pclose(pipe);
    // On POSIX the status is packed: exit code 2 usually arrives as 512, and WEXITSTATUS unpacks
    // it.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ReadingTool : public EngineTest {};

// The codes tell two failures apart: 2 for a command line that is wrong, 1 for a reading that
// cannot be made. An impossible date counts differently by option: 2/30 gives 2 after --today but
// 1 after --birthday.
TEST_F(ReadingTool, ExitCodes)
{
    // clang-format off
    const std::pair<const char*, int> cases[] = {
        {"--birthday 3/17/1972 --today 2/21/2000", 0},
        {"--help", 0},
        {"", 2},
        {"--today 2/21/2000", 2},
        {"--birthday", 2},
        {"--birthday 3/17/1972 --spread weekly", 2},
        {"--birthday 3/17/1972 --cusp 2", 2},
        {"--birthday 3/17/1972 --today 2/30/2000", 2},
        {"--birthday 3/17/1972 --today ''", 2},
        {"--birthday 3/17/1972 --today", 2},
        {"--birthday 3/17/1972 --frobnicate", 2},
        {"--birthday 2/30/1972", 1},
        {"--birthday ''", 1},
    };
    // clang-format on
    for (const auto& [args, code] : cases)
        EXPECT_EQ(RunTool(args).exitCode, code) << args;
    // The path is relative to the test process's current folder, which the child inherits because
    // the next call names no folder.
    std::filesystem::remove("Verticle.DTA");
    // --data-dir confines the search to this folder. Without it the tool could still find the
    // table in its installed data folder and succeed.
    const ToolRun missing = RunTool("--birthday 3/17/1972 --data-dir .");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("File not found"), std::string::npos);
}

TEST_F(ReadingTool, PrintsEveryPropertyInDeclaredOrder)
{
    const ToolRun run = RunTool("--birthday 3/17/1972 --today 2/21/2000 --spread 7day");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // rfind with position 0 can match only at the start, so this tests a prefix without searching
    // the rest.
    EXPECT_EQ(
        run.out.rfind(
            "ScorpioMars=False\nRulerSupplied=False\nBirthday=3/17/1972\nCurDate=2/21/2000\nBC=32\n", 0),
        0u);
    // The newlines at both ends make each text match a whole line. The numbers follow from the
    // 10202 days between the dates: 10202 / 7 gives 1457 full weeks, the QAge, and 3 days over,
    // which is the fourth day, Jupiter. That week began on 2/18/2000, so its seventh day, NepDate,
    // is 2/24/2000.
    for (const char* line : {"\nQAge=1457\n", "\nSpreadType=sp7Day\n", "\nCurPeriod=Jupiter\n", "\nVNep=52\n",
                             "\nNepDate=2/24/2000\n", "\nPRCard2Str=\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
    // One line for each property, as many as kDefaultOutput holds, so a property added or dropped
    // is noticed even when the lines above still match.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 57);
}

TEST_F(ReadingTool, JsonWithPositionsAndSettings)
{
    // This birthday has two ruling cards, 5 and 36 in kJsonOutput. CurCard 36 shows that --card pr
    // together with --scorpio-mars takes the second.
    const ToolRun run = RunTool("--birthday 11/1/1972 --today 2/21/2000 --card pr --scorpio-mars "
                                "--day-method solar --json --positions");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    for (const char* part : {"\"ScorpioMars\": true", "\"Planet\": \"Pluto\"", "\"CurCard\": 36",
                             "\"Card\": \"sPR\"", "\"DayCardMethod\": \"dcmSolar\"",
                             "\"SpreadType\": \"spYearly\"", "\"Positions\": [", "{\"Row\":65,\"Role\":"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    // The exit code needs no check of its own: a failed run would lack the planet's line.
    const ToolRun cusp = RunTool("--birthday 1/21/1990 --today 2/21/2000 --cusp 1");
    EXPECT_NE(cusp.out.find("\nPlanet=Uranus\n"), std::string::npos);
}

// The whole outputs a script reads, unchanged from before the summary and the
// data lookup were added: "--birthday 3/17/1972 --today 2/21/2000" as lines
// and "--birthday 11/1/1972 --today 2/21/2000 --card pr --scorpio-mars --json".
const char* const kDefaultOutput = R"(ScorpioMars=False
RulerSupplied=False
Birthday=3/17/1972
CurDate=2/21/2000
BC=32
PRCard=38
PRCard2=0
CurCard=32
CurPeriodCard=31
CurDayCard=0
CurPeriod=Neptune
PRCardStr=QD
PRCard2Str=
BCStr=6D
Planet=Neptune
Age=27
QAge=27
CurAge=27
SpreadType=spYearly
DayCardMethod=dcmQuadrate
Card=sBC
Month=0
Day=0
Year=0
BMonth=0
BDay=0
BYear=0
Moon=5
Mer=6
Ven=30
Mar=41
Jup=15
Sat=8
Ura=52
Nep=31
Plu=2
Res=16
CL=45
Q=51
K=50
VMer=22
VVen=19
VMar=39
VJup=34
VSat=11
VUra=45
VNep=8
LR=11
Env=47
Dis=8
MerDate=3/17/1999
VenDate=5/8/1999
MarDate=6/29/1999
JupDate=8/20/1999
SatDate=10/11/1999
UraDate=12/2/1999
NepDate=1/24/2000
)";
// The text starts with the brace right after the opening parenthesis and ends with a newline, and
// both count in the comparison. Numbers and booleans stand bare, while dates, card names and
// settings are quoted.
const char* const kJsonOutput = R"({
  "ScorpioMars": true,
  "RulerSupplied": false,
  "Birthday": "11/1/1972",
  "CurDate": "2/21/2000",
  "BC": 32,
  "PRCard": 5,
  "PRCard2": 36,
  "CurCard": 36,
  "CurPeriodCard": 33,
  "CurDayCard": 0,
  "CurPeriod": "Mars",
  "PRCardStr": "5H",
  "PRCard2Str": "10D",
  "BCStr": "6D",
  "Planet": "Pluto",
  "Age": 27,
  "QAge": 27,
  "CurAge": 27,
  "SpreadType": "spYearly",
  "DayCardMethod": "dcmQuadrate",
  "Card": "sPR",
  "Month": 0,
  "Day": 0,
  "Year": 0,
  "BMonth": 0,
  "BDay": 0,
  "BYear": 0,
  "Moon": 23,
  "Mer": 49,
  "Ven": 19,
  "Mar": 33,
  "Jup": 7,
  "Sat": 4,
  "Ura": 46,
  "Nep": 27,
  "Plu": 43,
  "Res": 22,
  "CL": 24,
  "Q": 18,
  "K": 28,
  "VMer": 13,
  "VVen": 12,
  "VMar": 9,
  "VJup": 2,
  "VSat": 25,
  "VUra": 27,
  "VNep": 0,
  "LR": 43,
  "Env": 39,
  "Dis": 5,
  "MerDate": "11/1/1999",
  "VenDate": "12/23/1999",
  "MarDate": "2/14/2000",
  "JupDate": "4/7/2000",
  "SatDate": "5/29/2000",
  "UraDate": "7/20/2000",
  "NepDate": "9/10/2000"
}
)";

TEST_F(ReadingTool, DefaultAndJsonOutputsStayAsTheyWere)
{
    // --today is given so that the result does not depend on the day the test runs.
    EXPECT_EQ(RunTool("--birthday 3/17/1972 --today 2/21/2000").out, kDefaultOutput);
    EXPECT_EQ(RunTool("--birthday 11/1/1972 --today 2/21/2000 --card pr --scorpio-mars --json").out,
              kJsonOutput);
}

// The data folder: the current folder when it holds the vertical table, else
// the installed data folder; --data-dir alone when given. The installed folder
// of the tool under test is a folder of the build tree.
TEST_F(ReadingTool, FindsItsDataFolder)
{
    // The expected message is compared as text, so the path needs the platform's own separators.
    const std::filesystem::path installed =
        std::filesystem::path(KELVARO_SEAM_INSTALLED_DATA).make_preferred();
    const std::filesystem::path empty = dir_ / "empty";
    const std::filesystem::path own = dir_ / "own";
    // This folder lies outside the test's own, so a table left by an earlier run could turn the
    // "none found" case into a success.
    std::filesystem::remove_all(installed);
    std::filesystem::create_directories(installed);
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(own);
    std::filesystem::copy_file(KELVARO_VERTICLE, own / "Verticle.DTA");
    const std::string tool = KELVARO_READING_TOOL_SEAM;
    const std::string reading = "--birthday 3/17/1972 --today 2/21/2000";
    // The reference comes from the default tool, run without a folder; each successful case must
    // print exactly the same.
    const std::string expected = RunTool(reading).out;
    // Stops here if the reference is no reading, since the cases would then be compared with an
    // error text.
    ASSERT_NE(expected.find("\nBC=32\n"), std::string::npos) << expected;

    struct Case {
        const char* what;
        std::filesystem::path folder;
        std::string dataDir;
        bool installedData;
        std::vector<std::filesystem::path> lookedIn; // empty: the reading is printed
    };
    // clang-format off
    const Case cases[] = {
        {"current folder", dir_, "", false, {}},
        {"current folder before the installed one", dir_, "", true, {}},
        {"installed folder", empty, "", true, {}},
        {"--data-dir", empty, own.string(), false, {}},
        {"--data-dir only, even with data at hand", dir_, empty.string(), true, {empty}},
        {"none found", empty, "", false, {empty, installed}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first: MinGW's copy_file takes any two files for the same one
        // when asked to overwrite, Windows giving every file the inode number 0.
        std::filesystem::remove(installed / "Verticle.DTA");
        // The table was just removed, so each case starts from the state its flag asks for,
        // whatever the case before it left.
        if (c.installedData)
            std::filesystem::copy_file(KELVARO_VERTICLE, installed / "Verticle.DTA");
        const ToolRun run =
            RunTool(reading + (c.dataDir.empty() ? "" : " --data-dir \"" + c.dataDir + "\""), tool, c.folder);
        if (c.lookedIn.empty()) {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.out, expected);
            continue;
        }
        EXPECT_EQ(run.exitCode, 1);
        // The folders must appear in the order they were searched, the first after a space and the
        // others after a comma: for "none found", the current folder and then the installed one.
        std::string message = "kelvaro-reading: File not found: Verticle.DTA; looked in";
        for (std::size_t i = 0; i < c.lookedIn.size(); ++i)
            message += (i ? ", " : " ") + c.lookedIn[i].string();
        EXPECT_EQ(run.out, message + "\n");
    }
    std::filesystem::remove_all(installed);
    // The option without its value is a mistake in the command line, hence 2 and not the 1 of a
    // missing table.
    EXPECT_EQ(RunTool(reading + " --data-dir", tool).exitCode, 2);
}

// Readings at the edges of the calendar and data files that cannot be read:
// each says what is wrong in words, and names the file.
TEST_F(ReadingTool, EdgesSayWhatIsWrong)
{
    // The summary also names the day a period ends, which can lie past the given day: for
    // 3/17/1972 on 12/31/9999 the next birthday falls in the year 10000.
    const std::string outside =
        "kelvaro-reading: the dates of this reading fall outside the years 1 to 9999, the calendar's range\n";
    struct Case {
        const char* args;
        int exitCode;
        std::string out;
    };
    // clang-format off
    const Case cases[] = {
        {"--birthday 3/17/1972 --today 12/31/9999 --summary", 1, outside},
        {"--birthday 1/1/1 --today 12/31/9999 --summary", 1, outside},
        {"--birthday 12/31/9999 --today 12/31/9999 --summary", 1, outside},
        {"--birthday 3/17/1972 --today ''", 2, "kelvaro-reading: --today takes a date M/D/YYYY\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        // A command line error prints the usage text after its message, and only the message is
        // compared. Where "usage:" is absent, find returns npos and substr keeps the whole output.
        EXPECT_EQ(run.out.substr(0, run.out.find("usage:")), c.out) << c.args;
    }

    // A vertical table cut short, and one cut to nothing.
    const std::filesystem::path cut = std::filesystem::canonical(dir_) / "cut";
    std::filesystem::create_directories(cut);
    // 100 bytes are 7 records of 14 and 2 bytes over, so the table ends inside a record; 0 leaves
    // a file that exists but is empty.
    for (const std::size_t size : {std::size_t{100}, std::size_t{0}}) {
        SCOPED_TRACE(size);
        std::filesystem::copy_file(KELVARO_VERTICLE, cut / "Verticle.DTA",
                                   std::filesystem::copy_options::overwrite_existing);
        // Each pass copies the full table again before cutting it, because resizing the 100-byte
        // file upwards would fill it with zeros.
        std::filesystem::resize_file(cut / "Verticle.DTA", size);
        const ToolRun run = RunTool("--birthday 3/17/1972 --data-dir \"" + cut.string() + "\"");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "kelvaro-reading: Read beyond end of file. " + (cut / "Verticle.DTA").string() +
                               " ends after " + std::to_string(size) +
                               " bytes; 52 records of 14 bytes take 728\n");
    }
}

// The reading in words holds the texts the main window shows for the same
// birthday and day.
TEST_F(ReadingTool, SummaryInWords)
{
    const std::string prefix =
        "Using an advanced technique, here is your personal card for this day in time. ";
    // Each entry of lines must be a whole line of the output, while an entry of absent may not
    // occur even as part of one. The day's planet follows the days alive modulo 7: 0 gives
    // Mercury, and 10202 leaves 3, Jupiter.
    struct Case {
        const char* birthday;
        const char* today;
        std::vector<std::string> lines;
        std::vector<std::string> absent;
    };
    // clang-format off
    const Case cases[] = {
        {"3/17/1972",
         "2/21/2000",
         {"Ruling Planet: Neptune", "Planetary Ruling Card: Queen of Diamonds (QD)", "Today is 2/21/2000.",
          "You have been alive for 10202 days.", "You are now in your Neptune Period",
          "which begins on 1/24/2000 and ends on 3/17/2000", "Birth Card: Six of Diamonds (6D)",
          "This Year: Jack of Hearts (JH)", "This 52 Days: Five of Diamonds (5D)", "Today: Five of Clubs (5C)",
          prefix + "Today is your Jupiter Day, the day of the week you are most likely to have financial gains and "
                   "rewards.  Open yourself up to the abundance of life."},
         {}},
        {"3/17/1972",
         "4/1/2000",
         {"You have been alive for 10242 days.", "You are now in your Mercury Period",
          "which begins on 3/17/2000 and ends on 5/8/2000"},
         {}},
        {"2/29/1972",
         "2/27/2001",
         {"You have been alive for 10591 days.", "You are now in your Neptune Period",
          "which begins on 1/7/2001 and ends on 2/28/2001"},
         {}},
        // The age turns 32 on 28 February: the Mercury period begins the next
        // day, and Mercury, with no lower bound, holds the day before it too.
        {"2/29/1972",
         "2/28/2004",
         {"You are now in your Mercury Period", "which begins on 2/29/2004 and ends on 4/21/2004",
          "This 52 Days: Ten of Clubs (10C)"},
         {}},
        {"12/31/1970", "2/21/2000", {"Birth Card: Joker (JOK)"}, {}},
        {"11/1/1972",
         "2/21/2000",
         {"Ruling Planet: Pluto", "Planetary Ruling Cards: Five of Hearts (5H) and Ten of Diamonds (10D)"},
         {}},
        {"2/21/2000",
         "2/21/2000",
         {"You have been alive for 0 days.",
          prefix + "Today is your Mercury Day, the day of the week you were born.  Usually we have a lot of "
                   "communications on that day of the week."},
         {}},
        {"2/22/2000", "2/21/2000", {"You have been alive for 0 days.", "Today: no card for this day"}, {prefix}},
        {"3/2/2000", "2/21/2000", {"You have been alive for -9 days.", "Today: no card for this day"}, {prefix}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.birthday) + " on " + c.today);
        const ToolRun run =
            RunTool(std::string("--birthday ") + c.birthday + " --today " + c.today + " --summary");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        // The added newline lets the first line of the output match the same "\n" + line + "\n"
        // pattern as the others.
        const std::string text = "\n" + run.out;
        for (const std::string& line : c.lines)
            EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line << "\n" << run.out;
        for (const std::string& part : c.absent)
            EXPECT_EQ(text.find(part), std::string::npos) << part;
    }
    // --summary excludes the options that choose another output or spread, and the last pair shows
    // that it may also come second.
    for (const char* args : {"--summary --json", "--summary --spread 7day", "--positions --summary"})
        EXPECT_EQ(RunTool(std::string("--birthday 3/17/1972 ") + args).exitCode, 2) << args;
}

} // namespace
} // namespace kelvaro
