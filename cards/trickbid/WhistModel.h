// Nomination whist for South against three computer seats: 13 hands of 13
// down to 1 cards, the cut for the first deal, trumps, bidding with the rule
// for the last bidder, the computer's bids and cards, tricks, hand scores
// and the final results with their statistics. The game record here is the
// saved game, byte for byte.
//
// The game runs by its state byte: entering a state runs its step (a
// computer's bid or card, a trick, the scoring), so one key of the player's
// can run a whole chain. Everything said and played goes through the
// WhistTable the program gives; the program adds the keys, the typed bid,
// the table picture and the files.
// Plain C++: no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "GameFiles.h"
#include "GameStatistics.h"
#include "Random.h"
#include "RecordFile.h"
#include "Seats.h"
#include "TableVoice.h"
#include "ShellFieldOffsets.h"

namespace korvane::trickbid {

using cards::TGameStatistics;
using tricks::TSeat;
using tricks::seNone;
using tricks::seSouth;
using tricks::seWest;
using tricks::seNorth;
using tricks::seEast;

inline constexpr const char* kGameName = "Nomination Whist";
inline constexpr int kMaxHand = 13;
inline constexpr int kNoTrumps = 5;
// The most South can score in a game: every trick of the 13 hands, each
// hand made exactly as bid (10 more).
inline constexpr int kMostPoints = kMaxHand * (kMaxHand + 1) / 2 + 10 * kMaxHand;
// The most a seat can have before the hand of `handSize` cards: the hands
// of 13 down to handSize + 1 each made in full and exactly as bid.
constexpr int MostPointsBefore(int handSize) {
    int most = 0;
    for (int k = handSize + 1; k <= kMaxHand; ++k) most += k + 10;
    return most;
}

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_WaitingToCut = 2,
    gs_WaitingToDeal = 3,
    gs_HandDealt = 4,
    gs_ComputerBids = 5,
    gs_SouthBids = 6,
    gs_BiddingOver = 7,
    gs_ComputerPlays = 8,
    gs_SouthPlays = 9,
    gs_TrickComplete = 10,
    gs_HandComplete = 11,
    gs_GameComplete = 12,
    gs_GameOver = 13,
    gs_ConfirmQuit = 14,
    gs_ConfirmEnd = 15,
    gs_ConfirmNewGame = 16,
    gs_ChooseStatistics = 17,
    gs_ChooseReset = 18,
};

// The game's sounds, by their index in the wave list.
enum WhistSound : int { sndIllegalAction = 0, sndPlayTrump = 1, sndTrumpInHand = 2 };

// ---- cards: numbers 1..52, clubs, diamonds, hearts, spades ------------------

int CardSuit(int card);   // 1 clubs .. 4 spades
int CardRank(int card);   // 1 ace .. 13 king
int CardValue(int card);  // 14 for the ace, else the rank
// "Ten of Hearts", "Ace of Spades"; an impossible rank "Unknown rank of
// Hearts", an impossible suit "Unknown suit".
std::string GetCardName(int card);
// "CARD_C01" (ace of clubs) .. "CARD_S13" (king of spades).
std::string CardResourceName(int card);
// "Trumps are clubs." ... "Trumps are no trumps.".
std::string TrumpsText(int trumps);
// "CLUBS" ... "NO_TRUMPS".
std::string TrumpsResourceName(int trumps);
// The hand order: spades, hearts, clubs, diamonds, each from the ace down.
void SortCards(std::span<std::int32_t> cards);

// ---- the options record (trickbid.opt, 68 bytes) ------------------------------

struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 68;
    static constexpr ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 24, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    TGameStatistics Personal;                        // at 28
    std::array<std::int32_t, tricks::kSeats> GeneralWon{};  // at 48, South to East
    std::uint8_t SortHands = 1;
    std::uint8_t ExactBidding = 0;
    std::uint8_t CyclicTrumps = 1;
    std::uint8_t NoTrumpsAllowed = 0;

    RecordBuffer write() const;
    // Nothing when a count or option byte is out of range: the option bytes
    // 0 or 1; no count negative, no more won than played, the highest
    // scores and the sum of the scores within what the games played give;
    // the general wins, one per game, no more than kMostCount games.
    static std::optional<TOptions> read(const RecordBuffer& b);
    // The games the general statistics count: one win each.
    std::int64_t GeneralGames() const;
};

