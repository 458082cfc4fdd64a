// Tri-peaks solitaire: 28 cards in three overlapping peaks of four rows,
// the bottom row face up, a stock of 23 and a discard pile. Exposed cards go
// onto the discard one rank up or down (King and Ace neighbours); streaks
// score more, peaks and cleared boards earn bonuses, a cleared board a free
// deal. The game record (the undo snapshot and the body of the saved game),
// the deal, play, the cursor and its reports, the end of the game, the
// statistics of short and long games and the byte layouts of JIR.opt and
// JIR.gam. Plain C++: what is said and played goes to a TableVoice, what
// is shown and the timers to a TriPeaksTable.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Cards.h"
#include "Counts.h"
#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "Staggered.h"
#include "TableVoice.h"

namespace korvane::threecrests {

using cards::Place;

inline constexpr int kRows = 4;
inline constexpr int kPositions = 10;
inline constexpr int kBoardCards = 28;
inline constexpr int kStockSize = 23;
inline constexpr int kMaxDeals = 2;
inline constexpr int kPeaks = 3;

// The most one board can score: its 28 cards in one streak (a streak of n
// cards earns 100 n x n) and the three peak bonuses.
inline constexpr int kMostPointsOnABoard = 100 * kBoardCards * kBoardCards + 500 + 1000 + 5000;
// The score a game stops at instead of wrapping. Getting there takes more
// than 11,000 boards cleared in one game, which no game comes near.
inline constexpr std::int32_t kMostScore = kMostTotal;

enum TGameState : std::uint8_t {
    gs_Welcome = 0,
    gs_None = 1,
    gs_Playing = 2,
    gs_GameOver = 3,
    gs_ChooseStatistics = 4,
    gs_ChooseStatisticsReset = 5,
    gs_ConfirmQuit = 6,
    gs_ConfirmEnd = 7,
    gs_ConfirmNewGame = 8,
};
inline constexpr std::uint8_t kLastState = gs_ConfirmNewGame;

inline constexpr std::uint8_t kShortGame = 1;
inline constexpr std::uint8_t kLongGame = 2;

// The program's waves, by index.
enum TriPeaksSound : int {
    snd_BoardComplete = 0,
    snd_Bonus = 1,
    snd_CardMove = 2,
    snd_Pop = 3,
    snd_GameStart = 4,
    snd_GameOver = 5,
    snd_NewDeal = 6,
    snd_EdgeOfBoard = 7,
};

inline constexpr std::uint8_t kFaceUp = 1;
inline constexpr std::uint8_t kFaceDown = 2;

// The 28 places of the board, by row (row 0 the three peaks).
bool UsedPlace(Place p);
// Where the picture of a place lies at normal size (71 x 96).
int PictureLeft(Place p);
int PictureTop(int row);

// A board cell, 12 bytes: the picture reference (written as 4 zero bytes,
// ignored on reading), Present, Face, 2 pad bytes, the card id.
struct TBoardCell {
    static constexpr std::size_t kSize = 12;
    std::uint8_t Present = 0;
    std::uint8_t Face = kFaceDown;
    std::int32_t Card = 0;

    void write(RecordBuffer& b, std::size_t off) const;
    static TBoardCell read(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TBoardCell&, const TBoardCell&) = default;
};

// TTriPeaksGame, 624 bytes.
struct TTriPeaksGame {
    static constexpr std::size_t kSize = 624;

    std::uint8_t State = gs_None;
    std::uint8_t GameType = kShortGame;
    std::array<TBoardCell, kRows * kPositions> Board{};
    std::int32_t ActiveRow = -1;
    std::int32_t ActivePosition = -1;
    std::array<std::int32_t, kStockSize> Stock{};  // entries 1..23; the next to turn is entry StockCount
    std::int32_t StockCount = 0;
    TBoardCell Discard;
    std::int32_t Streak = 0;
    std::int32_t PeaksCleared = 0;
    std::int32_t Score = 0;
    std::int32_t BoardsCleared = 0;
    std::int32_t DealsLeft = 0;

    TBoardCell& cell(Place p) { return Board[static_cast<std::size_t>(p.row * kPositions + p.col)]; }
    const TBoardCell& cell(Place p) const { return Board[static_cast<std::size_t>(p.row * kPositions + p.col)]; }
    std::int32_t& stock(int k) { return Stock[static_cast<std::size_t>(k - 1)]; }
    std::int32_t stock(int k) const { return Stock[static_cast<std::size_t>(k - 1)]; }
    Place active() const { return {ActiveRow, ActivePosition}; }

