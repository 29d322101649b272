// Quillory, the birth card study program: the chapter on one Birth Card.
#include "tools/screenshots/Screens.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace screens {

namespace {

// Builds the main window of one program as a tree of widgets filled from a single card reading.
// BuildQuillory turns this birthday into the reading, gets an empty window and tool bar from
// MakeProgramFrame, then passes the birth card to the chapter tree and the whole reading to the
// page on its right. The page stacks a heading, a set of tabs and a row of small cards, each made
// by its own helper. The widgets receive finished texts and pictures, so none refers to the
// reading once it goes out of scope. Qt parents own what the helpers create, and the caller owns
// the returned window.
const char* const kStudentBirthday = "3/17/1972";

// Every day of the year whose solar value is the given card.
QString BirthDates(std::int16_t card)
{
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    // February has 29 days so that the leap day is tried too; the loop covers 366 dates, and both
    // arrays are indexed by month minus one.
    static const int lengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    QStringList days;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= lengths[m - 1]; ++d)
            if (kelvaro::SolarValue(m, d) == card)
                days << QString("%1 %2").arg(months[m - 1]).arg(d);
    // The dates come out in calendar order, and a card that no date matches gives an empty string.
    return days.join(", ");
}

// The wording suits just one card: it speaks of the sixes and of the suit of values, while %1
// changes with the argument. A birthday with another Birth Card therefore needs new prose as well
// as a new date.
QString Chapter(std::int16_t card, std::int16_t ruling, const QString& planet)
{
    const QString name = CardName(card);
    // All four values go into a single arg call, which replaces them in one pass, so a percent
    // sign inside a value is not taken for a placeholder.
    return QString(
               "<p style='margin-top:0'><b>The %1 as a Birth Card</b></p>"
               "<p>Every card of the deck carries two ideas at once: its number tells what kind of work a "
               "life is given, its suit tells where that work is done. The %1 joins the sixes, the cards "
               "of balance, of fair exchange and of things coming back to the one who set them moving, to "
               "the suit of values, of what we own and what we think things are worth.</p>"
               "<p>People born under this card often sense very early whether a bargain is fair. They keep "
               "accounts, in money and in friendship, and they are uneasy until every debt is settled. At "
               "their best they are the steady center of a family or a firm; at their worst they wait for "
               "life to even things out instead of acting.</p>"
               "<p><b>Planetary Ruling Card.</b> Born on %2, this student's sign is ruled by %3, and the "
               "Ruling Card is the %4. Read its chapter beside this one: the Ruling Card shows how the "
               "Birth Card's lessons are lived out in the world.</p>")
        .arg(name, QString(kStudentBirthday), planet, CardName(ruling));
}

void AddTools(QToolBar* tools)
{
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QColor plum(110, 30, 90);
    tools->addAction(Glyph(6, plum), "New Birthday");
    tools->addAction(Glyph(1, plum), "Open");
    tools->addSeparator();
    tools->addAction(Glyph(4, QColor(200, 0, 0)), "Birth Card");
    tools->addAction(Glyph(5, plum), "Ruling Card");
    tools->addSeparator();
    tools->addAction(Glyph(3, plum), "Print Booklet");
    tools->addAction(Glyph(7, plum), "Help");
}

