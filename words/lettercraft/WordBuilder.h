// The word builder model: two players, each a person or the computer,
// build one word on a row of 15 squares. The game record (saved whole), the
// board queries, claims and challenges with their scoring, the end of a
// round and of a game, the word lists (main and user), the options record
// YOT.opt with the statistics of up to 1000 players, and the saved game's
// format YOT.gam. The computer player is ComputerPlayer.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Counts.h"
#include "GameFiles.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "WordList.h"

namespace korvane::lettercraft {

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_AcceptPlayers = 1,
    gs_Player1Name = 2,
    gs_Player1Type = 3,
    gs_Player1Skill = 4,
    gs_Player1SkillChoice = 5,
    gs_Player2Name = 6,
    gs_Player2Type = 7,
    gs_Player2Skill = 8,
    gs_Player2SkillChoice = 9,
    gs_Player1Turn = 10,
    gs_Player1Claim = 11,
    gs_Player1Challenge = 12,
    gs_Player1Letter = 13,
    gs_Player1ClaimOffer = 14,
    gs_Player1ClaimUnknown = 15,
    gs_Player1ClaimAccepted = 16,
    gs_Player1ClaimRejected = 17,
    gs_Player1ChallengeUnknown = 18,
    gs_Player1ChallengeUpheld = 19,
    gs_Player1ChallengeFailed = 20,
    gs_Player2Turn = 21,
    gs_Player2Claim = 22,
    gs_Player2Challenge = 23,
    gs_Player2Letter = 24,
    gs_Player2ClaimOffer = 25,
    gs_Player2ClaimUnknown = 26,
    gs_Player2ClaimAccepted = 27,
    gs_Player2ClaimRejected = 28,
    gs_Player2ChallengeUnknown = 29,
    gs_Player2ChallengeUpheld = 30,
    gs_Player2ChallengeFailed = 31,
    gs_EndOfRound = 32,
    gs_NewRound = 33,
    gs_ConfirmQuit = 34,
    gs_ConfirmSave = 35,
    gs_ConfirmEnd = 36,
    gs_PlayerStatistics = 37,
    gs_GameOver = 38,
    gs_Welcome = 39,
};

// The player-2 state that corresponds to a player-1 turn-cycle state
// (gs_Player1Turn .. gs_Player1ChallengeFailed), and back.
constexpr std::uint8_t kPlayerStateOffset = gs_Player2Turn - gs_Player1Turn;
// The state of player n (1 or 2) for a player-1 state.
constexpr std::uint8_t ForPlayer(std::uint8_t player1State, int n) {
    return n == 1 ? player1State : static_cast<std::uint8_t>(player1State + kPlayerStateOffset);
}
// 1 or 2 for the set-up and turn-cycle states of a player, 0 for any other
// state (the game never asks for one).
int PlayerIndexFromGameState(std::uint8_t state);
// The player-1 form of a turn-cycle state of either player.
std::uint8_t Player1Form(std::uint8_t state);

enum PlayerType : std::uint8_t { ptUndefined = 0, ptHuman = 1, ptComputer = 2 };
enum SkillLevel : std::uint8_t { skBeginner = 1, skIntermediate = 2, skAdvanced = 3 };

inline constexpr int kBoardSize = 15;
inline constexpr int kMinimumWord = 4;
inline constexpr int kWinningScore = 50;
inline constexpr int kMaxName = 20;
inline constexpr int kMinName = 2;

// "Beginner", "Intermediat" (as the game says it), "Advanced".
std::string SkillWord(int skill);
// "Beginner", "Intermediate", "Advanced", "No skill set" (the skill panel).
std::string SkillCaption(int skill);
// "COMPUTER 1" .. "COMPUTER 3".
std::string ComputerName(int skill);

// A player: 28 bytes in the game record, the options file and the saved game.
struct TPlayerRecord {
    static constexpr std::size_t kSize = 28;
    std::string Name;
    std::uint8_t PlayerType = ptUndefined;
    std::int32_t Score = 0;

