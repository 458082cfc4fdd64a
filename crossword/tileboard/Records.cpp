/*
 * Turns the options and a saved game into records of fixed size and back, and reads and writes
 * them as files. Encoding puts each field at its offset; decoding tests the size first, then the
 * values the game relies on, and gives a result only when all tests pass. For a saved game the
 * tests build on each other: the board comes before the list of tentative squares, the player
 * count before the current player, and the count of the whole tile set after all of these. Both
 * directions share the offsets, so a change of layout concerns encoder and decoder together.
 */
#include "Records.h"

#include "Counts.h"
#include "StoredPath.h"
#include "StoredText.h"

namespace tileboard {

namespace {

using korvane::RecordBuffer;

// Options record.
constexpr std::size_t kOptPath = 0;
// High score i lies at 264 + 32 * i, its name first and its score 28 bytes in: entry 2 begins at
// 328 and has its score at 356.
constexpr std::size_t kOptHighScores = 264;
constexpr std::size_t kHighScoreSize = 32;
constexpr std::size_t kHighScoreScore = 28;

// Saved game.
constexpr std::size_t kTag = 0;
// A short string takes a length byte before its characters, so a tag of capacity 6 fills bytes 0
// to 6 and the state follows at 7.
constexpr std::size_t kTagCapacity = 6;
constexpr std::size_t kState = 7;
constexpr std::size_t kSetupStep = 8;
constexpr std::size_t kPath = 9;
// Four bytes for each square, row by row, make 900 bytes and end where the pool begins.
constexpr std::size_t kBoard = 265;
constexpr std::size_t kPool = 1165;
constexpr std::size_t kTentativeSquares = 1424;
constexpr std::size_t kTentativeCount = 1480;
constexpr std::size_t kCarriedTile = 1484;
constexpr std::size_t kPlayerCount = 1488;
constexpr std::size_t kPlayers = 1492;
// Four places of 48 bytes reach from 1492 to 1683. Unused places take their room too, so the
// offsets after them do not depend on the player count.
constexpr std::size_t kPlayerSize = 48;
constexpr std::size_t kWordsMade = 1684;
// Twenty places of 60 bytes fill 1684 to 2883, up to the count of the words made.
constexpr std::size_t kMoveSize = 60;
constexpr std::size_t kWordsMadeCount = 2884;
constexpr std::size_t kLastMove = 2888;
constexpr std::size_t kLastMoveValid = 2948;
constexpr std::size_t kCurrentPlayer = 2952;
constexpr std::size_t kPassCount = 2956;

// Within a player.
constexpr std::size_t kPlName = 0, kPlType = 26, kPlScore = 28, kPlRack = 32, kPlRackOrder = 43, kPlSkill = 44;
// Within a candidate move.
constexpr std::size_t kMvWord = 0, kMvMarks = 21, kMvScore = 44, kMvRow = 48, kMvCol = 52, kMvAcross = 56;

// These three are the highest values decoding accepts. A new state, setup step or rack order above
// them needs its bound raised, or games saved with it are refused.
constexpr std::uint8_t kLastGameState = 17;  // gs_Quitting
constexpr std::uint8_t kLastSetupStep = 4;
constexpr std::uint8_t kLastRackOrder = 3;

bool OnBoard(int row, int col) { return row >= 0 && row < BoardSize && col >= 0 && col < BoardSize; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsTile(char c) { return IsLetter(c) || c == BlankTile; }

// An empty string passes, which suits an empty pool or rack; where text is required, emptiness
// needs its own test.
bool AllOf(const std::string& s, bool (*ok)(char)) {
    for (char c : s)
        if (!ok(c)) return false;
    return true;
}

// Serves the words made and the last move alike; the offsets within the place must stay the same
// as in GetMove.
void PutMove(RecordBuffer& r, std::size_t off, const TCandidateMove& m) {
    r.setShortString(off + kMvWord, WordCapacity, m.Word);
    r.setShortString(off + kMvMarks, WordCapacity, m.Marks);
    r.setInteger(off + kMvScore, m.Score);
    r.setInteger(off + kMvRow, m.Row);
    r.setInteger(off + kMvCol, m.Col);
    r.setByte(off + kMvAcross, m.Across);
}

// A move is read whole; `inUse` adds the checks for a move the game relies
// on (lengths, letters, marks, square, direction, a score within 0 ..
// `mostScore`). A move in an unused place means nothing: whatever it holds
// is read as it lies (a length above the field's capacity taken as the
// capacity) and written back so.
bool GetMove(const RecordBuffer& r, std::size_t off, bool inUse, int mostScore, TCandidateMove& m) {
    // The lengths are tested before the reading, because getShortString cuts an overlong one to
    // the capacity and the error would no longer show.
    if (inUse &&
        (!r.shortStringValid(off + kMvWord, WordCapacity) || !r.shortStringValid(off + kMvMarks, WordCapacity)))
        return false;
    m.Word = r.getShortString(off + kMvWord, WordCapacity);
    m.Marks = r.getShortString(off + kMvMarks, WordCapacity);
    m.Score = r.getInteger(off + kMvScore);
    m.Row = r.getInteger(off + kMvRow);
    m.Col = r.getInteger(off + kMvCol);
    m.Across = r.getByte(off + kMvAcross);
    if (!inUse) return true;
    return AllOf(m.Word, IsLetter) &&
           AllOf(m.Marks, [](char c) { return c == 'B' || c == 'T' || c == 'F'; }) && OnBoard(m.Row, m.Col) &&
           m.Across <= 1 && korvane::Within(m.Score, 0, mostScore);
}

// Racks, pool, board and the carried tile together hold the whole set, each
// rack at most seven tiles, the current one's with the tiles put down and
// carried this turn (they came from it).
bool TilesMakeTheSet(const TGame& g) {
    std::array<std::int32_t, 27> tiles{};
    const auto count = [&](char tile) { ++tiles[tile == BlankTile ? 26 : std::size_t(tile - 'A')]; };
    for (char t : g.TilePool) count(t);
    for (int p = 1; p <= g.PlayerCount; ++p) {
        // For the player in turn, a rack of 4 with 2 tiles put down and 1 carried makes 7, which
        // just passes.
        const std::size_t held = g.Player(p).Rack.size() +
                                 (p == g.CurrentPlayer ? std::size_t(g.TentativeCount) + (g.CarriedTile != 0) : 0);
        if (held > RackTileCount) return false;
        for (char t : g.Player(p).Rack) count(t);
    }
    if (g.CarriedTile != 0) count(g.CarriedTile);
    // A blank on the board counts as a blank, whatever letter it stands for.
    for (const auto& row : g.Board)
        for (const TBoardCell& c : row)
            if (c.HasLetter()) count(c.IsBlank ? BlankTile : c.Letter);
    return tiles == TileCounts;
}

}  // namespace

// An empty folder gives the bare file name, without a slash that would make it a path from the
// root. A folder that lacks its closing slash gets one.
TOptions DefaultOptions(const std::string& dictionaryFolder, int voiceRate) {
    TOptions o;
    o.DictionaryPath = dictionaryFolder;
    if (!o.DictionaryPath.empty() && o.DictionaryPath.back() != '/') o.DictionaryPath += '/';
    o.DictionaryPath += DefaultDictionaryName;
    o.SoundEffects = 1;
    o.Music = 0;
    o.VoiceRate = voiceRate;
    ResetHighScores(o);
    return o;
}

void ResetHighScores(TOptions& options) {
    for (auto& h : options.HighScores) h = THighScore{"Nobody", 0};
}

RecordBuffer EncodeOptions(const TOptions& options) {
    RecordBuffer r(OptionsRecordSize);
    r.setShortString(kOptPath, PathCapacity, korvane::FitStoredPath(options.DictionaryPath, PathCapacity));
    korvane::WriteRecordShellFields(r, TOptions::kShellFields, options);
    for (std::size_t i = 0; i < options.HighScores.size(); ++i) {
        const std::size_t off = kOptHighScores + i * kHighScoreSize;
        r.setShortString(off, HighScoreNameCapacity, options.HighScores[i].Name);
        r.setInteger(off + kHighScoreScore, options.HighScores[i].Score);
    }
    return r;
}

// One bad field refuses the whole record: a single high score out of range loses the path and the
// switches with it.
std::optional<TOptions> DecodeOptions(const RecordBuffer& r) {
    // The offsets below count on the full size, so this test comes first.
    if (r.size() != OptionsRecordSize) return std::nullopt;
    // The shell's switches and rate (the record keeps no window size).
    if (!korvane::ShellFieldsReadable(r, TOptions::kShellFields, korvane::WindowLimits{})) return std::nullopt;
    if (!r.shortStringValid(kOptPath, PathCapacity)) return std::nullopt;
    TOptions o;
    o.DictionaryPath = r.getShortString(kOptPath, PathCapacity);
    if (!xword::StoredPathUsable(o.DictionaryPath, PathCapacity)) return std::nullopt;
    korvane::ReadRecordShellFields(r, TOptions::kShellFields, o);
    for (std::size_t i = 0; i < o.HighScores.size(); ++i) {
        const std::size_t off = kOptHighScores + i * kHighScoreSize;
        if (!r.shortStringValid(off, HighScoreNameCapacity)) return std::nullopt;
        o.HighScores[i].Name = r.getShortString(off, HighScoreNameCapacity);
        o.HighScores[i].Score = r.getInteger(off + kHighScoreScore);
        if (!xword::PrintableText(o.HighScores[i].Name) || !korvane::Within(o.HighScores[i].Score, 0, MostGameScore))
            return std::nullopt;
    }
    return o;
}

// A file that cannot be read and one whose contents are refused both give an empty result; the
// caller cannot tell them apart.
std::optional<TOptions> ReadOptionsFile(const std::string& path) {
    auto r = korvane::ReadRecordFile(path, OptionsRecordSize);
    if (!r) return std::nullopt;
    return DecodeOptions(*r);
}

korvane::WriteResult WriteOptionsFile(const std::string& path, const TOptions& options) {
    return korvane::WriteRecordFile(path, EncodeOptions(options));
}

// Writes every place, also the players, words and tentative squares beyond their counts, so what
// DecodeSavedGame read there as it lay goes back into the file.
RecordBuffer EncodeSavedGame(const TGame& g) {
    RecordBuffer r(SavedGameRecordSize);
    r.setShortString(kTag, kTagCapacity, SavedGameTag);
    r.setByte(kState, g.State);
    r.setByte(kSetupStep, g.SetupStep);
    r.setShortString(kPath, PathCapacity, korvane::FitStoredPath(g.DictionaryPath, PathCapacity));
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            const TBoardCell& c = g.Board[row][col];
            // With 15 squares to a row, row 7 and column 7 make square 112, at 265 + 4 * 112 =
            // 713.
            const std::size_t off = kBoard + 4 * static_cast<std::size_t>(row * BoardSize + col);
            r.setByte(off, static_cast<std::uint8_t>(c.Letter));
            r.setByte(off + 1, c.IsBlank);
            r.setByte(off + 2, c.Tentative);
            r.setByte(off + 3, c.Premium);
        }
    }
    r.setShortString(kPool, PoolCapacity, g.TilePool);
    for (int i = 0; i < MaxTentative; ++i) {
        // A square takes 8 bytes, row before column: the third has its row at 1440 and its column
        // at 1444.
        r.setInteger(kTentativeSquares + 8 * i, g.TentativeSquares[i].Row);
        r.setInteger(kTentativeSquares + 8 * i + 4, g.TentativeSquares[i].Col);
    }
    r.setInteger(kTentativeCount, g.TentativeCount);
    r.setByte(kCarriedTile, static_cast<std::uint8_t>(g.CarriedTile));
    r.setInteger(kPlayerCount, g.PlayerCount);
    for (int i = 0; i < MaxPlayers; ++i) {
        const TPlayer& p = g.Players[i];
        const std::size_t off = kPlayers + kPlayerSize * i;
        r.setShortString(off + kPlName, NameCapacity, p.Name);
        r.setByte(off + kPlType, p.PlayerType);
        r.setInteger(off + kPlScore, p.Score);
        r.setShortString(off + kPlRack, RackCapacity, p.Rack);
        r.setByte(off + kPlRackOrder, p.RackOrder);
        r.setInteger(off + kPlSkill, p.Skill);
    }
    for (int i = 0; i < MaxWordsMade; ++i) PutMove(r, kWordsMade + kMoveSize * i, g.WordsMade[i]);
    r.setInteger(kWordsMadeCount, g.WordsMadeCount);
    PutMove(r, kLastMove, g.LastMove);
    r.setByte(kLastMoveValid, g.LastMoveValid);
    r.setInteger(kCurrentPlayer, g.CurrentPlayer);
    r.setInteger(kPassCount, g.PassCount);
    return r;
}

