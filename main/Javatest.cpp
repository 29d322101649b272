#include "main/Javatest.h"

#include "engine/CardNames.h"
#include "engine/GetRPDlg.h"
#include "engine/PlanetaryPeriods.h"
#include "info/Unit3.h"
#include "main/Unit2.h"
#include "platform/core/DataLocation.h"
#include "platform/core/DateText.h"
#include "platform/qt/DataDirectory.h"
#include "platform/qt/DesignStyle.h"
#include "platform/qt/ErrorBox.h"
#include "platform/qt/Icons.h"
#include "platform/qt/LayoutFonts.h"
#include "platform/qt/PreDrawnPictures.h"
#include "platform/qt/ProfileFile.h"
#include "platform/qt/TextFile.h"
#include "platform/qt/WindowPlacement.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeySequence>
#include <QShowEvent>
#include <QStyle>
#include <QValidator>
#include <cmath>

static void InitImageResources()
{
    Q_INIT_RESOURCE(images);
}

namespace kelvaro {

TForm1* Form1 = nullptr;

namespace {

const QString kSection = QStringLiteral("Main");
const QString kNameKey = QStringLiteral("Name");
const QString kBirthdayKey = QStringLiteral("Birthday");
// The sign chosen for a birthday on a cusp day, kept so that the question is
// not put again at every start; it belongs to the birthday written with it.
const QString kSunSignKey = QStringLiteral("SunSign");
const QString kDefaultName = QStringLiteral("Lena Parvik");
const QString kDefaultBirthday = QStringLiteral("3/17/1972");

const char* const kBirthCardHover = QT_TRANSLATE_NOOP(
    "kelvaro::TForm1",
    "Your Birth Card is the most important symbol of your karma for this lifetime. It is also "
    "called your Soul "
    "Card or your Sun Card. You also have a Planetary Ruling Card, and Personality Cards that "
    "are symbols of you "
    "and your life. These are discussed fully in Quillory by Dorvane.");
const char* const kLongRangeHover =
    QT_TRANSLATE_NOOP("kelvaro::TForm1", "This is your Long Range Card which is one of the most "
                                         "important influences of the year - a place where a "
                                         "lot of your attention will go. This could also be the card "
                                         "of someone you know which would mean that they "
                                         "are very important in your current year. Marrowind by "
                                         "Dorvane will show you ALL of your year-long influence "
                                         "cards.");
// The seven days of a reading start on the birth date at the earliest.
const char* const kNoDailyCard =
    QT_TRANSLATE_NOOP("kelvaro::TForm1", "There is no daily card before the birth date.");
const char* const kNoDailyCardName = QT_TRANSLATE_NOOP("kelvaro::TForm1", "%1: none before the birth date");

const char* const kPeriodHover = QT_TRANSLATE_NOOP(
    "kelvaro::TForm1",
    "This is the main card for your current 52-day planetary period. You may have as many as "
    "five other cards "
    "influencing you at this time, which are described in Marrowind by Dorvane. Your first "
    "52-day period begins "
    "on your birthday and each is influenced by one of seven planetary influences.");

// The values the window's engine is created with, assigned through the
// setters in their stored order; the birthday already makes a full reading.
void ApplyStoredValues(TMagi& magi)
{
    magi.SetBirthday("3/17/1972");
    magi.SetCurDate("2/21/2000");
    magi.SetBC(32);
    magi.SetPRCard(38);
    magi.SetPRCard2(0);
    magi.SetCurCard(32);
    magi.SetCurPeriodCard(18);
    magi.SetCurDayCard(18);
    magi.SetCurPeriod("Jupiter");
    magi.SetPRCardStr("QD");
    magi.SetBCStr("6D");
    magi.SetPlanet("Neptune");
    magi.SetAge(27);
    magi.SetQAge(1457);
    magi.SetCurAge(27);
    magi.SetSpreadType(TSpreadType::sp7Day);
    magi.SetDayCardMethod(TDayCardMethod::dcmQuadrate);
    magi.SetCard(TSignificator::sBC);
    magi.SetMonth(0);
    magi.SetDay(0);
    magi.SetYear(0);
    magi.SetBMonth(0);
    magi.SetBDay(0);
    magi.SetBYear(0);
    magi.SetMoon(51);
    magi.SetMer(4);
    magi.SetVen(16);
    magi.SetMar(29);
    magi.SetJup(18);
    magi.SetSat(52);
    magi.SetUra(10);
    magi.SetNep(2);
    magi.SetPlu(44);
    magi.SetRes(31);
    magi.SetCL(41);
    magi.SetQ(19);
    magi.SetK(20);
    magi.SetVMer(50);
    magi.SetVVen(33);
    magi.SetVMar(22);
    magi.SetVJup(42);
    magi.SetVSat(39);
    magi.SetVUra(41);
    magi.SetVNep(52);
    magi.SetLR(17);
    magi.SetEnv(46);
    magi.SetDis(19);
    magi.SetMerDate("2/18/2000");
    magi.SetVenDate("2/19/2000");
    magi.SetMarDate("2/20/2000");
    magi.SetJupDate("2/21/2000");
    magi.SetSatDate("2/22/2000");
    magi.SetUraDate("2/23/2000");
    magi.SetNepDate("2/24/2000");
}

// A label sized to its text keeps its top-left corner and fits the new text.
void SetSizedText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->resize(label->sizeHint());
}

// The name box holds one line: a line break or NUL typed, pasted or set
// becomes a space.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = OneLine(input);
        return Acceptable;
    }
};

} // namespace

