// The scoreboard of the main window: two green panes of black panels with
// white bold italic text, the batting side on the left and the fielding side
// on the right, laid out at the window's designed size (the shell rescales
// it with the window).
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

#include "CricketMatch.h"

namespace korvane::oversmatch {

inline constexpr int kMainWidth = 1018;
inline constexpr int kMainHeight = 740;

// The panels of one batting line and of one bowler line, so that the
// refresh walks them by index.
struct BatterRow {
    QLabel* name = nullptr;
    QLabel* score = nullptr;
    QLabel* howOut = nullptr;
};
struct BowlerRow {
    QLabel* name = nullptr;
    QLabel* overs = nullptr;
    QLabel* maidens = nullptr;
    QLabel* wickets = nullptr;
    QLabel* runs = nullptr;
};

struct ScorePane {
    QWidget* pane = nullptr;
    QLabel* teamName = nullptr;
    QLabel* overs = nullptr;  // left pane only
    std::array<BatterRow, kPlayers> batters{};
    std::array<BowlerRow, kBowlers> bowlers{};
    QLabel* total = nullptr;
    QLabel* runRate = nullptr;
    QLabel* extras = nullptr;
    QLabel* requiredCaption = nullptr;  // left pane only
    QLabel* required = nullptr;         // left pane only
};

class Scoreboard : public QWidget {
public:
    explicit Scoreboard(QWidget* parent);

    // Gathers the panels of each row into the row tables.
    void BindScoreboardPanels();
    // Rewrites every panel from the match's texts.
    void RefreshScoreboard(const ScoreboardTexts& t);

    const ScorePane& left() const { return a_; }
    const ScorePane& right() const { return b_; }
    const QWidget* batterArrow() const { return batterArrow_; }
    const QWidget* bowlerArrow() const { return bowlerArrow_; }

private:
    QWidget* buildPane(int x, const char* side, bool left);

    ScorePane a_, b_;
    QWidget* batterArrow_ = nullptr;
    QWidget* bowlerArrow_ = nullptr;
};

}  // namespace korvane::oversmatch
