// Speed of the card engine: a yearly reading (a birthday assignment) and a
// seven-day reading for an adult (some thousands of weeks), each beside the
// bare read of the data file every reading makes, and the spread advance with
// and without the reduction by the step's order of 90. At the end it prints
// each reading's time as a ratio to the file read.
#include "engine/Magi.h"
#include "platform/core/DateText.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kelvaro {

struct TMagiTestAccess {
    static void BuildSpreads(TMagi& m) { m.BuildSpreads(); }
    static void Advance(TMagi& m, int n) { m.Advance(n); }
    // The advance one step at a time, as the count says.
    static void AdvanceUnreduced(TMagi& m, int n)
    {
        for (int i = 0; i < n; ++i) {
            m.PermuteColumn(3);
            for (int r = 1; r <= 52; ++r)
                m.spread_[2][r] = m.spread_[3][r];
        }
        for (int i = 1; i <= 13; ++i)
            m.spread_[3][52 + i] = m.spread_[3][i];
    }
};

namespace {

const FixedClock kClock(EncodeDate(2026, 12, 15) + 0.5);

void InDataDirectory()
{
    std::filesystem::current_path(KELVARO_DATA_DIR);
}

// The floor of a reading: open, read and close the vertical table, nothing else.
void BM_FileReadVerticle(benchmark::State& state)
{
    InDataDirectory();
    std::uint8_t buffer[14 * 52];
    for (auto _ : state) {
        const int fd = ::open("Verticle.DTA", O_RDONLY);
        if (fd < 0 || ::read(fd, buffer, sizeof buffer) != static_cast<ssize_t>(sizeof buffer)) {
            state.SkipWithError("Verticle.DTA cannot be read");
            break;
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_FileReadVerticle);

// The yearly reading of an adult: the birthday assignment with the clock fixed.
void BM_YearlyReadingAdult(benchmark::State& state)
{
    InDataDirectory();
    TMagi m;
    m.SetClock(&kClock);
    for (auto _ : state) {
        m.SetBirthday("3/17/1972");
        benchmark::DoNotOptimize(m.LR());
    }
}
BENCHMARK(BM_YearlyReadingAdult);

void BM_SevenDayReadingAdult(benchmark::State& state)
{
    InDataDirectory();
    TMagi m;
    m.SetClock(&kClock);
    m.SetBirthday("3/17/1972");
    for (auto _ : state) {
        m.SetSpreadType(TSpreadType::sp7Day);
        benchmark::DoNotOptimize(m.CurDayCard());
    }
    state.counters["weeks"] = m.QAge();
}
BENCHMARK(BM_SevenDayReadingAdult);

void BM_AdvanceReduced(benchmark::State& state)
{
    TMagi m;
    TMagiTestAccess::BuildSpreads(m);
    for (auto _ : state) {
        TMagiTestAccess::Advance(m, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(m.SpreadCell(1, 3));
    }
}
BENCHMARK(BM_AdvanceReduced)->Arg(1457)->Arg(2860);

void BM_AdvanceUnreduced(benchmark::State& state)
{
    TMagi m;
    TMagiTestAccess::BuildSpreads(m);
    for (auto _ : state) {
        TMagiTestAccess::AdvanceUnreduced(m, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(m.SpreadCell(1, 3));
    }
}
BENCHMARK(BM_AdvanceUnreduced)->Arg(1457)->Arg(2860);

// The console output, and the median of each benchmark kept to print the
// readings' ratios to the file read at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) // a median comes after the repetitions it sums up
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                cpuTime_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }

    void PrintRatios(std::ostream& out) const
    {
        const auto file = cpuTime_.find("BM_FileReadVerticle");
        if (file == cpuTime_.end())
            return;
        for (const auto& [name, what] : {std::pair{"BM_YearlyReadingAdult", "Yearly reading"},
                                         std::pair{"BM_SevenDayReadingAdult", "Seven-day reading"}}) {
            const auto reading = cpuTime_.find(name);
            if (reading == cpuTime_.end())
                continue;
            out << what << " / file read (CPU, median): " << std::fixed << std::setprecision(0)
                << reading->second << " / " << file->second << " ns = " << std::setprecision(2)
                << reading->second / file->second << "x\n";
        }
    }

private:
    std::map<std::string, double> cpuTime_;
};

} // namespace
} // namespace kelvaro

// Without a repetition count on the command line, nine repetitions run in a
// random order, so that the readings and the file read meet the same moments
// of a busy machine, and only their summaries are shown.
int main(int argc, char** argv)
{
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char summaries[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args(argv, argv + argc);
    const bool counted = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::string_view(arg).starts_with("--benchmark_repetitions");
    });
    if (!counted)
        args.insert(args.begin() + 1, {repetitions, interleaving, summaries});
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    kelvaro::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