TForm1::TForm1(const IClock* clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      clock_(clock ? clock : &SystemClock())
{
    InitImageResources();
    SetUpLayout(*this, this);
    setFixedSize(500, 388);
    // The news of the day lies under the message area that shows it.
    dayNews_ = new TAnnouncer(Panel4);
    dayNews_->setObjectName(QStringLiteral("DayNews"));
    dayNews_->placeOver(Label6);

    Image1->setPixmap(RenderSvg(QStringLiteral(":/images/emblem.svg"), QSize(96, 96)));
    SpeedButton1->setIcon(
        SvgIcon(QStringLiteral(":/images/hand-left.svg"), QStringLiteral(":/images/hand-left-grey.svg")));
    SpeedButton2->setIcon(
        SvgIcon(QStringLiteral(":/images/hand-right.svg"), QStringLiteral(":/images/hand-right-grey.svg")));
    SpeedButton1->setIconSize(QSize(20, 16));
    SpeedButton2->setIconSize(QSize(20, 16));
    // The day before and the day after, as a browser goes back and forward.
    SpeedButton1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    SpeedButton2->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    BitBtn1->setIcon(StandardCloseIcon(this));
    KeepButtonColours(this);
    Edit1->setValidator(new OneLineValidator(Edit1));
    SpinEdit3->editor()->installEventFilter(this);
    NameControls();

    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(Image2, &TImage::clicked, this, &TForm1::Image2Click);
    connect(Image6, &TImage::clicked, this, &TForm1::Image6Click);
    connect(Image4, &TImage::clicked, this, &TForm1::Image4Click);
    connect(Image3, &TImage::clicked, this, &TForm1::Image3Click);
    connect(Image1, &TImage::clicked, this, &TForm1::Image1Click);
    connect(Image2, &TImage::mouseMoved, this, &TForm1::Image2MouseMove);
    connect(Image6, &TImage::mouseMoved, this, &TForm1::Image6MouseMove);
    connect(Image4, &TImage::mouseMoved, this, &TForm1::Image4MouseMove);
    connect(Image3, &TImage::mouseMoved, this, &TForm1::Image3MouseMove);
    // What the pointer tells of a card, the keyboard's focus tells too.
    connect(Image2, &TImage::keyboardFocused, this, &TForm1::Image2MouseMove);
    connect(Image6, &TImage::keyboardFocused, this, &TForm1::Image6MouseMove);
    connect(Image4, &TImage::keyboardFocused, this, &TForm1::Image4MouseMove);
    connect(Image3, &TImage::keyboardFocused, this, &TForm1::Image3MouseMove);
    connect(SpinEdit1, &TSpinEdit::changed, this, &TForm1::SpinEdit1Change);
    connect(SpinEdit3, &TSpinEdit::changed, this, &TForm1::SpinEdit3Change);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    Magi1.SetClock(clock_);
    Magi1.SetCuspAsker(this);
    Magi1.SetMessageReceiver(this);
    ApplyStoredValues(Magi1);
}

TForm1::~TForm1()
{
    // Destroying the window takes the focus from its controls, and a spin
    // edit then brings its value within its limits: that change must not
    // reach the handlers of a window half destroyed.
    for (TSpinEdit* spinEdit : {SpinEdit1, SpinEdit2, SpinEdit3})
        disconnect(spinEdit, nullptr, this, nullptr);
    SpinEdit3->editor()->removeEventFilter(this);
    Magi1.SetCuspAsker(nullptr);
    Magi1.SetMessageReceiver(nullptr);
}

// The cusp question: a new dialog for every question; however it is closed,
// the selected sign is the answer. The answer is kept for the birthday being
// read, so the same birthday is not asked about again.
int TForm1::AskSign(const std::string& first, const std::string& second)
{
    TDateTime birth = 0;
    const bool known = TryStrToDate(Magi1.Birthday(), birth);
    if (known && cuspAnswer_ && cuspAnswer_->birth == birth) {
        if (cuspAnswer_->sign == first)
            return 0;
        if (cuspAnswer_->sign == second)
            return 1;
    }
    TGetRuler dialog;
    dialog.SetSigns(QString::fromStdString(first), QString::fromStdString(second));
    ExecModal(&dialog);
    const int index = dialog.ItemIndex();
    if (known)
        cuspAnswer_ = CuspAnswer{birth, index == 0 ? first : second};
    return index;
}

void TForm1::ShowError(const std::string& text)
{
    ShowErrorMessage(QString::fromStdString(text));
}

void TForm1::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        // The month, the first of the tab order, has the focus at start; the
        // name box before it is reached with Shift+Tab.
        if (!focusWidget())
            SpinEdit1->setFocus();
        CentreOnScreen(this);
        FormShow();
    }
    QWidget::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // After a failed settings write the error box has told the user; the
    // window closes all the same, as nothing else can be saved.
    if (savedForSessionEnd_ != SessionState())
        FormClose();
    event->accept();
}

