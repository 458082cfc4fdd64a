// The golf solitaire's main window on the key-again game frame: the course,
// hole and score panel, the table repainted from two card sheets, the game
// states and their timers, the keys, the colour scheme, parcards.opt,
// parcards.sts and parcards.gam.
#pragma once

#include <QLabel>

#include "CardTable.h"
#include "FrameVoice.h"
#include "GameFrame.h"
#include "GolfModel.h"
#include "platform/Waits.h"

namespace korvane::parcards {

class GolfWindow : public GameFrame, private GolfTable {
public:
    GolfWindow();
    ~GolfWindow() override;

    cards::FrameVoice Voice{*this};
    GolfGame Model{Voice, *this};
    // The table's drawing timer: 150 ms, whatever program is active.
    DrawingTimer DXTimer{this, 150, DrawingTimer::Runs::Always};
    GameTimer tmrWelcome{this, 250, true};
    GameTimer tmrEndHole2{this, 250, true};
    GameTimer tmrEndHole{this, 1000, true};
    GameTimer tmrEndGame{this, 250, true};
    GameTimer tmrResumeGame{this, 125, true};

    // The window's parts, for tests.
    cards::CardTable* Table() const { return table_; }
    QWidget* DisplayPanel() const { return pnlDisplay_; }
    QLabel* CourseLabel() const { return lblCourseName_; }
    QLabel* HoleLabel() const { return lblHoleNumber_; }
    QLabel* ScoreLabel() const { return lblScore_; }
    std::vector<cards::CardSprite> Sprites() const;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;
    void ApplyColourScheme() override;

    void NewGame();
    void ChooseCourse(int course);
    void StartHole();
    void EndHole();
    void EndGame();
    void SaveGame();
    void RezoomGame();
    void LoadStatistics();
    void SaveStatistics();

protected:
    void StateStored(std::uint8_t state) override { Model.game.State = state; }
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;
    void resizeEvent(QResizeEvent* e) override;
    void WindowRescaled(int num, int den) override;

private:
    // GolfTable
    void HoleFinished() override;

    bool Playing() const { return GameState() == gs_Playing; }
    void ShowHoleAndScore();
    void AfterKey();
    void ResumeTick();
    // The surface fills the window below the panel.
    void LayOutSurface();
    // The courses that have games to reset.
    std::vector<int> ResettableCourses() const;

    QWidget* pnlDisplay_ = nullptr;
    cards::CardTable* table_ = nullptr;
    QLabel* lblCourseName_ = nullptr;
    QLabel* lblHoleNumber_ = nullptr;
    QLabel* lblScore_ = nullptr;
};

}  // namespace korvane::parcards
