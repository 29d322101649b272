// Speed of the card engine: a yearly reading (a birthday assignment) and a
// seven-day reading for an adult (some thousands of weeks), each beside the
// bare read of the data file every reading makes, and the spread advance with
// and without the reduction by the step's order of 90.
#include "core/DateText.h"
#include "engine/Magi.h"
#include "support/FixedClock.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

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

const test::FixedClock kClock(EncodeDate(2026, 12, 15) + 0.5);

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

} // namespace
} // namespace kelvaro

BENCHMARK_MAIN();