void TForm1::SaveForSessionEnd()
{
    FormClose();
    savedForSessionEnd_ = SessionState();
}

QString TForm1::SessionState() const
{
    return Edit1->text() + u'\n' + ControlsText();
}

QString TForm1::BirthdayText() const
{
    return QStringLiteral("%1/%2/%3").arg(SpinEdit1->value()).arg(SpinEdit2->value()).arg(SpinEdit3->value());
}

QString TForm1::ControlsText() const
{
    return SpinEdit1->text() + u'/' + SpinEdit2->text() + u'/' + SpinEdit3->text();
}

// The birthday the settings file keeps: the stored date, in its own text,
// while the controls still show what the start put into them and no reading
// of theirs was asked for (a year outside their limits stays as it was);
// else their date brought within their limits and the month's length. A
// stored text that is no date is not kept: the start could not show it.
QString TForm1::SavedBirthday() const
{
    if (storedBirthday_ && ControlsText() == shownBirthday_)
        return *storedBirthday_;
    const int year = SpinEdit3->valueWithinLimits();
    const int month = SpinEdit1->valueWithinLimits();
    const int day = SpinEdit2->valueWithinLimits(DaysInMonth(year, month));
    return QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(year);
}

// The sign kept with the birthday `saved`: the answer given for that date;
// the empty text to take back an answer the file holds for another birthday;
// nothing to write when neither is there.
std::optional<QString> TForm1::SavedSunSign(const TIniFile& ini, const QString& saved) const
{
    TDateTime birth = 0;
    if (cuspAnswer_ && TryStrToDate(saved.toStdString(), birth) && cuspAnswer_->birth == birth)
        return QString::fromStdString(cuspAnswer_->sign);
    if (!ini.ReadString(kSection, kSunSignKey, QString()).isEmpty())
        return QString();
    return std::nullopt;
}

