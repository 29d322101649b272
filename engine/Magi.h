// TMagi: the card engine. It numbers and names the cards, builds the spreads
// of the 52 cards for any year of life, reads a person's cards out of them,
// finds the planetary ruling card and dates the seven planetary periods.
//
// Every published property has a getter of its own name and a setter "Set" +
// name. Setting Birthday, CurDate, SpreadType, DayCardMethod or Card
// recomputes the whole reading; every other setter only stores.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kelvaro {

using TDateTime = double;

enum class TSpreadType : std::uint8_t { spYearly, sp7Year, spLife, sp7Week, sp7Day, spSpiritual };
enum class TSignificator : std::uint8_t { sBC, sPR, sJ, sQ, sK };
enum class TDayCardMethod : std::uint8_t { dcmQuadrate, dcmSolar, dcmCombination };

const char* SpreadTypeName(TSpreadType v);
const char* SignificatorName(TSignificator v);
const char* DayCardMethodName(TDayCardMethod v);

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

#define KELVARO_STORED_NUMBER(Name, member) \
    std::int16_t Name() const { return member; } \
    void Set##Name(std::int16_t v) { member = v; }
    KELVARO_STORED_NUMBER(Month, month_)
    KELVARO_STORED_NUMBER(Day, day_)
    KELVARO_STORED_NUMBER(Year, year_)
    KELVARO_STORED_NUMBER(BMonth, bMonth_)
    KELVARO_STORED_NUMBER(BDay, bDay_)
    KELVARO_STORED_NUMBER(BYear, bYear_)
    KELVARO_STORED_NUMBER(Moon, moon_)
    KELVARO_STORED_NUMBER(Mer, mer_)
    KELVARO_STORED_NUMBER(Ven, ven_)
    KELVARO_STORED_NUMBER(Mar, mar_)
    KELVARO_STORED_NUMBER(Jup, jup_)
    KELVARO_STORED_NUMBER(Sat, sat_)
    KELVARO_STORED_NUMBER(Ura, ura_)
    KELVARO_STORED_NUMBER(Nep, nep_)
    KELVARO_STORED_NUMBER(Plu, plu_)
    KELVARO_STORED_NUMBER(Res, res_)
    KELVARO_STORED_NUMBER(CL, cl_)
    KELVARO_STORED_NUMBER(Q, q_)
    KELVARO_STORED_NUMBER(K, k_)
    KELVARO_STORED_NUMBER(VMer, vMer_)
    KELVARO_STORED_NUMBER(VVen, vVen_)
    KELVARO_STORED_NUMBER(VMar, vMar_)
    KELVARO_STORED_NUMBER(VJup, vJup_)
    KELVARO_STORED_NUMBER(VSat, vSat_)
    KELVARO_STORED_NUMBER(VUra, vUra_)
    KELVARO_STORED_NUMBER(VNep, vNep_)
    KELVARO_STORED_NUMBER(LR, lr_)
    KELVARO_STORED_NUMBER(Env, env_)
    KELVARO_STORED_NUMBER(Dis, dis_)
#undef KELVARO_STORED_NUMBER

#define KELVARO_PERIOD_DATE(Name, index) \
    const std::string& Name() const { return periodDate_[index]; } \
    void Set##Name(const std::string& v) { if (periodDate_[index] != v) periodDate_[index] = v; }
    KELVARO_PERIOD_DATE(MerDate, 0)
    KELVARO_PERIOD_DATE(VenDate, 1)
    KELVARO_PERIOD_DATE(MarDate, 2)
    KELVARO_PERIOD_DATE(JupDate, 3)
    KELVARO_PERIOD_DATE(SatDate, 4)
    KELVARO_PERIOD_DATE(UraDate, 5)
    KELVARO_PERIOD_DATE(NepDate, 6)
#undef KELVARO_PERIOD_DATE

    // The reading's table and marks, for tests and the reading tool.
    std::int16_t SpreadCell(int row, int column) const { return spread_[row][column]; } // 1..65, 1..3
    std::int16_t PositionRole(int row) const { return roles_[row]; }                   // 1..65
    const std::string& PositionLabel(int row) const { return labels_[row]; }           // 1..65
    // The seven period starts as date values, Mercury first.
    TDateTime PeriodStart(int index) const { return periodStart_[index]; }
    const std::string& CuspSign(int index) const { return cuspSigns_[index]; }
    std::int16_t CuspChoice() const { return cuspChoice_; }

private:
    friend struct TMagiTestAccess;

    // Spread generation
    void BuildSpreads();
    void PermuteColumn(std::int16_t m);
    void ClearPositions();
    void Advance(int steps);
    int FindCard(int column, std::int16_t card) const; // first row 1..65, or 0

    // Spread reading
    void ReadSpread(std::int16_t a);
    void MarkAssigned(int row, std::int16_t role, const char* label);
    void MarkJoined(int row, std::int16_t role, const char* label);

    // Birthday, age and recalculation
    void Recalculate();
    void ComputeAge(TDateTime d);
    TDateTime Today() const;

    // Planetary ruling card
    std::string FindRulingPlanet(std::uint16_t month, std::uint16_t day);
    std::string ResolveCusp(const std::string& first, const std::string& second);
    void AskCuspSign();
    void ComputeRulingCards();

    // Period dates
    void LifePeriodDates();
    void YearlyPeriodDates();
    void SevenYearPeriodDates();
    void SevenWeekPeriodDates();
    TDateTime SevenDayPeriodDates();
    TDateTime NextYearlyStart(TDateTime start);
    static bool LeapByFour(std::uint16_t year);
    void SetPeriod(int index, TDateTime start);

    const IClock* clock_ = nullptr;
    ICuspAsker* asker_ = nullptr;
    IMessageReceiver* receiver_ = nullptr;

    std::int32_t periodState_ = 0;
    std::string cuspSigns_[2];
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

    std::int16_t spread_[kRows + 1][kColumns + 1] = {};
    std::int16_t roles_[kRows + 1] = {};
    std::string labels_[kRows + 1];
    TDateTime birthDate_ = 0;
    TDateTime curDateValue_ = 0;
    TDateTime periodStart_[7] = {};
};

// Applies the values the main window's engine is created with, through the
// setters, in their stored order.
void ApplyStoredValues(TMagi& magi);

} // namespace kelvaro
