/*
 * Shows one card as a framed panel with a text label, both coloured through the palette.
 * SetCardFace stores the state, picks the background and caption and places the label again; font
 * and size changes lead back to placeLabel as well. WhenResized stands apart and attaches a
 * callback to any widget.
 */
#include "PlayingCard.h"

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <algorithm>

namespace korvane::klondike {

namespace {

QString RankText(std::uint8_t rank) {
    switch (rank) {
    case 1:
    case 14: return QStringLiteral("A ");
    case 11: return QStringLiteral("J ");
    case 12: return QStringLiteral("Q ");
    case 13: return QStringLiteral("K ");
    // A rank outside these gives no text, so together with an unknown suit the whole caption is
    // empty, as a blank marker needs.
    default:
        if (rank >= 2 && rank <= 10) return QString::number(rank) + QLatin1Char(' ');
        return {};
    }
}

}  // namespace

TPlayingCard::TPlayingCard(QWidget* owner, std::uint8_t theRank, char theSuit, CardVariant variant)
    : QFrame(owner), FSuit(theSuit), FRank(theRank), variant_(variant) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    resize(72, 91);
    setAutoFillBackground(true);
    if (variant_ == CardVariant::Spider) {
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        setFont(f);
    }
    SetBackground(kCardWhite);
    // An explicit hide keeps the card out of sight when its window is shown, until the card is
    // shown itself.
    hide();
    FTopLabel = new QLabel(this);
    FTopLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Clicks on the text go through to the card beneath.
    FTopLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeLabel();
    SetCardFace(cs_FaceUp);
}

QString TPlayingCard::GetCardCaption() {
    QString suit;
    QColor colour = kCardWhite;
    if (variant_ == CardVariant::Letters) {
        switch (FSuit) {
        case 'C': suit = QStringLiteral("Clubs"); colour = kCardBlack; break;
        case 'D': suit = QStringLiteral("Diamonds"); colour = kCardRed; break;
        case 'H': suit = QStringLiteral("Hearts"); colour = kCardRed; break;
        case 'S': suit = QStringLiteral("Spades"); colour = kCardBlack; break;
        default: break;
        }
    } else {
        switch (static_cast<int>(FSuit)) {
        case 1: suit = QStringLiteral("Clubs"); colour = kCardBlack; break;
        case 2: suit = QStringLiteral("Diamonds"); colour = kCardRed; break;
        case 3: suit = QStringLiteral("Hearts"); colour = kCardRed; break;
        case 4: suit = QStringLiteral("Spades"); colour = kCardBlack; break;
        default: break;
        }
    }
    setTextColour(colour);
    return RankText(FRank) + suit;
}

void TPlayingCard::SetCardFace(std::uint8_t state) {
    FCardState = state;
    if (state == cs_FaceUp) {
        SetBackground(variant_ == CardVariant::Spider ? kCardSilver : kCardWhite);
        FTopLabel->setText(GetCardCaption());
    } else if (state == cs_FaceDown) {
        SetBackground(kCardBlue);
        setTextColour(kCardWhite);
        FTopLabel->setText(QStringLiteral("Face down"));
    }
    placeLabel();
}

void TPlayingCard::SetZOrder(bool topMost) {
    if (topMost)
        raise();
    else
        lower();
}

// Gives a highlighted card its plain colour back, since Background then holds the highlight.
QColor TPlayingCard::FaceColour() const {
    if (FCardState == cs_FaceDown) return kCardBlue;
    return variant_ == CardVariant::Spider ? kCardSilver : kCardWhite;
}

// The panel fills itself from the palette's Window role, so changing that role repaints it in the
// new colour.
void TPlayingCard::SetBackground(const QColor& c) {
    background_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

// The label inherits this role from the card, so its text changes colour too.
void TPlayingCard::setTextColour(const QColor& c) {
    textColour_ = c;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void TPlayingCard::placeLabel() {
    // The font change in the constructor can arrive here before the label exists.
    if (!FTopLabel) return;
    // Along the top edge, across the card, as high as its text.
    const int h = FTopLabel->sizeHint().height();
    // The frame's 1-pixel line stays free on both sides: a width of 72 gives a label of 70.
    FTopLabel->setGeometry(1, 1, std::max(0, width() - 2), h);
}

void TPlayingCard::changeEvent(QEvent* e) {
    QFrame::changeEvent(e);
    if (e->type() == QEvent::FontChange) placeLabel();
}

void TPlayingCard::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    placeLabel();
}

namespace {

class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QObject* parent, std::function<void()> onResize) : QObject(parent), onResize_(std::move(onResize)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) onResize_();
        // False lets the widget go on to handle the event itself.
        return false;
    }

private:
    std::function<void()> onResize_;
};

}  // namespace

// The watcher is a child of the widget and is deleted with it, so whatever fn refers to must live
// as long as the widget. Each call adds another watcher beside the earlier ones.
void WhenResized(QWidget* widget, std::function<void()> fn) {
    widget->installEventFilter(new ResizeWatcher(widget, std::move(fn)));
}

}  // namespace korvane::klondike
