// The fives-and-threes main window: the spinner and its four arms, the arm
// question, the score of every play, the game type and its statistics,
// QAL.opt and QAL.gam, on the dominoes frame both games share.
#pragma once

#include "DominoesFrame.h"
#include "FivesGame.h"

namespace korvane::tallybones {

using dominoes::PlayOutcome;


class TallybonesForm : public dominoes::DominoesFrame {
    Q_OBJECT
public:
    explicit TallybonesForm(QWidget* parent = nullptr);

    FivesGame Model;
    TOptions GameOptions;

    dominoes::DominoTable& Table() override { return Model; }
    void LoadOptions() override;
    WriteResult SaveOptions() override;

    // Space: the active domino, to its only arm, to one of equivalent arms
    // at random, or through the arm question.
    void PlayActiveDomino();
    PlayOutcome PlayerPlayDomino(int position, int arm);
    bool ComputerPlayDomino(int position, int arm);
    void ScorePlay(int side);
    void SpeakPlayScore(int arm);
    void SpeakGameSettings();
    void ToggleGameType();

    // The play waiting for the arm question.
    int PendingIndex = 0;
    TDomino PendingDomino;
    std::uint8_t PendingArms = 0;

protected:
    QString GameTitle() const override;
    QString IdlePromptStart() override;
    QString GamePrompt(std::uint8_t state, bool verbose) override;
    void AdoptGameOptions() override;
    void AnnounceNewGame() override;
    void AnnounceRezoomed() override;
    bool PlayerOpens(int position) override;
    bool ComputerOpens(int position) override;
    bool ComputerPlays() override;
    HandScore HandResult() override;
    void CountGame(bool won) override;
    void ResetStatistics() override;
    std::pair<int, int> PanelStatistics() const override;
    QString PanelTitle() const override;
    int OptionWinningScore() const override { return GameOptions.WinningScore; }
    void SetOptionWinningScore(int score) override { GameOptions.WinningScore = score; }
    void WriteGame(RecordBuffer& record, std::uint8_t state) const override;
    std::uint8_t ReadGame(const RecordBuffer& record) override;
    bool HandleGameKey(const KeyEvent& ev) override;
    void HandleGameChoiceKey(const KeyEvent& ev) override;
    QString GameKeyHelp(int key) override;
    void DrawLayout(QPainter& p) override;
    void DescribeLayout(PictureKey& key) const override;

private:
    void HandleArmKey(const KeyEvent& ev);
    void SpeakYouArePlaying();
    // The game type the panels show: the running game's, else the option's.
    int PanelType() const;
    int tgGameType = -1;
};

}  // namespace korvane::tallybones
