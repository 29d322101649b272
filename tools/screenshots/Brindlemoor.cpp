// Brindlemoor, the relationship program: the connections between two people's cards.
#include "tools/screenshots/Screens.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace screens {

namespace {

// One length and one order hold for kLifePlaces, kLifeMeanings, Person::life and the getters
// listed in ReadPerson. A change to the places has to be made in all of them, and in the numbers
// ScoreBars hands to Score.
constexpr int kLifeCards = 10;
const char* const kLifePlaces[kLifeCards] = {"Moon",   "Mercury", "Venus",   "Mars",  "Jupiter",
                                             "Saturn", "Uranus",  "Neptune", "Pluto", "Result"};
// Entry i is the meaning of place i, so a connection at index 3 is Mars and Passion. Summary puts
// the same words in lower case into its sentence.
const char* const kLifeMeanings[kLifeCards] = {"Devotion",       "Mental rapport", "Affection",  "Passion",
                                               "Generosity",     "Lessons",        "Friendship", "Ideals",
                                               "Transformation", "Shared goals"};

// What the comparison needs of one person, copied out of the TMagi so that the reading itself need
// not be kept. Cards are numbered as CardName takes them: 1 to 52 suit by suit, 53 the Joker.
struct Person {
    QString name;
    QString birthday;
    std::int16_t birthCard = 0;
    std::int16_t rulingCard = 0;
    QString planet;
    std::int16_t life[kLifeCards] = {};
    std::int16_t longRange = 0;
    std::int16_t periods[7] = {}; // this year's 52-day period cards, Mercury first
};

// Takes two spreads from a single TMagi, the yearly one first and then the Life spread. Read
// throws if the birthday gives no Birth Card from 1 to 53, so a half-filled Person is not
// returned.
Person ReadPerson(const char* name, const char* birthday)
{
    Person person;
    person.name = name;
    person.birthday = birthday;
    kelvaro::TMagi magi;
    Read(magi, birthday, kelvaro::TSpreadType::spYearly);
    person.longRange = magi.LR();
    // The period cards have to be copied while the yearly spread is still set, because PeriodCard
    // uses the same getters, Mer() to Nep(), that are read again below for the Life spread.
    for (int i = 0; i < 7; ++i)
        person.periods[i] = PeriodCard(magi, i);
    magi.SetSpreadType(kelvaro::TSpreadType::spLife);
    person.birthCard = magi.BC();
    person.rulingCard = magi.PRCard();
    person.planet = QString::fromStdString(magi.Planet());
    // Must follow the order of kLifePlaces, since Connect names a match by its index alone.
    const std::int16_t life[kLifeCards] = {magi.Moon(), magi.Mer(), magi.Ven(), magi.Mar(), magi.Jup(),
                                           magi.Sat(),  magi.Ura(), magi.Nep(), magi.Plu(), magi.Res()};
    std::copy(std::begin(life), std::end(life), person.life);
    return person;
}

// One row of the connections table. Connect and Match fill it by position, so the order of the
// fields matters.
struct Connection {
    QString description;
    QString from, to;
    QString meaning;
    // Score and Summary both go by this number: a row with -1 is shown and counted in the table
    // but raises no score and is not named as the strongest tie.
    int place = -1;   // index into the life places, -1 for the other kinds
    // Also the index into the strength words of ConnectionsTable, so a value above 3 would read
    // past their end.
    int strength = 0; // 1 mild .. 3 strong
};

// The places where one person's Life spread cards meet the other's own cards.
void Connect(const Person& from, const Person& to, std::vector<Connection>& out)
{
    // The two tests are independent. If the other person's Birth and Ruling Cards are the same
    // card, one place gives two rows, one of strength 3 and one of strength 2.
    for (int i = 0; i < kLifeCards; ++i) {
        if (from.life[i] == to.birthCard)
            out.push_back({QString("%1 card is the Birth Card").arg(kLifePlaces[i]), from.name, to.name,
                           kLifeMeanings[i], i, 3});
        if (from.life[i] == to.rulingCard)
            out.push_back({QString("%1 card is the Ruling Card").arg(kLifePlaces[i]), from.name, to.name,
                           kLifeMeanings[i], i, 2});
    }
    // This year's cards.
    if (from.longRange == to.birthCard || from.longRange == to.rulingCard)
        out.push_back({QString("%1 card is the %2 Card")
                           .arg(kShotYear)
                           .arg(from.longRange == to.birthCard ? "Birth" : "Ruling"),
                       from.name, to.name, "A year together", -1, 2});
    // Unlike the Life places above, a period card gives at most one row. When it equals both of
    // the other person's cards, the row says Birth.
    for (int i = 0; i < 7; ++i) {
        if (from.periods[i] == to.birthCard || from.periods[i] == to.rulingCard)
            out.push_back({QString("%1 %2 period card is the %3 Card")
                               .arg(kShotYear)
                               .arg(PlanetName(i))
                               .arg(from.periods[i] == to.birthCard ? "Birth" : "Ruling"),
                           from.name, to.name, "A season together", -1, 1});
    }
}

// Cards of the same suit or the same number between the two people's own cards.
void Match(const Person& first, const Person& second, std::vector<Connection>& out)
{
    // Same order as the suits in CardName, as both are indexed by (card - 1) / 13.
    static const char* const suits[] = {"Hearts", "Clubs", "Diamonds", "Spades"};
    const std::pair<std::int16_t, const char*> a[] = {{first.birthCard, "Birth"},
                                                      {first.rulingCard, "Ruling"}};
    const std::pair<std::int16_t, const char*> b[] = {{second.birthCard, "Birth"},
                                                      {second.rulingCard, "Ruling"}};
    // Compares each card of one person with each of the other, four pairs in all. The result does
    // not depend on a direction, which is why Connections calls this once but Connect twice.
    for (const auto& [x, xName] : a)
        for (const auto& [y, yName] : b) {
            // The Joker has no suit or number. Card 53 would give (53 - 1) / 13 = 4, one past the
            // last suit, and would count as an ace by its remainder 0.
            if (x > 52 || y > 52)
                continue;
            // Cards 14 and 20 give 13 / 13 = 1 and 19 / 13 = 1, so both are Clubs. Two equal cards
            // pass this test and the next, and so give two rows.
            if ((x - 1) / 13 == (y - 1) / 13)
                out.push_back({QString("%1 and %2 Cards share %3").arg(xName, yName, suits[(x - 1) / 13]),
                               first.name, second.name, "Common values", -1, 1});
            // Cards 3 and 16 give 2 % 13 = 2 and 15 % 13 = 2, so both are Threes.
            if ((x - 1) % 13 == (y - 1) % 13)
                out.push_back({QString("%1 and %2 Cards share a number").arg(xName, yName), first.name,
                               second.name, "Kindred natures", -1, 1});
        }
}

// Adds up the strengths of the connections whose place is in the list; the same connection may
// count in several scores. One strong and one medium connection give 34 + 27 + 18 = 79.
int Score(const std::vector<Connection>& connections, std::initializer_list<int> places)
{
    int score = 34;
    for (const Connection& c : connections)
        if (std::find(places.begin(), places.end(), c.place) != places.end())
            score += 9 * c.strength;
    // Three strong connections would come to 34 + 81 = 115 and are held at 96, which keeps the
    // value inside the bar's range of 0 to 100.
    return std::min(score, 96);
}

// The box is the parent of the widgets made here, so they are deleted with it. CardPixmap throws
// if a card picture cannot be read, and that passes through to the caller.
QGroupBox* PersonBox(const Person& person, const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 6);

