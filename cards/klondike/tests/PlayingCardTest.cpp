/*
 * Checks the caption, colours, size and parent of TPlayingCard widgets without ever showing them.
 * The tests build their cards as children of one hidden owner widget and read back what the
 * constructor, SetCardFace or setFont left in them. Text colour and background are checked apart,
 * because turning a card changes both.
 */
#include "PlayingCard.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace korvane::klondike;

namespace {

QWidget& Owner() {
    // QApplication keeps references to argc and argv, so they must live as long as it does. The
    // order matters too: a QWidget needs an application first, and statics are destroyed in
    // reverse order.
    static int argc = 1;
    static char name[] = "playing_card_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static QWidget owner;
    return owner;
}

}  // namespace

TEST(PlayingCard, CaptionsAndColours) {
    struct Case {
        int rank;
        char suit;
        const char* caption;
        QColor colour;
    };
    // Ranks 1 and 14 are both the ace. An unknown suit leaves the rank and its space, so 5 of 'Z'
    // reads "5 ", while an unknown rank goes together with the space.
    const Case cases[] = {
        {10, 'H', "10 Hearts", kCardRed},   {14, 'S', "A Spades", kCardBlack}, {14, 'D', "A Diamonds", kCardRed},
        {1, 'C', "A Clubs", kCardBlack},    {11, 'D', "J Diamonds", kCardRed}, {12, 'C', "Q Clubs", kCardBlack},
        {13, 'H', "K Hearts", kCardRed},    {0, 'X', "", kCardWhite},          {15, 'S', "Spades", kCardBlack},
        {5, 'Z', "5 ", kCardWhite},
    };
    for (const Case& c : cases) {
        TPlayingCard card(&Owner(), static_cast<std::uint8_t>(c.rank), c.suit);
        EXPECT_EQ(card.TopLabel(), QString::fromLatin1(c.caption)) << c.rank << c.suit;
        EXPECT_EQ(card.TextColour(), c.colour) << c.rank << c.suit;
        EXPECT_EQ(card.Background(), kCardWhite);
        EXPECT_FALSE(card.isVisibleTo(&Owner()));
        EXPECT_EQ(card.parentWidget(), &Owner());
        EXPECT_EQ(card.size(), QSize(72, 91));
    }
}

TEST(PlayingCard, TurningTheFace) {
    TPlayingCard card(&Owner(), 12, 'H');
    card.SetCardFace(cs_FaceDown);
    EXPECT_EQ(card.TopLabel(), "Face down");
    EXPECT_EQ(card.Background(), kCardBlue);
    EXPECT_EQ(card.TextColour(), kCardWhite);
    EXPECT_EQ(card.FaceColour(), kCardBlue);

    card.SetCardFace(7);  // stored, the look unchanged
    EXPECT_EQ(card.CardState(), 7);
    EXPECT_EQ(card.TopLabel(), "Face down");
    EXPECT_EQ(card.Background(), kCardBlue);

    // The highlight set here must not outlast the turn: facing up restores the white background.
    card.SetBackground(kActiveAqua);
    card.SetCardFace(cs_FaceUp);
    EXPECT_EQ(card.TopLabel(), "Q Hearts");
    EXPECT_EQ(card.TextColour(), kCardRed);
    EXPECT_EQ(card.Background(), kCardWhite);
}

TEST(PlayingCard, SpiderVariant) {
    // Suits are numbers in this variant; 3 is hearts.
    TPlayingCard card(&Owner(), 1, 3, CardVariant::Spider);
    EXPECT_EQ(card.TopLabel(), "A Hearts");
    EXPECT_EQ(card.TextColour(), kCardRed);
    EXPECT_EQ(card.Background(), kCardSilver);
    EXPECT_TRUE(card.font().bold());
    EXPECT_EQ(card.font().family(), "Arial");
    TPlayingCard none(&Owner(), 9, 'S', CardVariant::Spider);  // a letter is no suit here
    EXPECT_EQ(none.TopLabel(), "9 ");
    EXPECT_EQ(none.TextColour(), kCardWhite);
    card.SetCardFace(cs_FaceDown);
    card.SetCardFace(cs_FaceUp);
    EXPECT_EQ(card.Background(), kCardSilver);
}

TEST(PlayingCard, TheCaptionFollowsTheFontSize) {
    TPlayingCard card(&Owner(), 10, 'H');
    QFont small = card.font();
    small.setPixelSize(8);
    card.setFont(small);
    const int h8 = card.findChild<QLabel*>()->height();
    QFont large = small;
    large.setPixelSize(24);
    card.setFont(large);
    EXPECT_GT(card.findChild<QLabel*>()->height(), h8);
    EXPECT_EQ(card.findChild<QLabel*>()->font().pixelSize(), 24);
}
