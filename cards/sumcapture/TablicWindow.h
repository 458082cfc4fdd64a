// The tablic solitaire main window: the table drawn every 100 ms from our
// card pictures, the game states and keys on the key-again game frame,
// the end-of-game timer, and the three files beside the program: the
// options, the streak statistics and the game saved when the window closes.
#pragma once

#include <QImage>
#include <QMap>
#include <QSet>
#include <QWidget>

#include "DrawingTimer.h"
#include "GameFrame.h"
#include "Tablic.h"

namespace korvane::sumcapture {

// The wave list, in index order.
enum Sound : int {
    sndGameStart = 0,
    sndSelect = 1,
    sndDeselect = 2,
    sndCardMove = 3,
    sndLegalPlay = 4,
    sndError = 5,
    sndGameWin = 6,
    sndSetComplete = 7,
    sndWrap = 8,
    sndGameLose = 9,
};

class TablicWindow;

// The drawing surface: the table at its designed size of 350 x 470,
// scaled to the window.
class TablicView : public QWidget {
public:
    static constexpr int kDesignWidth = 350;
    static constexpr int kDesignHeight = 470;

    explicit TablicView(const TablicWindow& w, QWidget* parent = nullptr);

    // The card pictures by name: "Card_C01" .. "Card_S13", "Card_Back",
    // "PlayButton"; the highlighted faces "Card_C01H" .. "Card_S13H".
    const QImage& Picture(const QString& name) const;
    static QString CardPictureName(const TDeckCard12& card, bool highlighted = false);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const TablicWindow& w_;
    QMap<QString, QImage> pictures_;
};

class TablicWindow : public GameFrame {
    Q_OBJECT
public:
    explicit TablicWindow(QWidget* parent = nullptr);
    ~TablicWindow() override;

    Tablic Model;
    TOptions GameOptions;
    TTablicStatistics Statistics;
    bool GamePlayed = false;  // a game has ended since the program started

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;
    bool TrySaveGameOnClose(QString& said) override;
    void FormKeyDown(const KeyEvent& ev) override;
    void FormKeyUp(const KeyEvent& ev) override;

    // Enters a state; `quiet` keeps its prompt unspoken.
    void SetGameState(std::uint8_t state, bool quiet = false);

    // The game's operations.
    void NewGame();
    void DealTalon();
    void DealHand();
    void CaptureFromTalon();
    void CompleteCapture();
    void PlayToTalon();
    void ReturnCapturedCard();
    void ReturnCapturedCards();
    void SetActiveZone(int zone, bool quiet);
    void CycleActiveZone();
    void SpeakActiveCard();
    void EndOfGame(GameResult result);
    void RezoomGame();

    bool LoadStatistics();
    bool SaveStatistics();

    GameTimer tmrEndGame{this, 200, true};
    int EndGameTag = 0;  // 1: played out, 0: ended with E
    // The table's drawing timer: 100 ms, whatever program is active.
    DrawingTimer DXTimer{this, 100, DrawingTimer::Runs::Always};
    const TablicView& view() const { return *view_; }

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    bool Playing() const;
    void Navigate(const KeyEvent& ev);
    void Redraw();

    TablicView* view_ = nullptr;
    // Keys down whose press this window saw: a release without one (the
    // Enter that started the program, or that closed a message box) is
    // not a command.
    QSet<int> pressed_;
    int tgSort_ = -1;
    bool quiet_ = false;
};

}  // namespace korvane::sumcapture
