// The dominoes core that both dominoes games share: the double-six set and
// its shuffle, the deal of two hands of seven with the redeal until a
// double is dealt, the boneyard, the spoken names of dominoes, the
// computer's candidates ordered by weight, and the byte layout of the
// parts of a saved game that both games store alike.
//
// A game derives its model from DominoTable and adds its own layout (the
// spinner and its arms, or the chain) and its rules: which domino can be
// played now, when a hand is over, how a hand is scored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameFiles.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"

namespace korvane::dominoes {

inline constexpr int kSetSize = 28;
inline constexpr int kHandSize = 7;

// A domino: two pip counts 0..6; (-1, -1) stands for no domino.
struct TDomino {
    std::int32_t First = -1;
    std::int32_t Second = -1;

    bool isDouble() const { return First == Second; }
    bool none() const { return First < 0 && Second < 0; }
    int pips() const { return First + Second; }
    bool has(int pip) const { return First == pip || Second == pip; }
    bool operator==(const TDomino&) const = default;

    static constexpr std::size_t kSize = 8;
    void write(RecordBuffer& b, std::size_t at) const;
    static TDomino read(const RecordBuffer& b, std::size_t at);
};

inline constexpr TDomino kNoDomino{-1, -1};

// The numbers a game gives its states (the saved game stores them).
struct StateNumbers {
    std::uint8_t None, Welcome, StartingHand, PlayerPlay, ComputerPlay, EndOfHand, Scoring, GameEnding, Ending,
        Quitting, StartingNew, ResettingStats, ConfirmingSave, GameOver;
    std::uint8_t ChoosingArm = 255;    // 255: the game has no such state
    std::uint8_t ChoosingStats = 255;

    // The states a game can be saved in (and so resumed in).
    constexpr bool Saveable(std::uint8_t s) const {
        return s == StartingHand || s == PlayerPlay || s == ComputerPlay || s == EndOfHand || s == GameEnding;
    }
};

// Who holds or plays something.
enum Side : int { sidePlayer = 1, sideComputer = 2 };

// A hand: entries 1..Count of Dominoes are in use.
struct THand {
    std::int32_t Count = 0;
    std::array<TDomino, kSetSize> Dominoes{};  // [0] is position 1

    TDomino& at(int position) { return Dominoes[static_cast<std::size_t>(position - 1)]; }
    const TDomino& at(int position) const { return Dominoes[static_cast<std::size_t>(position - 1)]; }
    bool operator==(const THand&) const = default;

    static constexpr std::size_t kSize = 4 + kSetSize * TDomino::kSize;  // 228
    void write(RecordBuffer& b, std::size_t at) const;
    static THand read(const RecordBuffer& b, std::size_t at);
};

// Where a domino of a layout is drawn: 1 horizontal, 2 vertical, and its
// rectangle (left, top, right, bottom).
struct TArmSlot {
    std::uint8_t Orientation = 0;
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TArmSlot&) const = default;

    static constexpr std::size_t kSize = 20;
    void write(RecordBuffer& b, std::size_t at) const;
};

inline constexpr std::uint8_t kHorizontal = 1;
inline constexpr std::uint8_t kVertical = 2;

// ---- names ------------------------------------------------------------

// "Double five.", "Two Five." (the lower half first); every name ends with
// a full stop.
std::string DominoName(const TDomino& d);
// An open end as spoken: the number, or "Blank" for 0.
std::string EndName(int pips);
// "1 point" or n + " points".
std::string PointsText(int n);

// The dominoes a saved block holds, counted: with the layout's, the hands'
// and the boneyard's, every domino of the set exactly once.
class SetTally {
public:
    // False for a domino that is not of the set (a half outside 0..6) or
    // was added before.
    bool Add(const TDomino& d);
    bool Whole() const { return count_ == kSetSize; }

private:
    std::array<bool, 49> seen_{};
    int count_ = 0;
};

