/*
 * Turns the sea battle's options into a fixed 192-byte record and back, and decides whether a
 * changed parameter may stand. Writing and reading use the same offsets, so a field moved in one
 * must move in the other. Reading yields nothing unless the size, voice rate, parameters and
 * statistics pass their checks. The two Apply functions test an entry against the rest of the
 * parameters and change them only once every test has passed.
 */
#include "SeaOptions.h"

#include <algorithm>

#include "platform/Counts.h"

namespace korvane::seastrike {

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    // The 48 bytes from kSchemeAt (24) end at 71, just before the verbose setting at 72, so the
    // scheme cannot grow without moving what follows.
    b.setBytes(kSchemeAt, SchemeBytes.data(), SchemeBytes.size());
    const TGameParameters& p = Parameters;
    b.setByte(73, p.GameMode);
    b.setByte(74, p.ShipGeneration);
    WriteShipTable(b, 76, p.Ships);
    b.setByte(160, p.ShipPlacement);
    b.setInteger(164, p.GridRows);
    b.setInteger(168, p.GridCols);
    b.setByte(172, p.GameType);
    b.setByte(173, p.BonusTurn);
    b.setByte(174, p.SpecifyType);
    b.setInteger(176, GamesPlayed);
    b.setInteger(180, LastScore);
    b.setInteger(184, TotalScore);
    b.setInteger(188, MaxScore);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    // The size is tested before any field is fetched, as the last one, MaxScore at 188, needs the
    // full 192 bytes.
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    if (o.VoiceRate < -10 || o.VoiceRate > 10) return std::nullopt;
    b.getBytes(kSchemeAt, o.SchemeBytes.data(), o.SchemeBytes.size());
    TGameParameters& p = o.Parameters;
    p.GameMode = b.getByte(73);
    p.ShipGeneration = b.getByte(74);
    p.Ships = ReadShipTable(b, 76);
    p.ShipPlacement = b.getByte(160);
    p.GridRows = b.getInteger(164);
    p.GridCols = b.getInteger(168);
    p.GameType = b.getByte(172);
    p.BonusTurn = b.getByte(173);
    p.SpecifyType = b.getByte(174);
    if (!ParametersValid(p)) return std::nullopt;
    o.GamesPlayed = b.getInteger(176);
    o.LastScore = b.getInteger(180);
    o.TotalScore = b.getInteger(184);
    o.MaxScore = b.getInteger(188);
    if (!o.StatisticsPossible()) return std::nullopt;
    return o;
}

// Two games scoring 700 and then 400 leave last 400, best 700 and total 1100, which passes because
// 400 <= 700 <= 1100 <= 2000. A best of 700 with a total of 600 fails, as the total contains the
// best game.
bool TOptions::StatisticsPossible() const {
    if (GamesPlayed == 0) return LastScore == 0 && TotalScore == 0 && MaxScore == 0;
    return CountReadable(GamesPlayed) && GamesPlayed > 0 && LastScore >= 0 && LastScore <= MaxScore &&
           MaxScore <= kMostPoints && MaxScore <= TotalScore && TotalReadable(TotalScore, GamesPlayed, 0, kMostPoints);
}

void TOptions::RecordGame(int score) {
    AddCount(GamesPlayed);
    LastScore = score;
    AddTotal(TotalScore, score);
    if (score > MaxScore) MaxScore = score;
}

std::string GameParametersText(const TGameParameters& p, bool verbose) {
    std::string s = verbose ? "The settings of the game parameters are as follows. " : "";
    s += p.GameMode == kBattle ? "Game Mode: Battle. " : "Game Mode: Solitaire. ";
    s += p.GameType == kSalvo ? "Game Type: Salvo. " : "Game Type: Single Shot. ";
    s += p.ShipGeneration == kManual ? "Ship Generation: Manual. " : "Ship Generation: Automatic. ";
    s += p.ShipPlacement == kTouching ? "Ship placement: Touching. " : "Ship placement: Not touching. ";
    s += p.BonusTurn ? "Bonus turn: Yes. " : "Bonus turn: No. ";
    s += p.SpecifyType ? "Specify type: Yes. " : "Specify type: No. ";
    s += "Grid rows: " + std::to_string(p.GridRows) + ". ";
    s += "Grid columns: " + std::to_string(p.GridCols) + ". ";
    return s;
}

namespace {

const char* const kCoverage = "Ships must not cover more than25percent of the grid.";

// The fleet's cells with one type's length and count replaced.
long long CellsWith(const TGameParameters& p, int type, long long length, long long count) {
    long long n = 0;
    for (int i = 0; i < kShipTypes; ++i) {
        const TShipSpec& s = p.Ships[std::size_t(i)];
        const long long len = i == type ? length : s.Length;
        const long long cnt = i == type ? count : s.Count;
        if (cnt > 0) n += len * cnt;
    }
    return n;
}

}  // namespace

EntryAnswer ApplyShipEntry(TGameParameters& p, int type, long long a, long long b) {
    if (a < 1 || a > p.GridRows - 3 || a > p.GridCols - 3)
        return {false, a == 0 ? "Ship length cannot be zero." : "Ship length must be no more than 3 less than Grid size"};
    if (b >= 10 || b < 0) return {false, "The number of ships of any ship type cannot exceed 9."};
    // Whole-number division rounds down: a 9 x 9 grid gives 81 * 25 / 100 = 20, so a fleet of 20
    // cells is accepted and one of 21 refused.
    if (static_cast<long long>(p.GridRows) * p.GridCols * 25 / 100 < CellsWith(p, type, a, b)) return {false, kCoverage};
    // A count of 0 retires the type, which is allowed only while some other type still has ships.
    if (b == 0) {
        bool others = false;
        for (int i = 0; i < kShipTypes; ++i)
            if (i != type && p.Ships[std::size_t(i)].Count > 0) others = true;
        if (!others) return {false, "There must be at least one ship."};
    }
    p.Ships[std::size_t(type)].Length = std::int32_t(a);
    p.Ships[std::size_t(type)].Count = std::int32_t(b);
    return {true, ""};
}

EntryAnswer ApplyGridSize(TGameParameters& p, bool rows, long long a) {
    if (a < kMinGrid || a > kMaxGrid) return {false, "Grid size cannot be less than 8 or greater than 20."};
    int longest = 0;
    for (const TShipSpec& s : p.Ships) longest = std::max(longest, int(s.Length));
    // The length of a type counts here even when it has no ships, so a retired type 6 long still
    // holds the grid to 9 or more.
    if (a < longest + 3) return {false, "Grid size must be at least 3 more than the length of the longest ship."};
    const long long r = rows ? a : p.GridRows, c = rows ? p.GridCols : a;
    if (r * c * 25 / 100 < FleetCells(p.Ships)) return {false, kCoverage};
    (rows ? p.GridRows : p.GridCols) = std::int32_t(a);
    return {true, ""};
}

}  // namespace korvane::seastrike