    auto* form = new QFormLayout;
    form->setVerticalSpacing(3);
    form->addRow("Name:", new QLineEdit(person.name, box));
    form->addRow("Birthday:", new QLineEdit(person.birthday, box));
    form->addRow("Birth Card:", new QLabel(CardName(person.birthCard), box));
    form->addRow("Ruling Card:", new QLabel(CardName(person.rulingCard), box));
    form->addRow("Ruled by:", new QLabel(person.planet, box));
    form->addRow(QString("%1 card:").arg(kShotYear), new QLabel(CardName(person.longRange), box));
    layout->addLayout(form, 1);

    // CardPixmap fills the corners outside the rounded card with this colour, so they blend into
    // the box.
    const QColor background = box->palette().color(QPalette::Window);
    for (const auto& [card, caption] :
         {std::pair{person.birthCard, "Birth"}, std::pair{person.rulingCard, "Ruling"}}) {
        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        auto* picture = new QLabel(box);
        picture->setPixmap(CardPixmap(card, 71, 96, background));
        auto* text = new QLabel(caption, box);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(picture);
        column->addWidget(text);
        layout->addLayout(column);
    }
    return box;
}

// Every connection between the two, the strongest first.
std::vector<Connection> Connections(const Person& first, const Person& second)
{
    std::vector<Connection> connections;
    Connect(first, second, connections);
    Connect(second, first, connections);
    Match(first, second, connections);
    // A stable sort keeps rows of equal strength in the order they were found: first to second
    // person, then second to first, then the shared suits and numbers. Summary relies on the
    // falling order to find the strongest tie.
    std::stable_sort(connections.begin(), connections.end(),
                     [](const Connection& a, const Connection& b) { return a.strength > b.strength; });
    return connections;
}

