// The draw-dominoes main window: the chain and its two ends, the end
// question, the pips scored at the end of a hand, QEM.opt and QEM.gam, on
// the dominoes frame both games share.
#pragma once

#include "DominoesFrame.h"
#include "DrawGame.h"

namespace korvane::pickbones {

using dominoes::PlayOutcome;


class PickbonesForm : public dominoes::DominoesFrame {
    Q_OBJECT
public:
    explicit PickbonesForm(QWidget* parent = nullptr);

    DrawGame Model;
    TOptions GameOptions;

    dominoes::DominoTable& Table() override { return Model; }
    void LoadOptions() override;
    WriteResult SaveOptions() override;

    PlayOutcome PlayerPlayDomino(int position);
    bool ComputerPlayDomino(int position);
    // Asks on which end a domino fitting both goes: endLeft, endRight, or
    // 0 when the question was cancelled.
    int AskEnd();
    void SpeakEndQuestion();

    // The domino the end question is about.
    TDomino PendingDomino;

protected:
    QString GameTitle() const override { return QStringLiteral("Draw Dominoes"); }
    QString IdlePromptStart() override;
    bool PlayerOpens(int position) override;
    bool ComputerOpens(int position) override;
    bool ComputerPlays() override;
    HandScore HandResult() override;
    void CountGame(bool won) override;
    void ResetStatistics() override;
    std::pair<int, int> PanelStatistics() const override { return {GameOptions.GamesPlayed, GameOptions.GamesWon}; }
    int OptionWinningScore() const override { return GameOptions.WinningScore; }
    void SetOptionWinningScore(int score) override { GameOptions.WinningScore = score; }
    void WriteGame(RecordBuffer& record, std::uint8_t state) const override;
    std::uint8_t ReadGame(const RecordBuffer& record) override;
    bool HandleGameKey(const KeyEvent& ev) override;
    QString GameKeyHelp(int key) override;
    void DrawLayout(QPainter& p) override;
    void DescribeLayout(PictureKey& key) const override;
};

}  // namespace korvane::pickbones
