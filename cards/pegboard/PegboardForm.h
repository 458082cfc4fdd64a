// The main form of cribbage against the computer: the key-again game frame
// with the game's keys, options and reports, the start and computer-play
// timers, pegboard.opt; the game itself and everything it says come from
// PegboardGame, which speaks and shows through this form.
#pragma once

#include "GameFrame.h"
#include "PegboardModel.h"
#include "PegboardView.h"
#include "platform/Waits.h"

namespace korvane::pegboard {

class PegboardForm : public GameFrame {
    Q_OBJECT
public:
    explicit PegboardForm(QWidget* parent = nullptr);
    ~PegboardForm() override;

    PegboardGame& game() { return *game_; }
    const PegboardView& view() const { return *view_; }
    GameTimer& startTimer() { return tmrStart; }
    GameTimer& computerPlayTimer() { return tmrComputerPlayCard; }
    // The peg walk's pauses (tests switch them off).
    bool PegPauses = true;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    bool GameInProgress() const override;
    void FormCreate() override;
    void FormKeyDown(const KeyEvent& ev) override;

protected:
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;
    void WindowRescaled(int num, int den) override;

private:
    class Table;
    void SpeakPieces(const std::vector<std::string>& pieces);
    void OptionKey(int mark, const std::function<void()>& change, const std::function<QString()>& text);

    std::unique_ptr<Table> table_;
    std::unique_ptr<PegboardGame> game_;
    PegboardView* view_ = nullptr;
    GameTimer tmrStart{this, 2000, true};
    GameTimer tmrComputerPlayCard{this, 200, true};
    int markF5_ = -1, markF7_ = -1, markF10_ = -1, markF11_ = -1, markF12_ = -1, markQ_ = -1;
};

}  // namespace korvane::pegboard
