// Renders the 53 card pictures of the data directory from an SVG card deck:
// one 71 x 96 bitmap of 24 bits per pixel for each card code, named
// <code>.bmp, and a double-size one of 142 x 192 for high-density screens,
// named <code>@2x.bmp. The deck is a file in the layout of the aisleriot decks, whose
// card elements are named <suit>_<rank> (heart_1 .. heart_king) and joker_red.
//
// usage: make-cards <deck.svg[z]> <output directory> [contact-sheet.png]
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 71;
constexpr int kHeight = 96;
constexpr int kOversample = 4;       // drawn large, then scaled down smoothly
const QColor kBackground(0, 0, 255); // the blue of the frames the cards sit in

struct Card {
    QString code;
    QString element;
};

// The 53 card codes in card-number order: hearts, clubs, diamonds, spades,
// Ace to King each, then the Joker.
std::vector<Card> Deck()
{
    const char* suits[][2] = {{"H", "heart"}, {"C", "club"}, {"D", "diamond"}, {"S", "spade"}};
    const char* ranks[][2] = {{"A", "1"},    {"2", "2"},     {"3", "3"},   {"4", "4"}, {"5", "5"},
                              {"6", "6"},    {"7", "7"},     {"8", "8"},   {"9", "9"}, {"10", "10"},
                              {"J", "jack"}, {"Q", "queen"}, {"K", "king"}};
    std::vector<Card> cards;
    for (const auto& s : suits)
        for (const auto& r : ranks)
            cards.push_back({QString(r[0]) + s[0], QString(s[1]) + "_" + r[1]});
    cards.push_back({"JOK", "joker_red"});
    return cards;
}

QImage RenderCard(QSvgRenderer& deck, const QString& element, int scale)
{
    const int width = kWidth * scale, height = kHeight * scale;
    QImage big(width * kOversample, height * kOversample, QImage::Format_ARGB32_Premultiplied);
    big.fill(kBackground);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        deck.render(&p, element, QRectF(0, 0, big.width(), big.height()));
    }
    return big.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: make-cards <deck.svg[z]> <output directory> [contact-sheet.png]\n");
        return 2;
    }
    const QString deckFile = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);

    QSvgRenderer deck(deckFile);
    if (!deck.isValid()) {
        std::fprintf(stderr, "make-cards: cannot read the card deck %s\n", argv[1]);
        return 1;
    }
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "make-cards: cannot create %s\n", argv[2]);
        return 1;
    }

    const std::vector<Card> cards = Deck();
    std::vector<QImage> pictures;
    for (const Card& card : cards) {
        if (!deck.elementExists(card.element)) {
            std::fprintf(stderr, "make-cards: the deck has no element %s\n", qPrintable(card.element));
            return 1;
        }
        const QImage picture = RenderCard(deck, card.element, 1);
        const QImage doubleSize = RenderCard(deck, card.element, 2);
        for (const auto& [file, image] : {std::pair{outDir + "/" + card.code + ".bmp", &picture},
                                          std::pair{outDir + "/" + card.code + "@2x.bmp", &doubleSize}}) {
            if (!image->save(file, "BMP")) {
                std::fprintf(stderr, "make-cards: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
        pictures.push_back(picture);
    }

    if (argc == 4) {
        // 13 columns (Ace to King), one row per suit, the Joker on a fifth row.
        constexpr int gap = 6;
        QImage sheet(13 * (kWidth + gap) + gap, 5 * (kHeight + gap) + gap, QImage::Format_RGB888);
        sheet.fill(QColor(0, 0, 0));
        QPainter p(&sheet);
        for (std::size_t i = 0; i < pictures.size(); ++i)
            p.drawImage(gap + int(i % 13) * (kWidth + gap), gap + int(i / 13) * (kHeight + gap), pictures[i]);
        p.end();
        if (!sheet.save(QString::fromLocal8Bit(argv[3]))) {
            std::fprintf(stderr, "make-cards: cannot write %s\n", argv[3]);
            return 1;
        }
    }
    return 0;
}
