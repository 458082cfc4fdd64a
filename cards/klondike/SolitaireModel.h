// The model every solitaire of the seven-column family shares (klondike,
// freecell, penguin, scorpion): the 8-byte card record and its spoken name,
// the cell record, the deck, the layout in percent of the client area, the
// bounded undo history of whole state records, the saved game (state,
// history and count), the streak statistics and the options records.
// Plain C++: no Qt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Cards.h"
#include "Random.h"
#include "RecordFile.h"
#include "StreakStatistics.h"

namespace korvane::klondike {

using TDeckCard = cards::TDeckCard8;

inline constexpr int kDeckSize = 52;
inline constexpr int kColumnRoom = 52;  // room for cards in one column

// ---- cards ---------------------------------------------------------------

// 'C', 'D', 'H', 'S' by Id div 13; 'X' for any other Id.
char CardSuit(int id);
// Id mod 13 + 1 (1 ace .. 13 king); 0 for an Id out of range.
int CardRank(int id);
// 'B' for clubs and spades, 'R' for diamonds and hearts, 'X' otherwise.
char CardColour(int id);
// The record of an Id with its derived fields.
TDeckCard CardOf(int id);
inline TDeckCard CardOf(char suit, int rank) {
    const int s = suit == 'C' ? 0 : suit == 'D' ? 1 : suit == 'H' ? 2 : suit == 'S' ? 3 : -1;
    return CardOf(s < 0 || rank < 1 || rank > 13 ? -1 : s * 13 + rank - 1);
}
// Id in range and the derived fields as CardOf gives them.
bool IsValidCard(const TDeckCard& c);

// "Queen of Hearts.", "10 of Diamonds.", "Ace of Spades.": the rank word,
// a blank, "of " and the suit, ending with a full stop.
std::string GetCardName(const TDeckCard& c);
// The rank word of a card name with its trailing blank: "Ace ", "7 ",
// "King "; empty for a rank out of range.
std::string RankWord(int rank);
// The suit words as the locate input speaks them: "of Clubs." ...
std::string SuitWords(char suit);

// ---- cells ---------------------------------------------------------------

// TCardCell, 12 bytes: Occupied byte, 3 reserved bytes, the card.
struct TCardCell {
    static constexpr std::size_t kSize = 12;
    std::uint8_t Occupied = 0;
    TDeckCard Card;

    void write(RecordBuffer& b, std::size_t off) const;
    // nullopt when Occupied is not 0 or 1 or an occupied cell's card is bad.
    static std::optional<TCardCell> read(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TCardCell&, const TCardCell&) = default;
};

// ---- deck ----------------------------------------------------------------

// The 52 records and the top index. Shuffle exchanges, 5200 times, a card
// drawn among all 52 positions with the first one; dealing takes the card
// at the top index, so the last card of the array is dealt first.
class Deck {
public:
    static constexpr int kExchanges = 5200;

    Deck() { Init(); }
    void Init();  // Ids 0..51 in order, top index 52
    void Shuffle(Random& rng);
    // The card at the top index; the index goes down by one.
    TDeckCard DealTop();
    // Position k of the array counted from 0 (the first card is 0).
    const TDeckCard& at(int k) const { return cards_.at(static_cast<std::size_t>(k)); }
    int top() const { return top_; }
    void setTop(int t) { top_ = t; }
    std::array<TDeckCard, kDeckSize>& cards() { return cards_; }

private:
    std::array<TDeckCard, kDeckSize> cards_{};
    int top_ = kDeckSize;
};

// ---- layout --------------------------------------------------------------

// Percentages are given in tenths of a percent (11.1 % is 111) so that the
// truncation is exact: extent x tenths / 1000, the fraction dropped.
int PercentOf(int extent, int tenths);

struct ClientArea {
    int width = 632;
    int height = 453;
    int W(int tenths) const { return PercentOf(width, tenths); }
    int H(int tenths) const { return PercentOf(height, tenths); }
};

// A card is 9.5 % of the client width wide, 15.9 % of the height high;
// its font size is height x 8 div 453.
struct CardMetrics {
    int width = 0;
    int height = 0;
    int fontSize = 0;
};
CardMetrics CardMetricsFor(const ClientArea& area);

// A stepped position: the truncated start plus index times the truncated step.
inline int Stepped(int extent, int startTenths, int stepTenths, int index) {
    return PercentOf(extent, startTenths) + index * PercentOf(extent, stepTenths);
}

struct Point {
    int left = 0;
    int top = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// ---- undo history ---------------------------------------------------------

// Up to 500 whole state records. Entry 0 is the position after the deal;
// every later entry the position after one move. When a push would need a
// 501st entry the oldest entry after the deal is dropped, so Restart still
// returns to the deal and the current position is never lost.
class UndoHistory {
public:
    static constexpr int kCapacity = 500;

    explicit UndoHistory(std::size_t stateSize);

    std::size_t stateSize() const { return size_; }
    int count() const { return count_; }
    void clear() { count_ = 0; }

    void push(const RecordBuffer& state);
    // Count below 2: nullopt (back at the beginning). Otherwise drops the
    // last entry and returns the one before it.
    std::optional<RecordBuffer> undo();
    // When n is below the count: keeps n + 1 entries, then undo (leaving n
    // entries and returning entry n - 1). nullopt when nothing changes.
    std::optional<RecordBuffer> undoTo(int n);