QString TForm1::CardPicture(std::int16_t card) const
{
    return DataDirectoryFile(CardPictureFile(CardCode(card)));
}

void TForm1::ShowCard(TImage* image, const QString& caption, std::int16_t card)
{
    image->loadFromFile(CardPicture(card));
    image->setAccessibleName(tr("%1: %2").arg(caption, QString::fromStdString(CardName(card))));
}

// What a screen reader says of the controls whose meaning is in a picture or
// a position; the card pictures are named by ShowCard, the day buttons by
// NameDayButtons.
void TForm1::NameControls()
{
    Edit1->setAccessibleName(tr("Name"));
    const struct {
        TSpinEdit* spinEdit;
        QString name, next, previous;
    } spinEdits[] = {{SpinEdit1, tr("Month"), tr("Next month"), tr("Previous month")},
                     {SpinEdit2, tr("Day"), tr("Next day"), tr("Previous day")},
                     {SpinEdit3, tr("Year"), tr("Next year"), tr("Previous year")}};
    for (const auto& [spinEdit, name, next, previous] : spinEdits) {
        spinEdit->setAccessibleName(name);
        spinEdit->editor()->setAccessibleName(name);
        spinEdit->upButton()->setAccessibleName(next);
        spinEdit->downButton()->setAccessibleName(previous);
    }
    Button1->setAccessibleDescription(tr("Makes the reading of the birthday above"));
    const std::pair<TImage*, QString> cards[] = {{Image2, tr("Birth Card")},
                                                 {Image6, tr("This Year")},
                                                 {Image4, tr("This 52 Days")},
                                                 {Image3, tr("Daily Card")}};
    Panel6->setAccessibleName(tr("Your reading"));
    Panel4->setAccessibleName(tr("Message"));
    for (const auto& [image, caption] : cards) {
        image->parentWidget()->setAccessibleName(caption);
        image->setAccessibleName(caption);
        image->setAccessibleDescription(tr("Click to see a description of this card"));
    }
    Image1->setAccessibleName(tr("Kelvaro emblem"));
    Image1->setAccessibleDescription(tr("Click to see about Kelvaro"));
    NameDayButtons();
}

// The hand buttons say what a click does: their hints name the day it shows.
void TForm1::NameDayButtons()
{
    for (QToolButton* button : {SpeedButton1, SpeedButton2})
        button->setAccessibleName(tr("Show the card of %1").arg(button->toolTip().toLower()));
}

void TForm1::FormShow()
{
    Guarded([&] {
        FixDataDirectory();

        const TIniFile ini(SettingsFile());
        // Said once, before the sample person is shown in the user's place.
        unreadableSettings_ = ini.ReadProblem();
        if (unreadableSettings_)
            ShowErrorBox(ini.UnreadableMessage(*unreadableSettings_));
        Edit1->setText(ini.ReadString(kSection, kNameKey, kDefaultName));
        readName_ = Edit1->text();
        const QString stored = ini.ReadString(kSection, kBirthdayKey, kDefaultBirthday);
        readBirthday_ = stored;
        const TDateTime birth = StrToDate(stored.toStdString());
        storedBirthday_ = stored;
        if (const QString sign = ini.ReadString(kSection, kSunSignKey, QString()); !sign.isEmpty())
            cuspAnswer_ = CuspAnswer{birth, sign.toStdString()};
        const DateParts born = DecodeDate(birth);
        SpinEdit1->setValue(born.month);
        SpinEdit2->setValue(born.day);
        SpinEdit3->setValue(born.year);
        // The day was assigned while the month's length still followed the
        // year shown before; now that both are set it fits.
        SpinEdit2->setValue(born.day);

        Magi1.SetBirthday(ini.ReadString(kSection, kBirthdayKey, kDefaultBirthday).toStdString());
        FillInCards();
    });
    shownBirthday_ = ControlsText();
}

