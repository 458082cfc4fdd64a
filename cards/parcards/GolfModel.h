// Golf solitaire as nine holes on one of three courses: each hole deals
// seven columns of five face-up cards and a stock of seventeen whose first
// card starts the discard pile; exposed cards go onto the discard one rank
// up or down as the course's rule allows. The game record, the deal, the
// rules, play, navigation, the hole's strokes, the course statistics with
// par, and the byte layouts of parcards.opt, parcards.sts and
// parcards.gam. Plain C++: what is said goes to a TableVoice, the end of a
// hole to a GolfTable.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Cards.h"
#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "TableVoice.h"

namespace korvane::parcards {

using cards::TGolfCard;

inline constexpr int kColumns = 7;
inline constexpr int kColumnCards = 5;
inline constexpr int kStockSize = 17;
inline constexpr int kHoles = 9;
inline constexpr int kCourses = 3;

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_ChooseCourse = 2,
    gs_Playing = 3,
    gs_HoleOver = 4,
    gs_BetweenHoles = 5,
    gs_GameEnding = 6,
    gs_GameOver = 7,
    gs_ConfirmQuit = 8,
    gs_ChooseStatisticsReset = 9,
    gs_ConfirmNewGame = 10,
};
inline constexpr std::uint8_t kLastState = gs_ConfirmNewGame;

// The program's waves, by index.
enum GolfSound : int {
    snd_CardMove = 0,
    snd_Chord = 1,
    snd_Ding = 2,
    snd_GameOver = 3,
    snd_GameStart = 4,
    snd_Pop = 5,
    snd_Squeak = 6,
    snd_Tada = 7,
    snd_IllegalAction = 8,
};

// TGolfColumn, 44 bytes: Count, then five cards; index Count - 1 is exposed.
struct TGolfColumn {
    static constexpr std::size_t kSize = 44;
    std::int32_t Count = 0;
    std::array<TGolfCard, kColumnCards> Cards{};
    const TGolfCard& exposed() const { return Cards[static_cast<std::size_t>(Count - 1)]; }
    friend bool operator==(const TGolfColumn&, const TGolfColumn&) = default;
};

// TGolfGame, 888 bytes.
struct TGolfGame {
    static constexpr std::size_t kSize = 888;

    std::uint8_t State = gs_None;
    std::uint8_t Course = 0;
    std::int32_t Hole = 0;
    std::int32_t TotalStrokes = 0;
    std::array<TGolfColumn, kColumns> Columns{};
    std::int32_t StockCount = 0;
    std::array<TGolfCard, kStockSize> Stock{};
    std::int32_t DiscardCount = 0;
    std::array<TGolfCard, cards::kDeckSize> Discard{};
    std::int32_t ActiveIndex = 0;
    std::int32_t ActiveColumn = 0;

    TGolfColumn& column(int c) { return Columns[static_cast<std::size_t>(c)]; }
    const TGolfColumn& column(int c) const { return Columns[static_cast<std::size_t>(c)]; }
    const TGolfCard& discardTop() const { return Discard[static_cast<std::size_t>(DiscardCount - 1)]; }

    void write(RecordBuffer& b, std::size_t off) const;
    static TGolfGame read(const RecordBuffer& b, std::size_t off);
    // A saved hole in play: the state, course 1..3, hole 1..9, the counts,
    // every card valid and the 52 cards each in one place, the active card
    // on a card of its column; a hole not yet over (cards in the columns,
    // and with the stock used up one of them to play).
    static bool CheckSaved(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TGolfGame&, const TGolfGame&) = default;
};

// parcards.opt, 8 bytes: music, sound effects, verbose, the colour scheme
// (1 black on white, 2 white on black), the voice rate; no window size.
struct GolfOptions : RecordShellFields {
    static constexpr std::size_t kSize = 8;
    static constexpr ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 2, .voiceRate = 4};
    std::uint8_t ColourScheme = 2;
    RecordBuffer write() const;
    // Nothing when the scheme byte is out of range.
    static std::optional<GolfOptions> read(const RecordBuffer& b);
};

// The strokes of one hole: the cards left in the columns (35 at most)
// less those left in the stock (16 at most once the first is turned).
inline constexpr int kMostHoleStrokes = kColumns * kColumnCards;
inline constexpr int kFewestHoleStrokes = -(kStockSize - 1);
// The strokes of one whole game.
inline constexpr int kMostGameStrokes = kHoles * kMostHoleStrokes;
inline constexpr int kFewestGameStrokes = kHoles * kFewestHoleStrokes;
// The best score of a new statistics file made in place of an unreadable
// one (no game scores it).
inline constexpr int kUnreadableBestScore = 999;

// TCourseStatistics, 64 bytes.
struct TCourseStatistics {
    static constexpr std::size_t kSize = 64;
    std::string Name;  // short string of up to 43 characters
    std::int32_t TotalScore = 0;
    std::int32_t GamesPlayed = 0;
    std::int32_t UnderPar = 0;
    std::int32_t OverPar = 0;
    std::int32_t BestScore = 0;