    RecordBuffer entry(int i) const;
    // All 500 entries as they lie in the saved game (used or not).
    const std::vector<std::uint8_t>& raw() const { return bytes_; }
    // Replaces every entry and the count (count 0..500 and raw of the
    // right size; false leaves the history unchanged).
    bool assign(const std::uint8_t* raw, std::size_t len, int count);

private:
    std::size_t size_;
    std::vector<std::uint8_t> bytes_;
    int count_ = 0;
};

// ---- saved game -------------------------------------------------------------

// One record: the current state, the 500 history entries, the count
// (int32). Its size is 501 x the state size + 4.
inline std::size_t SavedGameSize(std::size_t stateSize) {
    return (UndoHistory::kCapacity + 1) * stateSize + 4;
}

// Checks one state record at an offset of a buffer: every count, index and
// card in range.
using StateCheck = std::function<bool(const RecordBuffer&, std::size_t)>;

WriteResult WriteSavedGame(const std::string& path, const RecordBuffer& current, const UndoHistory& history);

struct SavedGame {
    RecordBuffer current;
    UndoHistory history;
};
// nullopt when the file is missing, of another size, its count is not
// 1..500, or the current state or a used history entry fails the check.
std::optional<SavedGame> ReadSavedGame(const std::string& path, std::size_t stateSize, const StateCheck& check);

// ---- statistics ---------------------------------------------------------------

// TStreakStatistics (cards/common/StreakStatistics.h), 16 bytes.
using cards::TStreakStatistics;
using cards::kGameWon;
using cards::kGameLost;

// True when the counts are ones the games can have reached (the streak
// statistics' consistent): none negative, no more than kMostCount games in
// all (counting stops there), the wins no more than the runs between the
// games lost can hold ((lost + 1) x longest), the latest winning streak no
// longer than the longest, the longest no longer than the games won, a
// longest streak longer than the latest one ended before the latest began
// (so both fit among the games won), and with no game lost every game won
// in the one streak.
bool StatisticsConsistent(const TStreakStatistics& s);
// nullopt for a record of another size or counts that are not consistent.
std::optional<TStreakStatistics> DecodeStatistics(const RecordBuffer& b);
struct LoadedStatistics {
    TStreakStatistics statistics;
    WriteResult written = true;  // the new file of zeros, when one was written
};
// Reads the statistics file; on any failure (missing, short, counts no game
// can give) writes a new file of zeros.
[[nodiscard]] LoadedStatistics LoadStatistics(const std::string& path);
WriteResult SaveStatistics(const std::string& path, const TStreakStatistics& s);

// ---- options -------------------------------------------------------------------

// The field order of each program's options record.
enum class OptionsLayout {
    KlondikePenguin,  // 12 bytes: AutoMove, SoundEffects, Music, ColumnNumbers, VoiceRate, WindowState
    Freecell,         // 16 bytes: BlockMoves, AutoMove, SoundEffects, Music, ColumnNumbers, -, VoiceRate, WindowState
    Scorpion,         // 12 bytes: SoundEffects, Music, ColumnNumbers, -, VoiceRate, WindowState
    Hearts,           // 12 bytes: Music, SoundEffects, -, -, VoiceRate, WindowState
};

inline constexpr std::uint8_t kWindowNormal = 0;
inline constexpr std::uint8_t kWindowMaximised = 2;

struct SolitaireOptions {
    std::uint8_t AutoMove = 1;
    std::uint8_t BlockMoves = 1;
    std::uint8_t SoundEffects = 1;
    std::uint8_t Music = 0;
    std::uint8_t ColumnNumbers = 1;
    std::int32_t VoiceRate = 0;
    std::uint8_t WindowState = kWindowNormal;
    friend bool operator==(const SolitaireOptions&, const SolitaireOptions&) = default;
};

std::size_t OptionsSize(OptionsLayout layout);
RecordBuffer EncodeOptions(const SolitaireOptions& o, OptionsLayout layout);
// nullopt for a record of another size or with a value the program cannot
// have written: a switch other than 0 or 1, a voice rate outside -10..10, a
// window state other than 0 (normal) or 2 (maximised). The reserved bytes
// carry nothing and are not looked at.
std::optional<SolitaireOptions> DecodeOptions(const RecordBuffer& b, OptionsLayout layout);

struct LoadedOptions {
    SolitaireOptions options;
    bool created = false;        // the file was missing or unreadable and was written anew
    WriteResult written = true;  // whether that new file was written
};
// Reads the options file; on any failure writes the defaults (with the
// given voice rate) and returns them.
[[nodiscard]] LoadedOptions LoadOptionsFile(const std::string& path, OptionsLayout layout, int defaultVoiceRate);
WriteResult SaveOptionsFile(const std::string& path, const SolitaireOptions& o, OptionsLayout layout);

// ---- spoken texts shared by the family ---------------------------------------

// A column that would take the active card, for the choice of C.
struct TargetColumn {
    int column = 0;  // 0-based
    bool empty = false;
    friend bool operator==(const TargetColumn&, const TargetColumn&) = default;
};
// " column 3" or " empty column 3".
std::string TargetPhrase(const TargetColumn& t);
// The reply to C when the choice is not a single column: none found ("You
// cannot move the <name> to a column.") or two or three to choose from.
std::string ChooseColumnMessage(const std::string& cardName, const std::vector<TargetColumn>& targets);

// The four statistics lines of F7, in order.
std::vector<std::string> StatisticsLines(const TStreakStatistics& s);

// The rank keys of a locate input: '2'..'9', 'A', 'T', 'J', 'Q', 'K' give
// the rank and the word spoken ("7", "Ace", "Ten" ...); anything else 0.
struct LocateRankKey {
    int rank = 0;
    std::string word;
};
LocateRankKey RankOfLocateKey(char key);

}  // namespace korvane::klondike
