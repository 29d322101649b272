/*
 * Implements the fixture that gives a test its own working directory and data file, and wires
 * engines to scripted collaborators. The table is copied under the relative name the engine opens,
 * so the current directory must change before an engine reads it.
 */
#include "tests/engine/EngineTestSupport.h"

#include <random>

namespace kelvaro {

void EngineTest::SetUp()
{
    oldDir_ = std::filesystem::current_path();
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("kelvaro-engine-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    std::filesystem::copy_file(KELVARO_VERTICLE, dir_ / "Verticle.DTA");
    std::filesystem::current_path(dir_);
}

void EngineTest::TearDown()
{
    // Leave the directory before deleting it; the error_code overload keeps a failed removal from
    // throwing.
    std::filesystem::current_path(oldDir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void EngineTest::Wire(TMagi& m)
{
    m.SetClock(&clock_);
    m.SetCuspAsker(&asker_);
    m.SetMessageReceiver(&log_);
}

void EngineTest::Born(TMagi& m, const std::string& birthday, const std::string& today)
{
    Wire(m);
    // Today is fixed first, at noon, because assigning the birthday already computes a reading
    // from the clock.
    clock_.now = StrToDate(today) + 0.5;
    m.SetBirthday(birthday);
}

void EngineTest::WriteVerticle(const std::vector<std::int16_t>& values, std::size_t records)
{
    test::WriteVerticalTable((dir_ / "Verticle.DTA").string(), values, records);
}

std::vector<std::int16_t> EngineTest::GeneratedVerticle() const
{
    return test::ReadVerticalTable(KELVARO_VERTICLE);
}

std::vector<std::string> PeriodDates(const TMagi& m)
{
    return {m.MerDate(), m.VenDate(), m.MarDate(), m.JupDate(), m.SatDate(), m.UraDate(), m.NepDate()};
}

} // namespace kelvaro
