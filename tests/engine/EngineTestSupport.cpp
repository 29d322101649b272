#include "EngineTestSupport.h"

#include <fstream>
#include <iterator>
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
    clock_.now = StrToDate(today) + 0.5;
    m.SetBirthday(birthday);
}

void EngineTest::WriteVerticle(const std::vector<std::int16_t>& values, std::size_t records)
{
    std::ofstream out(dir_ / "Verticle.DTA", std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < records * 7 && i < values.size(); ++i) {
        const auto v = static_cast<std::uint16_t>(values[i]);
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    }
}

std::vector<std::int16_t> EngineTest::GeneratedVerticle() const
{
    std::ifstream in(KELVARO_VERTICLE, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> values;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        values.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                   (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
    return values;
}

std::vector<std::string> PeriodDates(const TMagi& m)
{
    return {m.MerDate(), m.VenDate(), m.MarDate(), m.JupDate(), m.SatDate(), m.UraDate(), m.NepDate()};
}

} // namespace kelvaro
