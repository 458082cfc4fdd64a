// The placing-grid solitaires (the cribbage and the poker solitaire): the
// cards of a shuffled deck are turned one at a time and placed anywhere in
// a square grid; once it is full every row and column is scored. What they
// share is here: the cell and game records with their tagged saved game,
// the cursor with its edge and its jumps to empty cells, placing a card,
// the spoken read-outs, the results spoken line by line, the statistics of
// a finished game, saving and rezooming with the unseen cards reshuffled.
// Plain C++: each action appends what is to be said, played or entered to
// an Output, in order, and the form carries it out.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Cards.h"
#include "GameFiles.h"
#include "GameStatistics.h"
#include "Random.h"
#include "RecordFile.h"

namespace korvane::cards {

// ---- what the game says -------------------------------------------------

struct Utterance {
    enum class Kind {
        Say,          // speak, cutting off what is being said
        SayAndWait,   // speak and wait until it has been spoken
        SayQueued,    // speak after what is being said (a prompt) ends
        Sound,        // play a sound effect
        SoundOrSay,   // the sound with sound effects on, else the text
        EnterState,   // SetGameState(state): its prompt is spoken
    };
    Kind kind = Kind::Say;
    std::string text;
    std::string sound;
    int state = 0;

    friend bool operator==(const Utterance&, const Utterance&) = default;
};
using Output = std::vector<Utterance>;

void Add(Output& out, Utterance::Kind kind, std::string text);
void AddSound(Output& out, const std::string& sound);
void AddSoundOrSay(Output& out, const std::string& sound, std::string text);
void AddState(Output& out, int state);
// One of the saved game's messages: its sound, then its wording.
void AddMessage(Output& out, const SavedGameMessage& m, bool verbose);

// The waves of the placing games, by name.
inline constexpr const char* kSoundEdgeOfBoard = "EdgeOfBoard";
inline constexpr const char* kSoundIllegalAction = "IllegalAction";
inline constexpr const char* kSoundEmptyCell = "EmptyCell";
inline constexpr const char* kSoundPlayCard = "PlayCard";

// ---- records --------------------------------------------------------------

// A grid cell, 20 bytes: Occupied byte, 3 pad, the card, and the picture
// and frame references, which mean nothing on disk (written as zero).
struct TPlacingCell {
    static constexpr std::size_t kSize = 20;
    bool Occupied = false;
    TCard Card;

    friend bool operator==(const TPlacingCell&, const TPlacingCell&) = default;
};

// The whole game of a grid of size x size cells, written as the saved
// game: the version tag at 0, State at 7, the grid row by row at 8, the
// deck, NextCard (the deck index of the card to place next), CardsPlayed
// and the game's option byte (self scoring, the scoring system).
struct TPlacingGame {
    explicit TPlacingGame(int size = 4) : Size(size), Grid(static_cast<std::size_t>(size * size)) {}

    int Size;
    std::uint8_t State = 0;
    std::vector<TPlacingCell> Grid;  // row-major
    std::array<TCard, kDeckSize> Deck{};
    std::int32_t NextCard = 0;
    std::int32_t CardsPlayed = 0;
    std::uint8_t Option = 0;

    int CellCount() const { return Size * Size; }
    TPlacingCell& Cell(int row, int column) { return Grid[static_cast<std::size_t>(row * Size + column)]; }
    const TPlacingCell& Cell(int row, int column) const { return Grid[static_cast<std::size_t>(row * Size + column)]; }

    static constexpr std::size_t kStateOffset = 7;
    static constexpr std::size_t kGridOffset = 8;
    std::size_t DeckOffset() const { return kGridOffset + TPlacingCell::kSize * static_cast<std::size_t>(CellCount()); }
    std::size_t NextCardOffset() const { return DeckOffset() + TCard::kSize * kDeckSize; }
    std::size_t CardsPlayedOffset() const { return NextCardOffset() + 4; }
    std::size_t OptionOffset() const { return NextCardOffset() + 8; }
    std::size_t RecordSize() const { return NextCardOffset() + 12; }

    RecordBuffer write(const std::string& tag) const;
    // The saved game of a grid of `size`: nothing when the tag, the state
    // (a game is only saved while placing), a count, the option or a card
    // is out of range, or the grid does not hold exactly the cards placed.
    static std::optional<TPlacingGame> read(const RecordBuffer& b, int size, const std::string& tag,
                                            std::uint8_t placingState,
                                            const std::function<bool(std::uint8_t)>& optionValid);
    friend bool operator==(const TPlacingGame&, const TPlacingGame&) = default;
};

// ---- the game ---------------------------------------------------------------

enum class Direction { Left, Right, Up, Down };

// The states every placing game has, by the game's numbers.
struct PlacingStates {
    std::uint8_t none = 0;
    std::uint8_t welcome = 1;
    std::uint8_t placing = 2;
    std::uint8_t gameOver = 3;
};

class PlacingGame {
public:
    // A grid of `size` x `size` cells; savedGamePath is the saved game
    // beside the program.
    PlacingGame(int size, SavedGameFormat format, std::string savedGamePath, PlacingStates states);
    virtual ~PlacingGame() = default;
    PlacingGame(const PlacingGame&) = delete;
    PlacingGame& operator=(const PlacingGame&) = delete;