// The chapters of the book, opened at the student's Birth Card.
QTreeWidget* ChapterTree(std::int16_t birthCard, QWidget* parent)
{
    auto* contents = new QTreeWidget(parent);
    contents->setHeaderLabel("Chapters");
    contents->setIndentation(12);
    contents->setIconSize(QSize(11, 15));
    new QTreeWidgetItem(contents, {"Introduction"});
    new QTreeWidgetItem(contents, {"How to find your cards"});
    auto* birthCards = new QTreeWidgetItem(contents, {"The Birth Cards"});
    // The order must match the card numbering, where each suit takes thirteen consecutive numbers
    // starting with Hearts at 1.
    const char* const suits[] = {"Hearts", "Clubs", "Diamonds", "Spades"};
    // Stays null when the card lies outside 1..52; the tree then opens with no chapter selected.
    QTreeWidgetItem* selected = nullptr;
    for (int s = 0; s < 4; ++s) {
        // Every suit holds its thirteen chapters, named by rank under the suit.
        auto* suit = new QTreeWidgetItem(birthCards, {suits[s]});
        for (int r = 1; r <= 13; ++r) {
            // For Diamonds s is 2, so its six is 2 * 13 + 6 = 32.
            const std::int16_t card = static_cast<std::int16_t>(s * 13 + r);
            // Keeps the first word of the name, so "Six of Diamonds" becomes "Six"; the suit is
            // already the parent item.
            auto* item = new QTreeWidgetItem(suit, {CardName(card).section(' ', 0, 0)});
            item->setIcon(0, CardPixmap(card, 11, 15, Qt::white));
            if (card == birthCard)
                selected = item;
        }
    }
    new QTreeWidgetItem(birthCards, {"The Joker"});
    new QTreeWidgetItem(contents, {"Planetary Ruling Cards"});
    new QTreeWidgetItem(contents, {"Personality Cards"});
    new QTreeWidgetItem(contents, {"Your cards together"});
    birthCards->setExpanded(true);
    if (selected) {
        // A chapter shows only when both levels above it are open: birthCards was expanded above,
        // and this opens its suit while the other three stay closed.
        selected->parent()->setExpanded(true);
        contents->setCurrentItem(selected);
    }
    return contents;
}

// The card's picture beside its name, the author and the days born under it.
QHBoxLayout* ChapterHead(std::int16_t birthCard, QWidget* page)
{
    // The layout has no parent yet, so the caller must add it to the layout of the same page that
    // owns the labels.
    auto* head = new QHBoxLayout;
    auto* picture = new QLabel(page);
    picture->setPixmap(CardPixmap(birthCard, 71, 96, page->palette().color(QPalette::Window)));
    head->addWidget(picture, 0, Qt::AlignTop);
    auto* headText = new QVBoxLayout;
    auto* title = new QLabel(CardName(birthCard), page);
    QFont titleFont("Liberation Serif");
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    title->setFont(titleFont);
    // The same plum as the tool bar glyphs: 6e, 1e, 5a are 110, 30, 90.
    title->setStyleSheet("color: #6e1e5a");
    headText->addWidget(title);
    auto* byline = new QLabel(QString("Birth Card %1 of 52  -  a chapter by Dorvane").arg(birthCard), page);
    // Starts from the label's own font, so only the slant differs from the surrounding text.
    QFont italic = byline->font();
    italic.setItalic(true);
    byline->setFont(italic);
    headText->addWidget(byline);
    auto* dates = new QLabel("<b>Born on:</b> " + BirthDates(birthCard), page);
    // Without wrapping, a long list of dates would force the whole page to the width of one line.
    dates->setWordWrap(true);
    headText->addWidget(dates);
    headText->addStretch(1);
    head->addLayout(headText, 1);
    return head;
}

QTabWidget* ChapterTabs(const kelvaro::TMagi& magi, QWidget* page)
{
    auto* tabs = new QTabWidget(page);
    auto* text = new QTextEdit(tabs);
    text->setReadOnly(true);
    text->setHtml(Chapter(magi.BC(), magi.PRCard(), QString::fromStdString(magi.Planet())));
    // The first tab added becomes the current one, so the chapter text is what shows when the
    // window opens.
    tabs->addTab(text, "Chapter");
    tabs->addTab(new QWidget(tabs), "Love");
    tabs->addTab(new QWidget(tabs), "Work");
    tabs->addTab(new QWidget(tabs), "Life Spread");
    tabs->addTab(new QWidget(tabs), "Famous People");
    return tabs;
}