void TForm1::FormClose()
{
    Guarded([&] {
        TIniFile ini(SettingsFile());
        // The window shows the sample person, not what the file holds, even
        // should the file have become readable since.
        if (unreadableSettings_)
            throw ini.WriteError(
                tr("It could not be read when Kelvaro started, so it is not written over. %1")
                    .arg(QString::fromStdString(*unreadableSettings_))
                    .toStdString());
        // Every key in one write: a close killed half-way never pairs a new
        // name with an old birthday or another birthday's sun sign.
        const QString birthday = SavedBirthday();
        KeyValues entries;
        const bool name = !KeptFromElsewhere(ini, kNameKey, readName_, Edit1->text());
        if (name)
            entries.push_back({kNameKey, Edit1->text()});
        const bool date = !KeptFromElsewhere(ini, kBirthdayKey, readBirthday_, birthday);
        if (date) {
            entries.push_back({kBirthdayKey, birthday});
            if (const std::optional<QString> sunSign = SavedSunSign(ini, birthday))
                entries.push_back({kSunSignKey, *sunSign});
        }
        if (entries.empty())
            return;
        ini.WriteStrings(kSection, entries);
        // The file holds these now: a change made there later is another's.
        if (name)
            readName_ = Edit1->text();
        if (date)
            readBirthday_ = birthday;
    });
}

// True when the window still shows the value it read of `key` and another
// program (a second Kelvaro on the same settings, a text editor) has written
// another value since: that change is kept, not undone by this close.
bool TForm1::KeptFromElsewhere(const TIniFile& ini, const QString& key, const std::optional<QString>& read,
                               const QString& shown) const
{
    return read && shown == *read && ini.ReadString(kSection, key, *read) != *read;
}

void TForm1::FillInCards()
{
    const TDateTime now = clock_->Now();
    SetSizedText(Label13, QString::fromStdString(TodaySentence(now)));
    Label7->setText(QString::fromStdString(DaysAliveSentence(DaysAlive(Magi1, now))));
    // Each control is written as soon as its step is made: after a failure
    // the controls of the later steps keep what they showed.
    class PanelTeller final : public IReadingTeller {
    public:
        PanelTeller(TForm1& form, TDateTime now) : form_(form), now_(now) {}
        void TellBirthCard() override
        {
            form_.ShowCard(form_.Image2, TForm1::tr("Birth Card"), form_.Magi1.BC());
        }
        void TellYear(const std::optional<CurrentPeriod>& period) override
        {
            const auto text = [](QLabel* label) { return label->text().toStdString(); };
            if (period) {
                SetSizedText(form_.Label5, QString::fromLatin1(kPlanets[period->index].periodName));
                form_.Label9->setText(QString::fromStdString(BeginsOnText(period->begins)));
                form_.Label11->setText(QString::fromStdString(EndsOnText(period->ends)));
                form_.ShowCard(form_.Image4, TForm1::tr("This 52 Days"), period->card);
            }
            // Without a period the sentences are made of what the labels held.
            SetSizedText(form_.Label5, QString::fromStdString(PeriodSentence(text(form_.Label5))));
            form_.Label8->setText(
                QString::fromStdString(PeriodDatesSentence(text(form_.Label9), text(form_.Label11))));
            form_.ShowCard(form_.Image6, TForm1::tr("This Year"), form_.Magi1.LR());
        }
        void TellDay(int day) override { form_.ShowDayCard(day, now_); }

    private:
        TForm1& form_;
        TDateTime now_;
    };
    PanelTeller teller(*this, now);
    TellReading(Magi1, now, teller);
}

