/*
 * Applies the rules of the repeat-the-notes game and turns games, statistics and options into text
 * and fixed byte records. TGame draws a round's notes up front, and GiveNote checks the player's
 * notes against the first Length of them; its result tells the caller to play a longer sequence,
 * start the next round or end the game. The caller keeps the order: Position has to go back to 1
 * before a new repetition, and StartNextRound follows a NextRound result. RecordGame takes a
 * finished game's score and longest into the statistics, which TOptions stores. The read functions
 * refuse records whose fields contradict these rules.
 */
#include "Tonechain.h"

#include <algorithm>

#include "Counts.h"

namespace tonechain {

using korvane::RecordBuffer;

std::string NoteWord(int note) {
    switch (note) {
    case nt_Up: return "Up.";
    case nt_Down: return "Down.";
    case nt_Right: return "Right.";
    case nt_Left: return "Left.";
    default: return "";
    }
}

std::string NoteWave(int note) {
    switch (note) {
    case nt_Up: return "Note8";
    case nt_Down: return "Note1";
    case nt_Right: return "Note3";
    case nt_Left: return "Note5";
    default: return "";
    }
}

std::string GameModeName(int mode) {
    switch (mode) {
    case 1: return "Notes and speech";
    case 2: return "Notes only";
    case 3: return "Speech only";
    default: return "Illegal game mode";
    }
}

bool ModeSoundsNotes(int mode) { return mode == 1 || mode == 2; }
bool ModeSpeaksNotes(int mode) { return mode == 1 || mode == 3; }
// Anything other than 1 or 2 leads to 1, so a mode out of range comes back into it.
int NextGameMode(int mode) { return mode == 1 ? 2 : mode == 2 ? 3 : 1; }

std::string GameModeStatus(int mode) {
    switch (mode) {
    case 1: return "The game mode is set to notes and speech.";
    case 2: return "The game mode is set to notes only.";
    case 3: return "The game mode is set to speech only.";
    default: return "The game mode is set to " + GameModeName(mode) + ".";
    }
}

// ---- the game -----------------------------------------------------------------------

void TGame::GenerateSequence(korvane::Random& random) {
    // All 100 notes are drawn at once though only the first is in play. Growing the sequence is
    // then just a higher Length, and the notes already heard stay the same. Adding 1 moves the
    // draw to the note values 1..4, the range that read insists on.
    for (auto& n : Sequence) n = std::uint8_t(random.below(4) + 1);
    Length = 1;
}

// Length is set by GenerateSequence. State is not touched, so the caller has to set it.
void TGame::NewGame(korvane::Random& random) {
    Score = 0;
    Round = 1;
    Run = Longest = ToBeat = 0;
    Position = 1;
    GenerateSequence(random);
}

// Compares the note with the one at Position and moves the counters on. In a sequence of three the
// first two right notes return Right; the third makes Longest at least 3, clears Run and makes
// Length 4. Position is then 4 as well, not 1, so the caller must reset it before the longer
// sequence is repeated. A wrong note changes no field of the game.
NoteResult TGame::GiveNote(int note) {
    NoteResult r;
    // The range test comes first, so NoteAt is not asked for index 0 or for one beyond Length.
    if (Position >= 1 && Position <= Length && note == NoteAt(Position)) {
        r.right = true;
        korvane::AddCount(Score);
        ++Run;
        ++Position;
        if (Position <= Length) return r;
        // The whole sequence repeated.
        if (Run > Longest) Longest = Run;
        // Cleared only after Longest has taken it, so the next repetition counts from 0.
        Run = 0;
        ++Length;
        // Length is 101 after the hundredth note of the full sequence and stays there until
        // GenerateSequence sets it back to 1, so StartNextRound must run before another note is
        // given.
        if (Length <= MaxNotes) {
            r.outcome = NoteOutcome::Repeated;
            return r;
        }
        // All the notes repeated: an equal longest goes on too.
        r.exhausted = true;
        // With 100 to beat no longer sequence exists, so 100 against 100 has to pass or a round of
        // all the notes would end the game.
        r.outcome = Longest >= ToBeat ? NoteOutcome::NextRound : NoteOutcome::GameOver;
        return r;
    }
    // A wrong note: only a longest that beats the one to beat goes on.
    r.outcome = Longest > ToBeat ? NoteOutcome::NextRound : NoteOutcome::GameOver;
    return r;
}

// Longest is kept, so the new round starts with Longest equal to ToBeat. After 5 in round 1,
// repeating 5 again leaves 5 against 5 and a wrong note ends the game, while a repeated 6 lifts
// Longest above ToBeat. Position stays where the last note put it, so the caller sets it to 1.
void TGame::StartNextRound(korvane::Random& random) {
    ToBeat = Longest;
    korvane::AddCount(Round);
    Run = 0;
    GenerateSequence(random);
}

// Bytes 1 to 3 after the state are not set. The notes fill bytes 8 to 107, and the last integer
// ends at byte 131, which gives kSize its 132.
void TGame::write(RecordBuffer& b, std::size_t at) const {
    b.setByte(at, State);
    b.setInteger(at + 4, Round);
    for (std::size_t i = 0; i < Sequence.size(); ++i) b.setByte(at + 8 + i, Sequence[i]);
    b.setInteger(at + 108, Length);
    b.setInteger(at + 112, Position);
    b.setInteger(at + 116, Run);
    b.setInteger(at + 120, Longest);
    b.setInteger(at + 124, ToBeat);
    b.setInteger(at + 128, Score);
}

std::optional<TGame> TGame::read(const RecordBuffer& b, std::size_t at) {
    // Checked before the first get, so a short buffer is refused without reading past its end.
    if (b.size() < at + kSize) return std::nullopt;
    TGame g;
    g.State = b.getByte(at);
    g.Round = b.getInteger(at + 4);
    for (std::size_t i = 0; i < g.Sequence.size(); ++i) {
        g.Sequence[i] = b.getByte(at + 8 + i);
        // Notes beyond Length are checked too, since the sequence can still grow to them.
        if (g.Sequence[i] < 1 || g.Sequence[i] > 4) return std::nullopt;
    }
    g.Length = b.getInteger(at + 108);
    g.Position = b.getInteger(at + 112);
    g.Run = b.getInteger(at + 116);
    g.Longest = b.getInteger(at + 120);
    g.ToBeat = b.getInteger(at + 124);
    g.Score = b.getInteger(at + 128);
    // Saved at the start of a repetition: nothing of it given yet.
    if (g.State != gs_YourTurn || g.Position != 1 || g.Run != 0) return std::nullopt;
    if (g.Length < 1 || g.Length > MaxNotes || !korvane::Within(g.Round, 1, korvane::kMostCount)) return std::nullopt;
    // The round has repeated every sequence shorter than its length; the
    // longest only grows, and each round after a wrong note beat the one
    // before (only a round of all the notes may equal it).
    if (!korvane::Within(g.Longest, g.Length - 1, MaxNotes) || !korvane::Within(g.ToBeat, 0, g.Longest))
        return std::nullopt;
    // A new round needs a ToBeat at least 1 higher until it reaches 100. Round 4 therefore needs 3
    // or more, and round 150 needs 100.
    if (g.ToBeat < std::min<std::int64_t>(g.Round - 1, MaxNotes) || (g.Round == 1 && g.ToBeat != 0))
        return std::nullopt;
    // A note right scores a point: the longest sequence's repetitions at
    // least, and no more than whole rounds before and this one's
    // repetitions so far.
    const std::int64_t repeated = std::int64_t(g.Length) * (g.Length - 1) / 2;
    // In round 1 with Length 7 the earlier rounds give 0 and repeated is 7 * 6 / 2 = 21, so most
    // is 21. With Longest 6 the least is 6 * 7 / 2 = 21 too, and only a score of 21 passes. The
    // products are made in 64 bits, before the cap is applied.
    const std::int64_t rounds = std::int64_t(g.Round) - 1;
    const std::int64_t most = std::min<std::int64_t>(rounds * kMostRoundScore + repeated, korvane::kMostCount);
    if (!korvane::Within(g.Score, std::int64_t(g.Longest) * (g.Longest + 1) / 2, most)) return std::nullopt;
    return g;
}

std::string RoundAnnouncement(int round) {
    return (round < 3 ? "Get ready for round " : "Get ready for bonus round ") + std::to_string(round) + ".";
}

std::string ProgressText(const TGame& g) {
    return "This is round " + std::to_string(g.Round) + ". " + "Score: " + std::to_string(g.Score) + " points. " +
           "Longest sequence this game: " + std::to_string(g.Longest) + ". ";
}

// ---- statistics and options ---------------------------------------------------------

void TStatistics::RecordGame(int score, int longest) {
    // At the ceiling nothing more is counted, so the record still reads back.
    if (GamesPlayed >= korvane::kMostCount) return;
    ++GamesPlayed;
    // AddTotal holds the sum at its ceiling, so from then on the average shown can fall below the
    // true one.
    korvane::AddTotal(TotalScore, score);
    LastScore = score;
    LastLongest = longest;
    if (score > HighestScore) HighestScore = score;
    if (longest > LongestEver) LongestEver = longest;
}

// For two games of 30 and 12 points the best is 30, so the total has to lie between 30 and 60; 29
// and 61 are refused.
bool TStatistics::Possible() const {
    for (std::int32_t n : {GamesPlayed, TotalScore, LastScore, HighestScore, LastLongest, LongestEver})
        if (n < 0) return false;
    if (GamesPlayed > korvane::kMostCount || HighestScore > korvane::kMostCount) return false;
    if (GamesPlayed == 0) return *this == TStatistics{};
    // A longest sequence is a run of right notes, each of which scored.
    // Every game scored no more than the best: so the total, as AddTotal keeps it.
    return LastScore <= HighestScore && HighestScore <= TotalScore &&
           korvane::TotalReadable(TotalScore, GamesPlayed, 0, HighestScore) && LastLongest <= LongestEver &&
           LongestEver <= MaxNotes && LastLongest <= LastScore && LongestEver <= HighestScore;
}

std::string StatisticsText(const TStatistics& s) {
    std::string t = "Score last game: " + std::to_string(s.LastScore) + " points. " +
                    "Longest sequence last game: " + std::to_string(s.LastLongest) + ". " +
                    "Games played: " + std::to_string(s.GamesPlayed) + ". ";
    // The guard also keeps the divisor from being 0. The division drops the fraction: 15 points in
    // 2 games give 7.
    if (s.GamesPlayed > 0) t += "Average score: " + std::to_string(s.TotalScore / s.GamesPlayed) + " points. ";
    t += "Highest score: " + std::to_string(s.HighestScore) + " points. " +
         "Longest sequence: " + std::to_string(s.LongestEver) + ". ";
    return t;
}

// The statistics fill bytes 24 to 47 and the mode byte 48; bytes 49 to 51 are not set. The offsets
// are repeated in read, so a change here has to be made there too.
RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    korvane::WriteRecordShellFields(b, kShellFields, *this);
    b.setInteger(24, Statistics.GamesPlayed);
    b.setInteger(28, Statistics.TotalScore);
    b.setInteger(32, Statistics.LastScore);
    b.setInteger(36, Statistics.HighestScore);
    b.setInteger(40, Statistics.LastLongest);
    b.setInteger(44, Statistics.LongestEver);
    b.setByte(48, GameMode);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    // The size must match exactly, unlike in TGame::read, which finds its block inside a larger
    // record.
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    korvane::ReadRecordShellFields(b, kShellFields, o);
    o.Statistics.GamesPlayed = b.getInteger(24);
    o.Statistics.TotalScore = b.getInteger(28);
    o.Statistics.LastScore = b.getInteger(32);
    o.Statistics.HighestScore = b.getInteger(36);
    o.Statistics.LastLongest = b.getInteger(40);
    o.Statistics.LongestEver = b.getInteger(44);
    // A mode out of range would play neither notes nor words.
    o.GameMode = b.getByte(48);
    if (o.GameMode < 1 || o.GameMode > 3) return std::nullopt;
    if (!o.Statistics.Possible()) return std::nullopt;
    return o;
}

korvane::SavedGameFormat TonechainSavedGame() {
    korvane::SavedGameFormat f;
    f.file = "NOX.gam";
    f.tag = "NOX002";
    // The tag's length byte and six characters take bytes 0 to 6, which leaves the game block
    // clear of them at byte 8.
    f.gameOffset = kGameOffset;
    f.size = kGameOffset + TGame::kSize;
    // Runs the whole of TGame::read, so a saved game is judged by the same rules in both places.
    f.check = [](const RecordBuffer& r) { return TGame::read(r, kGameOffset).has_value(); };
    auto& w = f.wording;
    w.saved = {"Game saved!"};
    w.nothingToRezoom = {"There is no game to rezoom.", "", "", false};
    w.oldVersion = {"The saved game is an old version and cannot be rezoomed.", "", "", false};
    w.rezoomError = {"ERROR: Cannot open your saved game file!", "", "", false};
    return f;
}

}  // namespace tonechain
