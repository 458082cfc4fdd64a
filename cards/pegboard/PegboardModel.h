// Cribbage against the computer: two-handed six-card cribbage to 121, in
// series that end when one side has won five games. The records of its
// files, the deal, the discards and the pegging play with the computer's
// choices, the show with self scoring and muggins, the pegs, the game and
// series end, the states with their entry actions and prompts, and the
// named saved games. Plain C++: everything said, played and shown goes
// through the CribbageTable the window implements, so tests play seeded
// rounds with a table of their own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Cards.h"
#include "CribbageScoring.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace korvane::pegboard {

using cards::CribbageCard;

inline constexpr const char* kGameName = "Cribbage";
inline constexpr int kGameHole = 121;    // a score above 120 wins
inline constexpr int kSeriesLength = 5;  // games to win a series
// The most one scoring adds: a hand or crib of 29 (pegging, a go, his heels
// and muggins add less); so a won game ends at 120 + 29 at most.
inline constexpr int kMostScoring = 29;
inline constexpr int kMostScore = kGameHole - 1 + kMostScoring;
inline constexpr int kPegStepMs = 300;   // the peg walk, one hole at a time

// The 38 game states, in the order of their stored values.
enum TGameState : std::uint8_t {
    gs_None,
    gs_FirstDeal,
    gs_CutSameRank,
    gs_DrawingCards,
    gs_PlayerDrawCard,
    gs_DealTheCards,
    gs_Dealing,
    gs_DisplayingScore,
    gs_ClickOnDiscards,
    gs_PlayerDiscard,
    gs_PlayerDiscarding,
    gs_TurnUpACard,
    gs_TurningACard,
    gs_PlayPhase,
    gs_PlayerPlayCard,
    gs_PlayerPlaying,
    gs_ComputerPlayCard,
    gs_ShowPhase,
    gs_ScoringHands,
    gs_ScoreComputerHand,
    gs_ScoreComputerCrib,
    gs_ScorePlayerHand,
    gs_ScorePlayerCrib,
    gs_GetPlayerHandScore,
    gs_GetPlayerCribScore,
    gs_CompleteShowPhase,
    gs_PlayerScoringPlay,
    gs_ComputerScoringPlay,
    gs_ScoringPlayerHand,
    gs_ScoringComputerHand,
    gs_ScoringCrib,
    gs_ConcedeGame,
    gs_PlayerWins,
    gs_ComputerWins,
    gs_AnotherGame,
    gs_EnterNameForSave,
    gs_SelectGameToResume,
    gs_SelectGameToDelete,
};
inline constexpr int kStateCount = 38;

// The states that wait for the player: S, R and D act only in these (S
// not in gs_None), and only these can be stored in a saved game.
bool WaitsForPlayer(int state);
// The states of the name entry and the choosing of a saved game.
inline bool IsSavedGameChoice(int state) {
    return state == gs_EnterNameForSave || state == gs_SelectGameToResume || state == gs_SelectGameToDelete;
}

// The wave list, in index order.
enum Sound : int {
    sndIllegalAction = 0,
    sndPegClick = 1,
    sndComputerWinsGame = 2,
    sndPlayerWinsGame = 3,
    sndKnock = 4,
    sndChooseDiscard = 5,
    sndSelected = 6,
    sndDeselect = 7,
};

enum CribOwnerValue : std::uint8_t { kPlayersCrib = 1, kComputersCrib = 2 };

// ---- records ---------------------------------------------------------------

// TCribbageGame, 1060 bytes: the whole game, and byte for byte a saved game.
// Card arrays hold their cards from index 0; the counts, the active indexes
// and the deck numbers of the rules count from 1 as stored.
struct TCribbageGame {
    static constexpr std::size_t kSize = 1060;

