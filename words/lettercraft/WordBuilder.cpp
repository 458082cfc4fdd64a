/*
 * Holds the rules of a two-player word game on a row of fifteen squares, and packs its state,
 * options and statistics into fixed byte layouts. The current game lives in G: NewGame resets it,
 * StartNewRound clears the board and picks the starter, and PlayLetter extends the one run of
 * letters. A claim or challenge is then settled by one of the Score methods, which read that run
 * from the board and so must run before the next StartNewRound clears it. CheckEndOfRound then
 * tells whether somebody has won. The read functions refuse a bad record as a whole, never
 * returning part of one.
 */
#include "WordBuilder.h"

#include <algorithm>

#include "TextUtil.h"
#include "WordGameFiles.h"

namespace korvane::lettercraft {

namespace {

// True for an empty string as well, so a saved game may have no word in mind and no last word.
bool Letters(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The largest winning margin: before the last round both players have
// fewer than 50 points, and a round gives one of them at most 15.
constexpr std::int64_t kMaxMargin = kWinningScore - 1 + kBoardSize;

// The counters of a player's statistics as games can have made them.
bool StatisticsConsistent(const TStatisticsRecord& r) {
    // A record in use must have a name, since names are what FindStatisticsRecord searches by.
    if (r.Name.empty() || !PrintableAscii(r.Name)) return false;
    if (!CountsReadable(r.Played, r.Won) || r.Won > r.Played) return false;
    // Margins are added only for wins, so without a win both margin figures must still be 0.
    if (r.Won == 0) return r.MarginSum == 0 && r.HighestMargin == 0;
    // The sum is smallest when every other win had margin 1 and largest when all equalled the
    // highest. With 3 wins and a highest margin of 10 it must lie from 12 to 30. The 64-bit copies
    // keep highest * won from overflowing.
    const std::int64_t won = r.Won, sum = r.MarginSum, highest = r.HighestMargin;
    // Every win has a margin of 1 .. kMaxMargin, the highest among them.
    return highest >= 1 && highest <= kMaxMargin && sum >= highest + (won - 1) && sum <= highest * won;
}

std::string Points(int n) { return std::to_string(n); }

}  // namespace

// Gives 1 or 2 for a state that belongs to one player and 0 for the rest. The turn states are
// tested as ranges, so any state numbered between a player's Turn and ChallengeFailed counts as
// that player's.
int PlayerIndexFromGameState(std::uint8_t s) {
    if (s == gs_Player1Skill || s == gs_Player1SkillChoice) return 1;
    if (s == gs_Player2Skill || s == gs_Player2SkillChoice) return 2;
    if (s >= gs_Player1Turn && s <= gs_Player1ChallengeFailed) return 1;
    if (s >= gs_Player2Turn && s <= gs_Player2ChallengeFailed) return 2;
    return 0;
}

// Maps player 2's turn states onto player 1's, so that one case can serve both players. It relies
// on the two ranges having the same order, kPlayerStateOffset apart. The skill states are outside
// the range and come back unchanged.
std::uint8_t Player1Form(std::uint8_t s) {
    if (s >= gs_Player2Turn && s <= gs_Player2ChallengeFailed) return static_cast<std::uint8_t>(s - kPlayerStateOffset);
    return s;
}

std::string SkillWord(int skill) {
    switch (skill) {
        case skBeginner: return "Beginner";
        case skIntermediate: return "Intermediat";
        case skAdvanced: return "Advanced";
        default: return {};
    }
}

std::string SkillCaption(int skill) {
    switch (skill) {
        case skBeginner: return "Beginner";
        case skIntermediate: return "Intermediate";
        case skAdvanced: return "Advanced";
        default: return "No skill set";
    }
}

std::string ComputerName(int skill) { return "COMPUTER " + std::to_string(skill); }

// ---- records ---------------------------------------------------------------------

void TPlayerRecord::write(RecordBuffer& b, std::size_t at) const {
    // The name is cut to kMaxName so that it stays clear of the type byte at offset 21.
    b.setShortString(at, kMaxName, Name.substr(0, kMaxName));
    b.setByte(at + 21, PlayerType);
    // These two filler bytes put the score at offset 24, and are set so that they have a fixed
    // value. With a four-byte score the record takes 28 bytes, which is why the players sit at 4
    // and 32 in the game record.
    b.setByte(at + 22, 0);
    b.setByte(at + 23, 0);
    b.setInteger(at + 24, Score);
}

std::optional<TPlayerRecord> TPlayerRecord::read(const RecordBuffer& b, std::size_t at) {
    if (!b.shortStringValid(at, kMaxName)) return std::nullopt;
    TPlayerRecord p;
    p.Name = b.getShortString(at, kMaxName);
    p.PlayerType = b.getByte(at + 21);
    p.Score = b.getInteger(at + 24);
    // An undefined type passes here because the options may hold no default player; validSavedGame
    // refuses it for a game.
    if (p.PlayerType > ptComputer) return std::nullopt;
    return p;
}

// Offsets are relative to the start of the record and must match those in read. Each string takes
// a length byte and up to 15 characters, so the word at 92 ends just before the one at 108.
void TGameRecord::write(RecordBuffer& b, std::size_t at) const {
    b.setByte(at + 0, GameState);
    Players[0].write(b, at + 4);
    Players[1].write(b, at + 32);
    b.setInteger(at + 60, RoundStarter);
    b.setByte(at + 64, SkillLevel);
    b.setShortString(at + 65, kBoardSize, Board);
    b.setInteger(at + 84, ActiveSquare);
    b.setInteger(at + 88, LastHumanSquare);
    b.setShortString(at + 92, kBoardSize, WordInMind.substr(0, kBoardSize));
    b.setShortString(at + 108, kBoardSize, LastWord.substr(0, kBoardSize));
}

// Checks only that the record is complete and its strings and players can be read. Whether the
// values make a playable game is left to validSavedGame, which must be asked before the record is
// used.
std::optional<TGameRecord> TGameRecord::read(const RecordBuffer& b, std::size_t at) {
    if (b.size() < at + kSize) return std::nullopt;
    for (std::size_t s : {at + 65, at + 92, at + 108})
        if (!b.shortStringValid(s, kBoardSize)) return std::nullopt;
    TGameRecord g;
    g.GameState = b.getByte(at);
    for (int n = 1; n <= 2; ++n) {
        const auto p = TPlayerRecord::read(b, at + (n == 1 ? 4 : 32));
        if (!p) return std::nullopt;
        g.player(n) = *p;
    }
    g.RoundStarter = b.getInteger(at + 60);
    g.SkillLevel = b.getByte(at + 64);
    g.Board = b.getShortString(at + 65, kBoardSize);
    g.ActiveSquare = b.getInteger(at + 84);
    g.LastHumanSquare = b.getInteger(at + 88);
    g.WordInMind = b.getShortString(at + 92, kBoardSize);
    g.LastWord = b.getShortString(at + 108, kBoardSize);
    return g;
}

bool TGameRecord::validSavedGame() const {
    // A game can be resumed only at the start of a player's turn, so no state in the middle of a
    // claim or challenge is accepted.
    if (GameState != gs_Player1Turn && GameState != gs_Player2Turn) return false;
    for (const auto& p : Players) {
        if (p.PlayerType != ptHuman && p.PlayerType != ptComputer) return false;
        if (p.Name.empty() || p.Name.size() > static_cast<std::size_t>(kMaxName)) return false;
        // At a player's turn nobody has reached the winning score yet.
        if (p.Score < 0 || p.Score >= kWinningScore) return false;
    }
    // At least one player must be human.
    if (Players[0].computer() && Players[1].computer()) return false;
    if (RoundStarter != 1 && RoundStarter != 2) return false;
    if (SkillLevel < skBeginner || SkillLevel > skAdvanced) return false;
    if (!BoardIsWellFormed(Board)) return false;
    if (ActiveSquare < 1 || ActiveSquare > kBoardSize) return false;
    // 0 is allowed here, unlike for ActiveSquare: it means there is no human letter to take back.
    if (LastHumanSquare < 0 || LastHumanSquare > kBoardSize) return false;
    return Letters(WordInMind) && Letters(LastWord);
}

// ---- board -----------------------------------------------------------------------

std::string GetPartialWord(const std::string& board) {
    // Collects letters and skips blanks. The result is the partial word only because the board
    // holds a single run; with a gap it would join separate pieces.
    std::string w;
    for (char c : board)
        if (c >= 'A' && c <= 'Z') w += c;
    return w;
}

// Squares are numbered from 1, string positions from 0, so board[r] is the square to the right of
// r. Letters on squares 7 to 9 give {7, 9}.
std::pair<int, int> FindPartialWordEnds(const std::string& board) {
    int l = 0;
    for (int i = 1; i <= kBoardSize && l == 0; ++i)
        if (board[static_cast<std::size_t>(i - 1)] != ' ') l = i;
    // A left end of 0 marks an empty board; callers test for it before using the pair.
    if (l == 0) return {0, kBoardSize};
    int r = l;
    while (r < kBoardSize && board[static_cast<std::size_t>(r)] != ' ') ++r;
    return {l, r};
}

// The run widened by one square on each side, kept within the board: a run on 7 to 9 gives 6 to
// 10. The occupied squares in between are included, and PlayLetter refuses those. On an empty
// board every square is open.
std::pair<int, int> GetPlayableRange(const std::string& board) {
    const auto [l, r] = FindPartialWordEnds(board);
    if (l == 0) return {1, kBoardSize};
    return {std::max(1, l - 1), std::min(kBoardSize, r + 1)};
}

// Lays the word over the board so that its letter number p, counted from 1, falls on the first
// square of the run. With the run starting at 13, p = 3 and a word of 6 letters, it would cover 11
// to 16 and so does not fit.
bool WordFitsOnBoard(const std::string& board, int p, std::string_view word) {
    const int s = FindPartialWordEnds(board).first;
    if (s == 0) return false;
    return s - p + 1 >= 1 && s - p + static_cast<int>(word.size()) <= kBoardSize;
}

bool BoardIsFull(const std::string& board) { return GetPartialWord(board).size() == kBoardSize; }

// Accepts exactly 15 squares of capitals or blanks with at most one run of letters; an empty board
// is well formed. The other board functions depend on this.
bool BoardIsWellFormed(const std::string& board) {
    if (board.size() != kBoardSize) return false;
    int runs = 0;
    char before = ' ';
    for (char c : board) {
        if (c != ' ' && (c < 'A' || c > 'Z')) return false;
        // A run is counted where a letter follows a blank. Since before starts as a blank, a run
        // beginning on square 1 is counted too.
        if (c != ' ' && before == ' ') ++runs;
        before = c;
    }
    return runs <= 1;
}

// ---- word lists -------------------------------------------------------------------

WordBuilderLists::WordBuilderLists() : user_(0, words::WordForm::AsWritten, kMinimumWord, kBoardSize) {}

void WordBuilderLists::Load(const std::string& folder) {
    const auto main = words::ReadWordFile(folder + "/" + kMainListFile);
    mainLoaded_ = main.has_value();
    // The user list is read even without the main list, so that a word
    // added then is written beside the player's earlier words, not over
    // them; its words join the full list only beside the main list.
    user_.load(folder + "/" + kUserListFile);
    if (!mainLoaded_) {
        // Without the main list the full list is emptied, so words from an earlier load do not
        // linger.
        full_.assign({});
        return;
    }
    std::vector<std::string> all = *main;
    all.insert(all.end(), user_.list().words().begin(), user_.list().words().end());
    full_.assign(std::move(all), kMinimumWord, kBoardSize);
}

// Fills the full list from memory instead of from files. The user words join that list only; user_
// is left as it was.
void WordBuilderLists::Assign(std::vector<std::string> mainWords, std::vector<std::string> userWords) {
    mainLoaded_ = true;
    mainWords.insert(mainWords.end(), userWords.begin(), userWords.end());
    full_.assign(std::move(mainWords), kMinimumWord, kBoardSize);
}

// The word goes into the full list as well, so that it can be found at once without another Load.
// The result returned is the user list's alone.
words::UserWordList::AddResult WordBuilderLists::Add(std::string_view word) {
    full_.insert(word);
    return user_.add(word);
}

// ---- the game ---------------------------------------------------------------------

void WordBuilderGame::NewGame(const std::array<TPlayerRecord, 2>& players, std::uint8_t skill) {
    // These two words are carried over the reset, so the last word of the previous game can still
    // be read out. Everything else in G returns to its defaults.
    const std::string lastWord = G.LastWord, inMind = G.WordInMind;
    G = TGameRecord{};
    G.Players = players;
    for (auto& p : G.Players) p.Score = 0;
    G.SkillLevel = skill;
    G.LastWord = lastWord;
    G.WordInMind = inMind;
    // Must come after SkillLevel is set, because a computer's name contains the level.
    NameComputers();
}

void WordBuilderGame::NameComputers() {
    for (auto& p : G.Players)
        if (p.computer()) p.Name = ComputerName(G.SkillLevel);
}

// The board is filled with blanks, not made empty, because the board functions index all 15
// squares without checking the length.
void WordBuilderGame::ClearBoard() { G.Board = std::string(kBoardSize, ' '); }

// Refuses only an occupied square. The caller must already have ActiveSquare within
// GetPlayableRange, or the board would no longer hold a single run.
bool WordBuilderGame::PlayLetter(char letter, bool human) {
    if (G.square(G.ActiveSquare) != ' ') return false;
    G.setSquare(G.ActiveSquare, letter);
    // A computer's letter leaves this alone, so TakeBackLastLetter removes the human's latest
    // letter even if the computer has played since.
    if (human) G.LastHumanSquare = G.ActiveSquare;
    return true;
}

void WordBuilderGame::TakeBackLastLetter() {
    if (G.LastHumanSquare >= 1 && G.LastHumanSquare <= kBoardSize) G.setSquare(G.LastHumanSquare, ' ');
    // Forgetting the square makes a second call do nothing.
    G.LastHumanSquare = 0;
}

// Tests the word in mind in a fixed order, so a word with several faults is refused for the first
// one: length, partial word, fit, then the list. On an empty board a long enough word ends as
// DoesNotFit.
ChallengeCheck WordBuilderGame::ValidateChallengeWord(const WordBuilderLists& lists) const {
    const std::string& w = G.WordInMind;
    const std::string f = PartialWord();
    if (static_cast<int>(w.size()) < kMinimumWord) return ChallengeCheck::TooShort;
    const auto at = w.find(f);
    if (at == std::string::npos) return ChallengeCheck::NoPartialWord;
    // find counts from 0 and WordFitsOnBoard from 1, hence the + 1.
    if (!WordFitsOnBoard(G.Board, static_cast<int>(at) + 1, w)) return ChallengeCheck::DoesNotFit;
    if (!lists.contains(w)) return ChallengeCheck::Unknown;
    return ChallengeCheck::Good;
}

std::string WordBuilderGame::ChallengeRefusal(int challenged, ChallengeCheck check) const {
    const std::string& name = G.player(challenged).Name;
    switch (check) {
        case ChallengeCheck::TooShort: return name + "'s word is shorter than the minimum length allowed. ";
        case ChallengeCheck::NoPartialWord: return name + "'s word does not contain the partial word. ";
        case ChallengeCheck::DoesNotFit: return name + "'s word does not fit on the board. ";
        // Good and Unknown have no refusal text; an unknown word is a separate result so that the
        // caller can deal with it differently.
        default: return {};
    }
}

std::string WordBuilderGame::ScoreClaimAccepted(int n) {
    const std::string f = PartialWord();
    G.player(n).Score += static_cast<int>(f.size());
    G.LastWord = f;
    return G.player(n).Name + " claims " + f + " for " + Points(static_cast<int>(f.size())) + " points.";
}

std::string WordBuilderGame::ScoreClaimRejected(int n) {
    const std::string f = PartialWord();
    // 3 - n is the other player: 2 for 1, and 1 for 2.
    G.player(3 - n).Score += static_cast<int>(f.size());
    G.LastWord = f;
    return G.player(n).Name + "'s claim is rejected. " + G.player(3 - n).Name + " scores " +
           Points(static_cast<int>(f.size())) + " points.";
}

// Here n is the challenger. With 4 letters on the board and a 7-letter word in mind the challenger
// scores 7. If the word in mind is no longer than the partial word, or there is none, the score is
// the full 15.
std::string WordBuilderGame::ScoreChallengeUpheld(int n) {
    const std::string f = PartialWord();
    int points = kBoardSize;
    if (f.size() < G.WordInMind.size()) {
        points = static_cast<int>(G.WordInMind.size());
        G.LastWord = G.WordInMind;
    } else {
        G.LastWord = f;
    }
    G.player(n).Score += points;
    return G.player(n).Name + "'s challenge is successful, and scores " + Points(points) + " points.";
}

// The challenged player, 3 - n, scores the length of the whole word in mind, not just of the
// letters already on the board.
std::string WordBuilderGame::ScoreChallengeFailed(int n) {
    const std::string w = G.WordInMind;
    G.LastWord = w;
    G.player(3 - n).Score += static_cast<int>(w.size());
    return G.player(n).Name + "'s challenge is unsuccessful. " + G.player(3 - n).Name + " scores " +
           Points(static_cast<int>(w.size())) + " points for " + w + ".";
}

std::string WordBuilderGame::ScoreLine(int n) const {
    return G.player(n).Name + " has " + Points(G.player(n).Score) + " points. ";
}

// A round gives points to one player only, so both cannot reach the winning score together and the
// margin is positive. Scores of 52 and 37 give {1, 15}.
RoundEnd WordBuilderGame::CheckEndOfRound() const {
    const int s1 = G.player(1).Score, s2 = G.player(2).Score;
    if (s1 >= kWinningScore) return {1, s1 - s2};
    if (s2 >= kWinningScore) return {2, s2 - s1};
    return {};
}

std::string WordBuilderGame::WinMessage(const RoundEnd& end) const {
    const std::string head = "Congratulations! " + G.player(end.winner).Name;
    if (end.margin == 1) return head + " has won the game by a margin of 1 point.";
    return head + " has won the game by a margin of " + Points(end.margin) + " points.";
}

std::uint8_t WordBuilderGame::StartNewRound() {
    ClearBoard();
    // The middle of the 15 squares.
    G.ActiveSquare = 8;
    // The start passes to the other player each round, which needs RoundStarter to be 1 or 2
    // beforehand. The new state is only returned; entering it is up to the caller.
    G.RoundStarter = 3 - G.RoundStarter;
    return G.RoundStarter == 1 ? gs_Player1Turn : gs_Player2Turn;
}

// ---- statistics -------------------------------------------------------------------

std::string TStatisticsRecord::Report() const {
    return Name + "'s statistics are as follows: Games played: " + std::to_string(Played) +
           ". Games won: " + std::to_string(Won) + ". Games lost: " + std::to_string(Played - Won) +
           ". Average winning margin: " + std::to_string(AverageMargin()) +
           ". Highest winning margin: " + std::to_string(HighestMargin) + ".";
}

// Writes every statistics slot, used or not, to keep the size fixed. The count at 132 tells read
// how many of them matter.
RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(68, DefaultSkill);
    DefaultPlayers[0].write(b, 72);
    DefaultPlayers[1].write(b, 100);
    b.setInteger(132, StatisticsCount);
    b.setInteger(136, NextSlot);
    for (std::size_t i = 0; i < Statistics.size(); ++i) {
        const std::size_t at = 140 + i * TStatisticsRecord::kSize;
        const TStatisticsRecord& r = Statistics[i];
        b.setShortString(at, kMaxName, r.Name.substr(0, kMaxName));
        b.setInteger(at + 24, r.Played);
        b.setInteger(at + 28, r.Won);
        b.setInteger(at + 32, r.MarginSum);
        b.setInteger(at + 36, r.HighestMargin);
    }
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    // Only the exact size is accepted, so the fixed offsets below all lie inside the buffer.
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.DefaultSkill = b.getByte(68);
    if (o.DefaultSkill < skBeginner || o.DefaultSkill > skAdvanced) return std::nullopt;
    for (int n = 0; n < 2; ++n) {
        // A default player's score is not used: every game starts at 0.
        const auto p = TPlayerRecord::read(b, n == 0 ? 72 : 100);
        if (!p || !PrintableAscii(p->Name)) return std::nullopt;
        // A player is stored with a type and a name, or not at all.
        if ((p->PlayerType == ptUndefined) != p->Name.empty()) return std::nullopt;
        o.DefaultPlayers[static_cast<std::size_t>(n)] = *p;
    }
    o.StatisticsCount = b.getInteger(132);
    o.NextSlot = b.getInteger(136);
    if (o.StatisticsCount < 0 || o.StatisticsCount > kMaxStatistics) return std::nullopt;
    if (o.NextSlot < 1 || o.NextSlot > kMaxStatistics) return std::nullopt;
    // Until the table is full, the next free slot directly follows the used ones. Once it is full,
    // NextSlot may be any slot, as it then marks the one to be overwritten next.
    if (o.StatisticsCount < kMaxStatistics && o.NextSlot != o.StatisticsCount + 1) return std::nullopt;
    // Slots 1 .. count are in use; the others are not significant and are
    // neither looked at nor kept.
    for (std::size_t i = 0; i < static_cast<std::size_t>(o.StatisticsCount); ++i) {
        const std::size_t at = 140 + i * TStatisticsRecord::kSize;
        if (!b.shortStringValid(at, kMaxName)) return std::nullopt;
        TStatisticsRecord& r = o.Statistics[i];
        r.Name = b.getShortString(at, kMaxName);
        r.Played = b.getInteger(at + 24);
        r.Won = b.getInteger(at + 28);
        r.MarginSum = b.getInteger(at + 32);
        r.HighestMargin = b.getInteger(at + 36);
        if (!StatisticsConsistent(r)) return std::nullopt;
    }
    return o;
}

// Slots are numbered from 1, so 0 can mean not found. The comparison is exact, including upper and
// lower case.
int TOptions::FindStatisticsRecord(std::string_view name) const {
    for (int s = 1; s <= StatisticsCount; ++s)
        if (slot(s).Name == name) return s;
    return 0;
}

// Adds one finished game to the player's record, making a record for a new name. The margin is
// used only for a win and must then be at least 1, or read would refuse the file later.
void TOptions::RecordGameResult(const std::string& name, bool won, int margin) {
    int s = FindStatisticsRecord(name);
    if (s == 0) {
        s = NextSlot;
        slot(s) = TStatisticsRecord{};
        slot(s).Name = name.substr(0, kMaxName);
        // After the last slot is filled, writing starts again at slot 1, so each further new name
        // replaces an existing record. The count stays at kMaxStatistics from then on.
        if (NextSlot == kMaxStatistics) {
            StatisticsCount = kMaxStatistics;
            NextSlot = 1;
        } else {
            StatisticsCount = std::min(StatisticsCount + 1, kMaxStatistics);
            ++NextSlot;
        }
    }
    TStatisticsRecord& r = slot(s);
    // Once kMostCount games are counted the figures stay as they are (no
    // more won than played, nor margins beyond the games won).
    if (r.Played >= kMostCount) return;
    ++r.Played;
    if (won) {
        ++r.Won;
        r.MarginSum += margin;
        r.HighestMargin = std::max(r.HighestMargin, margin);
    }
}

// Clears the figures but keeps the name and the slot. All four go together, because
// StatisticsConsistent refuses margins without wins.
void TOptions::ResetStatisticsRecord(int s) {
    TStatisticsRecord& r = slot(s);
    r.Played = r.Won = r.MarginSum = r.HighestMargin = 0;
}

// Closes the gap by moving the later slots down one; s must be a slot in use. The last slot keeps
// its old content but now lies beyond the count.
void TOptions::DeleteStatisticsRecord(int s) {
    for (int i = s; i < kMaxStatistics; ++i) slot(i) = slot(i + 1);
    StatisticsCount = std::max(0, StatisticsCount - 1);
    // Set afresh because NextSlot may have been anywhere in a full table. With a slot free again,
    // read insists that it be the count plus one.
    NextSlot = StatisticsCount + 1;
}

// ---- saved game ----------------------------------------------------------------------

SavedGameFormat WordBuilderSavedGame() {
    // Describes the saved game to the shared file code.
    SavedGameFormat f;
    f.file = "YOT.gam";
    f.tag = "YOT002";
    f.gameOffset = kGameRecordOffset;
    f.size = kSavedGameSize;
    // A file counts as a game only if the record can be read and its values pass validSavedGame.
    f.check = [](const RecordBuffer& b) {
        const auto g = TGameRecord::read(b, kGameRecordOffset);
        return g && g->validSavedGame();
    };
    f.wording = words::WordGameSavedWording();
    // Replaces one message of the shared wording, so it has to follow the assignment above.
    f.wording.rezoomed = {"Your game has been rezoomed.", "Game rezoomed."};
    return f;
}

}  // namespace korvane::lettercraft