    // Par: the average total of the games played (truncated).
    int Par() const { return GamesPlayed > 0 ? TotalScore / GamesPlayed : 0; }
    // The counters as ScoreCourse and the reset keep them: none negative,
    // the games under and over par among those played, the total within
    // what the games can score, and the best score a game's total (the
    // lowest since the reset, so no more than the average), or the one of
    // a new or replaced file before any game.
    bool CountersReadable() const;
    void write(RecordBuffer& b, std::size_t off) const;
    static TCourseStatistics read(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TCourseStatistics&, const TCourseStatistics&) = default;
};

// parcards.sts, 192 bytes: the three courses in order.
struct GolfStatistics {
    static constexpr std::size_t kSize = 3 * TCourseStatistics::kSize;
    std::array<TCourseStatistics, kCourses> Courses;

    // The three names and zero counters; the best score as given (0 for a
    // new file, 999 in place of an unreadable one).
    static GolfStatistics Defaults(int bestScore);
    TCourseStatistics& course(int n) { return Courses[static_cast<std::size_t>(n - 1)]; }
    const TCourseStatistics& course(int n) const { return Courses[static_cast<std::size_t>(n - 1)]; }
    RecordBuffer write() const;
    // Nothing when a name is no short string of printable characters or a
    // counter is out of range or out of step with the others.
    static std::optional<GolfStatistics> read(const RecordBuffer& b);
};

// The course names of a new statistics file.
std::string DefaultCourseName(int course);

// What the program does when a hole ends.
class GolfTable {
public:
    virtual ~GolfTable() = default;
    // The hole is over (the columns cleared, the stock used up with no move
    // left, or a card asked of an empty stock): EndHole 250 ms later.
    virtual void HoleFinished() = 0;
};

// The end of a hole: its strokes and what to say.
struct HoleResult {
    int strokes = 0;
    bool lastHole = false;
};

class GolfGame {
public:
    GolfGame(cards::TableVoice& voice, GolfTable& table) : voice_(voice), table_(table) {}

    TGolfGame game;
    std::array<TGolfCard, cards::kDeckSize> Deck{};
    GolfStatistics Statistics = GolfStatistics::Defaults(0);
    // Set by every play, stock card and move of the cursor.
    bool Changed = false;

    void InitDeck() { cards::InitDeck(std::span(Deck)); }
    void ShuffleDeck(Random& rng);
    void ClearTable();
    // N: hole 0, no strokes.
    void NewGame();
    // Shuffles, deals, counts the hole and puts the cursor on column 1's
    // exposed card; "Pop" when a card can be played at once.
    void StartHole(Random& rng);
    void DealHole(Random& rng);

    // ---- the rules ----
    bool CanPlayToDiscard(int index, int column) const;
    bool NoMoreMoves() const;
    int CardsInColumns() const;
    int HoleStrokes() const { return CardsInColumns() - game.StockCount; }
    bool Playing() const { return game.State == gs_Playing; }

    // ---- the keys of play (each only in gs_Playing) ----
    void PlayActiveCard();
    void DealFromStock();
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();

    // ---- the end of a hole and of a game ----
    // Adds the hole's strokes and says them.
    HoleResult EndHole();
    // "Your total score for one hole is 3 strokes."
    void SpeakHoleTotal();
    // The total after nine holes, the par result, the best score, and the
    // course's record updated.
    void ScoreCourse();

    // ---- reports ----
    void SpeakActiveCard();
    void SpeakTable();
    void SpeakColumnCards();
    void SpeakPosition();
    void SpeakPar();
    void SpeakCourseRules();
    // Course 0 (none chosen yet): "You are not currently playing a course.".
    void SpeakStatistics(int course, bool wait);
    void ResetCourseStatistics(int course);
    std::string CourseName(int course) const;

private:
    bool ActiveOk() const;
    // The next non-empty column from `from` in `step`, wrapping (with
    // "Squeak" when `sound`); the start column is tried last.
    int NextColumn(int from, int step, bool sound);
    void StepColumn(int step);

    cards::TableVoice& voice_;
    GolfTable& table_;
};

// F4.
std::string CourseRulesText(int course);
// "Hole 3 completed with a score of 4 strokes."
std::string HoleCompletedText(int hole, int strokes);
// Ctrl+key help: the text of a key, "" for a key without one.
std::string KeyHelpText(int vk);

// parcards.gam, 896 bytes: the tag "ZIN001", a pad byte, the game at 8.
inline constexpr std::size_t kSavedGameSize = 896;
inline constexpr std::size_t kGameOffset = 8;
SavedGameFormat GolfSavedGame();
bool SavedGameRecordValid(const RecordBuffer& b);

}  // namespace korvane::parcards
