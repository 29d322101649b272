// TMagi: the card engine. It numbers and names the cards, builds the spreads
// of the 52 cards for any year of life, reads a person's cards out of them,
// finds the planetary ruling card and dates the seven planetary periods.
//
// Every published property has a getter of its own name and a setter "Set" +
// name. Setting Birthday, CurDate, SpreadType, DayCardMethod or Card
// recomputes the whole reading; every other setter only stores.
#pragma once

#include "platform/core/DateText.h"

#include <array>
#include <cstdint>
#include <string>

namespace kelvaro {

enum class TSpreadType : std::uint8_t { spYearly, sp7Year, spLife, sp7Week, sp7Day, spSpiritual };
enum class TSignificator : std::uint8_t { sBC, sPR, sJ, sQ, sK };
enum class TDayCardMethod : std::uint8_t { dcmQuadrate, dcmSolar, dcmCombination };

const char* SpreadTypeName(TSpreadType v);
const char* SignificatorName(TSignificator v);
const char* DayCardMethodName(TDayCardMethod v);

// The card number of the Joker, the 53rd card, after the 52 of the four suits.
inline constexpr std::int16_t kJoker = 53;

// The card code table: ids 1..53 hold the card codes ("AH" .. "KS", "JOK"),
// 54..56 three texts nothing reads; every other id gives the empty text.
std::string CardCode(std::int16_t id);

// The solar value 55 - (2 * month + day), with 0 (31 December) taken as 53.
std::int16_t SolarValue(int month, int day);

// What the engine asks of its owner.
class IClock {
public:
    virtual ~IClock() = default;
    virtual TDateTime Now() const = 0; // the current date and time
};

// The computer's own clock.
const IClock& SystemClock();

// A clock that tells the moment it is set to, for a reading as of a chosen
// day: the reading tool's --today, the tests, the pictures of a fixed day.
class FixedClock final : public IClock {
public:
    explicit FixedClock(TDateTime now = 0) : now(now) {}
    TDateTime Now() const override { return now; }
    TDateTime now; // may be moved while an engine reads it
};

class ICuspAsker {
public:
    virtual ~ICuspAsker() = default;
    // Asks which of two sun signs applies; answers 0 for the first, any other value for the second.
    virtual int AskSign(const std::string& first, const std::string& second) = 0;
};

class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    // A modal error message the user has to close.
    virtual void ShowError(const std::string& text) = 0;
};

// The message shown for a birthday that does not convert.
extern const char* const kInvalidDateMessage;

class TMagi {
public:
    static constexpr int kRows = 65;
    static constexpr int kColumns = 3;

    // The roles a reading gives the rows it reads; 0 is a row it did not read.
    static constexpr std::int16_t kRoleSignificator = 1;
    static constexpr std::int16_t kRoleDirectLine =
        2; // the Moon card and the twelve cards after the significator
    static constexpr std::int16_t kRoleVertical = 3;
    static constexpr std::int16_t kRoleEnvironment = 4;

    TMagi();
    TMagi(const TMagi&) = delete;
    TMagi& operator=(const TMagi&) = delete;

    // Outside services; null restores the default (the system clock, the first
    // cusp sign, messages dropped). The engine does not own them.
    void SetClock(const IClock* clock);
    void SetCuspAsker(ICuspAsker* asker);
    void SetMessageReceiver(IMessageReceiver* receiver);