    std::uint8_t State = gs_None;
    std::int32_t HandTop = 0;  // screen top of the player's hand (display)
    std::int32_t ComputerScore = 0;
    std::int32_t PlayerScore = 0;
    std::int32_t ComputerPegFrom = 0;  // where the front peg stood before the last scoring
    std::int32_t PlayerPegFrom = 0;
    std::int32_t ComputerSeriesWins = 0;
    std::int32_t PlayerSeriesWins = 0;
    std::array<CribbageCard, cards::kDeckSize> Deck{};  // Deck[1..52] of the rules
    std::int32_t DeckCount = 0;
    CribbageCard TurnUp;
    std::uint8_t CribOwner = kPlayersCrib;
    cribbage::PeggingSequence Pegging;  // PlayedRanks, PlayedCount, RoundTotal, SequenceStart
    std::array<std::uint8_t, 8> KeyFlags{};  // the window's pending second presses, kept as stored
    std::array<CribbageCard, 6> PlayerHand{};
    std::int32_t PlayerHandCount = 0;
    std::int32_t ActiveCard = 0;  // 1..PlayerHandCount, 0 none
    std::array<CribbageCard, 6> ComputerHand{};
    std::int32_t ComputerHandCount = 0;
    std::array<CribbageCard, 4> PlayerPlayed{};
    std::int32_t PlayerPlayedCount = 0;
    std::int32_t PlayerPlayedActive = 0;
    std::int32_t PlayerPlayedHidden = 0;  // the first so many lie face down
    std::array<CribbageCard, 4> ComputerPlayed{};
    std::int32_t ComputerPlayedCount = 0;
    std::int32_t ComputerPlayedHidden = 0;
    std::array<CribbageCard, 4> Crib{};
    std::int32_t CribCount = 0;
    std::int32_t CribActive = 0;
    std::array<std::uint8_t, 4> ShowOrder{};

    void write(RecordBuffer& b) const;
    RecordBuffer write() const;
    // Every field as stored, unchecked; of each card's Selected field only
    // its low byte, the discard mark.
    static TCribbageGame readRaw(const RecordBuffer& b);
    // A saved game: nothing when the size or any value is out of range (a
    // state that cannot be saved, a count, an index, a card, the crib
    // owner, a score or a series count), when the deck is not the 52 cards
    // or a card lies in two places on the table, or when the scores are not
    // a game's: both below the game hole, but in gs_AnotherGame, where the
    // winner's has passed it and its win is in the series.
    static std::optional<TCribbageGame> read(const RecordBuffer& b);
};

// TCribbageOptions, 36 bytes, the one record of pegboard.opt.
struct TCribbageOptions : RecordShellFields {
    static constexpr std::size_t kSize = 36;
    static constexpr ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 2, .voiceRate = 8,
                                                    .normalWidth = 20, .normalHeight = 24, .actualWidth = 28,
                                                    .actualHeight = 32};
    TCribbageOptions() { Music = 1; }

    std::uint8_t ScoreMode = 1;  // 1 auto score, 2 self score, 3 self score with muggins
    std::uint8_t PromptsOnly = 0;
    std::uint8_t ReadHand = 1;
    std::uint8_t SortHand = 2;  // 0 not sorted, 1 ascending, 2 descending
    std::int32_t OverallComputerWins = 0;
    std::int32_t OverallPlayerWins = 0;

    RecordBuffer write() const;
    // Nothing when a value is out of range (the defaults are written then):
    // the scoring mode 1 to 3, the two switches 0 or 1, the sort 0 to 2,
    // the overall wins not negative and no more than kMostCount games.
    static std::optional<TCribbageOptions> read(const RecordBuffer& b);
    // The games the overall results count.
    std::int64_t OverallGames() const { return std::int64_t(OverallComputerWins) + OverallPlayerWins; }
};

// ---- words -------------------------------------------------------------------

// "Ace of clubs.", "10 of hearts.".
std::string CardWords(const CribbageCard& c);
// The caption of a card panel: "A C", "10 H", "Q S".
std::string ShortCardName(const CribbageCard& c);
// "You play an Ace." / "I play a Queen."
std::string PlayWords(bool player, int rank);
// The help of a key with Ctrl (a Windows virtual-key number).
std::string KeyHelpText(int vk);

// ---- the computer's choices and the pegboard ---------------------------------

// The discards: for each choice of four cards kept (positions in order,
// 15 choices), the show scores summed over every starter given; the first
// best choice wins. Returns the two positions (0-based, lower first) of the
// cards that go to the crib.
std::array<int, 2> ChooseDiscards(std::span<const CribbageCard, 6> hand, std::span<const CribbageCard> starters);

