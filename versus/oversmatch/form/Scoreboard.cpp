/*
 * Builds the match display from labels at fixed coordinates and keeps it up to date. The
 * constructor makes both panes, naming each label by side and row, then finds the labels again by
 * those names and stores the pointers in a_ and b_. A refresh walks these tables, copies
 * ready-made texts into the labels and moves the two arrows. The names are the only link between
 * building and binding, so both must spell them alike, and binding must come after both panes
 * exist and before the first refresh.
 */
#include "Scoreboard.h"

#include <QPainter>

#include "Panels.h"

namespace korvane::oversmatch {

namespace {

constexpr int kPaneWidth = kMainWidth / 2;
// Rows start 27 apart and are 25 high, so 2 pixels of green show between them. With eleven players
// the last batting row starts at 82 + 10 * 27 = 352 and ends at 377, clear of the totals at 388.
constexpr int kRowStep = 27;
constexpr int kRowHeight = 25;
constexpr int kBatTop = 82;
constexpr int kTotalTop = 388;
constexpr int kBowlHeaderTop = 506;
constexpr int kBowlTop = 534;
constexpr int kArrowLeft = 8;
constexpr int kArrowWidth = 22;

const QColor kGreen(0, 128, 0);

// A black panel of the scoreboard.
QLabel* Panel(QWidget* parent, const QString& name, const QRect& r, Qt::Alignment align = Qt::AlignLeft,
              const QString& text = {}) {
    return BlackPanel(parent, name, r, 11, align, text);
}

// The arrow that marks the striker's or the bowler's row.
class Arrow : public QWidget {
public:
    Arrow(QWidget* parent, const QString& name) : QWidget(parent) {
        setObjectName(name);
        // Hiding it explicitly keeps the arrow from appearing along with its pane; it stays hidden
        // until a refresh places it beside a row.
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::yellow);
        const double w = width(), h = height();
        // The corners are fractions of the widget's size, so the triangle follows a rescaled
        // window. At 22 by 25 they are (3.3, 5), (18.7, 12.5) and (3.3, 20), which points right,
        // towards the row.
        const QPointF tri[] = {{w * 0.15, h * 0.2}, {w * 0.85, h * 0.5}, {w * 0.15, h * 0.8}};
        p.drawPolygon(tri, 3);
    }
};

// Turns each byte into one character as Latin-1; UTF-8 text with accents would come out garbled.
QString Q(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

}  // namespace

Scoreboard::Scoreboard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlMain"));
    setGeometry(0, 0, kMainWidth, kMainHeight);
    buildPane(0, "A", true);
    buildPane(kPaneWidth, "B", false);
    BindScoreboardPanels();
}

QWidget* Scoreboard::buildPane(int x, const char* side, bool left) {
    const QString s = QString::fromLatin1(side);
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("pnlPane") + s);
    pane->setGeometry(x, 0, kPaneWidth, kMainHeight);
    pane->setAutoFillBackground(true);
    QPalette pal = pane->palette();
    pal.setColor(QPalette::Window, kGreen);
    pane->setPalette(pal);

    auto* name = Panel(pane, "pnlTeam" + s + "Name", QRect(10, 10, kPaneWidth - 20, 32), Qt::AlignHCenter);
    name->setFont(PanelFont(15));
    if (left) Panel(pane, "pnlTeam" + s + "Overs", QRect(34, 48, 200, 26), Qt::AlignLeft, QStringLiteral("Over 0"));

    for (int i = 1; i <= kPlayers; ++i) {
        const int y = kBatTop + (i - 1) * kRowStep;
        const QString n = QString::number(i);
        Panel(pane, "pnlBatter" + s + n + "Name", QRect(34, y, 270, kRowHeight));
        Panel(pane, "pnlBatter" + s + n + "Score", QRect(308, y, 70, kRowHeight), Qt::AlignRight);
        Panel(pane, "pnl" + s + n + "HowOut", QRect(382, y, 60, kRowHeight), Qt::AlignHCenter);
    }
    const QString caption[] = {QStringLiteral("TOTAL "), QStringLiteral("RUN RATE "), QStringLiteral("EXTRAS "),
                               QStringLiteral("REQUIRED ")};
    const QString value[] = {"pnl" + s + "TotalScore", "pnl" + s + "RunRate", "pnl" + s + "Extras",
                             "pnl" + s + "RequiredRunRate"};
    // The required rate is a fourth row that only the left pane has. Rows step by 28 here, so it
    // starts at 388 + 3 * 28 = 472 and ends at 497, above the bowling headings at 506.
    for (int r = 0; r < (left ? 4 : 3); ++r) {
        const int y = kTotalTop + r * 28;
        // The fourth caption gets a name of its own because BindScoreboardPanels looks it up to
        // show and hide it later; the numbered captions keep their text and are not bound.
        auto* c = Panel(pane, r == 3 ? "pnl" + s + "Required" : "pnl" + s + "Caption" + QString::number(r),
                        QRect(34, y, 130, kRowHeight), Qt::AlignRight, caption[r]);
        Panel(pane, value[r], QRect(168, y, 300, kRowHeight));
        if (r == 3) c->hide();
    }
    if (left) pane->findChild<QLabel*>("pnl" + s + "RequiredRunRate")->hide();

    const int cols[] = {282, 336, 390, 444};
    const char* heads[] = {"O", "M", "W", "R"};
    for (int c = 0; c < 4; ++c)
        Panel(pane, "pnl" + s + "Header" + QString::fromLatin1(heads[c]), QRect(cols[c], kBowlHeaderTop, 50, kRowHeight),
              Qt::AlignHCenter, QString::fromLatin1(heads[c]));
    for (int k = 1; k <= kBowlers; ++k) {
        const int y = kBowlTop + (k - 1) * kRowStep;
        const QString n = QString::number(k);
        Panel(pane, "pnlBowler" + s + n + "Name", QRect(34, y, 244, kRowHeight));
        Panel(pane, "pnlBowler" + s + n + "Overs", QRect(cols[0], y, 50, kRowHeight), Qt::AlignRight);
        Panel(pane, "pnlBowler" + s + n + "Maidens", QRect(cols[1], y, 50, kRowHeight), Qt::AlignRight);
        Panel(pane, "pnlBowler" + s + n + "Wickets", QRect(cols[2], y, 50, kRowHeight), Qt::AlignRight);
        Panel(pane, "pnlBowler" + s + n + "Runs", QRect(cols[3], y, 56, kRowHeight), Qt::AlignRight);
    }
    if (left)
        batterArrow_ = new Arrow(pane, QStringLiteral("pnlBatterArrowA"));
    else
        bowlerArrow_ = new Arrow(pane, QStringLiteral("pnlBowlerArrowB"));
    return pane;
}

