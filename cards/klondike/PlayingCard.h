// The playing-card control: a small bordered panel that shows one card as a
// line of text in its top left corner ("10 Hearts", "K Spades") on a white
// face, or a blue back reading "Face down". It holds appearance only; the
// games keep where every card lies and move, show, hide, recolour and
// restack the controls to match.
//
// Two variants: the seven-column solitaires and hearts give the suit as a
// letter ('C', 'D', 'H', 'S', 'X' for a blank place marker); the spider
// solitaire gives it as a number 1..4, paints the face silver and sets its
// own bold font.
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <cstdint>
#include <functional>

namespace korvane::klondike {

enum TCardState : std::uint8_t { cs_FaceUp = 0, cs_FaceDown = 1 };

enum class CardVariant { Letters, Spider };

inline const QColor kCardWhite{255, 255, 255};
inline const QColor kCardBlue{0, 0, 255};
inline const QColor kCardSilver{192, 192, 192};
inline const QColor kCardBlack{0, 0, 0};
inline const QColor kCardRed{255, 0, 0};
inline const QColor kActiveAqua{0, 255, 255};
inline const QColor kRememberedLime{0, 255, 0};

class TPlayingCard : public QFrame {
public:
    // Owner and parent are the same window. Letters variant: theSuit is a
    // letter; spider variant: a number 1..4 (anything else: no suit).
    TPlayingCard(QWidget* owner, std::uint8_t theRank, char theSuit, CardVariant variant = CardVariant::Letters);

    // The face-up caption ("10 Hearts", "A Spades", empty for a marker);
    // sets the text colour from the suit as a side effect.
    QString GetCardCaption();
    // 0 face up, 1 face down; any other value is stored and changes nothing.
    void SetCardFace(std::uint8_t state);
    // Brings the card in front of its siblings (true) or behind them.
    void SetZOrder(bool topMost);

    std::uint8_t CardState() const { return FCardState; }
    std::uint8_t Rank() const { return FRank; }
    char Suit() const { return FSuit; }
    CardVariant Variant() const { return variant_; }
    QString TopLabel() const { return FTopLabel->text(); }

    // The panel's own colour (the games set the highlight colours here).
    QColor Background() const { return background_; }
    void SetBackground(const QColor& c);
    QColor TextColour() const { return textColour_; }
    // The background the card has when not highlighted: white (silver in the
    // spider variant) face up, blue face down.
    QColor FaceColour() const;

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setTextColour(const QColor& c);
    void placeLabel();

    QLabel* FTopLabel = nullptr;
    std::uint8_t FCardState = cs_FaceUp;
    char FSuit;
    std::uint8_t FRank;
    CardVariant variant_;
    QColor background_;
    QColor textColour_;
};

// Runs fn after every resize of `widget` (the table's cards follow the
// client area, also when the window manager resizes the window).
void WhenResized(QWidget* widget, std::function<void()> fn);

}  // namespace korvane::klondike
