// TForm1: the main window. It owns the card engine Magi1, restores the name
// and birthday from the settings file when it is first shown, fills the
// reading panel and the daily card, moves the daily card a day back or ahead,
// takes a new birthday, opens card descriptions and writes the settings file
// when it closes. It opens the card interpretation window and the information
// window it is given (SetCardWindow, SetInformationWindow) through what they
// offer, never through their controls; without them it opens nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "engine/Magi.h"
#include "platform/qt/Announcer.h"
#include "platform/qt/ImageControl.h"
#include "platform/qt/SpeedButton.h"
#include "platform/qt/SpinEdit.h"
#include "ui_Javatest.h"

namespace kelvaro {

class TForm2;
class TForm3;
class TIniFile;

class TForm1 : public QWidget, public Ui::TForm1, private ICuspAsker, private IMessageReceiver {
    Q_OBJECT
public:
    // The clock gives today and now to the window and its engine; null means
    // the system clock. Creating the window gives Magi1 its stored initial
    // values, which already read "Verticle.DTA": a KelvaroError when that fails.
    explicit TForm1(const IClock* clock = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows a click opens: card descriptions (the four cards) and the
    // programs information (Button2, Image1). The program's start gives them
    // (TProgramWindows); they outlive the main window or are taken back with
    // a null pointer.
    void SetCardWindow(TForm2* cardWindow) { cardWindow_ = cardWindow; }
    void SetInformationWindow(TForm3* information) { information_ = information; }

    // The card engine. The window's parts are the layout's controls,
    // reachable by their names (Label1, SpinEdit1, ...) through Ui::TForm1;
    // the window owns them.
    TMagi Magi1;

    // The text the message area showed at the end of the last daily-card update.
    const QString& DailySentence() const { return dailySentence_; }

    // Tells screen readers the daily card and the message area after a day
    // change or a new reading: news away from the keyboard's focus.
    const TAnnouncer* DayNews() const { return dayNews_; }

    // Event handlers. Each runs inside kelvaro::Guarded: an error shows the
    // error box and ends the handler.
    void FormShow();
    void FormClose();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Image2Click();
    void Image6Click();
    void Image4Click();
    void Image3Click();
    void SpinEdit1Change();
    void SpinEdit3Change();
    void Button1Click();
    void Image2MouseMove();
    void Image6MouseMove();
    void Image3MouseMove();
    void Image4MouseMove();
    void Button2Click();
    void Image1Click();

    // Writes the settings as a close does, for a desktop session that ends
    // without the window being closed (a logout); a close that follows with
    // the name and birthday unchanged writes nothing more.
    void SaveForSessionEnd();

    // Operations the handlers share; their errors reach the calling handler.
    void GetDayCard(TDateTime date);
    void FillInCards();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int AskSign(const std::string& first, const std::string& second) override;
    void ShowError(const std::string& text) override;

    QString BirthdayText() const;
    QString ControlsText() const;
    QString SavedBirthday() const;
    std::optional<QString> SavedSunSign(const TIniFile& ini, const QString& saved) const;
    bool KeptFromElsewhere(const TIniFile& ini, const QString& key, const std::optional<QString>& read,
                           const QString& shown) const;
    void LimitDay(int year);
    void FitDayToYear(int year);
    // The year box holds a whole year within its limits, not one being typed.
    bool YearIsWhole() const;
    // What the year box leaving the focus does to the day, before the box
    // brings a year it does not hold within its limits.
    void YearLeft();
    // A value typed into the focused spin edit brought within its limits, as
    // a move of the focus brings it: what a click on "GO!" does first.
    void FinishTypedValue();
    QString CardPicture(std::int16_t card) const;
    // Loads the card's picture into one of the four card pictures and names
    // the picture for screen readers: "Birth Card: Six of Diamonds".
    void ShowCard(TImage* image, const QString& caption, std::int16_t card);
    // The daily card, the message area and the daily sentence of a planetary
    // day of the seven-day reading, asked for the day `asked`; -1, no day,
    // clears the card.
    void ShowDayCard(int day, TDateTime asked);
    // "Daily Card for today" (yesterday, tomorrow, or the date) for `day`: the
    // day a card is for, which a new reading can make today while the
    // caption still names another day.
    QString DailyCardCaption(TDateTime day) const;
    void AnnounceDay();
    void NameControls();
    void NameDayButtons();
    void StepDay(TSpeedButton* pressed, TSpeedButton* other, int offset, const QString& pressedDay,
                 const QString& otherDay);
    // Opens the description of the card `image` shows; a picture that shows
    // no card opens nothing.
    void ShowDescription(const TImage* image, const QString& title, TSpreadType spread,
                         const std::function<std::string()>& relativeName);

    const IClock* clock_;
    TForm2* cardWindow_ = nullptr;
    TForm3* information_ = nullptr;
    TAnnouncer* dayNews_;
    QString dailySentence_;
    bool shown_ = false;
    std::optional<QString> storedBirthday_; // as read at start when a date, until "GO!"
    // The sign chosen on the last cusp-day question, with the birthday it was for.
    struct CuspAnswer {
        TDateTime birth;
        std::string sign;
    };
    std::optional<CuspAnswer> cuspAnswer_;
    QString shownBirthday_; // the controls' texts at the end of the start
    // Why the settings file could not be read at the start, when it could not.
    std::optional<std::string> unreadableSettings_;
    // The name and the controls' texts SaveForSessionEnd wrote.
    std::optional<QString> savedForSessionEnd_;
    // The name and birthday texts the settings file held when last read or
    // written by this window.
    std::optional<QString> readName_;
    std::optional<QString> readBirthday_;
    QString SessionState() const;
};

extern TForm1* Form1;

} // namespace kelvaro
