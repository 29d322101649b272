#include "EngineTestSupport.h"

#include <algorithm>
#include <cstdio>
#if defined(_WIN32)
#define popen _popen
#define pclose _pclose
#define WIFEXITED(status) true
#define WEXITSTATUS(status) (status)
#else
#include <sys/wait.h>
#endif

namespace kelvaro {
namespace {

struct ToolRun {
    int exitCode;
    std::string out;
};

ToolRun RunTool(const std::string& args)
{
    const std::string command = std::string("\"") + KELVARO_READING_TOOL + "\" " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ReadingTool : public EngineTest {};

TEST_F(ReadingTool, ExitCodes)
{
    const std::pair<const char*, int> cases[] = {
        {"--birthday 3/17/1972 --today 2/21/2000", 0},
        {"--help", 0},
        {"", 2},
        {"--today 2/21/2000", 2},
        {"--birthday", 2},
        {"--birthday 3/17/1972 --spread weekly", 2},
        {"--birthday 3/17/1972 --cusp 2", 2},
        {"--birthday 3/17/1972 --today 2/30/2000", 2},
        {"--birthday 3/17/1972 --frobnicate", 2},
        {"--birthday 2/30/1972", 1},
        {"--birthday ''", 1},
    };
    for (const auto& [args, code] : cases)
        EXPECT_EQ(RunTool(args).exitCode, code) << args;
    std::filesystem::remove("Verticle.DTA");
    const ToolRun missing = RunTool("--birthday 3/17/1972");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("File not found"), std::string::npos);
}

TEST_F(ReadingTool, PrintsEveryPropertyInDeclaredOrder)
{
    const ToolRun run = RunTool("--birthday 3/17/1972 --today 2/21/2000 --spread 7day");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.rfind("ScorpioMars=False\nRulerSupplied=False\nBirthday=3/17/1972\nCurDate=2/21/2000\nBC=32\n", 0), 0u);
    for (const char* line : {"\nQAge=1457\n", "\nSpreadType=sp7Day\n", "\nCurPeriod=Jupiter\n", "\nVNep=52\n",
                             "\nNepDate=2/24/2000\n", "\nPRCard2Str=\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 57);
}

TEST_F(ReadingTool, JsonWithPositionsAndSettings)
{
    const ToolRun run = RunTool(
        "--birthday 11/1/1972 --today 2/21/2000 --card pr --scorpio-mars --day-method solar --json --positions");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    for (const char* part : {"\"ScorpioMars\": true", "\"Planet\": \"Pluto\"", "\"CurCard\": 36",
                             "\"Card\": \"sPR\"", "\"DayCardMethod\": \"dcmSolar\"", "\"SpreadType\": \"spYearly\"",
                             "\"Positions\": [", "{\"Row\":65,\"Role\":"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    const ToolRun cusp = RunTool("--birthday 1/21/1990 --today 2/21/2000 --cusp 1");
    EXPECT_NE(cusp.out.find("\nPlanet=Uranus\n"), std::string::npos);
}

} // namespace
} // namespace kelvaro