// The cards that follow the Birth Card through the Life spread.
QGroupBox* LifeSpreadBox(const kelvaro::TMagi& magi, QWidget* page)
{
    auto* lifeBox = new QGroupBox("The Birth Card's Life Spread cards", page);
    auto* lifeLayout = new QGridLayout(lifeBox);
    lifeLayout->setContentsMargins(4, 2, 4, 2);
    lifeLayout->setVerticalSpacing(0);
    // The array order is the order on screen, from Moon in column 0 to Result in column 9.
    const std::pair<const char*, std::int16_t> lifeCards[] = {
        {"Moon", magi.Moon()},   {"Mercury", magi.Mer()}, {"Venus", magi.Ven()},  {"Mars", magi.Mar()},
        {"Jupiter", magi.Jup()}, {"Saturn", magi.Sat()},  {"Uranus", magi.Ura()}, {"Neptune", magi.Nep()},
        {"Pluto", magi.Plu()},   {"Result", magi.Res()}};
    int column = 0;
    for (const auto& [planet, card] : lifeCards) {
        auto* cardPicture = new QLabel(lifeBox);
        cardPicture->setPixmap(CardPixmap(card, 31, 42, lifeBox->palette().color(QPalette::Window)));
        cardPicture->setAlignment(Qt::AlignHCenter);
        auto* caption = new QLabel(planet, lifeBox);
        caption->setAlignment(Qt::AlignHCenter);
        lifeLayout->addWidget(cardPicture, 0, column);
        lifeLayout->addWidget(caption, 1, column);
        ++column;
    }
    return lifeBox;
}

// The chapter itself: its head, its text in tabs and the Life spread cards.
QWidget* ChapterPage(const kelvaro::TMagi& magi, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(6, 4, 4, 4);
    pageLayout->setSpacing(4);
    pageLayout->addLayout(ChapterHead(magi.BC(), page));
    // Only the tabs have a stretch factor, so they take the spare height while the heading and the
    // card row keep their own.
    pageLayout->addWidget(ChapterTabs(magi, page), 1);
    pageLayout->addWidget(LifeSpreadBox(magi, page));
    return page;
}

} // namespace

QWidget* BuildQuillory(const QSize& size)
{
    kelvaro::TMagi magi;
    // This must run before any card is asked for, and with the Life spread, because LifeSpreadBox
    // labels the cards as such.
    Read(magi, kStudentBirthday, kelvaro::TSpreadType::spLife);
    const std::int16_t birthCard = magi.BC();

    const auto [window, tools] =
        MakeProgramFrame(size, {"&File", "&Edit", "&View", "&Chapters", "&Booklet", "&Tools", "&Help"});
    AddTools(tools);

    auto* splitter = new QSplitter(window);
    QTreeWidget* contents = ChapterTree(birthCard, splitter);
    QWidget* page = ChapterPage(magi, splitter);
    // Adding a widget the splitter already holds moves it to the end, so these two calls fix the
    // order: tree on the left, page on the right, as setSizes expects.
    splitter->addWidget(contents);
    splitter->addWidget(page);
    // Wide enough for the longest chapter name shown and a scroll bar.
    contents->resizeColumnToContents(0);
    // With a column of 160, a frame of 2 and a scroll bar of 16, the tree gets 160 + 4 + 16 + 8 =
    // 188 pixels, and a 647 pixel window leaves 459 for the page. Narrower results are raised to
    // 150.
    const int treeWidth = std::max(150, contents->columnWidth(0) + 2 * contents->frameWidth() +
                                            contents->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    splitter->setSizes({treeWidth, size.width() - treeWidth});
    window->setCentralWidget(splitter);

    QStatusBar* status = window->statusBar();
    status->showMessage(QString("Chapter: %1").arg(CardName(birthCard)));
    // A permanent widget stays at the right end and is not covered by the message; the status bar
    // takes ownership of the label.
    status->addPermanentWidget(new QLabel(QString(" Student: Lena Parvik, %1 ").arg(kStudentBirthday)));
    // Keyboard focus lets the selected chapter be drawn in the active highlight colour once the
    // window is active.
    contents->setFocus();
    return window;
}

} // namespace screens