    // Published properties, in declared order.
    bool ScorpioMars() const { return scorpioMars_; }
    void SetScorpioMars(bool v) { scorpioMars_ = v; }
    bool RulerSupplied() const { return rulerSupplied_; }
    void SetRulerSupplied(bool v) { rulerSupplied_ = v; }
    const std::string& Birthday() const { return birthday_; }
    void SetBirthday(const std::string& text);
    const std::string& CurDate() const { return curDate_; }
    void SetCurDate(const std::string& text);
    std::int16_t BC() const { return bc_; }
    void SetBC(std::int16_t v) { bc_ = v; }
    std::int16_t PRCard() const { return prCard_; }
    void SetPRCard(std::int16_t v) { prCard_ = v; }
    std::int16_t PRCard2() const { return prCard2_; }
    void SetPRCard2(std::int16_t v) { prCard2_ = v; }
    std::int16_t CurCard() const { return curCard_; }
    void SetCurCard(std::int16_t v) { curCard_ = v; }
    std::int16_t CurPeriodCard() const { return curPeriodCard_; }
    void SetCurPeriodCard(std::int16_t v) { curPeriodCard_ = v; }
    std::int16_t CurDayCard() const { return curDayCard_; }
    void SetCurDayCard(std::int16_t v) { curDayCard_ = v; }
    const std::string& CurPeriod() const { return curPeriod_; }
    void SetCurPeriod(const std::string& v) { curPeriod_ = v; }
    const std::string& PRCardStr() const { return prCardStr_; }
    void SetPRCardStr(const std::string& v) { prCardStr_ = v; }
    const std::string& PRCard2Str() const { return prCard2Str_; }
    void SetPRCard2Str(const std::string& v) { prCard2Str_ = v; }
    const std::string& BCStr() const { return bcStr_; }
    void SetBCStr(const std::string& v) { bcStr_ = v; }
    const std::string& Planet() const { return planet_; }
    void SetPlanet(const std::string& v) { planet_ = v; }
    std::int16_t Age() const { return age_; }
    void SetAge(std::int16_t v) { age_ = v; }
    std::int16_t QAge() const { return qAge_; }
    void SetQAge(std::int16_t v) { qAge_ = v; }
    std::int16_t CurAge() const { return curAge_; }
    void SetCurAge(std::int16_t v) { curAge_ = v; }
    TSpreadType SpreadType() const { return spreadType_; }
    void SetSpreadType(TSpreadType v);
    TDayCardMethod DayCardMethod() const { return dayCardMethod_; }
    void SetDayCardMethod(TDayCardMethod v);
    TSignificator Card() const { return card_; }
    void SetCard(TSignificator v);

    std::int16_t Month() const { return month_; }
    void SetMonth(std::int16_t v) { month_ = v; }
    std::int16_t Day() const { return day_; }
    void SetDay(std::int16_t v) { day_ = v; }
    std::int16_t Year() const { return year_; }
    void SetYear(std::int16_t v) { year_ = v; }
    std::int16_t BMonth() const { return bMonth_; }
    void SetBMonth(std::int16_t v) { bMonth_ = v; }
    std::int16_t BDay() const { return bDay_; }
    void SetBDay(std::int16_t v) { bDay_ = v; }
    std::int16_t BYear() const { return bYear_; }
    void SetBYear(std::int16_t v) { bYear_ = v; }
    std::int16_t Moon() const { return moon_; }
    void SetMoon(std::int16_t v) { moon_ = v; }
    std::int16_t Mer() const { return mer_; }
    void SetMer(std::int16_t v) { mer_ = v; }
    std::int16_t Ven() const { return ven_; }
    void SetVen(std::int16_t v) { ven_ = v; }
    std::int16_t Mar() const { return mar_; }
    void SetMar(std::int16_t v) { mar_ = v; }
    std::int16_t Jup() const { return jup_; }
    void SetJup(std::int16_t v) { jup_ = v; }
    std::int16_t Sat() const { return sat_; }
    void SetSat(std::int16_t v) { sat_ = v; }
    std::int16_t Ura() const { return ura_; }
    void SetUra(std::int16_t v) { ura_ = v; }
    std::int16_t Nep() const { return nep_; }
    void SetNep(std::int16_t v) { nep_ = v; }
    std::int16_t Plu() const { return plu_; }
    void SetPlu(std::int16_t v) { plu_ = v; }
    std::int16_t Res() const { return res_; }
    void SetRes(std::int16_t v) { res_ = v; }
    std::int16_t CL() const { return cl_; }
    void SetCL(std::int16_t v) { cl_ = v; }
    std::int16_t Q() const { return q_; }
    void SetQ(std::int16_t v) { q_ = v; }
    std::int16_t K() const { return k_; }
    void SetK(std::int16_t v) { k_ = v; }
    std::int16_t VMer() const { return vMer_; }
    void SetVMer(std::int16_t v) { vMer_ = v; }
    std::int16_t VVen() const { return vVen_; }
    void SetVVen(std::int16_t v) { vVen_ = v; }
    std::int16_t VMar() const { return vMar_; }
    void SetVMar(std::int16_t v) { vMar_ = v; }
    std::int16_t VJup() const { return vJup_; }
    void SetVJup(std::int16_t v) { vJup_ = v; }
    std::int16_t VSat() const { return vSat_; }
    void SetVSat(std::int16_t v) { vSat_ = v; }
    std::int16_t VUra() const { return vUra_; }
    void SetVUra(std::int16_t v) { vUra_ = v; }
    std::int16_t VNep() const { return vNep_; }
    void SetVNep(std::int16_t v) { vNep_ = v; }
    std::int16_t LR() const { return lr_; }
    void SetLR(std::int16_t v) { lr_ = v; }
    std::int16_t Env() const { return env_; }
    void SetEnv(std::int16_t v) { env_ = v; }
    std::int16_t Dis() const { return dis_; }
    void SetDis(std::int16_t v) { dis_ = v; }