// The pegging choice: the index (0-based) of the card the computer plays,
// or -1 when none fits. `seq` is the count so far; the player's hand only
// matters to the go test.
int ChoosePeggingCard(std::span<const CribbageCard> computerHand, std::span<const CribbageCard> playerHand,
                      const cribbage::PeggingSequence& seq);

// True when no card of the hand fits under 31 (an empty hand too).
bool CannotPlay(std::span<const CribbageCard> hand, int roundTotal);

enum class Side { Player = 1, Computer = 2 };

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The ratio of the window's present size to its designed size; each term
// of a position is scaled on its own, with integer division.
struct BoardScale {
    int actualWidth = 1, normalWidth = 1, actualHeight = 1, normalHeight = 1;
    int x(int v) const { return v * actualWidth / normalWidth; }
    int y(int v) const { return v * actualHeight / normalHeight; }
};

// Where a hole of the pegboard lies (hole 1..121), relative to the
// board's top left.
Point PegHolePosition(int hole, Side side, const BoardScale& scale = {});
// Where a side's series peg stands after `wins` games won (1..5).
Point SeriesPegPosition(int wins, Side side, const BoardScale& scale = {});

// ---- what the window does for the game --------------------------------------

class CribbageTable {
public:
    virtual ~CribbageTable() = default;
    virtual void Say(const std::string& text) = 0;         // speaks, cutting off what is being said
    virtual void SayAndWait(const std::string& text) = 0;  // the same, and waits until spoken
    virtual void SoundAndWait(int sound) = 0;              // plays a wave to its end (nothing with effects off)
    virtual void Pause(int ms) = 0;                        // the peg walk's step
    virtual void Show() = 0;                               // the table is drawn again from the game
    virtual void StateChanged(std::uint8_t state) = 0;     // the state byte changed
    virtual void StartComputerPlayTimer() = 0;             // the computer plays when it fires
    virtual void StopComputerPlayTimer() = 0;
    virtual void OptionsChanged() = 0;                     // the overall wins changed: save them
};

// Two pegs a side; the rear one leapfrogs the front one.
struct PegPair {
    std::array<int, 2> hole{};  // 0: not on the board
    int next = 0;               // the peg that moves next
    int shownScore = 0;         // what the side's score panel shows
};

// ---- the game --------------------------------------------------------------------

class PegboardGame {
public:
    // savedGamesFolder: where the named saved games lie (the program's folder).
    PegboardGame(CribbageTable& table, Random& rng, std::string savedGamesFolder = {});

    TCribbageGame& record() { return game_; }
    const TCribbageGame& record() const { return game_; }
    TCribbageOptions options;

    std::uint8_t State() const { return game_.State; }
    std::uint8_t PreviousState() const { return previous_; }
    // Enter a state: the previous one is remembered, the entry action runs.
    void SetGameState(std::uint8_t state);
    // Change the state without its entry action.
    void SetGameStateDirectly(std::uint8_t state);

    // The prompt of a state, piece by piece; empty for a state without one.
    std::vector<std::string> StatePrompt(int state) const;
    // The current state's prompt (F2): waiting for each piece, gs_None not.
    void SpeakStatePrompt();

    // ---- the player's keys ----
    void AdvanceGame();  // Enter, Space
    void CursorLeft() { MoveCursor(-1); }
    void CursorRight() { MoveCursor(1); }
    void CursorUp();
    void CursorDown();
    bool TypingScore() const { return State() == gs_GetPlayerHandScore || State() == gs_GetPlayerCribScore; }
    void TypeDigit(int digit);
    void CancelTypedScore();   // Escape while typing a score
    void ReadScoredCards();    // Shift+F11 while typing a score
    const std::string& TypedScore() const { return typed_; }

    // Reports: F3, F4, F5 (the series; overall on a first press, the reset
    // on a second).
    std::vector<std::string> CardsPlayedReport() const;
    std::vector<std::string> ScoresReport() const;
    std::vector<std::string> SeriesReport() const;
    std::vector<std::string> OverallReport() const;
    void ResetOverallResults();

