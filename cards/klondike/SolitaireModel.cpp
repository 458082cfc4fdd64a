/*
 * Turns card Ids into records and spoken names, deals them, and keeps a game's states as
 * fixed-size byte records in memory and on disk. A card's suit, rank and colour derive from its Id
 * alone, so a record read back can be checked by deriving them again. A move's encoded state goes
 * into the undo history, and a saved game writes the current state, that whole history and its
 * count as one block. The readers test size and ranges before they hand anything out. Statistics
 * and options that cannot be read are replaced by a fresh file, while a saved game that cannot be
 * read is just refused.
 */
#include "SolitaireModel.h"

#include "ShellFieldOffsets.h"

#include <algorithm>
#include <cstring>

namespace korvane::klondike {

// ---- cards ---------------------------------------------------------------

char CardSuit(int id) {
    if (id < 0 || id >= kDeckSize) return 'X';
    static constexpr char kSuits[] = {'C', 'D', 'H', 'S'};
    // Each suit fills 13 consecutive Ids. Id 37 gives 37 / 13 = 2, 'H', and CardRank gives 37 % 13
    // + 1 = 12, so it is the Queen of Hearts.
    return kSuits[id / 13];
}

int CardRank(int id) { return id < 0 || id >= kDeckSize ? 0 : id % 13 + 1; }

char CardColour(int id) {
    const char s = CardSuit(id);
    if (s == 'C' || s == 'S') return 'B';
    if (s == 'D' || s == 'H') return 'R';
    return 'X';
}

TDeckCard CardOf(int id) {
    TDeckCard c;
    c.Id = id;
    c.Suit = CardSuit(id);
    c.Rank = static_cast<std::uint8_t>(CardRank(id));
    c.Colour = CardColour(id);
    c.Flag = 0;
    return c;
}

// Flag is not compared, so a card stays valid whatever its Flag holds. The range test comes first
// because CardSuit and CardRank answer an Id out of range with 'X' and 0, which a damaged record
// could match.
bool IsValidCard(const TDeckCard& c) {
    if (c.Id < 0 || c.Id >= kDeckSize) return false;
    return c.Suit == CardSuit(c.Id) && c.Rank == CardRank(c.Id) && c.Colour == CardColour(c.Id);
}

std::string SuitWords(char suit) {
    switch (suit) {
    case 'C': return "of Clubs.";
    case 'D': return "of Diamonds.";
    case 'H': return "of Hearts.";
    case 'S': return "of Spades.";
    default: return "";
    }
}

std::string RankWord(int rank) {
    switch (rank) {
    case 1: return "Ace ";
    case 11: return "Jack ";
    case 12: return "Queen ";
    case 13: return "King ";
    // Ranks 2 to 10 are spoken as digits, so 10 gives "10 " while 0 or 14 gives an empty string.
    default: return rank >= 2 && rank <= 10 ? std::to_string(rank) + " " : std::string();
    }
}

std::string GetCardName(const TDeckCard& c) { return RankWord(c.Rank) + SuitWords(c.Suit); }

// ---- cells ---------------------------------------------------------------

void TCardCell::write(RecordBuffer& b, std::size_t off) const {
    b.setByte(off, Occupied);
    // The reserved bytes are written as 0 so that they never carry leftovers of the buffer into a
    // saved state.
    b.setByte(off + 1, 0);
    b.setByte(off + 2, 0);
    b.setByte(off + 3, 0);
    Card.write(b, off + 4);
}

std::optional<TCardCell> TCardCell::read(const RecordBuffer& b, std::size_t off) {
    TCardCell c;
    c.Occupied = b.getByte(off);
    c.Card = TDeckCard::read(b, off + 4);
    if (c.Occupied > 1) return std::nullopt;
    // The card of an unoccupied cell is not checked, so an empty cell may hold any card bytes.
    if (c.Occupied == 1 && !IsValidCard(c.Card)) return std::nullopt;
    return c;
}

// ---- deck ----------------------------------------------------------------

void Deck::Init() {
    for (int k = 0; k < kDeckSize; ++k) cards_[static_cast<std::size_t>(k)] = CardOf(k);
    top_ = kDeckSize;
}

// The exchanges start from whatever order the array has now, as Init is not called here. Resetting
// the top index puts all 52 cards back into play, however many were dealt before.
void Deck::Shuffle(Random& rng) {
    cards::ShuffleFirstWithRandom(cards_, kExchanges, rng);
    top_ = kDeckSize;
}

TDeckCard Deck::DealTop() {
    // The top index counts from 1 as the deck's positions do; a deck dealt
    // out wraps to its last card rather than reading outside the array.
    if (top_ < 1 || top_ > kDeckSize) top_ = kDeckSize;
    // With top_ at 52 this reads index 51 and leaves 51 behind. After 52 deals top_ is 0, and the
    // next call wraps back to 52.
    const TDeckCard c = cards_[static_cast<std::size_t>(top_ - 1)];
    --top_;
    return c;
}

// ---- layout --------------------------------------------------------------

int PercentOf(int extent, int tenths) {
    // The product is formed in long long so that a large extent cannot overflow int. For a width
    // of 632 and 95 tenths, 60040 / 1000 gives 60.
    return static_cast<int>(static_cast<long long>(extent) * tenths / 1000);
}

CardMetrics CardMetricsFor(const ClientArea& area) {
    CardMetrics m;
    m.width = area.W(95);
    m.height = area.H(159);
    // Integer division gives 8 at a height of 453 and 5 at 300. Below a height of 57 the result is
    // 0, so a caller that needs a usable font size must raise it.
    m.fontSize = area.height * 8 / 453;
    return m;
}

// ---- undo history ---------------------------------------------------------

UndoHistory::UndoHistory(std::size_t stateSize)
    : size_(stateSize), bytes_(stateSize * kCapacity, 0) {}

void UndoHistory::push(const RecordBuffer& state) {
    // When all 500 slots are used, entries 2 to 499 move down to 1 to 498, the count becomes 499,
    // and the new state lands in slot 499. Entry 0, the deal, is not touched. The two ranges
    // overlap, which is why memmove is needed here and memcpy would not do.
    if (count_ >= kCapacity) {
        // Drop entry 1, the oldest after the deal.
        std::memmove(bytes_.data() + size_, bytes_.data() + 2 * size_, (kCapacity - 2) * size_);
        count_ = kCapacity - 1;
    }
    // The copy is capped at one slot, so a longer state cannot spill into the next entry.
    const std::size_t n = std::min(size_, state.size());
    std::memcpy(bytes_.data() + static_cast<std::size_t>(count_) * size_, state.bytes().data(), n);
    ++count_;
}

// Returns a copy, so changing it does not alter the history. The index is not tested here: the
// caller must keep it at 0 or above and below the count.
RecordBuffer UndoHistory::entry(int i) const {
    const auto* p = bytes_.data() + static_cast<std::size_t>(i) * size_;
    return RecordBuffer(std::vector<std::uint8_t>(p, p + size_));
}

std::optional<RecordBuffer> UndoHistory::undo() {
    // The last entry is the current position, so at least two are needed to go back. Only the
    // count shrinks; the dropped bytes stay in their slot until a later push overwrites them.
    if (count_ < 2) return std::nullopt;
    --count_;
    return entry(count_ - 1);
}

std::optional<RecordBuffer> UndoHistory::undoTo(int n) {
    if (n < 1 || n >= count_) return std::nullopt;
    // With 5 entries and n = 1 the count is set to 2, and undo then lowers it to 1 and returns
    // entry 0, the deal. With n equal to the count there would be nothing to drop, so that case is
    // refused above.
    count_ = n + 1;
    return undo();
}

bool UndoHistory::assign(const std::uint8_t* raw, std::size_t len, int count) {
    if (len != bytes_.size() || count < 0 || count > kCapacity) return false;
    std::memcpy(bytes_.data(), raw, len);
    count_ = count;
    return true;
}

// ---- saved game -------------------------------------------------------------

WriteResult WriteSavedGame(const std::string& path, const RecordBuffer& current, const UndoHistory& history) {
    const std::size_t size = history.stateSize();
    std::vector<std::uint8_t> bytes(SavedGameSize(size), 0);
    std::memcpy(bytes.data(), current.bytes().data(), std::min(size, current.size()));
    // All 500 slots are written, used or not, so the file size depends on the state size alone and
    // the reader can find the count from the end.
    std::memcpy(bytes.data() + size, history.raw().data(), history.raw().size());
    // The count goes through a RecordBuffer so that its bytes have the form getInteger expects
    // when the file is read.
    RecordBuffer tail(4);
    tail.setInteger(0, history.count());
    std::memcpy(bytes.data() + bytes.size() - 4, tail.bytes().data(), 4);
    return WriteFileAtomic(path, bytes);
}

std::optional<SavedGame> ReadSavedGame(const std::string& path, std::size_t stateSize, const StateCheck& check) {
    auto file = ReadRecordFile(path, SavedGameSize(stateSize));
    if (!file) return std::nullopt;
    const RecordBuffer& b = *file;
    const int count = b.getInteger(b.size() - 4);
    // The count must be tested before the loop below, because it bounds the offsets used there.
    // Zero is refused too, as a game in play has at least the entry of its deal.
    if (count < 1 || count > UndoHistory::kCapacity) return std::nullopt;
    if (check) {
        if (!check(b, 0)) return std::nullopt;
        // Entry i starts at stateSize * (i + 1), because the current state takes the first place.
        // Slots from the count upwards may hold dropped states and are left unchecked.
        for (int i = 0; i < count; ++i)
            if (!check(b, stateSize * static_cast<std::size_t>(i + 1))) return std::nullopt;
    }
    SavedGame g{RecordBuffer(stateSize), UndoHistory(stateSize)};
    std::memcpy(g.current.bytes().data(), b.bytes().data(), stateSize);
    // The result can be ignored: the length is that of the new history, and the count has passed
    // its range test.
    g.history.assign(b.bytes().data() + stateSize, stateSize * UndoHistory::kCapacity, count);
    return g;
}

// ---- statistics ---------------------------------------------------------------

bool StatisticsConsistent(const TStreakStatistics& s) { return s.consistent(); }

std::optional<TStreakStatistics> DecodeStatistics(const RecordBuffer& b) {
    if (b.size() != TStreakStatistics::kSize) return std::nullopt;
    const TStreakStatistics s = TStreakStatistics::read(b, 0);
    if (!StatisticsConsistent(s)) return std::nullopt;
    return s;
}

LoadedStatistics LoadStatistics(const std::string& path) {
    // A successful read leaves written at its default of true, so a caller can test it without
    // asking whether a file was created.
    if (auto b = ReadRecordFile(path, TStreakStatistics::kSize))
        if (auto s = DecodeStatistics(*b)) return {*s};
    const TStreakStatistics zero;
    return {zero, SaveStatistics(path, zero)};
}

WriteResult SaveStatistics(const std::string& path, const TStreakStatistics& s) {
    return WriteRecordFile(path, s.encode());
}

// ---- options -------------------------------------------------------------------

namespace {

// An offset of -1 means that the layout has no such field. The window state exists in every layout
// and is used without that test.
struct OptionOffsets {
    int autoMove, blockMoves, columnNumbers, windowState;
    std::size_t size;
    ShellFieldOffsets shell;  // sound effects, music, voice rate
};

OptionOffsets OffsetsOf(OptionsLayout layout) {
    switch (layout) {
    case OptionsLayout::KlondikePenguin: return {0, -1, 3, 8, 12, {.music = 2, .soundEffects = 1, .voiceRate = 4}};
    case OptionsLayout::Freecell: return {1, 0, 4, 12, 16, {.music = 3, .soundEffects = 2, .voiceRate = 8}};
    case OptionsLayout::Scorpion: return {-1, -1, 2, 8, 12, {.music = 1, .soundEffects = 0, .voiceRate = 4}};
    case OptionsLayout::Hearts: return {-1, -1, -1, 8, 12, {.music = 0, .soundEffects = 1, .voiceRate = 4}};
    }
    // A value outside the enumerators gets the KlondikePenguin offsets.
    return {0, -1, 3, 8, 12, {.music = 2, .soundEffects = 1, .voiceRate = 4}};
}

}  // namespace

std::size_t OptionsSize(OptionsLayout layout) { return OffsetsOf(layout).size; }

RecordBuffer EncodeOptions(const SolitaireOptions& o, OptionsLayout layout) {
    const OptionOffsets f = OffsetsOf(layout);
    RecordBuffer b(f.size);
    if (f.autoMove >= 0) b.setByte(f.autoMove, o.AutoMove);
    if (f.blockMoves >= 0) b.setByte(f.blockMoves, o.BlockMoves);
    WriteRecordShellFields(b, f.shell, o);
    if (f.columnNumbers >= 0) b.setByte(f.columnNumbers, o.ColumnNumbers);
    b.setByte(f.windowState, o.WindowState);
    return b;
}

std::optional<SolitaireOptions> DecodeOptions(const RecordBuffer& b, OptionsLayout layout) {
    const OptionOffsets f = OffsetsOf(layout);
    if (b.size() != f.size) return std::nullopt;
    // Music, sound effects and the rate; the family keeps no window sizes.
    if (!ShellFieldsReadable(b, f.shell, WindowLimits{})) return std::nullopt;
    for (int at : {f.autoMove, f.blockMoves, f.columnNumbers})
        if (at >= 0 && b.getByte(static_cast<std::size_t>(at)) > 1) return std::nullopt;
    const std::uint8_t window = b.getByte(static_cast<std::size_t>(f.windowState));
    if (window != kWindowNormal && window != kWindowMaximised) return std::nullopt;
    // All tests are passed before the options are filled. A field that the layout lacks keeps its
    // default, so a Hearts record yields AutoMove 1.
    SolitaireOptions o;
    if (f.autoMove >= 0) o.AutoMove = b.getByte(f.autoMove);
    if (f.blockMoves >= 0) o.BlockMoves = b.getByte(f.blockMoves);
    ReadRecordShellFields(b, f.shell, o);
    if (f.columnNumbers >= 0) o.ColumnNumbers = b.getByte(f.columnNumbers);
    o.WindowState = window;
    return o;
}

LoadedOptions LoadOptionsFile(const std::string& path, OptionsLayout layout, int defaultVoiceRate) {
    if (auto b = ReadRecordFile(path, OptionsSize(layout)))
        if (auto o = DecodeOptions(*b, layout)) return {*o, false};
    LoadedOptions l;
    // The clamp keeps the rate within the range that a record may hold; otherwise the file written
    // here could be refused at the next start.
    l.options.VoiceRate = std::clamp(defaultVoiceRate, -10, 10);
    l.created = true;
    l.written = SaveOptionsFile(path, l.options, layout);
    return l;
}

WriteResult SaveOptionsFile(const std::string& path, const SolitaireOptions& o, OptionsLayout layout) {
    return WriteRecordFile(path, EncodeOptions(o, layout));
}

// ---- spoken texts -----------------------------------------------------------------

std::string TargetPhrase(const TargetColumn& t) {
    return (t.empty ? " empty column " : " column ") + std::to_string(t.column + 1);
}

// Exactly one target gives an empty string, since there is nothing to choose. With more than three
// targets the first three are named.
std::string ChooseColumnMessage(const std::string& cardName, const std::vector<TargetColumn>& targets) {
    if (targets.empty()) return "You cannot move the " + cardName + " to a column.";
    if (targets.size() == 2)
        return "You must specify which column. " + TargetPhrase(targets[0]) + ", or " + TargetPhrase(targets[1]) + ".";
    if (targets.size() >= 3)
        return "You must specify which column. " + TargetPhrase(targets[0]) + ", " + TargetPhrase(targets[1]) +
               ", or " + TargetPhrase(targets[2]) + ".";
    return {};
}

std::vector<std::string> StatisticsLines(const TStreakStatistics& s) {
    return {
        "Games lost, " + std::to_string(s.GamesLost) + ".",
        "Games won, " + std::to_string(s.GamesWon) + ".",
        "Latest winning streak, " + std::to_string(s.LatestWinningStreak) + ".",
        "Longest winning streak, " + std::to_string(s.LongestWinningStreak) + ".",
    };
}

// '0' and '1' are not rank keys: ten is typed as T and the ace as A. Rank 0 in the default result
// tells the caller that the key was wrong.
LocateRankKey RankOfLocateKey(char key) {
    if (key >= '2' && key <= '9') return {key - '0', std::string(1, key)};
    switch (key) {
    case 'A': return {1, "Ace"};
    case 'T': return {10, "Ten"};
    case 'J': return {11, "Jack"};
    case 'Q': return {12, "Queen"};
    case 'K': return {13, "King"};
    default: return {};
    }
}

}  // namespace korvane::klondike
