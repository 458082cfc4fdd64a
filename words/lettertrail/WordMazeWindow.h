// The word maze main window: the maze and the letter strip drawn ten times
// a second, the level and score panels, the solution-entry panel, the game
// states on the key-again frame, lettertrail.opt and lettertrail.gam.
#pragma once

#include <QImage>
#include <QLabel>

#include "GameFrame.h"
#include "DrawingTimer.h"
#include "WordMaze.h"

namespace korvane::lettertrail {

// The wave list, in index order.
enum Sound : int {
    sndStartLevel = 0,
    sndEndLevel = 1,
    sndMazeSolved = 2,
    sndPickUpLetter = 3,
    sndAlreadyVisited = 4,
    sndHitWall = 5,
    sndGameOver = 6,
    sndUnvisited = 7,
    sndIllegalAction = 8,
};

// The letter tiles A to Z (a black capital on a tan square with a darker
// edge), 160 x 160 each from x = 0, and one blank tile: 4320 x 160.
QImage MakeLetterSheet();

class WordMazeWindow : public GameFrame {
    Q_OBJECT
public:
    explicit WordMazeWindow(QWidget* parent = nullptr);
    ~WordMazeWindow() override;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;
    void SpeakStatePrompt() override;

    TWordMazeGame Game;
    TOptions GameOptions;
    words::UnsortedWordList Dictionary;
    bool DictionaryLoaded = false;
    std::string Typed;  // the solution being typed

    GameTimer tmrWelcome{this, 200, true};
    GameTimer tmrGameOver{this, 200, true};

    // The game's operations.
    void NewGame();
    void StartNextLevel();
    void Walk(Direction d);
    void GoBack();
    void SpeakDirections();
    void SpeakPosition(bool phonetic);
    void EndGame();
    void FinishGame();
    void SaveGame();
    void RezoomGame();
    // Read-outs.
    void SpellWord(const std::string& word);
    void SpeakCollectedLetters(bool phonetic);
    void SpeakEnteredLetters(bool phonetic);
    void SpeakMaximumWord(bool phonetic);

    // The drawing timer of both surfaces: 100 ms, while the program is the
    // active one.
    DrawingTimer DXTimer{this, 100, DrawingTimer::Runs::WhileActive, DrawingTimer::Ticks::DuringWaits};
    DrawingSurface* DXDraw = nullptr;
    DrawingSurface* DXDraw2 = nullptr;
    QLabel* pnlLevelNumber = nullptr;
    QLabel* pnlScore = nullptr;
    QLabel* pnlEnterWord = nullptr;
    QImage imgLetterSheet;

    // The two pictures as the surfaces show them now (screenshots, tests).
    QImage MazePicture(QSize size) const;
    QImage StripPicture(QSize size) const;
    // What the two pictures are drawn from.
    void DescribeMaze(PictureKey& key) const;
    void DescribeStrip(PictureKey& key) const;

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t) const override { return false; }
    void HandleChoiceKey(const KeyEvent&) override {}
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    bool Idle() const;
    // A key acted on while the welcome's timer is still running: the
    // welcome is over (no idle prompt of its own follows).
    void EndWelcome();
    void HandleGeneralKey(const KeyEvent& ev);
    void HandleEnteringSolutionKey(const KeyEvent& ev);
    void HandleLevelCompleteKey(const KeyEvent& ev);
    void HandleConfirmKey(const KeyEvent& ev);
    void HandleUnjumblingEdit(const EditResult& r);
    void CollectLetterSpoken(char letter);
    // Letters read out: `none` when there are none, else the introduction
    // and the letters one by one, or in one text phonetically.
    void SpeakLetters(const std::string& letters, const QString& none, const QString& intro,
                      const QString& phoneticIntro, bool phonetic);
    std::string PhoneticLetters(const std::string& letters) const;
    void CheckSolution();
    void ScoreWord();
    void ShowSolutionEntry();
    void ShowPanels();
    void DrawMaze(QPainter& p, QImage& img) const;
    void DrawWordStrip(QPainter& p, QImage& img) const;
};

}  // namespace korvane::lettertrail
