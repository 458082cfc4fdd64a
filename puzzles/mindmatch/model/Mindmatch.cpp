/*
 * Holds the rules and data of the game without speaking or drawing anything. A TGame is sized by
 * ApplyFormat and filled by DealTiles; after that the caller changes tile states, asks FindFaceUp
 * for the turned pair, and calls ScoreMatch and the multiplier methods. AnnounceGameResult sets
 * the final scores against a stored high score. Positions count only the tiles of the format in
 * use, while panel indices count on the fixed nine-column grid, and the tile table is held by
 * panel index. TGame and TOptions each write a fixed-size record, and their read methods refuse
 * the whole record if one check fails.
 */
#include "Mindmatch.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "Counts.h"
#include "TextUtil.h"

namespace mindmatch {

using korvane::RecordBuffer;

namespace {

// Columns, then rows. Every size has a tile count divisible by four, from 12 to 48, so both pairs
// and groups of four fill the board exactly. The index is what the records store as the format.
constexpr FormatSize kFormats[FormatCount] = {{4, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 4},
                                              {8, 4}, {9, 4}, {8, 5}, {8, 6}};

// A picture's number is its place here plus one, since 0 means no tile. Saved games store these
// numbers and the exceptions in DescribePicture are keyed by them, so inserting or reordering
// entries changes what both refer to.
const char* const kPictures[PictureCount] = {
    "Dog",          "Cat",          "House",         "Ladder",       "Wishing well", "Chainsaw",   "Daisy",
    "Geranium",     "River",        "Mountain",      "Hammer",       "Bridge",       "Baseball bat", "Cricket bat",
    "Baseball",     "Cricket ball", "Football",      "Tree",         "Pig",          "Goose",      "Farmhouse",
    "Pencil",       "Pen",          "Crayon",        "Spaceship",    "Meteorite",    "Parrot",     "Stag",
    "Lion",         "Tiger",        "Panda",         "Snake",        "Watch",        "Clock",      "Truck",
    "Train",        "Bus",          "Taxi",          "Poppy",        "Speedboat",    "Ocean liner", "Tennis ball",
    "Tennis racket", "Pancake",     "Rifle",         "Shot gun",     "Horse",        "Cow",        "Boar",
    "Chicken",      "Egg",          "Easter egg",    "Compass",      "Crane",        "Jelly fish", "Fishing rod",
    "Fish",         "Whale",        "Dolphin",       "Shark",        "Row boat",     "Bath",       "Basin",
    "Saucepan",     "Fry pan",      "Kettle",        "Cake",         "Robin",        "Sparrow",    "Fishing net",
    "Gate",         "Door",         "Window",        "Tractor",      "Locomotive",   "Automobile", "Computer",
    "Phone",        "Calculator",   "Video",         "Camera",       "Microwave",    "Cooker",     "Oven",
    "School",       "Hospital",     "Garden",        "Sprinkler",    "Feather",      "Radio",      "Television",
    "Headphones",   "Dentist",      "Doctor",        "Lawyer",       "Teacher",      "Fireman",    "Fir tree",
    "Newspaper",    "Notebook",     "Printer",       "Typewriter",   "Keyboard",     "Violin",     "Piano",
    "Drums",        "Clarinet",     "Saxophone",     "Bassoon",      "Wheelbarrow",  "Knife",      "Spade",
    "Trowel",       "Towel",        "Refrigerator",  "Coffeepot",    "Blender",
};

std::string Lower(std::string s) {
    // The cast matters because tolower is undefined for a negative char other than EOF.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool ValidFormat(int format) { return format >= 0 && format < FormatCount; }

}  // namespace

// Entry 3 is the 6 by 4 default, so a bad index still yields a usable size.
FormatSize FormatOf(int format) { return ValidFormat(format) ? kFormats[format] : kFormats[3]; }

std::string FormatText(int format) {
    const FormatSize f = FormatOf(format);
    return "Format is " + std::to_string(f.Columns) + " by " + std::to_string(f.Rows) + ".";
}

int PanelIndexOf(int position, int columns) {
    if (position <= 0 || columns <= 0) return 0;
    // Column within the format, plus nine panels for each full row above. On a 6-column board
    // position 8 has column offset 1 and row 1, so it is panel 1 + 9 + 1 = 11.
    return (position - 1) % columns + ((position - 1) / columns) * PanelColumns + 1;
}

int PositionOfPanel(int index, int columns, int rows) {
    const int i = index - 1;
    // Panels to the right of or below the format's block have no position and give -1, which
    // TGame::read uses to tell unused panels apart. Otherwise this reverses PanelIndexOf: panel 11
    // with 6 columns is 1 + 6 + 1 = position 8.
    if (i < 0 || i / PanelColumns >= rows || i % PanelColumns >= columns) return -1;
    return i % PanelColumns + (i / PanelColumns) * columns + 1;
}

std::string PictureName(int picture) {
    if (picture < 1 || picture > PictureCount) return {};
    return kPictures[picture - 1];
}

std::string DescribePicture(int picture, bool verbose) {
    if (picture < 1 || picture > PictureCount) return "Undefined";
    if (!verbose) return kPictures[picture - 1];
    // A picture listed here is spoken with this sentence in place of the one built below from its
    // lower-cased name. The map is built once, on the first verbose call with a valid picture.
    static const std::map<int, std::string> exceptions = {
        {51, "It is an egg"},       {52, "It is an Easter egg"},        {55, "It is a jellyfish"},
        {76, "It is an automobile"}, {84, "It is an oven"},             {92, "It is a pair of headphones"},
        {100, "It is a note book"}, {106, "It is a set of drums"}};
    if (auto it = exceptions.find(picture); it != exceptions.end()) return it->second;
    return "It is a " + Lower(kPictures[picture - 1]);
}

std::string CapitaliseName(const std::string& name) {
    std::string s = Lower(name);
    // The empty check keeps s[0] from being written on an empty name. Only the first letter of the
    // whole name is raised, so "mARY ann" becomes "Mary ann".
    if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// ---- the board -----------------------------------------------------------------------

void TGame::ApplyFormat(int format) {
    // The corrected index is stored, not the one passed in, so Format, Columns and Rows agree.
    // TGame::read refuses a record where they differ.
    Format = std::uint8_t(ValidFormat(format) ? format : 3);
    Columns = kFormats[Format].Columns;
    Rows = kFormats[Format].Rows;
}

void TGame::DealTiles(korvane::Random& random) {
    // The whole table is cleared first, so panels used by a larger earlier format do not stay on
    // the board. The states are set here because the dealing below writes pictures only.
    for (auto& t : Tiles) t = {0, ts_Removed};
    const int tiles = TileCount();
    for (int p = 1; p <= tiles; ++p) At(p) = {0, ts_FaceDown};
    std::array<int, PictureCount + 1> pictures{};
    std::array<int, PanelCount + 1> positions{};
    for (int i = 1; i <= PictureCount; ++i) pictures[std::size_t(i)] = i;
    for (int i = 1; i <= PanelCount; ++i) positions[std::size_t(i)] = i;
    // Each exchange swaps entry 1 with a random entry, so the array stays a permutation and no
    // picture number can come up twice in one deal.
    for (int n = 0; n < 2000; ++n) std::swap(pictures[1], pictures[std::size_t(random.below(PictureCount) + 1)]);
    // Only the first `tiles` entries are mixed, so they remain exactly the positions 1 to `tiles`.
    // Drawing from all 54 would deal pictures outside the format.
    for (int n = 0; n < 2000; ++n) std::swap(positions[1], positions[std::size_t(random.below(tiles) + 1)]);
    auto put = [&](int deckIndex, int picture) { At(positions[std::size_t(deckIndex)]).Picture = std::uint8_t(picture); };
    if (Difficulty == Hard) {
        // With 24 tiles k is 12, and picture i goes to deck places i and 12 + i. The two halves
        // together use each place once.
        const int k = tiles / 2;
        for (int i = 1; i <= k; ++i) {
            put(i, pictures[std::size_t(i)]);
            put(k + i, pictures[std::size_t(i)]);
        }
    } else if (Difficulty == Easy) {
        // With 24 tiles k is 6, and picture i goes to deck places i, 6 + i, 12 + i and 18 + i, so
        // six pictures fill the board.
        const int k = tiles / 4;
        for (int i = 1; i <= k; ++i)
            for (int at : {i, k + i, tiles / 2 + i, (3 * tiles) / 4 + i}) put(at, pictures[std::size_t(i)]);
    }
}

int TGame::CountTilesLeft() const {
    // Counts by picture, not by state, so a tile taken off the board must have its picture set to
    // 0 as well as its state set to removed.
    return int(std::count_if(Tiles.begin(), Tiles.end(), [](const TTile& t) { return t.Picture != 0; }));
}

FaceUpPair TGame::FindFaceUp() const {
    // The lowest face-up panel goes to A and the next to B, and the search stops there. With fewer
    // than two face up, B stays 0 and Found() is false.
    FaceUpPair f;
    for (int i = 1; i <= PanelCount && !f.Found(); ++i)
        if (Panel(i).State == ts_FaceUp) (f.A == 0 ? f.A : f.B) = i;
    return f;
}

std::string TGame::ScoreMatch() {
    if (TwoPlayers()) {
        // Every match counts one point here, the last pair included, and the multiplier plays no
        // part. ScoresPossible relies on this when it requires the two scores to add up to the
        // number of matches.
        ++Scores[std::size_t(CurrentPlayer - 1)];
        return "Tiles match.";
    }
    // The matched pair must still be on the board at this point: a count of 2 means it is the last
    // one, which is announced but scores nothing. Taking the tiles off first would deny the points
    // to the pair before the last.
    const int left = CountTilesLeft();
    if (left > 2) {
        Scores[0] += Multiplier;
        return Multiplier == 1 ? "Tiles match. You score one point."
                               : "Tiles match. You score " + std::to_string(Multiplier) + " points.";
    }
    return left == 2 ? "Tiles match." : "";
}

// The value doubles with every match; two players never use it, so it is
// held below the largest whole number rather than overflow over two rounds.
void TGame::DoubleMultiplier() { Multiplier = Multiplier >= MaxMultiplier ? Multiplier : Multiplier * 2; }

void TGame::HalveMultiplier() {
    // The value never falls below 1, and since it starts at 1 and doubles, it stays a power of two
    // and halves without a remainder.
    if (Multiplier > 1) Multiplier /= 2;
}

int TGame::NextUnmatchedPosition() const {
    const int tiles = TileCount();
    int p = Cursor;
    // At most one full lap, with the cursor's own tile looked at last, so it is returned when it
    // is the only one left. From position 24 of 24 the search goes on at 1, and a cursor of 0 also
    // starts at 1.
    for (int n = 0; n < tiles; ++n) {
        p = p >= tiles ? 1 : p + 1;
        if (At(p).State != ts_Removed) return p;
    }
    return Cursor;
}

int TGame::PreviousUnmatchedPosition() const {
    const int tiles = TileCount();
    int p = Cursor;
    for (int n = 0; n < tiles; ++n) {
        // Mirrors the forward search: from position 1, or from a cursor of 0, it goes on at the
        // last tile.
        p = p <= 1 ? tiles : p - 1;
        if (At(p).State != ts_Removed) return p;
    }
    return Cursor;
}

// ---- the result -----------------------------------------------------------------------------

GameResult AnnounceGameResult(const TGame& g, const THighScore& stored) {
    GameResult r;
    if (g.TwoPlayers()) {
        // Two-player results ignore the stored high score and leave NewHighScore false. The
        // winner's name and score come first in the text.
        r.Wait = false;
        const std::string s1 = std::to_string(g.Scores[0]), s2 = std::to_string(g.Scores[1]);
        if (g.Scores[0] > g.Scores[1])
            r.Text = g.Names[0] + " has beaten " + g.Names[1] + ", " + s1 + " points to " + s2 + " points.";
        else if (g.Scores[1] > g.Scores[0])
            r.Text = g.Names[1] + " has beaten " + g.Names[0] + ", " + s2 + " points to " + s1 + " points.";
        else
            r.Text = "It is a draw! " + g.Names[0] + " and " + g.Names[1] + " have both made " + s1 + " points.";
        return r;
    }
    // Only a strictly higher score counts as new; equalling the stored one leaves NewHighScore
    // false, so the caller is not told to replace the entry.
    if (stored.Score < g.Scores[0]) {
        r.Text = "You have beaten the previous high score for this format and difficulty.";
        r.NewHighScore = true;
    } else if (stored.Score == g.Scores[0]) {
        r.Text = "You equalled the previous high score for this format and difficulty.";
    } else {
        r.Text = "Unfortunately you did not beat the previous high score of " + std::to_string(stored.Score) +
                 "points for this format and difficulty.";
    }
    return r;
}

// ---- the options record ------------------------------------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    korvane::WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(2, Format);
    b.setByte(3, Difficulty);
    b.setByte(4, GameMode);
    b.setByte(5, Interfaces[0]);
    b.setByte(6, Interfaces[1]);
    for (std::size_t i = 0; i < HighScores.size(); ++i) {
        // An entry takes 20 bytes: the name's length byte and 12 characters, three unused bytes,
        // then the score at + 16. Format 3 on Hard is entry 7, at 8 + 140 = 148. The 18 entries
        // end at 368, where the voice rate is kept, so the table cannot grow in place.
        const std::size_t at = kHighScoresAt + i * 20;
        b.setShortString(at, NameCapacity, HighScores[i].Name.substr(0, NameCapacity));
        b.setInteger(at + 16, HighScores[i].Score);
    }
    b.setShortString(421, NameCapacity, Names[0].substr(0, NameCapacity));
    b.setShortString(434, NameCapacity, Names[1].substr(0, NameCapacity));
    return b;
}

namespace {

// A name as the player can have typed it (or a default): 1 to 12 printable characters.
bool NameReadable(const std::string& name) {
    return !name.empty() && name.size() <= std::size_t(NameCapacity) && korvane::PrintableAscii(name);
}

}  // namespace

std::int32_t BestPossibleScore(int format) {
    // Each match doubles the next one's points, from 1; the last pair scores nothing.
    const FormatSize f = FormatOf(format);
    const int matches = f.Columns * f.Rows / 2;
    // For 6 by 4 there are 12 matches, of which 11 score: 1 + 2 + 4 and so on up to 1024, which is
    // 2^11 - 1 = 2047. The largest board has 24 matches and gives 2^23 - 1, well within 32 bits.
    return std::int32_t((std::int64_t(1) << (matches - 1)) - 1);
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    korvane::ReadRecordShellFields(b, kShellFields, o);
    o.Format = b.getByte(2);
    o.Difficulty = b.getByte(3);
    o.GameMode = b.getByte(4);
    o.Interfaces = {b.getByte(5), b.getByte(6)};
    // The format and difficulty are checked before anything can use them, as HighScoreEntry turns
    // them into an index into the table without a check of its own.
    if (!ValidFormat(o.Format) || o.Difficulty > 1 || o.GameMode > 1 || o.Interfaces[0] > 1 || o.Interfaces[1] > 1)
        return std::nullopt;
    for (std::size_t i = 0; i < o.HighScores.size(); ++i) {
        const std::size_t at = kHighScoresAt + i * 20;
        if (!b.shortStringValid(at, NameCapacity)) return std::nullopt;
        o.HighScores[i] = {b.getShortString(at, NameCapacity), b.getInteger(at + 16)};
        // Undoes HighScoreEntry: entries 6 and 7 are both format 3, and Easy and Hard share its
        // limit because the number of pairs is the same.
        const int format = int(i) / 2;
        if (!NameReadable(o.HighScores[i].Name) || o.HighScores[i].Score < 0 ||
            o.HighScores[i].Score > BestPossibleScore(format))
            return std::nullopt;
    }
    if (!b.shortStringValid(421, NameCapacity) || !b.shortStringValid(434, NameCapacity)) return std::nullopt;
    o.Names = {b.getShortString(421, NameCapacity), b.getShortString(434, NameCapacity)};
    if (!NameReadable(o.Names[0]) || !NameReadable(o.Names[1])) return std::nullopt;
    return o;
}

// ---- the saved game ------------------------------------------------------------------------------

RecordBuffer TGame::write() const {
    // The offsets are a fixed layout that TGame::read repeats by number, so a change here must be
    // made there too. The integers stand on multiples of four, which leaves gaps such as bytes 1
    // to 3 and 323.
    RecordBuffer b(kSize);
    b.setByte(0, GameState);
    b.setInteger(4, Rows);
    b.setInteger(8, Columns);
    b.setShortString(12, 255, LastTileText.substr(0, 255));
    b.setInteger(268, Multiplier);
    b.setInteger(272, CurrentPlayer);
    b.setInteger(276, Round);
    b.setShortString(280, NameCapacity, Names[0].substr(0, NameCapacity));
    b.setShortString(293, NameCapacity, Names[1].substr(0, NameCapacity));
    b.setByte(306, Interfaces[0]);
    b.setByte(307, Interfaces[1]);
    b.setInteger(308, Scores[0]);
    b.setInteger(312, Scores[1]);
    b.setInteger(316, NumberOfPlayers);
    b.setByte(320, Format);
    b.setByte(321, Difficulty);
    b.setByte(322, GameMode);
    b.setInteger(324, Cursor);
    for (std::size_t i = 0; i < Tiles.size(); ++i) {
        const std::size_t at = 328 + i * 8;  // the panel reference (at + 0) is written as zero
        b.setByte(at + 4, Tiles[i].Picture);
        b.setByte(at + 5, Tiles[i].State);
    }
    b.setShortString(760, 25, DigitBuffer.substr(0, 25));
    return b;
}

namespace {

// The scores and the multiplier as the matches of the game so far leave
// them (the pairs gone from this board, and a whole board before round 2).
// Two players score a point a match; one player scores each match but the
// board's last (never in a saved game) with the multiplier, 1 and doubled
// by every match, so at least 1 and at most 2^(matches before) each.
bool ScoresPossible(const TGame& g) {
    const std::int64_t pairs = g.TileCount() / 2;
    // On a 6 by 4 board with 20 tiles left, 12 - 10 = 2 pairs are gone. In round 2 the 12 pairs of
    // the first board are added, giving 14.
    const std::int64_t matches = pairs - g.CountTilesLeft() / 2 + (g.Round == 2 ? pairs : 0);
    // One board has at most 24 pairs, but two rounds can reach 48, so the shift is capped at 2^30.
    // After 2 matches this is 4, and the multiplier may be 1 to 4.
    const std::int64_t doubled = matches >= 30 ? std::int64_t(MaxMultiplier) * 2 : std::int64_t(1) << matches;
    if (!korvane::Within(g.Multiplier, 1, std::min<std::int64_t>(doubled, MaxMultiplier))) return false;
    if (g.TwoPlayers())
        return g.Scores[0] >= 0 && g.Scores[1] >= 0 && std::int64_t(g.Scores[0]) + g.Scores[1] == matches;
    // After 2 matches a single player has at least 1 + 1 = 2 points and at most 1 + 2 = 3, which
    // is doubled - 1.
    return g.Scores[1] == 0 && korvane::Within(g.Scores[0], matches, doubled - 1);
}

}  // namespace

std::optional<TGame> TGame::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TGame g;
    g.GameState = b.getByte(0);
    g.Rows = b.getInteger(4);
    g.Columns = b.getInteger(8);
    g.Multiplier = b.getInteger(268);
    g.CurrentPlayer = b.getInteger(272);
    g.Round = b.getInteger(276);
    g.Interfaces = {b.getByte(306), b.getByte(307)};
    g.Scores = {b.getInteger(308), b.getInteger(312)};
    g.NumberOfPlayers = b.getInteger(316);
    g.Format = b.getByte(320);
    g.Difficulty = b.getByte(321);
    g.GameMode = b.getByte(322);
    g.Cursor = b.getInteger(324);
    // Only these three states can be resumed; they wait for a tile or for round 2. A record in any
    // other state is refused.
    if (g.GameState != gs_FirstTile && g.GameState != gs_SecondTile && g.GameState != gs_Round2Pending) return std::nullopt;
    // The size is stored beside the format and must match it. This comes before TileCount and the
    // panel geometry are used, so later steps work with one of the nine known sizes.
    if (!ValidFormat(g.Format) || g.Columns != kFormats[g.Format].Columns || g.Rows != kFormats[g.Format].Rows)
        return std::nullopt;
    if (g.Difficulty > 1 || g.GameMode > 1 || g.Interfaces[0] > 1 || g.Interfaces[1] > 1) return std::nullopt;
    // CurrentPlayer less one indexes the names, scores and interfaces, so anything but 1 or 2
    // would reach outside those arrays.
    for (int v : {g.CurrentPlayer, g.Round, g.NumberOfPlayers})
        if (v != 1 && v != 2) return std::nullopt;
    if (g.Cursor < 1 || g.Cursor > g.TileCount()) return std::nullopt;
    for (std::size_t at : {std::size_t(12), std::size_t(280), std::size_t(293), std::size_t(760)}) {
        const std::size_t capacity = at == 12 ? 255 : at == 760 ? 25 : NameCapacity;
        if (!b.shortStringValid(at, capacity)) return std::nullopt;
    }
    g.LastTileText = b.getShortString(12, 255);
    g.Names = {b.getShortString(280, NameCapacity), b.getShortString(293, NameCapacity)};
    // The names come from the options, and player 1's goes back there with a high score.
    if (!NameReadable(g.Names[0]) || !NameReadable(g.Names[1])) return std::nullopt;
    g.DigitBuffer = b.getShortString(760, 25);
    // Two digits are enough for the highest position, 48.
    if (g.DigitBuffer.size() > 2 || !std::all_of(g.DigitBuffer.begin(), g.DigitBuffer.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    if (g.Multiplier < 1 || g.Multiplier > MaxMultiplier) return std::nullopt;
    std::array<int, PictureCount + 1> seen{};
    for (int i = 1; i <= PanelCount; ++i) {
        const std::size_t at = 328 + std::size_t(i - 1) * 8;
        TTile& t = g.Panel(i);
        t = {b.getByte(at + 4), b.getByte(at + 5)};
        // Outside the format no tile may be left (picture 0); the state
        // stored there means nothing and is read as removed.
        if (PositionOfPanel(i, g.Columns, g.Rows) < 0) {
            if (t.Picture != 0) return std::nullopt;
            t.State = ts_Removed;
            continue;
        }
        // The picture number is checked before it is used as an index into `seen`, which has 118
        // places.
        if (t.Picture > PictureCount || t.State > ts_FaceUp) return std::nullopt;
        // On the board a tile holds a picture exactly while it is not
        // removed, and every picture must be matchable: an even number of
        // its tiles.
        if ((t.Picture != 0) != (t.State != ts_Removed)) return std::nullopt;
        if (t.Picture != 0) ++seen[t.Picture];
    }
    // An Easy group of four may be down to two tiles, so the count need only be even, not equal to
    // the number dealt.
    if (std::any_of(seen.begin(), seen.end(), [](int n) { return n % 2 != 0; })) return std::nullopt;
    // One tile is face up while the second is awaited, none otherwise: a
    // tile left face up could never be matched.
    const auto faceUp = std::count_if(g.Tiles.begin(), g.Tiles.end(), [](const TTile& t) { return t.State == ts_FaceUp; });
    if (faceUp != (g.GameState == gs_SecondTile ? 1 : 0)) return std::nullopt;
    // An empty board is accepted only between the rounds; in the other two states there would be
    // no tile to turn.
    if (g.GameState != gs_Round2Pending && g.CountTilesLeft() == 0) return std::nullopt;
    // One player plays one round as player 1; round 2 is only awaited by two.
    if (g.NumberOfPlayers != (g.TwoPlayers() ? 2 : 1)) return std::nullopt;
    if (!g.TwoPlayers() && (g.CurrentPlayer != 1 || g.Round != 1)) return std::nullopt;
    if (g.GameState == gs_Round2Pending && (!g.TwoPlayers() || g.Round != 1)) return std::nullopt;
    // Comes last because it counts on the checks above: a known board size, an even number of
    // tiles left, and a round and player count that fit the game mode.
    if (!ScoresPossible(g)) return std::nullopt;
    return g;
}

}  // namespace mindmatch
