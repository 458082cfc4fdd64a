// Fives and threes: the layout of a spinner with four arms, which arms take
// a domino and how it is laid on one, the pip total of the open ends and
// the points it earns by game type, the computer's choice of play, the end
// of a hand, the options record QAL.opt and the saved game QAL.gam.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Dominoes.h"
#include "GameFiles.h"
#include "platform/ShellFieldOffsets.h"

namespace korvane::tallybones {

using dominoes::TDomino;

// The game states; the saved game stores these numbers.
enum GameStates : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_StartingHand = 2,
    gs_PlayerPlay = 3,
    gs_ChoosingArm = 4,
    gs_ComputerPlay = 5,
    gs_EndOfHand = 6,
    gs_Scoring = 7,
    gs_GameEnding = 8,
    gs_Ending = 9,
    gs_Quitting = 10,
    gs_StartingNew = 11,
    gs_ChoosingStats = 12,
    gs_ResettingStats = 13,
    gs_ConfirmingSave = 14,
    gs_GameOver = 15,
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
                                                 .GameOver = gs_GameOver,
                                                 .ChoosingArm = gs_ChoosingArm,
                                                 .ChoosingStats = gs_ChoosingStats};

enum Arm : int { arm_Left = 1, arm_Right = 2, arm_Up = 3, arm_Down = 4 };
inline constexpr std::uint8_t ArmBit(int arm) { return std::uint8_t(1u << arm); }
inline constexpr std::uint8_t kAllArms = 30;
inline constexpr int kArmCapacity = 16;

enum TGameType : std::uint8_t { gt_Threes = 1, gt_Fives = 2, gt_FivesAndThrees = 3 };

std::string GameTypeName(int type);
std::string ArmName(int arm);
// The points a pip total earns in a game type.
int PointsForTotal(int total, int gameType);
// The most one play scores: 30 open pips in fives and threes (the open
// ends never add up to more than 36).
inline constexpr int kMostPlayPoints = 16;
// How far past the winning score less one a score can go: the play that
// reaches it, then the end of that hand (at most a hand's count of
// dominoes).
inline constexpr int kMostPastWinning = kMostPlayPoints + dominoes::kSetSize;
// Whether an arm stores its domino at position p as (open, matched), so
// that the matched half faces the domino before it along the arm's path.
bool OpenHalfFirst(int arm, int p);

struct TLayoutArm {
    std::int32_t EndPips = -1;
    std::int32_t Count = 0;
    std::array<TDomino, kArmCapacity> Dominoes{};       // [0] is position 1, in drawing order
    std::array<dominoes::TArmSlot, kArmCapacity> Slots{};

    TDomino& at(int p) { return Dominoes[static_cast<std::size_t>(p - 1)]; }
    const TDomino& at(int p) const { return Dominoes[static_cast<std::size_t>(p - 1)]; }
    const dominoes::TArmSlot& slot(int p) const { return Slots[static_cast<std::size_t>(p - 1)]; }

    static constexpr std::size_t kSize = 456;
};

// The computer's play: a position in its hand and an arm.
struct ArmPlay {
    int position = 0;
    int arm = 0;
};

// What the end of a hand says and scores.
struct HandResult {
    std::string text;  // empty: nothing is said (the hand ended on the winning score)
    int computerPoints = 0;
    int playerPoints = 0;
};

class FivesGame : public dominoes::DominoTable {
public:
    FivesGame();

    TDomino Spinner = dominoes::kNoDomino;
    std::int32_t SpinnerOrientation = dominoes::kVertical;
    dominoes::TArmSlot SpinnerRect{dominoes::kVertical, 360, 250, 400, 330};
    std::array<TLayoutArm, 4> Arms{};
    std::uint8_t GameType = gt_Fives;

    TLayoutArm& arm(int a) { return Arms[static_cast<std::size_t>(a - 1)]; }
    const TLayoutArm& arm(int a) const { return Arms[static_cast<std::size_t>(a - 1)]; }
    bool SpinnerPlayed() const { return !Spinner.none(); }

    // ---- the rules ----
    bool ArmBlocked(int a) const { return arm(a).Count >= kArmCapacity; }
    // The mask of the arms that take the domino now (all four before the
    // spinner is down).
    std::uint8_t PlayableArms(const TDomino& d) const;
    bool IsPlayable(const TDomino& d) const override { return PlayableArms(d) != 0; }
    // Lays the domino on the arm in drawing order; false when the arm's end
    // matches neither half.
    bool PlaceOnArm(const TDomino& d, int a);
    // The first domino of a hand: the spinner; every arm's end shows its pip.
    void PlaceSpinner(const TDomino& d);
    int PipTotal() const;
    int Points(int total) const { return PointsForTotal(total, GameType); }
    // The pip total after the domino is laid on the arm; nothing when the
    // arm's end matches neither half.
    std::optional<int> TotalAfter(const TDomino& d, int a) const;
    // The hand ends also when a score reaches the winning score.
    bool HandOver() const override;
    void ClearLayout() override;

    // ---- the player's play ----
    // Whether the arm question is asked for a domino that several arms take.
    bool ArmChoiceMatters(const TDomino& d, std::uint8_t mask) const;
    // One of the offered arms at random (100 rounds of exchanges).
    static int RandomArm(std::uint8_t mask, Random& rng);

    // ---- the computer ----
    ArmPlay ChooseComputerDomino() const;

    // ---- the end of the hand ----
    HandResult ScoreEndOfHand() const;

    // ---- the saved game block (at kGameOffset of QAL.gam) ----
    static constexpr std::size_t kGameOffset = dominoes::kGameBlockOffset;
    static constexpr std::size_t kRecordSize = 2576;
    void write(RecordBuffer& b, std::uint8_t state) const;
    std::uint8_t read(const RecordBuffer& b);
    static bool RecordValid(const RecordBuffer& b);
};


SavedGameFormat TallybonesSavedGame();

// ---- spoken texts ----
std::string PlayScoreText(int side, int points);        // "You score 12 points"
std::string PreviewText(int points);                     // "This play will score 0 points."
std::string ArmQuestion(const TDomino& d, std::uint8_t mask, bool verbose);
std::string OpenEndsText(const FivesGame& g);
std::string SpinnerStatusText(const FivesGame& g);
std::string StatisticsText(int type, int played, int won);

// ---- QAL.opt ----
struct TStats {
    std::int32_t Played = 0;
    std::int32_t Won = 0;
};

struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 44;
    static constexpr ShellFieldOffsets kShellFields{
        .music = 0, .soundEffects = 1, .verbose = 2, .voiceRate = 4, .schemeChoice = 8};
    std::uint8_t SchemeChoice = 2;
    std::array<TStats, 3> Stats{};  // game types 1..3
    std::int32_t WinningScore = 100;
    std::uint8_t OptionGameType = gt_Fives;

    TStats& stats(int type) { return Stats[static_cast<std::size_t>(type - 1)]; }
    RecordBuffer write() const;
    static TOptions read(const RecordBuffer& b);
    // The game's own fields as the program writes them: the colour choice
    // 1 or 2, a winning score of 50, 75 or 100, a game type 1..3, and for
    // each type counts within 0 .. kMostCount and no more games won than
    // played. (The shell's switches and rate are checked with
    // ShellFieldsReadable.)
    static bool Valid(const RecordBuffer& b);
};

}  // namespace korvane::tallybones
