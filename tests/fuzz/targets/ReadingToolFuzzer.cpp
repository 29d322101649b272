// libFuzzer entry: the reading tool run on any command line, in a folder that
// holds the vertical table the build generates. The input is the arguments,
// each ended by a NUL. Whatever the arguments, the tool ends with 0 and its
// output alone (cards of the deck, nothing on standard error), with 1 and one
// line on standard error, or with 2 and its usage; nothing escapes it.
#include "engine/tool/ReadingTool.h"
#include "tests/fuzz/targets/FuzzFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMostArguments = 24;

std::string g_arguments; // the current input, told with a finding

[[noreturn]] void Fail(const std::string& what, const std::string& out, const std::string& err)
{
    std::fprintf(stderr,
                 "reading tool fuzzer: %s\narguments:%s\n--- standard output\n%s--- standard error\n%s",
                 what.c_str(), g_arguments.c_str(), out.c_str(), err.c_str());
    std::abort();
}

// The values of the card properties, in either form of the listing:
// "Name=Value" or "  \"Name\": Value,".
bool CardsInDeck(const std::string& out)
{
    static const std::set<std::string, std::less<>> kCards = {
        "BC",   "PRCard", "PRCard2", "CurCard", "CurPeriodCard", "CurDayCard", "Moon", "Mer", "Ven", "Mar",
        "Jup",  "Sat",    "Ura",     "Nep",     "Plu",           "Res",        "CL",   "Q",   "K",   "VMer",
        "VVen", "VMar",   "VJup",    "VSat",    "VUra",          "VNep",       "LR",   "Env", "Dis"};
    std::istringstream lines(out);
    std::string line;
    std::size_t found = 0;
    while (std::getline(lines, line)) {
        std::string_view l = line;
        while (!l.empty() && (l.front() == ' ' || l.front() == '"'))
            l.remove_prefix(1);
        const std::size_t cut = l.find_first_of("=\"");
        if (cut == std::string_view::npos || !kCards.contains(l.substr(0, cut)))
            continue;
        std::string_view value = l.substr(cut + 1);
        while (!value.empty() && (value.front() == ':' || value.front() == ' '))
            value.remove_prefix(1);
        if (!value.empty() && value.back() == ',')
            value.remove_suffix(1);
        if (value.empty() || value.size() > 2 ||
            value.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(value)) > 53)
            return false;
        ++found;
    }
    return found == kCards.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::filesystem::copy_file(KELVARO_FUZZ_VERTICLE,
                               kelvaro::fuzz::MakeFolder("kelvaro-tool") / "Verticle.DTA");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments{"kelvaro-reading"};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at < input.size() && arguments.size() <= kMostArguments;) {
        const std::size_t end = std::min(input.find('\0', at), input.size());
        arguments.emplace_back(input.substr(at, end - at));
        at = end + 1;
    }
    g_arguments.clear();
    for (std::size_t i = 1; i < arguments.size(); ++i)
        g_arguments += " '" + arguments[i] + "'";
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The tool enters the data folder it finds; each run starts in the same place.
    std::filesystem::current_path(kelvaro::fuzz::Folder());
    std::ostringstream out, err;
    std::streambuf* const stdoutBuffer = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const stderrBuffer = std::cerr.rdbuf(err.rdbuf());
    int code = -1;
    try {
        code = kelvaro::RunReadingTool(static_cast<int>(arguments.size()), argv.data());
    } catch (const std::exception& e) {
        std::cout.rdbuf(stdoutBuffer);
        std::cerr.rdbuf(stderrBuffer);
        Fail(std::string("an exception escaped the tool: ") + e.what(), out.str(), err.str());
    }
    std::cout.rdbuf(stdoutBuffer);
    std::cerr.rdbuf(stderrBuffer);

    const std::string o = out.str(), e = err.str();
    switch (code) {
    case 0:
        if (!e.empty())
            Fail("a run that succeeded wrote to standard error", o, e);
        if (o.empty() || o.back() != '\n')
            Fail("a run that succeeded printed no whole line", o, e);
        if (o.starts_with("usage: kelvaro-reading"))
            break; // the help
        if (o == "kelvaro-reading " KELVARO_VERSION "\n")
            break; // the version, one line
        if (o.starts_with("Birthday: ")) {
            if (o.find("\nBirth Card: ") == std::string::npos || o.find("\nToday: ") == std::string::npos)
                Fail("a summary without its cards", o, e);
            break;
        }
        if (!CardsInDeck(o))
            Fail("a listing whose cards are not cards of the deck (0..53)", o, e);
        if (o.starts_with("{") ? !o.ends_with("\n}\n") : !o.starts_with("ScorpioMars="))
            Fail("a listing that is neither one JSON object nor NAME=VALUE lines", o, e);
        break;
    case 1:
    case 2:
        if (!o.empty())
            Fail("a run that failed wrote to standard output", o, e);
        if (!e.starts_with("kelvaro-reading: "))
            Fail("a failure that does not name the tool first", o, e);
        // One line, but for the line ends of an argument it quotes.
        if (code == 1 &&
            (!e.ends_with('\n') || std::count(e.begin(), e.end(), '\n') >
                                       1 + std::count(g_arguments.begin(), g_arguments.end(), '\n')))
            Fail("a failed reading that is not told in one line", o, e);
        if (code == 2 && e.find("\nusage: kelvaro-reading") == std::string::npos)
            Fail("a wrong command line without the usage", o, e);
        break;
    default:
        Fail("an exit status other than 0, 1 or 2", o, e);
    }
    return 0;
}
