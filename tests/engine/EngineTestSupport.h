#pragma once

#include "engine/Magi.h"
#include "platform/core/DateText.h"
#include "tests/support/VerticalTable.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelvaro {

// Reaches the engine's private operations.
struct TMagiTestAccess {
    static void BuildSpreads(TMagi& m) { m.BuildSpreads(); }
    static void PermuteColumn(TMagi& m, std::int16_t c) { m.PermuteColumn(c); }
    static void ClearPositions(TMagi& m) { m.ClearPositions(); }
    static void ReadSpread(TMagi& m, std::int16_t a) { m.ReadSpread(a); }
    static void Advance(TMagi& m, int n) { m.Advance(n); }
    // The table is indexed column first, the reverse of this function's argument order.
    static void SetCell(TMagi& m, int row, int col, std::int16_t v) { m.spread_[col][row] = v; }
    static void SetCurDateValue(TMagi& m, TDateTime d) { m.curDateValue_ = d; }
    static void SetBirthDate(TMagi& m, TDateTime d) { m.birthDate_ = d; }
    // Writes the field alone, without the recalculation that SetSpreadType runs, so a test can set
    // up a state before calling one step itself.
    static void SetSpreadTypeOnly(TMagi& m, TSpreadType t) { m.spreadType_ = t; }
    static void SetMethodOnly(TMagi& m, TDayCardMethod d) { m.dayCardMethod_ = d; }
    static void SetCurAgeOnly(TMagi& m, std::int16_t a) { m.curAge_ = a; }
    static void SetPlanetOnly(TMagi& m, const std::string& p) { m.planet_ = p; }
    static void ComputeRulingCards(TMagi& m) { m.ComputeRulingCards(); }
    static void YearlyPeriodDates(TMagi& m) { m.YearlyPeriodDates(); }
    static void LifePeriodDates(TMagi& m) { m.LifePeriodDates(); }
    static void SevenYearPeriodDates(TMagi& m) { m.SevenYearPeriodDates(); }
    static void SevenWeekPeriodDates(TMagi& m) { m.SevenWeekPeriodDates(); }
    static TDateTime SevenDayPeriodDates(TMagi& m) { return m.SevenDayPeriodDates(); }
};

class ScriptedAsker final : public ICuspAsker {
public:
    int AskSign(const std::string& first, const std::string& second) override
    {
        // Both choices are kept as one text, joined by a bar, so a test can compare a question in
        // one go.
        questions.push_back(first + "|" + second);
        return answer;
    }
    int answer = 0;
    std::vector<std::string> questions;
};

class MessageLog final : public IMessageReceiver {
public:
    void ShowError(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

// Runs each test in a fresh directory holding the generated Verticle.DTA.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new engine wired to the test's clock, asker and message log.
    void Wire(TMagi& m);
    // Birthday assigned with today fixed at `today`.
    void Born(TMagi& m, const std::string& birthday, const std::string& today);
    // A smaller record count makes a file that ends early; 51 leads to a read beyond its end.
    void WriteVerticle(const std::vector<std::int16_t>& values, std::size_t records = test::kVerticalRecords);
    std::vector<std::int16_t> GeneratedVerticle() const;

    std::filesystem::path dir_;
    std::filesystem::path oldDir_;
    // Wire passes the addresses of these three members, so a wired engine must not outlive the
    // fixture; one local to a test body is gone before it.
    FixedClock clock_;
    ScriptedAsker asker_;
    MessageLog log_;
};

// The period dates as seven texts, Mercury first.
std::vector<std::string> PeriodDates(const TMagi& m);

} // namespace kelvaro