// A name that was not built gives a null pointer. That is expected for overs, required and
// requiredCaption of b_, which must therefore not be used; for a label on both sides it would
// crash the next refresh.
void Scoreboard::BindScoreboardPanels() {
    for (ScorePane* p : {&a_, &b_}) {
        const QString s = p == &a_ ? QStringLiteral("A") : QStringLiteral("B");
        auto find = [this](const QString& name) { return findChild<QLabel*>(name); };
        p->pane = findChild<QWidget*>("pnlPane" + s);
        p->teamName = find("pnlTeam" + s + "Name");
        p->overs = find("pnlTeam" + s + "Overs");
        for (int i = 1; i <= kPlayers; ++i) {
            const QString n = QString::number(i);
            p->batters[std::size_t(i - 1)] = {find("pnlBatter" + s + n + "Name"), find("pnlBatter" + s + n + "Score"),
                                              find("pnl" + s + n + "HowOut")};
        }
        for (int k = 1; k <= kBowlers; ++k) {
            const QString n = QString::number(k);
            p->bowlers[std::size_t(k - 1)] = {find("pnlBowler" + s + n + "Name"), find("pnlBowler" + s + n + "Overs"),
                                              find("pnlBowler" + s + n + "Maidens"),
                                              find("pnlBowler" + s + n + "Wickets"),
                                              find("pnlBowler" + s + n + "Runs")};
        }
        p->total = find("pnl" + s + "TotalScore");
        p->runRate = find("pnl" + s + "RunRate");
        p->extras = find("pnl" + s + "Extras");
        p->requiredCaption = find("pnl" + s + "Required");
        p->required = find("pnl" + s + "RequiredRunRate");
    }
}

void Scoreboard::RefreshScoreboard(const ScoreboardTexts& t) {
    auto fill = [](ScorePane& p, const PaneTexts& x) {
        p.teamName->setText(Q(x.name));
        for (std::size_t i = 0; i < std::size_t(kPlayers); ++i) {
            p.batters[i].name->setText(Q(x.batName[i]));
            p.batters[i].score->setText(Q(x.batScore[i]));
            p.batters[i].howOut->setText(Q(x.batHowOut[i]));
        }
        for (std::size_t k = 0; k < std::size_t(kBowlers); ++k) {
            p.bowlers[k].name->setText(Q(x.bowlerName[k]));
            p.bowlers[k].overs->setText(Q(x.bowlerOvers[k]));
            p.bowlers[k].maidens->setText(Q(x.bowlerMaidens[k]));
            p.bowlers[k].wickets->setText(Q(x.bowlerWickets[k]));
            p.bowlers[k].runs->setText(Q(x.bowlerRuns[k]));
        }
        p.total->setText(Q(x.total));
        p.runRate->setText(Q(x.runRate));
        p.extras->setText(Q(x.extras));
    };
    fill(a_, t.a);
    fill(b_, t.b);
    // These fields exist on the left pane alone, so they are written through a_ and kept out of
    // the shared fill.
    a_.overs->setText(Q(t.overs));
    a_.requiredCaption->setVisible(t.requiredShown);
    a_.required->setVisible(t.requiredShown);
    a_.required->setText(Q(t.required));
    // The arrows sit left of the row they mark, at the row's present place
    // (the window may have been rescaled).
    auto place = [](QWidget* arrow, const QLabel* row) {
        // The row and its arrow share a parent pane, so the row's geometry can be used directly.
        // Width and gap scale with the row height: at the designed 25 the arrow starts at 34 - 22
        // - 4 = 8, and at height 50 with the row at 68 it starts at 68 - 44 - 8 = 16.
        const QRect r = row->geometry();
        const int w = kArrowWidth * r.height() / kRowHeight;
        arrow->setGeometry(r.left() - w - (kArrowLeft * r.height() / kRowHeight) / 2, r.top(), w, r.height());
        arrow->show();
        arrow->raise();
    };
    // Rows count from 1, and zero or less means that there is no row to mark.
    if (t.strikerRow > 0)
        place(batterArrow_, a_.batters[std::size_t(t.strikerRow - 1)].name);
    else
        batterArrow_->hide();
    // The row number is tested first because it guards the index; a row without a bowler's name
    // gets no arrow.
    if (t.bowlerRow > 0 && !t.b.bowlerName[std::size_t(t.bowlerRow - 1)].empty())
        place(bowlerArrow_, b_.bowlers[std::size_t(t.bowlerRow - 1)].name);
    else
        bowlerArrow_->hide();
}

}  // namespace korvane::oversmatch
