// Orvanel, the professional reading system: a client's yearly spread.
#include "tools/screenshots/Screens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace screens {

namespace {

// The client also stands as plain text in ClientsBox and ClientBox, and as a number in the status
// bar. A change here has to be carried over to those places.
const char* const kClientName = "Lena Parvik";
const char* const kClientBirthday = "3/17/1972";

// The yearly spread as it lies on the table: rows 1..49 of the spread fill a
// square of seven by seven line by line, rows 50..52 form the crown above the
// middle three columns.
class SpreadView final : public QWidget {
public:
    // Copies everything the painting needs. The reading is a local of BuildOrvanel and is gone by
    // the time the returned window is painted, so no reference to it may be kept.
    SpreadView(const kelvaro::TMagi& magi, QWidget* parent) : QWidget(parent)
    {
        for (int row = 1; row <= 52; ++row)
            cards_[row] = magi.SpreadCell(row, 3);
        birthCard_ = magi.BC();
        title_ = QString("Yearly Spread  -  %1, age %2").arg(kClientName).arg(magi.QAge());
        setMinimumSize(260, 380);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor felt(18, 92, 52);
        p.fillRect(rect(), felt);
        p.setPen(QColor(30, 60, 40));
        p.drawRect(rect().adjusted(0, 0, -1, -1));

        QFont titleFont("Liberation Sans");
        titleFont.setPixelSize(12);
        titleFont.setBold(true);
        p.setFont(titleFont);
        p.setPen(QColor(255, 230, 120));
        p.drawText(QRect(0, 3, width(), 16), Qt::AlignHCenter, title_);

        constexpr int header = 22, gap = 3, margin = 5;
        // Eight lines of cards, each with a gap below it. At the minimum height of 380 this is
        // (380 - 22 - 5) / 8 - 3 = 44 - 3 = 41 pixels.
        const int cardHeight = (height() - header - margin) / 8 - gap;
        // Multiplies first, because 71 / 96 is 0 in whole numbers. A height of 41 gives 2911 / 96
        // = 30.
        const int cardWidth = cardHeight * 71 / 96;
        // Seven cards have six gaps between them. With cards 30 wide this is 210 + 18 = 228, which
        // fits the minimum width of 260 and leaves 16 pixels on the left.
        const int gridWidth = 7 * cardWidth + 6 * gap;
        const int left = (width() - gridWidth) / 2;

        QFont numberFont("Liberation Sans");
        numberFont.setPixelSize(8);
        // Draws one card of the spread: row is its number in the spread, column runs from 0 to 6
        // and line from 0 to 7.
        auto place = [&](int row, int column, int line) {
            const QRect cell(left + column * (cardWidth + gap), header + line * (cardHeight + gap), cardWidth,
                             cardHeight);
            p.drawPixmap(cell.topLeft(), CardPixmap(cards_[row], cardWidth, cardHeight, felt));
            // Marks the client's Birth Card with a gold ring just outside its edge. The ring stays
            // within the gap of 3 pixels, so cards drawn later do not cover it.
            if (cards_[row] == birthCard_) {
                p.setPen(QPen(QColor(255, 215, 0), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(cell.adjusted(-1, -1, 1, 1), 3, 3);
            }
        };
        // Rows 50, 51 and 52 go to columns 2, 3 and 4, the middle of seven.
        for (int row = 50; row <= 52; ++row)
            place(row, 2 + (row - 50), 0);
        for (int row = 1; row <= 49; ++row)
            place(row, (row - 1) % 7, 1 + (row - 1) / 7);
    }

private:
    // Entry 0 is not used, so that spread rows 1 to 52 can serve as the index directly.
    std::int16_t cards_[53] = {};
    std::int16_t birthCard_ = 0;
    QString title_;
};

// The labels belong to parent, while into merely arranges them, so into may still be a layout that
// has not been added to anything.
QLabel* CardWithCaption(std::int16_t card, const QString& caption, QWidget* parent, QVBoxLayout* into)
{
    auto* picture = new QLabel(parent);
    // 45 by 61 keeps nearly the proportions of 71 by 96. The parent's window colour fills the
    // corners around the rounded card.
    picture->setPixmap(CardPixmap(card, 45, 61, parent->palette().color(QPalette::Window)));
    picture->setAlignment(Qt::AlignHCenter);
    auto* text = new QLabel(caption, parent);
    text->setAlignment(Qt::AlignHCenter);
    into->addWidget(picture);
    into->addWidget(text);
    return picture;
}

// The tool bar keeps Qt's default of icons alone, so the texts given here appear as tool tips and
// not beside the pictures. The function of the same name in Brindlemoor.cpp does not clash, as
// each is in an unnamed namespace.
void AddTools(QToolBar* tools)
{
    const QColor navy(20, 40, 140);
    tools->addAction(Glyph(0, navy), "New client");
    tools->addAction(Glyph(1, navy), "Open client");
    tools->addAction(Glyph(2, navy), "Save");
    tools->addAction(Glyph(3, navy), "Print report");
    tools->addSeparator();
    auto* spreadType = new QComboBox(tools);
    // A combo box filled from empty selects its first entry. Yearly Spread therefore has to stay
    // first to agree with the spread that BuildOrvanel reads.
    spreadType->addItems(
        {"Yearly Spread", "Seven-Year Spread", "Life Spread", "52-Day Period", "Weekly", "Daily"});
    tools->addWidget(spreadType);
    tools->addSeparator();
    tools->addWidget(new QLabel(" Date: ", tools));
    auto* date = new QLineEdit(ShotDateText(), tools);
    date->setFixedWidth(72);
    tools->addWidget(date);
    tools->addAction(Glyph(5, QColor(180, 30, 30)), "Calendar");
    tools->addSeparator();
    tools->addAction(Glyph(4, QColor(200, 0, 0)), "Card meanings");
    tools->addAction(Glyph(8, navy), "Report");
    tools->addAction(Glyph(7, navy), "Help");
}

QGroupBox* ClientsBox(QWidget* parent)
{
    auto* clientsBox = new QGroupBox("Clients", parent);
    auto* clientsLayout = new QVBoxLayout(clientsBox);
    clientsLayout->setContentsMargins(4, 2, 4, 4);
    auto* clients = new QListWidget(clientsBox);
    clients->addItems(
        {"Brant, Hollis", "Okoro, Dima", "Parvik, Lena", "Sable, Maren", "Tull, Ambrose", "Wendel, Carys"});
    // Counted from 0, so this is the third entry, the client whose cards are shown. The status
    // bar's "Client 3 of 6" depends on this row and on the length of the list.
    clients->setCurrentRow(2);
    clients->setFocus();
    clientsLayout->addWidget(clients);
    return clientsBox;
}

// The client's birthday, age and ruling planet above the Birth and Ruling Cards.
QGroupBox* ClientBox(const kelvaro::TMagi& magi, QWidget* parent)
{
    auto* personBox = new QGroupBox("Lena Parvik", parent);
    auto* personLayout = new QVBoxLayout(personBox);
    personLayout->setContentsMargins(4, 2, 4, 4);
    personLayout->setSpacing(1);
    personLayout->addWidget(new QLabel(QString("Born %1").arg(kClientBirthday), personBox));
    personLayout->addWidget(new QLabel(
        QString("Age %1, %2 ruled").arg(magi.Age()).arg(QString::fromStdString(magi.Planet())), personBox));
    // The three layouts start without a parent; the addLayout calls below hand the columns to the
    // row and the row to the box.
    auto* pair = new QHBoxLayout;
    auto* bc = new QVBoxLayout;
    auto* pr = new QVBoxLayout;
    CardWithCaption(magi.BC(), "Birth Card", personBox, bc);
    CardWithCaption(magi.PRCard(), "Ruling Card", personBox, pr);
    pair->addLayout(bc);
    pair->addLayout(pr);
    personLayout->addLayout(pair);
    return personBox;
}

// The seven periods of the year, the one the shot's day falls in selected.
QGroupBox* PeriodsBox(const kelvaro::TMagi& magi, QWidget* parent)
{
    // One row per period, with the index i naming the same period in PlanetName, PeriodDate and
    // PeriodCard. The reading must be set to the yearly spread for the cards to be the year's.
    auto* periodsBox = new QGroupBox("52-Day Periods", parent);
    auto* periodsLayout = new QVBoxLayout(periodsBox);
    periodsLayout->setContentsMargins(4, 2, 4, 4);
    auto* periods = new QTableWidget(7, 3, periodsBox);
    periods->setHorizontalHeaderLabels({"Planet", "Begins", "Card"});
    periods->verticalHeader()->hide();
    periods->horizontalHeader()->setMinimumSectionSize(20);
    periods->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Lowered so that the 16-pixel rows set next are not held to a larger minimum.
    periods->verticalHeader()->setMinimumSectionSize(16);
    periods->verticalHeader()->setDefaultSectionSize(16);
    periods->setColumnWidth(0, 58);
    periods->setColumnWidth(1, 70);
    periods->setSelectionBehavior(QAbstractItemView::SelectRows);
    periods->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    periods->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Stays at the first row if no name matches the current period.
    int current = 0;
    for (int i = 0; i < 7; ++i) {
        periods->setItem(i, 0, new QTableWidgetItem(PlanetName(i)));
        periods->setItem(i, 1, new QTableWidgetItem(PeriodDate(magi, i)));
        periods->setItem(i, 2, new QTableWidgetItem(Code(PeriodCard(magi, i))));
        // The match is by text, so the names in PlanetName must be spelled exactly as CurPeriod()
        // gives them.
        if (PlanetName(i).toStdString() == magi.CurPeriod())
            current = i;
    }
    periods->selectRow(current);
    // Seven rows of 16 pixels are 112, plus the header and 4 pixels more. The height has to cover
    // all rows, because both scroll bars are off.
    periods->setFixedHeight(7 * 16 + periods->horizontalHeader()->sizeHint().height() + 4);
    periodsLayout->addWidget(periods);
    return periodsBox;
}

// The values belong to the yearly spread that Read has set. CardName gives an empty text for a
// number outside 1 to 53, so such a row shows its label alone.
QGroupBox* YearCardsBox(const kelvaro::TMagi& magi, QWidget* parent)
{
    auto* yearBox = new QGroupBox(QString("Cards of the Year %1").arg(magi.QAge()), parent);
    auto* yearLayout = new QFormLayout(yearBox);
    yearLayout->setContentsMargins(6, 2, 6, 4);
    yearLayout->setVerticalSpacing(1);
    const std::pair<const char*, std::int16_t> yearCards[] = {
        {"Long Range:", magi.LR()},   {"Moon:", magi.Moon()},        {"Pluto:", magi.Plu()},
        {"Result:", magi.Res()},      {"Cosmic Lesson:", magi.CL()}, {"Environment:", magi.Env()},
        {"Displacement:", magi.Dis()}};
    for (const auto& [label, card] : yearCards)
        yearLayout->addRow(label, new QLabel(CardName(card), yearBox));
    return yearBox;
}

// Left of the spread: the client list and the client's own cards.
QVBoxLayout* ClientColumn(const kelvaro::TMagi& magi, QWidget* central)
{
    auto* left = new QVBoxLayout;
    // The stretch gives spare height to the list, while the client's cards below keep their own
    // height.
    left->addWidget(ClientsBox(central), 1);
    left->addWidget(ClientBox(magi, central));
    return left;
}

// Right of the spread: the seven periods of the year and the year's cards.
QWidget* YearColumn(const kelvaro::TMagi& magi, QWidget* central)
{
    auto* right = new QVBoxLayout;
    right->addWidget(PeriodsBox(magi, central));
    right->addWidget(YearCardsBox(magi, central));
    // Takes up the spare height at the bottom and so keeps both boxes at the top.
    right->addStretch(1);
    // The layout is put into a widget because a width can be fixed on a widget but not on a
    // layout.
    auto* rightColumn = new QWidget(central);
    rightColumn->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    rightColumn->setFixedWidth(196);
    return rightColumn;
}

} // namespace

// Reads the client first, so an unusable birthday throws before a window exists. The parts copy
// what they need from the reading, which ends with this function. The window has no parent and
// passes to the caller.
QWidget* BuildOrvanel(const QSize& size)
{
    kelvaro::TMagi magi;
    Read(magi, kClientBirthday, kelvaro::TSpreadType::spYearly);

    const auto [window, tools] = MakeProgramFrame(size, {"&File", "&Edit", "&Client", "&Spreads", "&Readings",
                                                         "R&eports", "&Options", "&Window", "&Help"});
    AddTools(tools);

    auto* central = new QWidget(window);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(4, 4, 4, 4);
    columns->setSpacing(4);
    columns->addLayout(ClientColumn(magi, central));
    // The stretch makes the spread take the width left over by the two side columns.
    columns->addWidget(new SpreadView(magi, central), 1);
    columns->addWidget(YearColumn(magi, central));
    window->setCentralWidget(central);

    QStatusBar* status = window->statusBar();
    // Both values come from the reading at the fixed date, so the period named here is the one
    // PeriodsBox looks for when it selects a row.
    status->showMessage(QString("Now in the %1 period, card %2")
                            .arg(QString::fromStdString(magi.CurPeriod()), CardName(magi.CurPeriodCard())));
    status->addPermanentWidget(new QLabel(QString(" Client 3 of 6 ")));
    status->addPermanentWidget(new QLabel(QString(" %1 ").arg(ShotDateText())));
    return window;
}

} // namespace screens