// The open end of a line of `count` dominoes laid out from the pip `start`
// (the spinner's, or the first domino's): domino(i), i from 1 in laying
// order, joins the end before it with its matched half, the second when
// openFirst(i) (stored as (open, matched)), else the first. nullopt when
// one of them does not join.
template <class Domino, class OpenFirst>
std::optional<int> LineEnd(int start, int count, Domino domino, OpenFirst openFirst) {
    int end = start;
    for (int i = 1; i <= count; ++i) {
        const TDomino d = domino(i);
        const bool open = openFirst(i);
        if ((open ? d.Second : d.First) != end) return std::nullopt;
        end = open ? d.First : d.Second;
    }
    return end;
}

// ---- the table both games share -------------------------------------

class DominoTable {
public:
    virtual ~DominoTable() = default;

    std::array<TDomino, kSetSize> DominoSet{};  // [0] is entry 1
    std::int32_t NextBoneyardIndex = 1;         // 1..29; 29: the boneyard is empty
    THand ComputerHand;
    THand PlayerHand;
    std::int32_t ActiveIndex = 0;               // the player's active domino, 0 while the hand is empty
    std::uint8_t WhoseTurn = 0;                 // 1 player, 2 computer
    std::int32_t ComputerScore = 0;
    std::int32_t PlayerScore = 0;
    std::int32_t GameWinningScore = 100;

    // ---- the game's rules ----
    // True when the domino can be played on the layout now.
    virtual bool IsPlayable(const TDomino& d) const = 0;
    // The hand is over (a player went out, the hand is blocked, or what
    // else ends a hand in the game).
    virtual bool HandOver() const { return HandBlocked() || HandsEmpty(); }
    // Empties the layout for a new hand.
    virtual void ClearLayout() = 0;

    // ---- the set, the deal, the boneyard ----
    void MakeDominoSet();
    // 1000 exchanges of the first entry with a random one; the set is never
    // rebuilt, so each shuffle starts from the order the last one left.
    void ShuffleDominoes(Random& rng);
    // Shuffle, seven to each hand (the computer first), layout emptied.
    void DealHands(Random& rng);
    bool HandsHaveDouble() const;
    // Deals until a double is dealt; the active domino is the first.
    void DealUntilDouble(Random& rng);
    // The highest double dealt: who holds it (1 player, 2 computer, 0 none)
    // and its position in that hand.
    int FindHighestDouble(int& position) const;
    TDomino& SetEntry(int i) { return DominoSet[static_cast<std::size_t>(i - 1)]; }
    const TDomino& SetEntry(int i) const { return DominoSet[static_cast<std::size_t>(i - 1)]; }
    int BoneyardCount() const { return kSetSize + 1 - NextBoneyardIndex; }
    bool BoneyardEmpty() const { return NextBoneyardIndex > kSetSize; }
    // The boneyard's next domino (the caller checks that it is not empty).
    TDomino TakeFromBoneyard();

    // ---- hands ----
    THand& Hand(int side) { return side == sidePlayer ? PlayerHand : ComputerHand; }
    const THand& Hand(int side) const { return side == sidePlayer ? PlayerHand : ComputerHand; }
    // Takes the domino out; the player's active domino becomes the first
    // of the player's hand (0 when it is empty), whoever played.
    TDomino RemoveFromHand(THand& hand, int position);
    void AppendToHand(THand& hand, const TDomino& d);
    bool HasPlayable(const THand& hand) const;
    bool HandsEmpty() const { return ComputerHand.Count == 0 || PlayerHand.Count == 0; }
    // The boneyard is empty and neither hand can play.
    bool HandBlocked() const;
    // The player's active domino (kNoDomino when there is none).
    TDomino ActiveDomino() const;
    // The positions of the playable dominoes of a hand, heaviest first;
    // equal weights keep their hand order.
    std::vector<int> CandidatesByWeight(const THand& hand) const;

