// Hearts for South against three computer seats: the deal, the passing of
// three cards, South's rule checks, the computer players, the tricks, the
// penalty points of a round with shooting the moon, and the end at 100
// points. The game record here is the saved game, byte for byte.
//
// The game runs by its state byte: entering a state runs its step (a
// computer's card, a trick, the scoring) and speaks its prompt, so one key
// of the player's can run a whole chain of computer turns. Everything said
// and played goes through the HeartsTable the program gives; the program
// adds the keys, the card controls and the files.
// Plain C++: no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Cards.h"
#include "Random.h"
#include "RecordFile.h"
#include "Seats.h"
#include "TableVoice.h"

namespace korvane::pointtricks {

using TDeckCard = cards::TDeckCard8;
using tricks::TSeat;
using tricks::seNone;
using tricks::seSouth;
using tricks::seWest;
using tricks::seNorth;
using tricks::seEast;

inline constexpr const char* kGameName = "Hearts";
inline constexpr int kHandSize = 13;
inline constexpr int kPenaltyCards = 14;
inline constexpr int kGameEndScore = 100;
inline constexpr int kMoonPoints = 26;
inline constexpr int kRoundPoints = 26;  // a round's penalty points, shared out

enum TGameState : std::uint8_t {
    gs_NoGame = 0,
    gs_WaitingToDeal = 1,
    gs_Dealing = 2,
    gs_ChoosingPass = 3,   // South marking cards to pass
    gs_PassChosen = 4,     // three cards marked
    gs_ComputersPass = 5,  // the computers choosing theirs
    gs_WaitingToPlay = 6,
    gs_WestTurn = 7,
    gs_NorthTurn = 8,
    gs_EastTurn = 9,
    gs_SouthTurn = 10,
    gs_TrickComplete = 11,
    gs_RoundComplete = 12,
    gs_GameOver = 13,
};

enum TPassDirection : std::uint8_t { pdLeft = 0, pdRight = 1, pdAcross = 2, pdNone = 3 };

// The game's sounds, by their index in the wave list.
enum HeartsSound : int { sndHeartPlayed = 0, sndQSPlayed = 1, sndCardMove = 2, sndGameWon = 3, sndBrokenHearts = 4 };

// ---- cards ----------------------------------------------------------------

// The card of a hearts Id (1..52; see TDeckCard8::FromHeartsId).
inline TDeckCard CardOf(int id) { return TDeckCard::FromHeartsId(id); }
inline TDeckCard CardOf(char suit, int rank) { return CardOf(cards::HeartsIdOf(suit, rank)); }
// Clubs 1, diamonds 2, hearts 3, spades 4; anything else 0.
int SuitNumber(char suit);
// The suit word of the rule messages: "clubs" ... "spades", else "unknown".
std::string SuitName(char suit);
// "Queen of Spades", "10 of Hearts".
std::string GetCardName(const TDeckCard& c);
bool IsHeart(const TDeckCard& c);
bool IsQueenOfSpades(const TDeckCard& c);
inline bool IsPenaltyCard(const TDeckCard& c) { return IsHeart(c) || IsQueenOfSpades(c); }
// Points of one card: 1 a heart, 13 the queen of spades.
int PenaltyPoints(const TDeckCard& c);
// The card record as the numbering gives it for its Id.
bool IsValidCard(const TDeckCard& c);
// Sorts by Id from high to low: spades, hearts, clubs, diamonds, each from
// the ace down.
void SortCards(std::span<TDeckCard> cards);

// ---- the game record (the saved game) ----------------------------------------

using SeatInts = std::array<std::int32_t, tricks::kSeats>;
using SuitInts = std::array<std::int32_t, cards::kSuitCount>;  // clubs, diamonds, hearts, spades

struct THeartsGame {
    static constexpr std::size_t kSize = 1480;

    std::uint8_t State = gs_NoGame;
    SeatInts Scores{};
    std::array<TDeckCard, cards::kDeckSize> Deck{};
    std::int32_t DeckCount = cards::kDeckSize;
    std::array<std::array<TDeckCard, kHandSize>, tricks::kSeats> Hands{};
    SeatInts HandCounts{};
    std::array<std::uint8_t, 3> Skill{};  // West, North, East
    std::array<std::array<TDeckCard, kPenaltyCards>, tricks::kSeats> Penalty{};
    SeatInts PenaltyCounts{};
    std::array<TDeckCard, tricks::kSeats> Trick{};
    std::int32_t TrickCount = 0;
    std::uint8_t Leader = seNone;
    char SuitLed = 0;
    std::uint8_t FirstTrick = 0;
    std::uint8_t PassDirection = pdNone;
    std::int32_t Cursor = 0;  // position in South's hand, from 1
    std::array<std::uint8_t, cards::kDeckSize> Faces{};  // card controls of Id 1..52: 0 face up, 1 face down
    SuitInts TimesLed{};
    std::array<std::uint8_t, cards::kSuitCount> VoidShown{};
    SuitInts CardsPlayed{};
    std::uint8_t QueenTaken = 0;