bool DecodeSavedGame(const RecordBuffer& r, TGame& game) {
    if (r.size() != SavedGameRecordSize) return false;
    if (!r.shortStringValid(kTag, kTagCapacity) || r.getShortString(kTag, kTagCapacity) != SavedGameTag) return false;

    // The work is done on a copy that replaces the caller's game at the very end. A refused record
    // therefore leaves game as it was, and members the record does not hold keep their values.
    TGame g = game;
    g.State = r.getByte(kState);
    g.SetupStep = r.getByte(kSetupStep);
    if (g.State > kLastGameState || g.SetupStep > kLastSetupStep) return false;

    if (!r.shortStringValid(kPath, PathCapacity)) return false;
    g.DictionaryPath = r.getShortString(kPath, PathCapacity);
    // Spoken ("Loading dictionary ...") and opened on resuming.
    if (!xword::StoredPathUsable(g.DictionaryPath, PathCapacity)) return false;

    int tentativeOnBoard = 0;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            const std::size_t off = kBoard + 4 * static_cast<std::size_t>(row * BoardSize + col);
            TBoardCell c;
            c.Letter = static_cast<char>(r.getByte(off));
            c.IsBlank = r.getByte(off + 1);
            c.Tentative = r.getByte(off + 2);
            c.Premium = r.getByte(off + 3);
            // 0 means no letter. Anything else must be a capital, since TilesMakeTheSet later uses
            // it as an index.
            if (c.Letter != 0 && !IsLetter(c.Letter)) return false;
            if (c.IsBlank > 1 || c.Tentative > 1 || c.Premium > pr_TripleWord) return false;
            // A square without a letter is empty whatever its flags say (a
            // tile taken back may leave them); they are kept as read.
            if (c.Tentative && c.HasLetter()) ++tentativeOnBoard;
            g.Board[row][col] = c;
        }
    }

    if (!r.shortStringValid(kPool, PoolCapacity)) return false;
    g.TilePool = r.getShortString(kPool, PoolCapacity);
    if (!AllOf(g.TilePool, IsTile)) return false;

    g.TentativeCount = r.getInteger(kTentativeCount);
    // The count must be in range before it bounds the loop below, and it must equal the number of
    // tentative letters found on the board.
    if (g.TentativeCount < 0 || g.TentativeCount > MaxTentative || g.TentativeCount != tentativeOnBoard) return false;
    for (int i = 0; i < MaxTentative; ++i) {
        g.TentativeSquares[i].Row = r.getInteger(kTentativeSquares + 8 * i);
        g.TentativeSquares[i].Col = r.getInteger(kTentativeSquares + 8 * i + 4);
    }
    // As the count matches the board, distinct squares that each hold a tentative letter name all
    // such squares exactly once. With a count of 3, a square listed twice would leave one tile out
    // of the list.
    for (int i = 0; i < g.TentativeCount; ++i) {
        const TSquare sq = g.TentativeSquares[i];
        if (!OnBoard(sq.Row, sq.Col) || !g.Board[sq.Row][sq.Col].Tentative || !g.Board[sq.Row][sq.Col].HasLetter())
            return false;
        for (int j = 0; j < i; ++j)
            if (g.TentativeSquares[j] == sq) return false;
    }

    // 0 stands for no carried tile; a blank is a tile like the others and passes.
    g.CarriedTile = static_cast<char>(r.getByte(kCarriedTile));
    if (g.CarriedTile != 0 && !IsTile(g.CarriedTile)) return false;

    g.PlayerCount = r.getInteger(kPlayerCount);
    if (g.PlayerCount < 1 || g.PlayerCount > MaxPlayers) return false;
    g.CurrentPlayer = r.getInteger(kCurrentPlayer);
    // Players are numbered from 1 here, while the Players array below is indexed from 0. The upper
    // bound is the count just checked, so the player in turn is one who takes part.
    if (g.CurrentPlayer < 1 || g.CurrentPlayer > g.PlayerCount) return false;
    for (int i = 0; i < MaxPlayers; ++i) {
        TPlayer& p = g.Players[i];
        const std::size_t off = kPlayers + kPlayerSize * i;
        // A player beyond the count is an unused place: read as it lies.
        const bool inPlay = i < g.PlayerCount;
        if (inPlay &&
            (!r.shortStringValid(off + kPlName, NameCapacity) || !r.shortStringValid(off + kPlRack, RackCapacity)))
            return false;
        p.Name = r.getShortString(off + kPlName, NameCapacity);
        p.PlayerType = r.getByte(off + kPlType);
        p.Score = r.getInteger(off + kPlScore);
        p.Rack = r.getShortString(off + kPlRack, RackCapacity);
        p.RackOrder = r.getByte(off + kPlRackOrder);
        p.Skill = r.getInteger(off + kPlSkill);
        if (inPlay) {
            if (p.Name.empty() || !xword::PrintableText(p.Name)) return false;
            if (p.PlayerType != pt_Human && p.PlayerType != pt_Computer) return false;
            if (p.RackOrder > kLastRackOrder || p.Skill < 1 || p.Skill > 100) return false;
            // No subtraction comes before the game's end, when nothing is saved.
            if (!AllOf(p.Rack, IsTile) || !korvane::Within(p.Score, 0, MostGameScore)) return false;
        }
    }

    g.WordsMadeCount = r.getInteger(kWordsMadeCount);
    if (g.WordsMadeCount < 0 || g.WordsMadeCount > MaxWordsMade) return false;
    // Places from WordsMadeCount on are read without tests and cannot make the record fail.
    for (int i = 0; i < MaxWordsMade; ++i)
        if (!GetMove(r, kWordsMade + kMoveSize * i, i < g.WordsMadeCount, MostWordScore, g.WordsMade[i]))
            return false;

    g.LastMoveValid = r.getByte(kLastMoveValid);
    // The flag decides how the last move is read: with 1 it must pass the tests of GetMove, with 0
    // whatever lies there is accepted.
    if (g.LastMoveValid > 1) return false;
    // The last move is a word made, or the computer's whole play.
    if (!GetMove(r, kLastMove, g.LastMoveValid == 1, MostPlayScore, g.LastMove)) return false;

    // Every player passing twice in a row ends the game.
    g.PassCount = r.getInteger(kPassCount);
    // With two players, 0 to 3 passes can be stored; a fourth would have ended the game.
    if (!korvane::Within(g.PassCount, 0, 2 * g.PlayerCount - 1)) return false;

    // Has to follow the tests of board, pool, racks, carried tile and player numbers, as it uses
    // them all.
    if (!TilesMakeTheSet(g)) return false;
    // A rack is filled again after every play while the pool has tiles, and
    // a player who plays the last of them with the pool empty has gone out,
    // which ends the game: every player in a game in play holds a tile (the
    // player in turn counting those put down or carried).
    for (int p = 1; p <= g.PlayerCount; ++p)
        if (g.Player(p).Rack.empty() && (p != g.CurrentPlayer || (g.TentativeCount == 0 && g.CarriedTile == 0)))
            return false;

    game = std::move(g);
    return true;
}

