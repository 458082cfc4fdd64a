// The window of a placing-grid solitaire (PlacingGrid.h) on the key-again
// game frame: the picture of the grid, the stock, the line scores and the
// total, and what the games share of their states and keys: the cursor,
// placing, the read-outs, the scores after the game, new game, end, quit,
// save and rezoom with their confirmations. Each game adds its own states,
// prompts and keys (self scoring, the statistics, its option).
#pragma once

#include <QImage>
#include <QWidget>

#include "GameFrame.h"
#include "PlacingGrid.h"

namespace korvane::cards {

// Where a game draws its grid, at its designed size.
struct PlacingLayout {
    int clientWidth = 533;
    int clientHeight = 564;
    int gridLeft = 104;  // the first cell's frame (81 x 106)
    int gridTop = 8;
    int columnStep = 86;
    int rowStep = 110;
    int stockLeft = 8;   // the stock's frame
    int stockTop = 8;
};

// For a sighted onlooker: the cells framed in silver (the active cell in
// maroon), the stock, the score of every row and column and the total.
class PlacingGridView : public QWidget {
public:
    PlacingGridView(const PlacingGame& game, PlacingLayout layout, QWidget* parent = nullptr);

    // How long the stock shows the back after a card is placed.
    static constexpr int kBackFlashMs = 250;
    // A card was placed: the stock shows the back for a moment, then the
    // next card.
    void FlashStockBack();
    bool stockShowsBack() const { return stockBack_; }
    const PlacingLayout& layout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const PlacingGame& placing_;
    PlacingLayout layout_;
    QImage sheet_;
    bool stockBack_ = false;
    int flashes_ = 0;  // only the latest flash ends the back
};

// The confirmation states every placing game has, by its numbers.
struct PlacingFormStates : PlacingStates {
    std::uint8_t confirmNewGame = 0;
    std::uint8_t confirmEnd = 0;
    std::uint8_t confirmQuit = 0;
};

class PlacingGridForm : public GameFrame {
    Q_OBJECT
public:
    PlacingGridForm(std::string_view program, FrameSettings settings, PlacingGame& game, PlacingFormStates states,
                    PlacingLayout layout, QWidget* parent = nullptr);

    GameTimer& startTimer() { return tmrStart; }
    const PlacingGridView& view() const { return *view_; }
    bool GameInProgress() const override;
    void FormCreate() override;

    // Carries out what the game asked for, in order.
    void Run(const Output& out);

protected:
    void OnEnterState(std::uint8_t state) override;
    // In the idle states: whether a saved game of this version exists (its
    // trouble spoken where it cannot be read), for the prompt's offer of R;
    // false in any other state.
    bool SavedGameOnOffer(std::uint8_t state);
    // The prompts of the confirmations, "" for another state.
    QString ConfirmPrompt(std::uint8_t state, bool verbose) const;
    // The new-game, end and quit confirmations; false for another state.
    bool HandlePlacingChoiceKey(const KeyEvent& ev);
    // The keys the games share; false for a key a game handles itself.
    bool HandlePlacingKey(const KeyEvent& ev);
    // R: the saved game resumed (true), or the refusal heard to its end and
    // then the prompt of the state the game is in.
    bool RezoomGame();

    // ---- the game's part ----------------------------------------------
    virtual void NewGame() = 0;
    // The statistics a game finished now goes to.
    virtual TGameStatistics& FinishedGameStatistics() = 0;
    // The states in which the grid answers the arrows and A.
    virtual bool GridState(int s) const { return s == states_.placing || s == states_.gameOver; }
    // The states in which F4 reads the active row or column.
    virtual bool RowReadingState(int s) const { return s == states_.placing; }
    // The states in which the game is being played (Q asks).
    virtual bool PlayingState(int s) const { return s == states_.placing; }
    // Whether Q asks first in a playing state.
    virtual bool QuitAsks() const { return true; }
    // A key of the grid in a state without it.
    virtual void Refuse() {}
    // States whose prompt the key handler speaks (nothing on entry).
    virtual bool SilentState(int s) const { return s == states_.confirmEnd || s == states_.confirmQuit; }

    PlacingGame& placing_;
    PlacingFormStates states_;
    PlacingGridView* view_ = nullptr;
    GameTimer tmrStart{this, 500, true};
    bool flashStock_ = false;  // the stock shows the back for a moment after each card

private:
    void SaveStatisticsIfChanged(int playedBefore);
};

}  // namespace korvane::cards