    // ---- the steps of the game ----
    void NewGame();          // a new series
    void ResetGameScores();  // a new game of the series
    void CutForDeal();
    void DealCards();
    void ChooseComputerDiscards();
    void DiscardSelectedCards();
    void TurnUpStarter();
    void PlayerPlayCard();
    // The computer-play timer fired (nothing unless the computer's turn is
    // still waiting).
    void ComputerPlayTimer();
    void ComputerPlayCard();
    // 1-based index of the computer's card, 0 when none fits.
    int ChooseComputerPlay() const;
    bool PlayerCanPlay(int i) const;
    bool ComputerCanPlay(int i) const;
    bool PlayerCannotPlay() const;
    bool ComputerCannotPlay() const;
    void BeginShowPhase();
    void CheckClaimedScore();
    void ShuffleDeck();

    // ---- display --------------------------------------------------------------
    const PegPair& Pegs(Side side) const { return side == Side::Player ? playerPegs_ : computerPegs_; }
    bool TurnUpShown() const { return turnUpShown_; }
    bool CribLabelShown() const { return cribLabelShown_; }
    // Everything shown again from the record (after a rezoom).
    void RestoreDisplay();

    // ---- named saved games ----
    const std::vector<std::string>& SavedGameFiles() const { return savedFiles_; }
    void RefreshSavedGames();
    bool SavedGamesExist() const { return !savedFiles_.empty(); }
    void StartSaveGame();     // S
    void StartRezoomGame();   // R
    void StartDeleteGame();   // D
    // Keys in the three choosing states (a Windows virtual-key number;
    // letters only without Ctrl or Alt).
    void TypeSaveName(int vk, bool letterAllowed);
    void SelectGameToResume(int vk);
    void SelectGameToDelete(int vk);
    const std::string& TypedName() const { return typedName_; }
    int ChosenFile() const { return chosen_; }
    // Writes and reads a saved game beside the program. `name` is the
    // typed name (letters A to Z); `file` a name from the list.
    bool SaveGame(const std::string& name);
    void RezoomGame(const std::string& file);

    // Score parts of the last show or pegging score (slot 6: its total,
    // slot 7: the player's claim).
    const std::array<int, 10>& ScoreParts() const { return parts_; }

private:
    void EnterState(std::uint8_t state);
    void MoveCursor(int step);
    // Up and Down: the player's active card, or null when the key did
    // something else (the turn-up read, a refusal) or nothing.
    CribbageCard* CardUnderUpOrDown();
    void PlayPeggingCard(Side side, int index);  // 1-based index of the side's hand
    bool ChooseSavedGame(int vk);                // the arrows: true when taken
    void SpeakPieces(const std::vector<std::string>& pieces);  // all waited
    void SpeakCard(const CribbageCard& c, bool wait = true);
    void SpeakRoundTotal();
    void ReadHand(int kind, std::span<const CribbageCard> cards);
    void ClearTable();
    void ClearPlayedPiles();
    void ResetCount();
    void ScoreComputerHand();
    void ScoreComputerCrib();
    void ScorePlayerHand();
    void ScorePlayerCrib();
    void ClaimMuggins(bool crib);
    void NextShowStep();
    void FinishRound();
    // Adds points, walks the pegs; true when the game ended.
    bool AddScore(Side side, int points);
    void MovePeg(Side side);
    void DeclareWinner(Side side);
    void StoreShowParts(const cribbage::ShowParts& p);
    void StorePeggingParts(const cribbage::PeggingParts& p);
    int TrueScore(bool crib) const;
    void SortCards(std::span<CribbageCard> cards) const;
    void ReturnToPreviousState();
    std::string SpelledName(const std::string& name) const;
    std::string SavedGamePath(const std::string& file) const;

    CribbageTable& table_;
    Random& rng_;
    std::string folder_;
    TCribbageGame game_;
    std::uint8_t previous_ = gs_None;
    std::array<int, 10> parts_{};
    std::string typed_;
    PegPair playerPegs_;
    PegPair computerPegs_;
    bool turnUpShown_ = false;
    bool cribLabelShown_ = false;
    std::vector<std::string> savedFiles_;
    std::string typedName_;
    int chosen_ = 0;
};

}  // namespace korvane::pegboard