    bool human() const { return PlayerType == ptHuman; }
    bool computer() const { return PlayerType == ptComputer; }
    void write(RecordBuffer& b, std::size_t at) const;
    // The name (a valid short string of at most 20) and a type 0 .. 2.
    static std::optional<TPlayerRecord> read(const RecordBuffer& b, std::size_t at);
    bool operator==(const TPlayerRecord&) const = default;
};

// The game record, 124 bytes, saved whole at offset 8 of YOT.gam.
struct TGameRecord {
    static constexpr std::size_t kSize = 124;
    std::uint8_t GameState = gs_None;
    std::array<TPlayerRecord, 2> Players{};
    std::int32_t RoundStarter = 1;
    std::uint8_t SkillLevel = skBeginner;
    std::string Board = std::string(kBoardSize, ' ');
    std::int32_t ActiveSquare = 8;
    std::int32_t LastHumanSquare = 0;
    std::string WordInMind;
    std::string LastWord;

    TPlayerRecord& player(int n) { return Players[static_cast<std::size_t>(n - 1)]; }
    const TPlayerRecord& player(int n) const { return Players[static_cast<std::size_t>(n - 1)]; }
    char square(int n) const { return Board[static_cast<std::size_t>(n - 1)]; }
    void setSquare(int n, char c) { Board[static_cast<std::size_t>(n - 1)] = c; }

    void write(RecordBuffer& b, std::size_t at) const;
    // Every field as written; nullopt for a record out of range.
    static std::optional<TGameRecord> read(const RecordBuffer& b, std::size_t at);
    // A saved game's range: a player's turn, two defined players with
    // names of 1 .. 20 characters and scores of 0 .. 49, a board of blanks
    // and one run of letters,
    // squares in range, skill 1 .. 3, round starter 1 or 2, the words
    // letters only.
    bool validSavedGame() const;
};

// ---- board queries --------------------------------------------------------------

// The letters of the board, blanks skipped.
std::string GetPartialWord(const std::string& board);
// L, the first square with a letter (0 on an empty board), and R, the
// square before the first blank after L (15 when the run reaches square
// 15, and on an empty board).
std::pair<int, int> FindPartialWordEnds(const std::string& board);
// The squares the active square may reach.
std::pair<int, int> GetPlayableRange(const std::string& board);
// A word holding the partial word at p (1-based) fits on the board.
bool WordFitsOnBoard(const std::string& board, int p, std::string_view word);
bool BoardIsFull(const std::string& board);
// Blanks and one run of letters A .. Z.
bool BoardIsWellFormed(const std::string& board);

// ---- word lists -----------------------------------------------------------------

inline constexpr const char* kMainListFile = "YOT.dic";
inline constexpr const char* kUserListFile = "User.dic";

// The full list (main and user words of 4 to 15 letters, sorted) and the
// user list beside it.
class WordBuilderLists {
public:
    WordBuilderLists();
    // Reads Dictionary/YOT.dic and Dictionary/User.dic of the folder; the
    // user list is not read when the main list cannot be.
    void Load(const std::string& dictionaryFolder);
    // From words in memory (tests).
    void Assign(std::vector<std::string> mainWords, std::vector<std::string> userWords = {});

    bool MainLoaded() const { return mainLoaded_; }
    const words::SortedWordList& Full() const { return full_; }
    const words::SortedWordList& User() const { return user_.list(); }
    bool contains(std::string_view word) const { return full_.contains(word); }
    // Adds to both lists and writes the user list whole.
    words::UserWordList::AddResult Add(std::string_view word);

private:
    words::SortedWordList full_;
    words::UserWordList user_;
    bool mainLoaded_ = false;
};

// ---- the rules --------------------------------------------------------------------

enum class ChallengeCheck { TooShort, NoPartialWord, DoesNotFit, Unknown, Good };

struct RoundEnd {
    int winner = 0;  // 0: the game goes on
    int margin = 0;
};

class WordBuilderGame {
public:
    TGameRecord G;

    std::string PartialWord() const { return GetPartialWord(G.Board); }
    std::pair<int, int> PlayableRange() const { return GetPlayableRange(G.Board); }