    const TaggedGameFile& savedGame() const { return savedGame_; }
    void setSavedGamePath(std::string path) { savedGame_.setPath(std::move(path)); }
    const PlacingStates& states() const { return states_; }

    TPlacingGame& record() { return rec_; }
    const TPlacingGame& record() const { return rec_; }
    int state() const { return rec_.State; }
    void setState(int s) { rec_.State = static_cast<std::uint8_t>(s); }
    int size() const { return rec_.Size; }

    // Settings the texts depend on; the form keeps them current.
    bool verbose = true;

    int activeRow() const { return row_; }
    int activeColumn() const { return column_; }
    void setActiveCell(int row, int column);
    const TPlacingCell& cell(int row, int column) const { return rec_.Cell(row, column); }
    const TCard& nextCard() const { return rec_.Deck[static_cast<std::size_t>(std::clamp(rec_.NextCard, 0, kDeckSize - 1))]; }
    // The card the stock shows: the next card while placing, else none.
    virtual std::optional<TCard> StockCard() const;
    bool unsavedChanges() const { return unsavedChanges_; }
    bool savedFileOwned() const { return savedFileOwned_; }
    // The saved file of a game that is complete goes once its result is
    // kept: the form calls this after it has written the statistics.
    void DeleteReleasedFile();
    bool Idle(int s) const { return s == states_.none || s == states_.gameOver; }

    // "Hit space bar to play <card> to the layout." / "Play <card>".
    std::string PlacingPrompt() const;
    // The idle prompt's offer: "Hit R to rezoom your saved game. " when a
    // saved game of this version exists, else "".
    static std::string RezoomOffer(bool savedGameExists);

    // Space while placing: the next card in the active cell (refused on an
    // occupied cell); the last one completes the layout.
    void PlaceCard(TGameStatistics& stats, Output& out);

    // Arrow keys; `shift` jumps to the next (Right, Down) or previous (Left,
    // Up) empty cell round the grid.
    void Move(Direction d, bool shift, Output& out);

    // Listening.
    std::string ActiveCellText() const;          // A: "Row 1, column 2. Ace of Spades."
    std::string RowContents(int row) const;      // "Row 1. Ace of Spades. Blank. ..."
    std::string ColumnContents(int column) const;
    std::string PlacedText() const;              // F3
    // The five or four cards of a line (rows first, then columns); an
    // empty cell as rank 0, suit 0.
    std::vector<TCard> LineCards(int line) const;
    int LineCount() const { return 2 * size(); }
    static std::string LineName(int line, int size);
    // "Row 2: " and the line's result.
    virtual std::string LineResultText(int line) const = 0;
    virtual int LineScore(int line) const = 0;
    virtual int TotalScore() const = 0;
    // Every line's result, then "Giving you a total score of <n>.".
    void SpeakAllResults(Output& out) const;
    // Score panels show their numbers once the scores are known.
    bool lineScoreShown(int line) const { return lineShown_[static_cast<std::size_t>(line)]; }
    bool totalShown() const { return totalShown_; }

    // A finished game in the statistics: won above `winAbove`; the won and
    // high-score news spoken.
    static void RecordGameResult(TGameStatistics& stats, int total, int winAbove, Output& out);

    // Files. Each speaks its own messages.
    bool CheckSavedGame(Output& out);
    void SaveGame(Output& out);
    void RezoomGame(Random& rng, Output& out);
    // E confirmed: the game ends unscored; a saved file stays.
    void EndGame(Output& out);

protected:
    // The game's part of a new game, after the grid is cleared and the deck
    // shuffled; `option` is the game's option byte.
    void BeginNewGame(Random& rng, std::uint8_t option);
    // Every cell empty, the results hidden.
    virtual void ClearLayout();
    // The last card placed.
    virtual void CompleteLayout(TGameStatistics& stats, Output& out) = 0;
    // What S says outside the placing state ("" for nothing).
    virtual std::string SaveRefusal(int state) const;
    // What a good R says.
    virtual SavedGameMessage RezoomedMessage() const { return savedGame_.wording().rezoomed; }
    // The resumed or saved game is complete: its file goes at the next
    // DeleteReleasedFile, after the result is written.
    void ReleaseSavedFile();
    void ShowAllScores();

    TPlacingGame rec_;
    std::vector<bool> lineShown_;
    bool totalShown_ = false;

private:
    std::string CellWords(int row, int column) const;
    void SpeakActiveCard(Utterance::Kind kind, Output& out) const;

    TaggedGameFile savedGame_;
    PlacingStates states_;
    int row_ = 0;
    int column_ = 0;
    bool unsavedChanges_ = false;
    bool savedFileOwned_ = false;
    bool releasedFile_ = false;
};

// The Ctrl+key help the placing games share (arrows, Space, A, E, M, N, Q,
// R, S, F2, F6, F8, F9, F12); "" for a key a game words itself.
std::string PlacingKeyHelp(int vk);

}  // namespace korvane::cards
