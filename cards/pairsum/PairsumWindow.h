// The elevens solitaire main window: the tableau, stock and discard drawn
// from the card sheet (held cards inverted), the game states and keys on
// the key-again game frame, the start and game-over timers, pairsum.opt
// and pairsum.gam.
#pragma once

#include <QImage>
#include <QWidget>

#include "Elevens.h"
#include "GameFrame.h"

namespace korvane::pairsum {

// The wave list, in index order.
enum Sound : int {
    sndTableauLimits = 0,
    sndIllegalAction = 1,
    sndRemoveCards = 2,
    sndHeldCard = 3,
    sndEmptyCell = 4,
    sndGameStart = 5,
    sndGameOver = 6,
};

// The table at its designed size of 486 x 403, scaled to the window.
class PairsumView : public QWidget {
public:
    static constexpr int kDesignWidth = 486;
    static constexpr int kDesignHeight = 403;
    PairsumView(const Elevens& model, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Elevens& m_;
    QImage sheet_;
};

class PairsumWindow : public GameFrame {
    Q_OBJECT
public:
    explicit PairsumWindow(QWidget* parent = nullptr);

    Elevens Model;
    TOptions GameOptions;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;
    void FormKeyUp(const KeyEvent& ev) override;

    void StartNewGame();
    void SetActiveCell(int row, int column);
    void SpeakActiveCell();
    void HoldCard(bool all);
    void RemoveHeldCards();
    void DealCards();
    void EndGame();
    void SaveGame();
    void RezoomGame();

    GameTimer tmrStart{this, 500, true};
    GameTimer tmrGameOver{this, 200, true};
    const PairsumView& view() const { return *view_; }

protected:
    void StateStored(std::uint8_t state) override { Model.game.State = state; }
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    bool ChoiceStateBeforeHelp(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    bool Playing() const { return GameState() == gs_Playing && !tmrGameOver.enabled(); }
    void RecordGameResult(bool won);
    void Redraw();

    PairsumView* view_ = nullptr;
    int tgDifficulty_ = -1;
};

}  // namespace korvane::pairsum
