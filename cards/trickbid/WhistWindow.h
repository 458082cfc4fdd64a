// The nomination whist main window on the key-again game frame: the table
// drawn from the card sheet (hands, trick, cut, stock), the panels of this
// hand and of the totals, the trumps sign, the states with their prompts,
// the typed bid, South's card choice, the information keys, the options,
// statistics and saved game, and closing only through Q. The game itself
// is the model (WhistModel.h), which speaks through this window's link.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "GameFrame.h"
#include "WhistModel.h"

class QLabel;
class QWidget;

namespace korvane::trickbid {

class WhistTableView;

class WhistWindow : public GameFrame {
    Q_OBJECT
public:
    WhistWindow();
    ~WhistWindow() override;

    Whist& Model() { return *model_; }
    const Whist& Model() const { return *model_; }
    TOptions GameOptions;
    GameTimer tmrStart{this, 500, true};

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    bool GameInProgress() const override;
    void FormCreate() override;

    // What the table shows (for the view and the tests).
    bool HandsShown() const { return handsShown_; }
    int PlayCard(TSeat s) const { return play_[tricks::At(s)]; }
    bool TrumpsShown() const;
    QString PanelText(const QString& name) const;
    // The picture of a resource name ("CARD_C01", "CARD_BACK2", "SPADES").
    const QPixmap& Picture(const QString& name) const;

    void SaveGame();
    void RezoomGame();

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    bool ChoiceStateBeforeHelp(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    class Link;
    friend class Link;

    // A step of the game that may run computer turns: while it runs only
    // the information keys and S answer (S with its refusal).
    void RunStep(const std::function<void()>& step);
    bool RunKey(const KeyEvent& ev);
    bool InformationKey(const KeyEvent& ev);
    bool BidKey(const KeyEvent& ev);
    void SaveRefusal(std::uint8_t state);
    void OptionKey(int mark, std::uint8_t& option, const char* on, const char* off);
    void StartNewGame();
    bool InPlay() const;
    void Redraw();
    void ClearPanels();
    void ShowBid(TSeat s);
    void ShowMade(TSeat s);
    void ShowTotals();
    void ShowHandSize();
    void ShowTrumps(int trumps);
    void LoadPictures();

    std::unique_ptr<cards::TableVoice> voice_;
    std::unique_ptr<Link> link_;
    std::unique_ptr<Whist> model_;
    WhistTableView* view_ = nullptr;
    QHash<QString, QPixmap> pictures_;
    QHash<QString, QLabel*> panels_;
    QWidget* pnlTrumps_ = nullptr;
    QLabel* imgTrumps_ = nullptr;
    std::array<int, tricks::kSeats> play_{};
    bool handsShown_ = false;
    bool running_ = false;
    std::uint8_t runKind_ = gs_None;  // the computer state of the current run, for S
    int tgTrumpsGeneration_ = -1;
    int tgNoTrumps_ = -1;
    int tgExactBidding_ = -1;
};

}  // namespace korvane::trickbid