    // The seven period starts as texts, Mercury first. Stored as given, and
    // its date becomes the period's start: a text that is no date gives the
    // period no start, and a reading that needs one raises the text's error.
    const std::string& MerDate() const { return periodDate_[0]; }
    void SetMerDate(const std::string& v) { StorePeriodDate(0, v); }
    const std::string& VenDate() const { return periodDate_[1]; }
    void SetVenDate(const std::string& v) { StorePeriodDate(1, v); }
    const std::string& MarDate() const { return periodDate_[2]; }
    void SetMarDate(const std::string& v) { StorePeriodDate(2, v); }
    const std::string& JupDate() const { return periodDate_[3]; }
    void SetJupDate(const std::string& v) { StorePeriodDate(3, v); }
    const std::string& SatDate() const { return periodDate_[4]; }
    void SetSatDate(const std::string& v) { StorePeriodDate(4, v); }
    const std::string& UraDate() const { return periodDate_[5]; }
    void SetUraDate(const std::string& v) { StorePeriodDate(5, v); }
    const std::string& NepDate() const { return periodDate_[6]; }
    void SetNepDate(const std::string& v) { StorePeriodDate(6, v); }

    // The reading's table and marks, for tests and the reading tool.
    std::int16_t SpreadCell(int row, int column) const { return spread_[column][row]; } // 1..65, 1..3
    std::int16_t PositionRole(int row) const { return roles_[row]; }                    // 1..65
    std::string PositionLabel(int row) const;                                           // 1..65
    // The seven period starts as date values, Mercury first: NaN where a text
    // stored from outside is no date, 0 in a new engine.
    TDateTime PeriodStart(int index) const { return periodStart_[index]; }
    std::int16_t CuspChoice() const { return cuspChoice_; }

private:
    friend struct TMagiTestAccess;

    // Spread generation
    void BuildSpreads();
    void PermuteColumn(std::int16_t m);
    void RestoreLifeSpread();
    void ClearPositions();
    void Advance(int steps);