    // ---- the saved game ----
    // The head of a saved game block (state, active domino, turn, hands):
    // 468 bytes from `at`.
    static constexpr std::size_t kHeadSize = 468;
    void WriteHead(RecordBuffer& b, std::size_t at, std::uint8_t state) const;
    std::uint8_t ReadHead(const RecordBuffer& b, std::size_t at);
    // The tail (scores, the set, the boneyard index, the winning score):
    // 240 bytes from `at`.
    static constexpr std::size_t kTailSize = 240;
    void WriteTail(RecordBuffer& b, std::size_t at) const;
    void ReadTail(const RecordBuffer& b, std::size_t at);
    // Range checks of what a saved block holds at the head (the hand
    // counts, the active domino, the turn) and the tail: each score within
    // 0 .. the winning score less one plus `mostPast`, the most the last
    // points of a game (a play, the end of the hand) can carry a score past
    // it; the set a shuffle of the 28 dominoes; the boneyard within it; a
    // winning score of the option.
    static bool HeadValid(const RecordBuffer& b, std::size_t at);
    static bool TailValid(const RecordBuffer& b, std::size_t at, int mostPast);
    // The scores agree with the state the block was saved in: a game in
    // play (a turn, a hand about to start) has both below the winning
    // score, a game ending has one at it. A hand that has ended and waits
    // for its scoring may hold a score that its last play carried past the
    // winning score less one by up to `mostPlay` (0 where plays do not
    // score); a play that reaches the winning score ends the hand, and the
    // game is then saved in that state.
    static bool ScoresFitState(const RecordBuffer& b, std::size_t tail, std::uint8_t state, const StateNumbers& st,
                               int mostPlay);
    // A block saved as a hand that has ended holds a hand that is over (the
    // read game; the end-of-hand timer scores it when it is resumed).
    bool SavedHandFits(std::uint8_t state, const StateNumbers& st) const { return state != st.EndOfHand || HandOver(); }
    // Adds the dominoes in the hands (their places in use) and in the
    // boneyard to `held`; false when one is no domino of the set or is
    // held twice. (HeadValid and TailValid first.)
    static bool HeldValid(const RecordBuffer& b, std::size_t head, std::size_t tail, SetTally& held);
};

// Where the game block of a saved game begins (after the 11-byte tag and
// a pad byte).
inline constexpr std::size_t kGameBlockOffset = 12;

// The tagged saved game of a dominoes game: an 11-byte tag ("QAL001"), the
// block at 12, and the games' wordings.
SavedGameFormat DominoSavedGame(std::string file, std::string tag, std::size_t size, RecordCheck check);

// A pip count read from a file: -1..6.
bool PipsValid(const RecordBuffer& b, std::size_t at);
// The pips of a whole double-six set: each number on eight halves.
inline constexpr int kSetPips = 8 * (0 + 1 + 2 + 3 + 4 + 5 + 6);
// A games-played and games-won pair of the statistics as play leaves it:
// each 0 .. kMostCount, no more games won than played.
bool PlayedWonReadable(std::int32_t played, std::int32_t won);
// One game more in such a pair; each count stops at kMostCount.
void CountGameIn(std::int32_t& played, std::int32_t& won, bool wonIt);
// The three winning scores of the option.
bool WinningScoreValid(std::int32_t score);
// 50, 75, 100, 50; another value stays.
std::int32_t NextWinningScore(std::int32_t score);

// ---- sentences both games speak ------------------------------------

std::string HandCountsText(const DominoTable& t);
std::string BoneyardCountText(const DominoTable& t);
std::string ScoresText(const DominoTable& t);
// "You have played 1 game and won 2." and the like.
std::string PlayedAndWonText(int played, int won);
// The computer drew n dominoes.
std::string ComputerDrawText(int n, bool verbose);
// Nothing in the hand is playable (Shift+arrows).
std::string NothingPlayableText(bool boneyardEmpty, bool verbose);
// The end of the game: who won, with both scores.
std::string GameResultText(const DominoTable& t);
bool PlayerWonGame(const DominoTable& t);

}  // namespace korvane::dominoes