// ---- the game record (trickbid.gam, 888 bytes with the tag) ------------------

struct TWhistSeat {
    std::uint8_t Computer = 0;
    std::int32_t Count = 0;
    std::array<std::int32_t, kMaxHand> Cards{};
};

using SeatInts = std::array<std::int32_t, tricks::kSeats>;

struct TWhistGame {
    static constexpr std::size_t kSize = 888;
    static constexpr std::size_t kStateOffset = 7;

    std::uint8_t State = gs_None;
    std::array<std::int32_t, 52> Deck{};
    std::array<TWhistSeat, tricks::kSeats> Seats{};
    SeatInts Trick{};  // the card each seat has played to the trick, 0 none
    SeatInts Cut{};
    SeatInts Totals{};
    SeatInts Bids{};
    SeatInts Made{};
    SeatInts HandScores{};
    std::int32_t HandSize = kMaxHand;
    std::int32_t Trumps = 4;
    std::int32_t SuitLed = 0;
    std::uint8_t SeatToPlay = seNone;
    std::uint8_t Leader = seNone;
    std::uint8_t Dealer = seNone;
    std::uint8_t SortHands = 1;
    std::uint8_t ExactBidding = 0;
    std::uint8_t CyclicTrumps = 1;
    std::uint8_t NoTrumpsAllowed = 0;

    // Fills the record from the state byte on (the tag is the frame's).
    void write(RecordBuffer& b) const;
    static TWhistGame read(const RecordBuffer& b);
};

// The states in which a game can be saved.
bool IsSaveState(int state);
// A whole saved record (tag included) with every count, index, seat, card,
// state and option byte in range, and the hands, the trick, the tricks made
// and the totals as the hands played so far leave them.
bool SavedGameValid(const RecordBuffer& b);
// trickbid.gam: tag "TAZ001", the game record from byte 7, the wordings.
SavedGameFormat WhistSavedGame();

// ---- what the model needs of the program ------------------------------------------

// The table: what the model shows and asks. It speaks through a TableVoice.
class WhistTable {
public:
    virtual ~WhistTable() = default;
    // The program enters the state itself (its frame keeps the previous
    // state) and then calls Whist::Enter; false: the model enters it.
    virtual bool EnterState(std::uint8_t) { return false; }
    virtual void ShowCutCard(TSeat, int) {}
    virtual void HideTrick() {}
    // A card played to the trick, face up at the seat's place; the program
    // lets pending window events run.
    virtual void ShowTrickCard(TSeat, int) {}
    virtual void HideHands() {}
    // One card dealt to a seat (South's face up, the others' backs).
    virtual void ShowDealtCard(TSeat, int position) {}
    // A seat's hand drawn again after a card left it or it was sorted.
    virtual void DrawHand(TSeat) {}
    // South's selected card raised (the others down).
    virtual void ShowSelection() {}
    virtual void ShowTrumps(int) {}
    virtual void HideTrumps() {}
    // The panels of this hand (bid, made, score with "**" when exact) and
    // of the totals; the hand size.
    virtual void ShowBid(TSeat) {}
    virtual void ShowMade(TSeat) {}
    virtual void ShowHandScore(TSeat, bool exact) {}
    virtual void ClearHandPanels() {}
    virtual void ShowTotals() {}
    virtual void ShowHandSize() {}
    // The options record changed (statistics): the program saves it.
    virtual void SaveOptions() {}
    // The game in the saved file has ended: the program deletes the file.
    virtual void SavedGameEnded() {}

    // Events for the simulation tool.
    virtual void TrickTaken(TSeat leader, std::span<const int>, TSeat winner) {}
    virtual void HandScored() {}
};

// ---- the game ------------------------------------------------------------------

class Whist {
public:
    Whist(cards::TableVoice& voice, WhistTable& table, Random& rng, TOptions& options)
        : voice_(voice), table_(table), rng_(rng), options_(options) {}

    TWhistGame game;
    // South's selected card, a position from 1; 0 none.
    int Selected = 0;

    std::uint8_t State() const { return game.State; }
    bool GameInPlay() const { return game.State != gs_None && game.State != gs_GameOver; }