    // Spread reading, in its steps
    using VerticalTable = std::array<std::int16_t, 7 * 53>; // record k (1..52) at 7 * k, seven rows
    void ReadSpread(std::int16_t a);
    static void ReadVerticalTable(VerticalTable& table);
    [[noreturn]] static void RejectVerticalTable(const VerticalTable& table);
    void ReadLongRangeCard(std::int16_t a);
    void ReadDirectLine(int column, int s);
    void FoldWrapRowMarks();
    void ReadVerticals(const std::int16_t* record, int column);
    void ReadEnvironmentAndDisplacement(int column, int s);
    void ReadJokerSpread(std::int16_t a);
    void ReadPeriodAndDayCard();
    void ReadDayCard(const std::int16_t (&cards)[7]);
    void ReadPeriodCard(const std::int16_t (&cards)[7]);
    void MarkAssigned(int row, std::int16_t role, std::uint8_t label);
    void MarkJoined(int row, std::int16_t role, std::uint8_t label);

    // Birthday, age and recalculation
    void Recalculate();
    void ComputeAge(TDateTime d);
    DateParts BirthParts() const;
    TDateTime Today() const;

    // Planetary ruling card
    std::string FindRulingPlanet(std::uint16_t month, std::uint16_t day);
    std::string ResolveCusp(const std::string& first, const std::string& second);
    void ComputeRulingCards();

    // Period dates
    void LifePeriodDates();
    void YearlyPeriodDates();
    void SevenYearPeriodDates();
    void SevenWeekPeriodDates();
    TDateTime SevenDayPeriodDates();
    TDateTime NextYearlyStart(TDateTime start, DateParts& parts);
    static bool LeapByFour(std::uint16_t year);
    void SetPeriod(int index, TDateTime start);
    void SetPeriod(int index, TDateTime start, const DateParts& parts);
    void StorePeriodDate(int index, const std::string& text);
    TDateTime PeriodStartValue(int index) const;

    const IClock* clock_ = nullptr;
    ICuspAsker* asker_ = nullptr;
    IMessageReceiver* receiver_ = nullptr;

    std::int32_t periodState_ = 0;
    std::int16_t cuspChoice_ = 0;

    bool scorpioMars_ = false;
    bool rulerSupplied_ = false;
    std::string birthday_, curDate_;
    std::int16_t bc_ = 0, prCard_ = 0, prCard2_ = 0, curCard_ = 0, curPeriodCard_ = 0, curDayCard_ = 0;
    std::string curPeriod_, prCardStr_, prCard2Str_, bcStr_, planet_;
    std::int16_t age_ = 0, qAge_ = 0, curAge_ = 0;
    TSpreadType spreadType_ = TSpreadType::spYearly;
    TDayCardMethod dayCardMethod_ = TDayCardMethod::dcmQuadrate;
    TSignificator card_ = TSignificator::sBC;
    std::int16_t month_ = 0, day_ = 0, year_ = 0, bMonth_ = 0, bDay_ = 0, bYear_ = 0;
    std::int16_t moon_ = 0, mer_ = 0, ven_ = 0, mar_ = 0, jup_ = 0, sat_ = 0, ura_ = 0, nep_ = 0, plu_ = 0,
                 res_ = 0, cl_ = 0, q_ = 0, k_ = 0;
    std::int16_t vMer_ = 0, vVen_ = 0, vMar_ = 0, vJup_ = 0, vSat_ = 0, vUra_ = 0, vNep_ = 0;
    std::int16_t lr_ = 0, env_ = 0, dis_ = 0;
    std::array<std::string, 7> periodDate_;

    std::int16_t spread_[kColumns + 1][kRows + 1] = {}; // [column][row]
    std::int16_t roles_[kRows + 1] = {};
    // The labels given to each row, in order, as numbers of label texts; 0
    // ends the list. Three labels already fill the characters a label keeps.
    static constexpr int kRowLabels = 3;
    std::uint8_t labels_[kRows + 1][kRowLabels] = {};
    // The dates the engine works with. The texts above publish them, as given
    // where they came from outside (Birthday, CurDate, a period date stored),
    // else as the engine writes them. The engine computes with these alone; a
    // text is converted again only to raise its own conversion error.
    TDateTime birthDate_ = 0;
    TDateTime curDateValue_ = 0;
    TDateTime periodStart_[7] = {};
};

} // namespace kelvaro