    RecordBuffer write() const;
    // Nothing when the record is not exactly one of this size, or any
    // state, count, index, seat, direction or card is out of range (a
    // saved game is always one in play, in a state that S allows): scores
    // below the game's end, in rounds of 26 points; penalty cards that are
    // penalty cards, taken once; the hands, the trick and the cards played
    // as the deal and the turns leave them.
    static std::optional<THeartsGame> read(const RecordBuffer& b);
};

// The states in which a game can be saved.
bool IsSaveState(int state);

// ---- what the model needs of the program ----------------------------------------

// The table: what the model shows and asks. It speaks through a TableVoice.
class HeartsTable {
public:
    virtual ~HeartsTable() = default;
    // The seat's hand in hand order: South's face up, the others' face down.
    virtual void LayOutHand(TSeat) {}
    // A card played to the trick at the seat's place, face up, in front;
    // the program lets pending window events run.
    virtual void ShowTrickCard(TSeat, const TDeckCard&) {}
    virtual void HideTrick() {}
    virtual void HideAllCards() {}
    virtual void ShowRunningScores() {}
    virtual void HighlightCursorCard() {}
    // A card of South's marked (raised) or unmarked (lowered).
    virtual void PassMarkShown(const TDeckCard&, bool marked) {}
    virtual bool SavedGameExists() { return false; }
    // State 13: the end timer runs GameOver 300 ms later.
    virtual void StartEndTimer() {}
    // A finished game's result for the statistics.
    virtual void GameResult(bool won) {}
    // One of the internal errors: the program shows `shown` and closes.
    virtual void InternalError(const std::string& shown) {}

    // Events for the simulation tool.
    virtual void CardsPassed(TSeat, std::span<const TDeckCard>) {}
    virtual void RoundVoid(TSeat) {}
    virtual void TrickTaken(TSeat leader, std::span<const TDeckCard>, TSeat winner) {}
    virtual void RoundScored(const SeatInts& points) {}
};

// ---- the game ------------------------------------------------------------------

class Hearts {
public:
    Hearts(cards::TableVoice& voice, HeartsTable& table, Random& rng) : voice_(voice), table_(table), rng_(rng) {}

    THeartsGame game;
    // A game ended at 100 points: F4 still speaks its scores.
    bool Finished = false;

    std::uint8_t State() const { return game.State; }
    std::uint8_t PreviousState() const { return previous_; }
    bool GameInProgress() const { return game.State != gs_NoGame && game.State != gs_GameOver; }

    // Stores the state, then runs its entry action (which sees the state
    // that was left in PreviousState).
    void SetGameState(std::uint8_t state);
    // The state without its entry action.
    void SetStateQuietly(std::uint8_t state) { game.State = state; }
    // Shift+F2: the current state entered again.
    void RepeatStatePrompt() { SetGameState(game.State); }
    // State 0 with its prompt after a game: the short form (no welcome).
    void EnterIdleAfterGame();
    // The short prompt of state 0 again (after a refused re-zoom).
    void SayIdlePrompt() { SpeakIdlePrompt(true); }

    // ---- the flow ----
    void InitDeck();
    void ShuffleDeck();
    // A new game: scores, hands and trick emptied, no passing last, state 1.
    void StartNewGame();
    // Enter in state 1.
    void DealCards();
    // Enter in state 4: the computers' choice, the exchange, the
    // announcement and the void-hand test.
    void ExchangeCards();
    // Enter in state 6.
    void BeginPlay();
    // Enter in state 10: South's card at the cursor.
    void CheckHumanPlay();
    // The end timer.
    void GameOver();

    // South's next step by the computer players' rules (test tooling): deals
    // in state 1, passes in state 3, begins play in state 6, plays in state
    // 10, ends the game and starts the next in state 13. False when there
    // is nothing South can do or South's card was refused.
    bool AutoStep();

