// The hearts main window: the 52 card controls laid out in percent of the
// client area, the running scores, the keys of each state, new game, end,
// save and re-zoom with the family's yes/no questions, closing, and the
// options, statistics and saved-game files. The game itself is the model
// (HeartsModel.h), which speaks through this window's table link.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "FamilyFiles.h"
#include "HeartsModel.h"
#include "PlayingCard.h"
#include "ShellWindow.h"
#include "platform/Waits.h"

class QGroupBox;
class QLabel;

namespace korvane::pointtricks {

class HeartsWindow : public ShellWindow, public klondike::FamilyFiles {
    Q_OBJECT
public:
    HeartsWindow();
    ~HeartsWindow() override;

    Hearts& Model() { return *model_; }
    std::uint8_t GameState() const { return model_->State(); }

    // The controls by hearts Id (entry 0 unused).
    std::array<klondike::TPlayingCard*, cards::kDeckSize + 1> Cards{};
    QWidget* Table() const { return table_; }
    QGroupBox* ScoreBox() const { return grpScores_; }
    QString ScoreLabelText(TSeat s) const;

    GameTimer tmrStart{this, 200, true};
    GameTimer tmrEndGame{this, 300, true};

    // Answers the yes/no questions instead of the spoken dialogs (tests).
    std::function<int(FixedQuestion)> AnswerQuestion;

    std::string SavedGamePath() const;

    // ---- shell hooks ----
    void LoadOptions() override { LoadFamilyOptions(); }
    WriteResult SaveOptions() override { return SaveFamilyOptions(); }
    void FormCreate() override;
    void FormKeyDown(const KeyEvent& key) override;
    bool GameInProgress() const override;
    bool ConfirmClose() override;
    void RelayoutWindow() override { ResizeCards(); }

    // ---- the front end's operations ----
    void NewGame();
    void EndGame();
    void SaveGame();
    void RezoomGame();
    void ResizeCards();
    void LayOutTable(bool facesFromRecord = false);
    void LayOutHand(TSeat s);
    void HideAllCards();
    void HighlightCursorCard();
    void ShowRunningScores();

private:
    class Link;
    friend class Link;

    void tmrStartTimer();
    void tmrEndGameTimer();
    void CreateCardControls();
    // Runs a step of the game that may chain computer turns: every key
    // pressed meanwhile is dropped.
    void RunStep(const std::function<void()>& step);
    void CommandKey(const KeyEvent& key);
    bool InformationKey(const KeyEvent& key);
    bool Ask(FixedQuestion q);
    void RecordResult(bool won);
    void ShowTrickCard(TSeat s, const TDeckCard& c);
    void HideTrick();
    void PlaceCard(int id, int left, int top);
    klondike::ClientArea Client() const;
    klondike::TPlayingCard* Control(int id) const { return Cards[std::size_t(id)]; }

    std::unique_ptr<cards::TableVoice> voice_;
    std::unique_ptr<Link> link_;
    std::unique_ptr<Hearts> model_;
    QWidget* table_ = nullptr;
    QGroupBox* grpScores_ = nullptr;
    QLabel* lblNorth_ = nullptr;
    QLabel* lblSouth_ = nullptr;
    QLabel* lblWest_ = nullptr;
    QLabel* lblEast_ = nullptr;
    bool busy_ = false;
    bool controlsMade_ = false;
};

}  // namespace korvane::pointtricks