// The first argument of Glyph is an index into kGlyphs in Common.cpp; 9, for instance, is the
// heart.
void AddTools(QToolBar* tools)
{
    // A Qt tool bar shows icons alone by default; this puts the texts beside them.
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QColor rose(170, 20, 60);
    tools->addAction(Glyph(0, rose), "New");
    tools->addAction(Glyph(1, rose), "Open");
    tools->addAction(Glyph(2, rose), "Save");
    tools->addSeparator();
    tools->addAction(Glyph(9, rose), "Compare");
    tools->addAction(Glyph(6, rose), "Orvanel Clients");
    tools->addSeparator();
    tools->addAction(Glyph(8, rose), "Report");
    tools->addAction(Glyph(3, rose), "Print");
    tools->addAction(Glyph(7, rose), "Help");
}

// Keeps the order of the list it is given, so the rows are sorted if the list is.
QTableWidget* ConnectionsTable(const std::vector<Connection>& connections, QWidget* parent)
{
    auto* table = new QTableWidget(static_cast<int>(connections.size()), 5, parent);
    table->setHorizontalHeaderLabels({"Connection", "From", "To", "Meaning", "Strength"});
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The minimum is lowered along with the default size, so that a larger minimum does not stand
    // in the way of 18-pixel rows.
    table->verticalHeader()->setMinimumSectionSize(18);
    table->verticalHeader()->setDefaultSectionSize(18);
    table->setColumnWidth(0, 250);
    table->setColumnWidth(1, 100);
    table->setColumnWidth(2, 100);
    table->setColumnWidth(3, 150);
    table->horizontalHeader()->setStretchLastSection(true);
    // The empty first entry keeps Mild at index 1, matching Connection::strength.
    static const char* const strengths[] = {"", "Mild", "Medium", "Strong"};
    for (int r = 0; r < static_cast<int>(connections.size()); ++r) {
        const Connection& c = connections[r];
        table->setItem(r, 0, new QTableWidgetItem(c.description));
        table->setItem(r, 1, new QTableWidgetItem(c.from));
        table->setItem(r, 2, new QTableWidgetItem(c.to));
        table->setItem(r, 3, new QTableWidgetItem(c.meaning));
        table->setItem(r, 4, new QTableWidgetItem(strengths[c.strength]));
    }
    if (!connections.empty())
        table->selectRow(0);
    return table;
}

// The three scores as bars. The Life spread places: Moon, Mercury, Venus,
// Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, Result = 0..9.
QFormLayout* ScoreBars(const std::vector<Connection>& connections, QWidget* parent)
{
    auto* bars = new QFormLayout;
    bars->setVerticalSpacing(4);
    // The numbers are places, and one place may feed several bars: Mars (3) counts for both
    // Attraction and Intensity.
    const std::pair<const char*, int> scores[] = {{"Attraction:", Score(connections, {0, 2, 3, 7})},
                                                  {"Compatibility:", Score(connections, {0, 1, 2, 4, 6, 9})},
                                                  {"Intensity:", Score(connections, {3, 5, 8})}};
    for (const auto& [label, score] : scores) {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(score);
        bar->setFixedWidth(260);
        bars->addRow(label, bar);
    }
    return bars;
}