void TForm1::GetDayCard(TDateTime date)
{
    ShowDayCard(ReadSevenDays(Magi1, date), date);
}

void TForm1::ShowDayCard(int day, TDateTime asked)
{
    if (day >= 0) {
        Label6->setText(QString::fromLatin1(kDailyPrefix) + QString::fromLatin1(kPlanets[day].daySentence));
        // The engine refuses a day before the birth date and reads the day
        // it holds: that is the day the card is for.
        TDateTime read = asked;
        TryStrToDate(Magi1.CurDate(), read);
        ShowCard(Image3, DailyCardCaption(read), (Magi1.*kPlanets[day].card)());
    } else {
        // Neither the card shown before, which may be another person's, nor
        // the placeholder text belongs to this day.
        Label6->setText(tr(kNoDailyCard));
        Image3->clear();
        Image3->setAccessibleName(tr(kNoDailyCardName).arg(DailyCardCaption(asked)));
    }
    dailySentence_ = Label6->text();
}

QString TForm1::DailyCardCaption(TDateTime day) const
{
    const double offset = std::floor(day) - std::floor(clock_->Now());
    if (offset == 0)
        return tr("Daily Card for today");
    if (offset == -1)
        return tr("Daily Card for yesterday");
    if (offset == 1)
        return tr("Daily Card for tomorrow");
    return tr("Daily Card for %1").arg(QString::fromStdString(DateToStr(day)));
}

void TForm1::AnnounceDay()
{
    dayNews_->announce(tr("%1. %2").arg(Image3->accessibleName(), Label6->text()));
}

// One press of a hand: from today it moves one day towards its side and is
// disabled there; from the day on the other side it comes back to today and
// enables the other hand again.
void TForm1::StepDay(TSpeedButton* pressed, TSpeedButton* other, int offset, const QString& pressedDay,
                     const QString& otherDay)
{
    Guarded([&] {
        if (other->isEnabled()) {
            GetDayCard(clock_->Now() + offset);
            // The keyboard's focus goes on to the hand that leads back, not
            // to whatever follows in the tab order.
            if (pressed->hasFocus())
                other->setFocus(Qt::TabFocusReason);
            pressed->setEnabled(false);
            other->setToolTip(tr("Today"));
            pressed->setShowHint(false);
            Label2->setText(pressedDay);
        } else {
            GetDayCard(clock_->Now());
            other->setEnabled(true);
            other->setShowHint(true);
            other->setToolTip(otherDay);
            pressed->setToolTip(pressedDay);
            Label2->setText(tr("Today"));
        }
        NameDayButtons();
        AnnounceDay();
    });
}

void TForm1::SpeedButton1Click()
{
    StepDay(SpeedButton1, SpeedButton2, -1, tr("Yesterday"), tr("Tomorrow"));
}

void TForm1::SpeedButton2Click()
{
    StepDay(SpeedButton2, SpeedButton1, +1, tr("Tomorrow"), tr("Yesterday"));
}

void TForm1::ShowDescription(const TImage* image, const QString& title, TSpreadType spread,
                             const std::function<std::string()>& relativeName)
{
    // An empty daily card (no day of the reading is the day asked for) or a
    // card whose picture did not load shows no card whose description it
    // could open: the engine's card would be another day's, or another
    // person's.
    if (image->pixmap().isNull() || cardWindow_ == nullptr)
        return;
    Guarded([&] {
        cardWindow_->ShowDescription(title, [&] {
            // Setting the spread type reads the cards again, so the card that
            // names the file is asked for only after it: a function, not a name.
            Magi1.SetSpreadType(spread);
            return LoadTextFile(DataDirectoryFile(relativeName()));
        });
    });
}