    void write(RecordBuffer& b, std::size_t off) const;
    static TTriPeaksGame read(const RecordBuffer& b, std::size_t off);
    // A game in play: the state, the type, cells only on the 28 places,
    // card ids 1..52 each at most once, the counts, the active place none
    // or a face-up card; the peaks cleared those missing from the board,
    // the streak no longer than the cards gone from it, the score and the
    // boards cleared within what play reaches; not finished (the board
    // cleared, or no stock, deal or card to play left: both end at once).
    static bool CheckSaved(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TTriPeaksGame&, const TTriPeaksGame&) = default;
};

// TTriPeaksStatistics, 24 bytes.
struct TTriPeaksStatistics {
    static constexpr std::size_t kSize = 24;
    std::int32_t LastScore = 0;
    std::int32_t LastBoards = 0;
    std::int32_t HighScore = 0;
    std::int32_t MostBoards = 0;
    std::int32_t TotalBoards = 0;
    std::int32_t GamesPlayed = 0;
    // As the results of the games make them: all zero before the first
    // game; no count negative or above kMostCount, no score negative or
    // above kMostScore; the latest game's score and boards no more than the
    // best ones, the most boards of a game no more than all the boards, and
    // those no more than every game at the most.
    bool consistent() const;
    // A finished game of `score` with `boards` cleared; once kMostCount
    // games are counted nothing changes.
    void Record(std::int32_t score, std::int32_t boards);
    friend bool operator==(const TTriPeaksStatistics&, const TTriPeaksStatistics&) = default;
};

// JIR.opt, 76 bytes: the card back first, the shell's fields, the short
// and long statistics.
struct TriPeaksOptions : RecordShellFields {
    static constexpr std::size_t kSize = 76;
    static constexpr ShellFieldOffsets kShellFields{.music = 4, .soundEffects = 5, .verbose = 6, .voiceRate = 8,
                                                    .normalWidth = 12, .normalHeight = 16, .actualWidth = 20,
                                                    .actualHeight = 24};
    std::int32_t BackCard = cards::kCardBackPicture;
    std::array<TTriPeaksStatistics, 2> Statistics{};

    TTriPeaksStatistics& StatisticsOf(int gameType) {
        return Statistics[static_cast<std::size_t>(gameType == kLongGame ? 1 : 0)];
    }
    RecordBuffer write() const;
    // Nothing when the back or a count is out of range.
    static std::optional<TriPeaksOptions> read(const RecordBuffer& b);
};

// What the program shows and times for the rules.
class TriPeaksTable {
public:
    virtual ~TriPeaksTable() = default;
    virtual void RedrawBoard() = 0;
    virtual void ShowCounters() = 0;
    // The red panel with "Bonus 500 points!" for two seconds.
    virtual void ShowBonus(int points) = 0;
    // A 250 ms tone; returns when it ends.
    virtual void Tone(int hertz) = 0;
    virtual void StartBoardCompletedTimer() = 0;  // 200 ms
    virtual void StartGameOverTimer() = 0;        // 200 ms
    virtual void SaveStatistics() = 0;            // the options record, after a result is recorded
};

// The tone of a streak of n cards (E5 to E7 of the E major scale).
int StreakTone(int streak);

// Ctrl+key help: the text of a key, "" for a key without one.
std::string KeyHelpText(int vk);

class TriPeaksGame {
public:
    TriPeaksGame(cards::TableVoice& voice, TriPeaksTable& table) : voice_(voice), table_(table) {}

    TTriPeaksGame game;
    std::array<std::int32_t, cards::kDeckSize> Deck{};  // entries 1..52 at index 0..51
    TriPeaksOptions Options;
    // One step back: the game before the last card played or turned.
    std::optional<TTriPeaksGame> Snapshot;
    // Set by every card played, stock card turned and board dealt.
    bool Changed = false;

    void InitBoard();
    void ShuffleDeck(Random& rng);
    // A new game of the chosen type: the counters, the shuffle and the
    // deal. The program then enters gs_Playing and calls AnnounceStart.
    void BeginGame(std::uint8_t gameType, Random& rng);
    // GameStart to its end and "Start " with the starter.
    void AnnounceStart();
    void DealBoard();

    // ---- the rules ----
    int Rank(int id) const { return cards::DecodeCard(id, cards::Ace::Low).rank; }
    bool CanPlayOnDiscard(Place p) const;
    bool NoMovesLeft() const;
    bool GameIsOver() const;
    bool FaceUp(Place p) const;
    bool Playing() const { return game.State == gs_Playing; }
    int CardsOnBoard() const;

    // ---- the keys of play (each only in gs_Playing) ----
    void PlayCard();
    void TurnStockCard();
    // D: the player's deal.
    void PlayerDeal(Random& rng);
    // The end of a cleared board, 200 ms after its third peak.
    void BoardCompleted(Random& rng);
    void UndoLastMove();
    void MoveActiveLeft();
    void MoveActiveRight();
    void SetActiveCell(Place p);
    void ClearActiveCell();

    // ---- the end ----
    void RecordGameResult();

    // ---- reports ----
    void SpeakActiveCard(bool wait);
    void SpeakCardsRevealed();
    void SpeakCardPosition();
    void SpeakTopDiscard();
    void SpeakGameType();
    void SpeakStockCount();
    void SpeakScore();
    std::string PlayingPrompt() const;

private:
    void NewDeal(bool free, Random& rng);
    void AwardBonus();
    void RevealCards();
    void FindNearestExposed(int position);
    void HintDeal();
    void MoveActive(int step);
    std::string RankName(int id) const { return cards::RankName(Rank(id)); }

    cards::TableVoice& voice_;
    TriPeaksTable& table_;
};

// F7: "Here are your statistics for the Long game. High score 9000. ..."
std::string StatisticsText(int gameType, const TTriPeaksStatistics& s);
// "Your Long statistics have been reset."
std::string StatisticsResetText(int gameType);

// JIR.gam, 632 bytes: the tag "JIR001", a pad byte, the game at 8.
inline constexpr std::size_t kSavedGameSize = 632;
inline constexpr std::size_t kGameOffset = 8;
SavedGameFormat TriPeaksSavedGame();
bool SavedGameRecordValid(const RecordBuffer& b);

}  // namespace korvane::threecrests