// Judges by the tag alone, so a file found Usable can still be refused by ReadSavedGameFile for
// its size or its contents.
TSavedGameCheck CheckSavedGameFile(const std::string& path) {
    if (!korvane::FileExists(path)) return TSavedGameCheck::NoFile;
    const auto bytes = korvane::ReadWholeFile(path);
    // The tag needs 7 bytes, its length and 6 characters; the test also keeps the copy below
    // within the bytes read.
    if (!bytes || bytes->size() < kTagCapacity + 1) return TSavedGameCheck::Unreadable;
    RecordBuffer tag(std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + kTagCapacity + 1));
    if (!tag.shortStringValid(0, kTagCapacity) || tag.getShortString(0, kTagCapacity) != SavedGameTag)
        return TSavedGameCheck::OtherVersion;
    return TSavedGameCheck::Usable;
}

// When the file cannot be read, decoding is not tried; in either kind of failure game stays
// unchanged.
bool ReadSavedGameFile(const std::string& path, TGame& game) {
    const auto r = korvane::ReadRecordFile(path, SavedGameRecordSize);
    return r && DecodeSavedGame(*r, game);
}

korvane::WriteResult WriteSavedGameFile(const std::string& path, const TGame& game) {
    return korvane::WriteRecordFile(path, EncodeSavedGame(game));
}

}  // namespace tileboard
