// Draw dominoes: one chain with two open ends, which dominoes it takes and
// how they are laid at each end, the computer's choice of domino and end,
// the pips scored at the end of a hand, the options record QEM.opt and the
// saved game QEM.gam.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Dominoes.h"
#include "GameFiles.h"
#include "platform/ShellFieldOffsets.h"

namespace korvane::pickbones {

using dominoes::TDomino;

// The game states; the saved game stores these numbers.
enum GameStates : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_StartingHand = 2,
    gs_PlayerPlay = 3,
    gs_ComputerPlay = 4,
    gs_EndOfHand = 5,
    gs_Scoring = 6,
    gs_GameEnding = 7,
    gs_Ending = 8,
    gs_Quitting = 9,
    gs_StartingNew = 10,
    gs_ResettingStats = 11,
    gs_ConfirmingSave = 12,
    gs_GameOver = 13,
};

// The state numbers as the shared flow and the saved game know them.
inline constexpr dominoes::StateNumbers kStates{.None = gs_None,
                                                 .Welcome = gs_Welcome,
                                                 .StartingHand = gs_StartingHand,
                                                 .PlayerPlay = gs_PlayerPlay,
                                                 .ComputerPlay = gs_ComputerPlay,
                                                 .EndOfHand = gs_EndOfHand,
                                                 .Scoring = gs_Scoring,
                                                 .GameEnding = gs_GameEnding,
                                                 .Ending = gs_Ending,
                                                 .Quitting = gs_Quitting,
                                                 .StartingNew = gs_StartingNew,
                                                 .ResettingStats = gs_ResettingStats,
                                                 .ConfirmingSave = gs_ConfirmingSave,
                                                 .GameOver = gs_GameOver};

inline constexpr int kChainSize = 55;
// The most the end of a hand scores: the pips left in a hand, at most the
// whole set's. (A score below the winning score before the end of a hand
// is carried at most this far past it.)
inline constexpr int kMostHandPoints = dominoes::kSetPips;
inline constexpr int kFirstPosition = 28;

enum End : int { endLeft = 1, endRight = 2 };

// What the end of a hand says and scores.
struct HandResult {
    std::string text;
    int computerPoints = 0;
    int playerPoints = 0;
};

class DrawGame : public dominoes::DominoTable {
public:
    DrawGame();

    std::int32_t LeftIndex = 0;   // positions of the outer dominoes; 0 while the chain is empty
    std::int32_t RightIndex = 0;
    std::int32_t LeftEnd = -1;    // the pips open at each end
    std::int32_t RightEnd = -1;
    std::array<TDomino, kChainSize> Chain{};               // [0] is position 1, in drawing order
    std::array<dominoes::TArmSlot, kChainSize> Slots{};    // positions 4..52 are drawn

    TDomino& at(int p) { return Chain[static_cast<std::size_t>(p - 1)]; }
    const TDomino& at(int p) const { return Chain[static_cast<std::size_t>(p - 1)]; }
    const dominoes::TArmSlot& slot(int p) const { return Slots[static_cast<std::size_t>(p - 1)]; }
    bool ChainEmpty() const { return LeftIndex == 0 && RightIndex == 0; }

    // ---- the rules ----
    bool IsPlayable(const TDomino& d) const override;
    // The two ends differ and the domino holds both.
    bool FitsBothEnds(const TDomino& d) const;
    // The first domino of the hand, at the middle of the chain as dealt.
    void PlaceFirst(const TDomino& d);
    void PlaceOnLeft(const TDomino& d);
    void PlaceOnRight(const TDomino& d);
    void PlaceOn(int end, const TDomino& d) { end == endLeft ? PlaceOnLeft(d) : PlaceOnRight(d); }
    // The end a domino that does not fit both goes to: the left when a half
    // matches it, else the right.
    int PlainEnd(const TDomino& d) const { return d.has(LeftEnd) ? endLeft : endRight; }
    void ClearLayout() override { LeftIndex = RightIndex = 0; }
    // Whether the chain stores its domino at position p as (open, matched),
    // so that the matched half faces the domino before it along the chain's
    // path: where the path runs leftwards or upwards.
    static bool OpenHalfFirst(int p);

    // ---- the computer ----
    // The position in the computer's hand of the domino it plays.
    int ChooseComputerDomino() const;

    // ---- the end of the hand ----
    static int HandValue(const dominoes::THand& h);
    HandResult ScoreEndOfHand() const;

    // ---- the saved game block (at kGameOffset of QEM.gam) ----
    static constexpr std::size_t kGameOffset = dominoes::kGameBlockOffset;
    static constexpr std::size_t kRecordSize = 2276;
    void write(RecordBuffer& b, std::uint8_t state) const;
    std::uint8_t read(const RecordBuffer& b);
    static bool RecordValid(const RecordBuffer& b);
};

SavedGameFormat PickbonesSavedGame();

// ---- spoken texts ----
std::string OpenEndsText(const DrawGame& g);
std::string EndQuestion(const DrawGame& g, const TDomino& d);
std::string StatisticsText(int played, int won, bool verbose);

// ---- QEM.opt ----
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 20;
    static constexpr ShellFieldOffsets kShellFields{
        .music = 0, .soundEffects = 1, .verbose = 2, .voiceRate = 4, .schemeChoice = 3};
    std::uint8_t SchemeChoice = 2;
    std::int32_t GamesPlayed = 0;
    std::int32_t GamesWon = 0;
    std::int32_t WinningScore = 100;

    RecordBuffer write() const;
    static TOptions read(const RecordBuffer& b);
    // The game's own fields as the program writes them: the colour choice
    // 1 or 2, a winning score of 50, 75 or 100, counts within 0 ..
    // kMostCount and no more games won than played. (The shell's switches
    // and rate are checked with ShellFieldsReadable.)
    static bool Valid(const RecordBuffer& b);
};

}  // namespace korvane::pickbones