// Names the first Life spread connection in the sorted list. If there is none, the starting value
// stands, with the first person's name and place 2, Venus; a place of -1 would index outside
// kLifePlaces and kLifeMeanings.
QString Summary(const Person& first, const Person& second, const std::vector<Connection>& connections)
{
    // The connections are sorted strongest first; the strongest is a Life spread one.
    Connection strongest{"", first.name, second.name, "", 2, 0};
    for (const Connection& c : connections)
        if (c.place >= 0) {
            strongest = c;
            break;
        }
    // The count is of all connections, not just those of the Life spread. It has its own arg call
    // because the form that takes several arguments at once accepts strings only.
    return QString("%1 and %2 share %3 connections between their cards. The strongest tie runs from %4's "
                   "%5 card, a bond of %6. Read each connection in the report for the gifts it brings and "
                   "the patience it asks for.")
        .arg(first.name, second.name)
        .arg(connections.size())
        .arg(strongest.from, QString(kLifePlaces[strongest.place]),
             QString(kLifeMeanings[strongest.place]).toLower());
}

// The overall picture: the scores beside a few words on the strongest tie.
QGroupBox* OverallBox(const Person& first, const Person& second, const std::vector<Connection>& connections,
                      QWidget* parent)
{
    auto* overallBox = new QGroupBox("Overall Picture", parent);
    auto* overall = new QHBoxLayout(overallBox);
    overall->setContentsMargins(6, 4, 6, 6);
    overall->addLayout(ScoreBars(connections, overallBox));
    auto* summary = new QLabel(Summary(first, second, connections), overallBox);
    summary->setWordWrap(true);
    summary->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The bars have a fixed width, so the stretch gives the remaining width to the wrapped text.
    overall->addWidget(summary, 1);
    return overallBox;
}

} // namespace

// Reads both people before any widget is made, so an unusable birthday throws with no window
// built. The window has no parent and belongs to the caller.
QWidget* BuildBrindlemoor(const QSize& size)
{
    const Person first = ReadPerson("Lena Parvik", "3/17/1972");
    const Person second = ReadPerson("Tomas Arvel", "5/2/1969");
    const std::vector<Connection> connections = Connections(first, second);

    const auto [window, tools] =
        MakeProgramFrame(size, {"&File", "&Edit", "&Partners", "&Compare", "&Reports", "&Window", "&Help"});
    AddTools(tools);

    auto* central = new QWidget(window);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(6, 6, 6, 6);
    rows->setSpacing(6);

    auto* people = new QHBoxLayout;
    people->addWidget(PersonBox(first, "First Person", central));
    people->addWidget(PersonBox(second, "Second Person", central));
    rows->addLayout(people);

    auto* connectionsBox = new QGroupBox(QString("Connections found: %1").arg(connections.size()), central);
    auto* connectionsLayout = new QVBoxLayout(connectionsBox);
    connectionsLayout->setContentsMargins(6, 4, 6, 6);
    QTableWidget* table = ConnectionsTable(connections, connectionsBox);
    connectionsLayout->addWidget(table);
    // The stretch gives spare height to the table; the other rows have none.
    rows->addWidget(connectionsBox, 1);
    rows->addWidget(OverallBox(first, second, connections, central));

    window->setCentralWidget(central);
    QStatusBar* status = window->statusBar();
    status->showMessage("Comparison complete");
    // The label needs no parent here, as the status bar takes ownership of it.
    status->addPermanentWidget(new QLabel(" Sweethearts and spouses "));
    status->addPermanentWidget(new QLabel(QString(" %1 ").arg(ShotDateText())));
    // The window is not shown yet; Qt remembers the focus widget and gives it the focus once the
    // window becomes active.
    table->setFocus();
    return window;
}

} // namespace screens