void TForm1::Image2Click()
{
    ShowDescription(Image2, tr("Your Birth Card"), TSpreadType::spYearly,
                    [&] { return BirthCardTextFile(Magi1.BC()); });
}

void TForm1::Image6Click()
{
    ShowDescription(Image6, tr("Your Long Range Card"), TSpreadType::spYearly,
                    [&] { return CardTextFile(CardCode(Magi1.LR())); });
}

void TForm1::Image4Click()
{
    ShowDescription(Image4, tr("Your 52 Day Period Card"), TSpreadType::spYearly,
                    [&] { return CardTextFile(CardCode(Magi1.CurPeriodCard())); });
}

void TForm1::Image3Click()
{
    ShowDescription(Image3, tr("Your Daily Card"), TSpreadType::sp7Day,
                    [&] { return CardTextFile(CardCode(Magi1.CurPeriodCard())); });
}

void TForm1::SpinEdit1Change()
{
    Guarded([&] { LimitDay(SpinEdit3->value()); });
}

void TForm1::SpinEdit3Change()
{
    Guarded([&] {
        // The first digits of a year being typed ("1", "19") are no year of
        // their own: the day waits for a whole one, or for the box to lose
        // the focus.
        if (YearIsWhole())
            FitDayToYear(SpinEdit3->value());
    });
}

// The day's upper limit is the length of the month shown in `year`; a month
// outside 1..12 changes nothing.
void TForm1::LimitDay(int year)
{
    const int month = SpinEdit1->value();
    if (month >= 1 && month <= 12)
        SpinEdit2->setMaxValue(DaysInMonth(year, month));
}

void TForm1::FitDayToYear(int year)
{
    LimitDay(year);
    if (!IsLeapYear(year) && SpinEdit1->value() == 2 && SpinEdit2->value() == 29)
        SpinEdit2->setValue(28);
}

bool TForm1::YearIsWhole() const
{
    const int year = SpinEdit3->value();
    return SpinEdit3->text() == QString::number(year) && SpinEdit3->valueWithinLimits() == year;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SpinEdit3->editor() && event->type() == QEvent::FocusOut)
        YearLeft();
    return QWidget::eventFilter(watched, event);
}

// A year left unfinished counts as the year the box reads once it has lost
// the focus, within its limits.
void TForm1::YearLeft()
{
    if (!YearIsWhole())
        Guarded([&] { FitDayToYear(SpinEdit3->valueWithinLimits()); });
}

// A press of "GO!" that does not move the focus (a screen reader's press
// action, or a shortcut) reads the focused box as a click, which moves it,
// would.
void TForm1::FinishTypedValue()
{
    QWidget* focused = focusWidget();
    if (focused == SpinEdit3->editor())
        YearLeft();
    for (TSpinEdit* spinEdit : {SpinEdit1, SpinEdit2, SpinEdit3})
        if (focused == spinEdit->editor())
            spinEdit->bringWithinLimits();
}

void TForm1::Button1Click()
{
    Guarded([&] {
        FinishTypedValue();
        // A reading asked for is a change: the close keeps its date.
        storedBirthday_.reset();
        Magi1.SetBirthday(BirthdayText().toStdString());
        FillInCards();
        AnnounceDay();
    });
}

void TForm1::Image2MouseMove()
{
    Guarded([&] { Label6->setText(tr(kBirthCardHover)); });
}

void TForm1::Image6MouseMove()
{
    Guarded([&] { Label6->setText(tr(kLongRangeHover)); });
}

void TForm1::Image3MouseMove()
{
    Guarded([&] { Label6->setText(dailySentence_); });
}

void TForm1::Image4MouseMove()
{
    Guarded([&] { Label6->setText(tr(kPeriodHover)); });
}

void TForm1::Button2Click()
{
    if (information_)
        Guarded([&] { information_->OpenCatalogue(); });
}

void TForm1::Image1Click()
{
    if (information_)
        Guarded([&] { information_->OpenAbout(); });
}

} // namespace kelvaro