    // Enters a state (through the program when it keeps the states).
    void SetGameState(std::uint8_t state);
    // The entry action of the game's states 2..12.
    void Enter(std::uint8_t state);
    // The prompt of the game's states 2..12, verbose or short ("" none).
    std::string StatePrompt(std::uint8_t state, bool verbose) const;

    // ---- the flow ----
    void InitDeck();
    void ShuffleDeck();
    // N: a new game from the options; state 2.
    void StartGame();
    // Enter in state 2.
    void CutForDeal();
    // Enter in state 3.
    void DealHand();
    // Enter in state 4: the dealer bids first.
    void StartBidding();
    // State 6: the digits South has typed.
    std::string TypedBid;
    void TypeDigit(char digit);
    void Backspace();
    // Enter in state 6: South's typed bid; a refused bid is cleared.
    void SouthBid();
    // Enter in state 7: the leader plays first.
    void StartPlaying();
    // Enter or Space in state 9: South's selected card.
    void PlaySelectedCard();
    // Plays the card at a position of the seat to play's hand.
    void CheckHumanPlay(int position);

    // ---- rules ----
    void ChooseTrumps();
    bool BidAllowed(int bid) const;
    // Whether the seat to play bids last this hand.
    bool LastToBid() const;
    // The bid the last bidder may not make: the hand size less the bids
    // made so far; -1 when there is none (exact bidding on, or not last).
    int ForbiddenBid() const;
    int BidsSoFar() const;
    int HandValue(TSeat s) const;
    // The computer's bid for the seat to play (state 5 makes it).
    int ComputerBid() const;
    void MakeComputerBid();
    // The computer's card for the seat to play: a position in its hand.
    int ChooseWhistPlay() const;
    TSeat TrickWinner() const;
    void CompleteTrick();
    void ScoreRound();
    void FinalResults();
    // The seats by total, highest first; equal totals keep South to East.
    std::array<TSeat, tricks::kSeats> Ranking() const;

    // ---- queries on the hand of the seat to play (positions from 1) ----
    int FindCard(int rank, int suit) const;
    int HighestOfSuit(int suit) const;
    int LowestOfSuit(int suit) const;
    int HighestNonTrump() const;
    int LowestNonTrump() const;
    int HighestInTrick(int suit) const;
    int LowestWinner(int suit) const;
    int HighestBelow(int suit) const;
    bool CannotWin(int position) const;
    bool HoldsSuitLed() const;
    bool HoldsTrump() const;
    bool CanPlayCard(int suit) const;
    // The trick so far: cards from the leader up to the seat before the
    // seat to play.
    std::vector<int> TrickSoFar() const;

    // ---- South's selection ----
    void SelectCard(int position, bool quiet);
    void SpeakSelectedCard();
    void MoveToSuit(int direction);  // -1 left, +1 right
    void SelectSuitLed();
    void SelectHighestTrump();
    // South's first card of a suit, 0 none.
    int FirstOfSuit(int suit) const;
    // South's turn: the first card of the suit led, else (with trumps) the
    // first trump, else the first card; spoken unless quiet.
    void SelectForTurn(bool quiet = false);

    // ---- spoken information ----
    void SpeakTrumps();
    void SpeakLeader();
    void SpeakTrickSoFar();
    std::string HandSummaryText() const;
    std::string BiddingSoFarText() const;
    std::string BidsAndMadeText() const;
    std::string TotalScoresText() const;
    std::string PersonalStatisticsText() const;
    std::string GeneralStatisticsText() const;

    // ---- cards in hands ----
    int Count(TSeat s) const { return game.Seats[tricks::At(s)].Count; }
    int Card(TSeat s, int position) const { return game.Seats[tricks::At(s)].Cards[std::size_t(position - 1)]; }
    TSeat ToPlay() const { return static_cast<TSeat>(game.SeatToPlay); }
    bool IsTrump(int card) const { return game.Trumps != kNoTrumps && CardSuit(card) == game.Trumps; }

private:
    bool InfoState() const;
    void NextBidder();
    void SeatTurn(TSeat s, std::uint8_t computerState, std::uint8_t southState);

    cards::TableVoice& voice_;
    WhistTable& table_;
    Random& rng_;
    TOptions& options_;
};

}  // namespace korvane::trickbid