    // A new game of the players given (scores zeroed).
    void NewGame(const std::array<TPlayerRecord, 2>& players, std::uint8_t skill);
    // Computer players take the name of the skill level.
    void NameComputers();
    void ClearBoard();

    // A letter on the active square; false when the square holds one.
    bool PlayLetter(char letter, bool human);
    // Delete after a human's letter: the letter taken back.
    void TakeBackLastLetter();

    // The challenged player's word (WordInMind) against the partial word.
    ChallengeCheck ValidateChallengeWord(const WordBuilderLists& lists) const;
    // Each scoring step of player n (claimant or challenger); the message.
    std::string ScoreClaimAccepted(int n);
    std::string ScoreClaimRejected(int n);
    std::string ScoreChallengeUpheld(int n);
    std::string ScoreChallengeFailed(int n);
    // The refusal of a challenged player's word ("<name>'s word is ...").
    std::string ChallengeRefusal(int challenged, ChallengeCheck check) const;
    // " has 12 points. " for each player.
    std::string ScoreLine(int n) const;
    // Who won at the end of a round (50 or more, player 1 first).
    RoundEnd CheckEndOfRound() const;
    // "Congratulations! <name> has won the game by a margin of <n> points."
    std::string WinMessage(const RoundEnd& end) const;
    // A new round: board cleared, the other player starts; the turn state.
    std::uint8_t StartNewRound();
};

// ---- options and statistics ---------------------------------------------------------

struct TStatisticsRecord {
    static constexpr std::size_t kSize = 40;
    std::string Name;
    std::int32_t Played = 0;
    std::int32_t Won = 0;
    std::int32_t MarginSum = 0;
    std::int32_t HighestMargin = 0;

    std::int32_t AverageMargin() const { return Won > 0 ? MarginSum / Won : 0; }
    // "<name>'s statistics are as follows: Games played: ..."
    std::string Report() const;
    bool operator==(const TStatisticsRecord&) const = default;
};

// YOT.opt, 40140 bytes.
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 40140;
    static constexpr std::size_t kSchemeAt = 24;
    static constexpr int kSchemeColours = 4;
    static constexpr int kMaxStatistics = 1000;
    static constexpr ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .verbose = 128, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    std::uint8_t DefaultSkill = skBeginner;
    std::array<TPlayerRecord, 2> DefaultPlayers{};
    std::int32_t StatisticsCount = 0;
    std::int32_t NextSlot = 1;
    std::vector<TStatisticsRecord> Statistics = std::vector<TStatisticsRecord>(kMaxStatistics);

    RecordBuffer write() const;
    // nullopt for a record no program wrote: a default skill or player type
    // out of range, a default player with a name but no type or the other
    // way round, a name that is not printable or too long, a statistics
    // count (0 .. 1000) or next slot (1 .. 1000, count + 1 until the table
    // has wrapped) out of range, or a player's statistics in use that no
    // games can have made (an empty name, counts outside 0 .. kMostCount,
    // more games won than played, winning margins outside 1 .. 64 or not
    // adding up). The slots beyond the count are ignored.
    static std::optional<TOptions> read(const RecordBuffer& b);

    TStatisticsRecord& slot(int s) { return Statistics[static_cast<std::size_t>(s - 1)]; }
    const TStatisticsRecord& slot(int s) const { return Statistics[static_cast<std::size_t>(s - 1)]; }
    // The first slot in use with exactly that name, 0 when none.
    int FindStatisticsRecord(std::string_view name) const;
    // A finished game of a player: the record found or made (the next
    // slot, wrapping after 1000), then the counters (none once the player
    // has kMostCount games).
    void RecordGameResult(const std::string& name, bool won, int margin);
    void ResetStatisticsRecord(int s);
    // Records after s move down one slot; the count falls by one.
    void DeleteStatisticsRecord(int s);
};

// YOT.gam: the tag "YOT002", the game record at 8, 132 bytes.
inline constexpr std::size_t kGameRecordOffset = 8;
inline constexpr std::size_t kSavedGameSize = 132;
SavedGameFormat WordBuilderSavedGame();

}  // namespace korvane::lettercraft