    // ---- South's cursor and passing ----
    void MoveCursorLeft(bool toSuitStart);
    void MoveCursorRight(bool toSuitEnd);
    void SpeakCursorCard();
    void SelectPassCard();
    void DeselectPassCard();
    void SetCursorForTurn();

    // ---- spoken information ----
    std::string TrickCardsText() const;
    std::string PenaltyCountsText() const;
    // Empty when there is no game and no finished game to speak of.
    std::string RunningScoresText() const;
    // "South : 3" ... for the score box.
    std::string ScoreLabel(TSeat s) const;
    int RunningScore(TSeat s) const;

    // ---- rules ----
    static void NextPassDirection(std::uint8_t& direction);
    static TSeat PassTarget(TSeat from, std::uint8_t direction);
    // The seat South receives from; 0 with no passing.
    static TSeat PassSource(std::uint8_t direction);
    void SortHand(TSeat s);
    void SortAllHands();
    void ChoosePassCards(TSeat s);
    void ExchangePassedCards();
    TSeat FindVoidHand() const;
    void FindFirstLeader();
    bool HeartsAreBroken() const { return game.CardsPlayed[2] > 0; }
    int CountPenaltyPoints(TSeat s) const;
    bool IsGameOver() const;
    // 1 South won (ties go to South), 2 lost.
    int GameWinner() const;

    // ---- the computer players ----
    // The cards the seat may play now, in hand order.
    std::vector<TDeckCard> Candidates(TSeat s) const;
    // Builds the seat's candidates and chooses one (also used for South by
    // the simulation tool).
    TDeckCard ChooseHeartsPlay(TSeat s);
    TDeckCard ChooseLeadCard(TSeat s);
    TDeckCard ChooseFollowCard(TSeat s);
    TDeckCard ChooseDiscard(TSeat s);
    void SetCandidates(std::vector<TDeckCard> c) { cand_ = std::move(c); }

    // Candidate queries: 1-based positions in the candidate list, 0 none.
    int CountCandidatesOfSuit(char s) const;
    int FirstCandidateOfSuit(char s) const;
    int LastCandidateOfSuit(char s) const;
    int HighestCandidateBelow(int rank, char s) const;
    int LowestCandidateAbove(int rank, char s) const;
    int FindCandidate(int rank, char s) const;
    bool HasCandidate(int rank, char s) const { return FindCandidate(rank, s) != 0; }
    int LowestCandidate() const;
    char LongestSuit();
    char ShortestSuit();
    int LowestOfSuits(std::string_view suits) const;
    // The suits safe to lead, as letters; empty when none is.
    std::string FindSafeLeadSuits(TSeat s) const;
    int HighestRankInTrick(char s) const;
    int PenaltyCardsInTrick() const;
    bool AllPenaltyCardsGone() const;
    int PenaltyCardsTaken() const;
    bool OnlyOneSeatPenalised() const;
    TSeat MoonShooter() const;

    // ---- cards in hands ----
    int HandCount(TSeat s) const { return game.HandCounts[tricks::At(s)]; }
    // Position from 1.
    const TDeckCard& HandCard(TSeat s, int pos) const { return game.Hands[tricks::At(s)][std::size_t(pos - 1)]; }
    // 1-based position of a card in a hand, 0 when it is not there.
    int FindInHand(TSeat s, int id) const;
    bool HoldsCard(TSeat s, char suit, int rank) const { return FindInHand(s, cards::HeartsIdOf(suit, rank)) != 0; }
    int MarkedCount(TSeat s) const;
    // The seat's turn state: 10 South, 7 West, 8 North, 9 East.
    static std::uint8_t TurnState(TSeat s);

private:
    void OnEnterState(std::uint8_t state);
    void SpeakIdlePrompt(bool afterGame);
    void ComputerPlayTurn(TSeat s);
    void PlayCardToTrick(TSeat s, int pos);
    void CompleteTrick();
    TSeat TrickWinner() const;
    void TakeTrick(TSeat winner);
    void ScoreRound();
    void AfterExchange();
    bool DeclareVoidRound();
    void InternalError(const std::string& number, const std::string& what);
    const TDeckCard& cand(int pos) const { return cand_[std::size_t(pos - 1)]; }
    TSeat TurnSeat(std::uint8_t state) const;

    cards::TableVoice& voice_;
    HeartsTable& table_;
    Random& rng_;
    std::uint8_t previous_ = gs_NoGame;
    std::vector<TDeckCard> cand_;
};

}  // namespace korvane::pointtricks
