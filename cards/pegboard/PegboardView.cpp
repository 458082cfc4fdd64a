#include "PegboardView.h"

#include <QPainter>

namespace korvane::pegboard {

namespace {

const QColor kGreen(0, 128, 0);
const QColor kSilver(192, 192, 192);
const QColor kAqua(0, 255, 255);
const QColor kBoardWood(150, 100, 50);
const QColor kHole(60, 35, 10);
const QColor kRedPeg(220, 0, 0);
const QColor kBluePeg(0, 0, 220);

constexpr int kPanelW = 60, kPanelH = 90, kStep = 66;

enum class Face { Up, Down };

struct Painter {
    QPainter& p;
    BoardScale s;

    QRect box(int x, int y, int w, int h) const { return {s.x(x), s.y(y), s.x(w), s.y(h)}; }

    void card(const QRect& r, const CribbageCard& c, Face face, bool active) const {
        p.fillRect(r, active ? kAqua : kSilver);
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (face == Face::Down) return;
        p.setPen(cards::CardColour(c.Suit) == 'R' ? Qt::red : Qt::black);
        p.drawText(r, Qt::AlignCenter, QString::fromStdString(ShortCardName(c)));
    }

    void number(const QRect& r, const QColor& back, const QColor& ink, const QString& text) const {
        p.fillRect(r, back);
        p.setPen(ink);
        p.drawText(r, Qt::AlignCenter, text);
    }
};

}  // namespace

PegboardView::PegboardView(const PegboardGame& game, QWidget* parent) : QWidget(parent), game_(game) {
    setMinimumSize(kClientWidth, kClientHeight);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    setFont(f);
}

void PegboardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const BoardScale s = Scale();
    Painter d{p, s};
    p.fillRect(rect(), kGreen);
    const TCribbageGame& g = game_.record();

    // The player's hand, the active card aqua, a marked discard raised.
    for (int i = 0; i < g.PlayerHandCount; ++i) {
        const CribbageCard& c = g.PlayerHand[i];
        const int raise = c.Selected ? s.y(kRaise) : 0;
        const QRect r(s.x(280 + kStep * i), HandTop() - raise, s.x(kPanelW), s.y(kPanelH));
        d.card(r, c, Face::Up, g.ActiveCard == i + 1);
    }
    // The computer's hand, face down.
    for (int i = 0; i < g.ComputerHandCount; ++i)
        d.card(d.box(280 + kStep * i, 8, kPanelW, kPanelH), g.ComputerHand[i], Face::Down, false);
    // The played piles: the cards of a finished count face down.
    const bool scoringHand = g.State == gs_GetPlayerHandScore;
    for (int i = 0; i < g.PlayerPlayedCount; ++i)
        d.card(d.box(8 + kStep * i, kHandTop, kPanelW, kPanelH), g.PlayerPlayed[i],
               i < g.PlayerPlayedHidden ? Face::Down : Face::Up, scoringHand && g.PlayerPlayedActive == i + 1);
    for (int i = 0; i < g.ComputerPlayedCount; ++i)
        d.card(d.box(8 + kStep * i, 8, kPanelW, kPanelH), g.ComputerPlayed[i],
               i < g.ComputerPlayedHidden ? Face::Down : Face::Up, false);
    // The crib, face up only while it is counted.
    const bool cribUp =
        g.State == gs_ScoreComputerCrib || g.State == gs_ScorePlayerCrib || g.State == gs_GetPlayerCribScore;
    for (int i = 0; i < g.CribCount; ++i)
        d.card(d.box(677, 8 + kStep * i, kPanelH, kPanelW), g.Crib[i], cribUp ? Face::Up : Face::Down,
               cribUp && g.CribActive == i + 1);
    if (game_.CribLabelShown()) {
        p.setPen(Qt::white);
        p.drawText(d.box(660, 275, 115, 22), Qt::AlignCenter,
                   g.CribOwner == kPlayersCrib ? QStringLiteral("Your crib") : QStringLiteral("Computer's crib"));
    }

    // The turn-up, the count and the scores.
    const QRect stock = d.box(30, 175, kPanelW, kPanelH);
    if (game_.TurnUpShown())
        d.card(stock, g.TurnUp, Face::Up, false);
    else
        d.number(stock, kSilver, Qt::black, QString());
    d.number(d.box(110, 200, 60, 40), kSilver, Qt::black, QString::number(g.Pegging.roundTotal));
    d.number(d.box(590, 170, 70, 40), kBluePeg, Qt::white,
             QString::number(game_.Pegs(Side::Computer).shownScore));
    d.number(d.box(590, 230, 70, 40), kRedPeg, Qt::white, QString::number(game_.Pegs(Side::Player).shownScore));

    // The pegboard: two lanes of holes a side, the game hole, the series holes.
    const QPoint origin(s.x(kBoard.x()), s.y(kBoard.y()));
    p.fillRect(QRect(origin, QSize(s.x(kBoard.width()), s.y(kBoard.height()))), kBoardWood);
    const int holeR = std::max(1, s.y(2));
    const int pegR = std::max(2, s.y(4));
    auto at = [&](const Point& pt) { return origin + QPoint(pt.x, pt.y); };
    p.setPen(Qt::NoPen);
    p.setBrush(kHole);
    for (Side side : {Side::Player, Side::Computer}) {
        for (int h = 1; h <= kGameHole; ++h) p.drawEllipse(at(PegHolePosition(h, side, s)), holeR, holeR);
        for (int w = 1; w <= kSeriesLength; ++w) p.drawEllipse(at(SeriesPegPosition(w, side, s)), holeR, holeR);
    }
    for (Side side : {Side::Player, Side::Computer}) {
        p.setBrush(side == Side::Player ? kRedPeg : kBluePeg);
        const PegPair& pegs = game_.Pegs(side);
        for (int hole : pegs.hole)
            if (hole > 0) p.drawEllipse(at(PegHolePosition(hole, side, s)), pegR, pegR);
        const int wins = side == Side::Player ? g.PlayerSeriesWins : g.ComputerSeriesWins;
        if (wins > 0) p.drawEllipse(at(SeriesPegPosition(std::min(wins, kSeriesLength), side, s)), pegR, pegR);
    }
}

}  // namespace korvane::pegboard
