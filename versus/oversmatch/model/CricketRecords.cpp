/*
 * Turns the teams, the match and the options of the cricket game into fixed-layout byte records
 * and back, and decides whether stored bytes may be accepted. The write and read helpers mirror
 * each other field by field over shared offset constants. The fault functions work on the raw
 * buffer and answer with a short reason, or an empty text when they find none; they belong before
 * the read helpers, which take bytes as they come. A match is checked in stages, first ranges,
 * then sums, then the current over, and each stage relies on the one before. The rest names,
 * loads, saves, deletes and lists team files.
 */
#include "CricketRecords.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "TextUtil.h"

namespace korvane::oversmatch {

namespace {

// ---- team file -------------------------------------------------------------

constexpr std::size_t kTeamNameAt = 0;
// A name field is a length byte and 20 characters, 21 bytes in all, so the first player starts
// right behind the team name.
constexpr std::size_t kTeamInfoAt = 21;
// Offsets from the start of one player, behind that player's own 21-byte name. The three bytes 21,
// 22 and 23 fill the record up to TPlayerInfo::kSize with no gap.
constexpr std::size_t kPlayerBattingAt = 21;
constexpr std::size_t kPlayerStyleAt = 22;
constexpr std::size_t kPlayerStrengthAt = 23;

// The index counts from 0. Player 11 has i = 10 and starts at 21 + 10 * 24 = 261; its 24 bytes end
// at 285, which is TTeam::kSize. The base lets one layout serve a team file at 0 and both teams
// inside a match record.
std::size_t PlayerAt(std::size_t base, int i) { return base + kTeamInfoAt + std::size_t(i) * TPlayerInfo::kSize; }

// The field's own validity is settled before its text is taken out, so the character test below
// only sees a name that fits its field.
bool NameFieldOk(const RecordBuffer& b, std::size_t at) {
    if (!b.shortStringValid(at, kNameLength)) return false;
    // Read as unsigned, a byte such as 0xE9 is 233 and passes. As a signed char it would be -23,
    // fall below 32 and be refused as a control character.
    for (unsigned char c : b.getShortString(at, kNameLength))
        if (c < 32 || c == 127 || c == '/') return false;
    return true;
}

// The same rule as NameFieldOk, for a name still in memory. The slash is refused because the team
// name becomes part of a file path in TeamFilePath. An empty name passes.
bool NameOk(const std::string& s) {
    if (s.size() > kNameLength) return false;
    for (unsigned char c : s)
        if (c < 32 || c == 127 || c == '/') return false;
    return true;
}

// Every byte of the 285 belongs to a field here, so a new field needs a new record size and new
// offsets for whatever follows the team in a match.
void WriteTeam(const TTeam& t, RecordBuffer& b, std::size_t at) {
    b.setShortString(at + kTeamNameAt, kNameLength, t.TeamName);
    for (int i = 0; i < kPlayers; ++i) {
        const TPlayerInfo& p = t.TeamInfo[std::size_t(i)];
        const std::size_t pa = PlayerAt(at, i);
        b.setShortString(pa, kNameLength, p.PlayerName);
        b.setByte(pa + kPlayerBattingAt, p.BattingStrength);
        b.setByte(pa + kPlayerStyleAt, p.BowlingStyle);
        b.setByte(pa + kPlayerStrengthAt, p.BowlingStrength);
    }
}

// Takes strengths and styles as stored, even out of range. TTeam::read runs TeamFaultAt first; for
// the two teams inside a match GameFault has to be called before.
TTeam ReadTeam(const RecordBuffer& b, std::size_t at) {
    TTeam t;
    t.TeamName = b.getShortString(at + kTeamNameAt, kNameLength);
    for (int i = 0; i < kPlayers; ++i) {
        TPlayerInfo& p = t.TeamInfo[std::size_t(i)];
        const std::size_t pa = PlayerAt(at, i);
        p.PlayerName = b.getShortString(pa, kNameLength);
        p.BattingStrength = b.getByte(pa + kPlayerBattingAt);
        p.BowlingStyle = b.getByte(pa + kPlayerStyleAt);
        p.BowlingStrength = b.getByte(pa + kPlayerStrengthAt);
    }
    return t;
}

// Reports the first fault met, in file order, with players numbered from 1. The caller must have
// made sure that the buffer reaches 285 bytes beyond at, since no size is tested here.
std::string TeamFaultAt(const RecordBuffer& b, std::size_t at) {
    if (!NameFieldOk(b, at + kTeamNameAt)) return "bad team name";
    int bowlers = 0;
    for (int i = 0; i < kPlayers; ++i) {
        const std::size_t pa = PlayerAt(at, i);
        if (!NameFieldOk(b, pa)) return "bad name of player " + std::to_string(i + 1);
        const int bat = b.getByte(pa + kPlayerBattingAt);
        const int style = b.getByte(pa + kPlayerStyleAt);
        const int strength = b.getByte(pa + kPlayerStrengthAt);
        if (bat < 1 || bat > 3) return "bad batting strength of player " + std::to_string(i + 1);
        // The bytes are unsigned, so only upper limits are needed. The last test wants style and
        // strength both set or both zero: style 1 with strength 0 compares false with true and is
        // a fault, while 0 with 0 is a plain batsman.
        if (style > 2 || strength > 3 || (style == 0) != (strength == 0))
            return "bad bowling of player " + std::to_string(i + 1);
        if (style != 0) ++bowlers;
    }
    // Counted over the whole team, so this can only be judged after the loop. Four bowlers give
    // the text "4 bowlers".
    if (bowlers != kBowlers) return std::to_string(bowlers) + " bowlers";
    return {};
}

// ---- match record ----------------------------------------------------------

constexpr std::size_t kSideName = 0, kSideController = 21, kSideBatsmen = 24, kSideBowlers = 464, kSideRuns = 704,
                      kSideExtras = 708, kSideWickets = 712, kSideBalls = 716, kSideOvers = 720;
// Offsets within one batsman of 40 bytes. The four-byte numbers lie on multiples of four, which
// leaves gaps at 22 to 23 and 29 to 31 that no field uses.
constexpr std::size_t kBatName = 0, kBatStrength = 21, kBatRuns = 24, kBatHowOut = 28, kBatPace = 32,
                      kBatSpin = 36;
// Offsets within one bowler of 48 bytes, with a one-byte gap at 23 before the first number.
constexpr std::size_t kBwlName = 0, kBwlStyle = 21, kBwlStrength = 22, kBwlOvers = 24, kBwlBalls = 28,
                      kBwlMaidens = 32, kBwlWickets = 36, kBwlRuns = 40, kBwlReserved = 44;
// Offsets within the match record. Each block starts where the last one ends: 4 + 724 = 728, 728 +
// 724 = 1452, 1452 + 285 = 1737. Team B ends at 2022, and two gap bytes bring the innings to 2024.
// The wicket run at 2064 closes the record at 2068.
constexpr std::size_t kGameState = 0, kGameBatting = 4, kGameFielding = 728, kGameTeamA = 1452, kGameTeamB = 1737,
                      kGameInnings = 2024, kGameStriker = 2028, kGameNonStriker = 2032, kGameNext = 2036,
                      kGameBowler = 2040, kGamePrevBowler = 2044, kGameRunsAtOverStart = 2048, kGameFreeHit = 2052,
                      kGameBowlerStyle = 2053, kGameAppeals = 2056, kGamePending = 2060, kGameWicketRun = 2064;

// Batsmen fill 24 + 11 * 40 = 464, which is where the bowlers begin; those fill 464 + 5 * 48 =
// 704, where the side's totals begin. Changing either record size or count moves everything behind
// it.
std::size_t BatAt(std::size_t side, int i) { return side + kSideBatsmen + std::size_t(i) * TBatsmanScore::kSize; }
std::size_t BwlAt(std::size_t side, int k) { return side + kSideBowlers + std::size_t(k) * TBowlerFigures::kSize; }

// Must stay the mirror of ReadSide: a field added to one and not the other would be lost on the
// way through a saved match.
void WriteSide(const TInningsSide& s, RecordBuffer& b, std::size_t at) {
    b.setShortString(at + kSideName, kNameLength, s.Name);
    b.setByte(at + kSideController, s.Controller);
    for (int i = 0; i < kPlayers; ++i) {
        const TBatsmanScore& m = s.Batsmen[std::size_t(i)];
        const std::size_t p = BatAt(at, i);
        b.setShortString(p + kBatName, kNameLength, m.Name);
        b.setByte(p + kBatStrength, m.BattingStrength);
        b.setInteger(p + kBatRuns, m.Runs);
        b.setByte(p + kBatHowOut, m.HowOut);
        b.setInteger(p + kBatPace, m.PaceSurprises);
        b.setInteger(p + kBatSpin, m.SpinSurprises);
    }
    for (int k = 0; k < kBowlers; ++k) {
        const TBowlerFigures& w = s.Bowlers[std::size_t(k)];
        const std::size_t p = BwlAt(at, k);
        b.setShortString(p + kBwlName, kNameLength, w.Name);
        b.setByte(p + kBwlStyle, w.BowlingStyle);
        b.setByte(p + kBwlStrength, w.BowlingStrength);
        b.setInteger(p + kBwlOvers, w.Overs);
        b.setInteger(p + kBwlBalls, w.Balls);
        b.setInteger(p + kBwlMaidens, w.Maidens);
        b.setInteger(p + kBwlWickets, w.Wickets);
        b.setInteger(p + kBwlRuns, w.Runs);
        // Carried through unchanged so that a match read and written again keeps its bytes; no
        // fault check looks at it.
        b.setInteger(p + kBwlReserved, w.Reserved);
    }
    b.setInteger(at + kSideRuns, s.Runs);
    b.setInteger(at + kSideExtras, s.Extras);
    b.setInteger(at + kSideWickets, s.Wickets);
    b.setInteger(at + kSideBalls, s.Balls);
    b.setInteger(at + kSideOvers, s.Overs);
}

// Copies without checking. SideFault is the counterpart that tests the same offsets, and it has to
// pass before these values are used as counts or choices.
TInningsSide ReadSide(const RecordBuffer& b, std::size_t at) {
    TInningsSide s;
    s.Name = b.getShortString(at + kSideName, kNameLength);
    s.Controller = b.getByte(at + kSideController);
    for (int i = 0; i < kPlayers; ++i) {
        TBatsmanScore& m = s.Batsmen[std::size_t(i)];
        const std::size_t p = BatAt(at, i);
        m.Name = b.getShortString(p + kBatName, kNameLength);
        m.BattingStrength = b.getByte(p + kBatStrength);
        m.Runs = b.getInteger(p + kBatRuns);
        m.HowOut = b.getByte(p + kBatHowOut);
        m.PaceSurprises = b.getInteger(p + kBatPace);
        m.SpinSurprises = b.getInteger(p + kBatSpin);
    }
    for (int k = 0; k < kBowlers; ++k) {
        TBowlerFigures& w = s.Bowlers[std::size_t(k)];
        const std::size_t p = BwlAt(at, k);
        w.Name = b.getShortString(p + kBwlName, kNameLength);
        w.BowlingStyle = b.getByte(p + kBwlStyle);
        w.BowlingStrength = b.getByte(p + kBwlStrength);
        w.Overs = b.getInteger(p + kBwlOvers);
        w.Balls = b.getInteger(p + kBwlBalls);
        w.Maidens = b.getInteger(p + kBwlMaidens);
        w.Wickets = b.getInteger(p + kBwlWickets);
        w.Runs = b.getInteger(p + kBwlRuns);
        w.Reserved = b.getInteger(p + kBwlReserved);
    }
    s.Runs = b.getInteger(at + kSideRuns);
    s.Extras = b.getInteger(at + kSideExtras);
    s.Wickets = b.getInteger(at + kSideWickets);
    s.Balls = b.getInteger(at + kSideBalls);
    s.Overs = b.getInteger(at + kSideOvers);
    return s;
}

// The 64-bit parameters take both unsigned bytes and signed 32-bit numbers without changing their
// value, so a negative number stays below the lower bound.
bool InRange(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }

// A side's fields within the bounds a match can reach.
std::string SideFault(const RecordBuffer& b, std::size_t at) {
    if (!NameFieldOk(b, at + kSideName)) return "side name";
    if (!InRange(b.getByte(at + kSideController), kHuman, kComputer)) return "controller";
    constexpr int kMaxRuns = 10000;  // far beyond what 120 balls can bring
    for (int i = 0; i < kPlayers; ++i) {
        const std::size_t p = BatAt(at, i);
        if (!NameFieldOk(b, p + kBatName)) return "batsman name";
        if (!InRange(b.getByte(p + kBatStrength), 0, 3)) return "batting strength";
        if (!InRange(b.getInteger(p + kBatRuns), 0, kMaxRuns)) return "batsman runs";
        // Relies on the THowOut values being consecutive from ho_None to ho_PlayedOn. A new way of
        // getting out has to be added at the end, with this bound moved to it.
        if (!InRange(b.getByte(p + kBatHowOut), ho_None, ho_PlayedOn)) return "how out";
        if (!InRange(b.getInteger(p + kBatPace), 0, kMaxRuns) || !InRange(b.getInteger(p + kBatSpin), 0, kMaxRuns))
            return "surprise balls";
    }
    for (int k = 0; k < kBowlers; ++k) {
        const std::size_t p = BwlAt(at, k);
        if (!NameFieldOk(b, p + kBwlName)) return "bowler name";
        if (!InRange(b.getByte(p + kBwlStyle), 0, 2) || !InRange(b.getByte(p + kBwlStrength), 0, 3))
            return "bowling";
        if (!InRange(b.getInteger(p + kBwlOvers), 0, kMaxBowlerOvers)) return "bowler overs";
        // Six is accepted as well as 0 to 5, so a match stored with the sixth ball counted but the
        // over not yet closed still passes.
        if (!InRange(b.getInteger(p + kBwlBalls), 0, 6)) return "bowler balls";
        if (!InRange(b.getInteger(p + kBwlMaidens), 0, kMaxBowlerOvers)) return "maidens";
        if (!InRange(b.getInteger(p + kBwlWickets), 0, 10)) return "bowler wickets";
        if (!InRange(b.getInteger(p + kBwlRuns), 0, kMaxRuns)) return "bowler runs";
    }
    if (!InRange(b.getInteger(at + kSideRuns), 0, kMaxRuns)) return "runs";
    if (!InRange(b.getInteger(at + kSideExtras), 0, kMaxRuns)) return "extras";
    if (!InRange(b.getInteger(at + kSideWickets), 0, 10)) return "wickets";
    if (!InRange(b.getInteger(at + kSideBalls), 0, 6)) return "balls";
    if (!InRange(b.getInteger(at + kSideOvers), 0, kMaxOvers)) return "overs";
    return {};
}

// The figures of a side's innings against the bowlers of the other side
// (both sides within their ranges, SideFault): its total is its batsmen's
// runs and its extras, its wickets are its batsmen out; the other side's
// bowlers gave away those runs off the bat and took the wickets not run
// out, and the other side's overs and balls are its bowlers'.
std::string InningsFault(const RecordBuffer& b, std::size_t batting, std::size_t bowling) {
    // Summed in 64 bits, like the bowlers' figures below.
    std::int64_t batRuns = 0;
    int out = 0, bowlersOut = 0;
    for (int i = 0; i < kPlayers; ++i) {
        const std::size_t p = BatAt(batting, i);
        batRuns += b.getInteger(p + kBatRuns);
        const int how = b.getByte(p + kBatHowOut);
        // The values from ho_Bowled upwards are the dismissals; 0 and 1 mean not batted and not
        // out. With one man bowled and one run out, out becomes 2 but bowlersOut only 1, because a
        // run out is credited to no bowler.
        if (how >= ho_Bowled) ++out;
        if (how >= ho_Bowled && how != ho_RunOut) ++bowlersOut;
    }
    // Batsmen with 30 and 12 runs and 3 extras must give a side total of 45. Extras count for the
    // side but not for a batsman.
    if (b.getInteger(batting + kSideRuns) != batRuns + b.getInteger(batting + kSideExtras)) return "runs and extras";
    if (b.getInteger(batting + kSideWickets) != out) return "wickets";
    std::int64_t given = 0, taken = 0, overs = 0, balls = 0;
    for (int k = 0; k < kBowlers; ++k) {
        const std::size_t p = BwlAt(bowling, k);
        given += b.getInteger(p + kBwlRuns);
        taken += b.getInteger(p + kBwlWickets);
        overs += b.getInteger(p + kBwlOvers);
        balls += b.getInteger(p + kBwlBalls);
        // Compared bowler by bowler, as a sum over all five could hide one with more maidens than
        // overs behind another.
        if (b.getInteger(p + kBwlMaidens) > b.getInteger(p + kBwlOvers)) return "maidens";
    }
    // Extras stay out of the bowlers' runs: in the example of 45 with 3 extras, the bowlers
    // together must show 42.
    if (given != batRuns) return "bowlers' runs";
    if (taken != bowlersOut) return "bowlers' wickets";
    // Overs and balls are kept with the side that bowls, so they are read from the bowling side
    // and not from the one whose runs were just added up.
    if (b.getInteger(bowling + kSideOvers) != overs || b.getInteger(bowling + kSideBalls) != balls) return "overs";
    return {};
}

// The figures of the over being bowled against the sides' (each field in
// range): its start, its wicket run and its balls belong to the side that
// batted last and the side that bowled to it. Between the innings the sides
// have changed places but the over is still the first innings' last.
std::string OverFault(const RecordBuffer& b, std::size_t at) {
    const std::size_t batting = at + kGameBatting, fielding = at + kGameFielding;
    // During the first innings the fielding side has not batted, so its first batsman still has
    // ho_None. If he has any other value while the innings number is 1, the sides have already
    // been exchanged.
    const bool between = b.getInteger(at + kGameInnings) == 1 && b.getByte(BatAt(fielding, 0) + kBatHowOut) != ho_None;
    // After the exchange the side that batted last stands in the fielding place, so both roles are
    // turned round for the checks of the over.
    const std::size_t batted = between ? fielding : batting, bowled = between ? batting : fielding;
    // The total at the start of the over cannot exceed the total now, since runs are only added.
    if (b.getInteger(at + kGameRunsAtOverStart) > b.getInteger(batted + kSideRuns)) return "runs at over start";
    if (b.getInteger(at + kGameWicketRun) > b.getInteger(batted + kSideWickets)) return "wicket run";
    // The balls of the over are its bowler's alone.
    const int bowler = b.getInteger(at + kGameBowler) - 1;
    // The bowler's number was found to be 1 to 5 in GameFault, so the index is 0 to 4.
    // InningsFault has shown that the five bowlers' balls add up to the side's; if this bowler
    // alone equals that sum, the other four have none.
    if (b.getInteger(BwlAt(bowled, bowler) + kBwlBalls) != b.getInteger(bowled + kSideBalls)) return "balls of the over";
    // The innings ends with the ball that passes the first innings' total.
    if (b.getInteger(at + kGameInnings) == 2 &&
        b.getInteger(batting + kSideRuns) > std::int64_t(b.getInteger(fielding + kSideRuns)) + kMostRunsOffABall)
        return "runs past the target";
    return {};
}

}  // namespace

// ---- team file ----------------------------------------------------------------

RecordBuffer TTeam::write() const {
    // The buffer is made at the exact file size, which is also what read demands.
    RecordBuffer b(kSize);
    WriteTeam(*this, b, 0);
    return b;
}

std::optional<TTeam> TTeam::read(const RecordBuffer& b) {
    // The size is compared first; the || then keeps TeamFaultAt from running on a buffer of
    // another length.
    if (b.size() != kSize || !TeamFaultAt(b, 0).empty()) return std::nullopt;
    return ReadTeam(b, 0);
}

std::string TeamFault(const RecordBuffer& b) {
    if (b.size() != TTeam::kSize) return "size";
    return TeamFaultAt(b, 0);
}

// Names are tested in memory first, because a record field has room for 20 characters only and the
// test must see the whole name. The remaining rules are then checked on the written record, so
// they exist in one place.
std::string TeamFault(const TTeam& t) {
    if (!NameOk(t.TeamName)) return "bad team name";
    for (const TPlayerInfo& p : t.TeamInfo)
        if (!NameOk(p.PlayerName)) return "bad player name";
    return TeamFault(t.write());
}

// Looks at the style only, as TeamFaultAt does when it counts.
int BowlerCount(const TTeam& t) {
    return int(std::count_if(t.TeamInfo.begin(), t.TeamInfo.end(),
                             [](const TPlayerInfo& p) { return p.BowlingStyle != bwlstyle_None; }));
}

std::string TeamFilePath(const std::string& teamsFolder, const std::string& name) {
    return teamsFolder + "/" + name + ".tdf";
}

// Builds the result aside and assigns it last, which is what keeps team unchanged on a failure.
// The name stored in the record is not compared with the name of the file.
bool LoadTeam(const std::string& teamsFolder, const std::string& name, TTeam& team) {
    const auto rec = ReadRecordFile(TeamFilePath(teamsFolder, name), TTeam::kSize);
    if (!rec) return false;
    const auto t = TTeam::read(*rec);
    if (!t) return false;
    team = *t;
    return true;
}

// The team rules are not tested here; TeamBuilder counts the bowlers before it saves.
korvane::WriteResult SaveTeam(const std::string& teamsFolder, const TTeam& team) {
    std::error_code ec;
    // The error code form reports a failure in ec instead of throwing. It is not looked at,
    // because a folder that could not be made shows up as a failed write on the next line.
    std::filesystem::create_directories(teamsFolder, ec);
    return WriteRecordFile(TeamFilePath(teamsFolder, team.TeamName), team.write());
}

bool DeleteTeam(const std::string& teamsFolder, const std::string& name) {
    const std::string path = TeamFilePath(teamsFolder, name);
    return std::remove(path.c_str()) == 0;
}

std::vector<std::string> ListTeamFiles(const std::string& teamsFolder) {
    std::vector<std::string> names = ListFiles(teamsFolder, "*.tdf");
    auto lower = [](std::string s) {
        // tolower is defined only for values of an unsigned char and EOF, so a negative char has
        // to be converted first.
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const std::string la = lower(a), lb = lower(b);
        // Names equal but for case are put in byte order, so "Kent.tdf" comes before "kent.tdf" on
        // each run, although std::sort gives no fixed order to equal items. The extension takes
        // part too: "Kent B.tdf" precedes "Kent.tdf", as a space (32) is below a dot (46).
        return la != lb ? la < lb : a < b;
    });
    return names;
}

// ---- match record ---------------------------------------------------------------

void TGame::write(RecordBuffer& b, std::size_t at) const {
    // Sets the fields and leaves the gaps, such as bytes 1 to 3, out; what those hold comes from
    // the buffer passed in.
    b.setByte(at + kGameState, State);
    WriteSide(BattingSide, b, at + kGameBatting);
    WriteSide(FieldingSide, b, at + kGameFielding);
    WriteTeam(TeamA, b, at + kGameTeamA);
    WriteTeam(TeamB, b, at + kGameTeamB);
    b.setInteger(at + kGameInnings, Innings);
    b.setInteger(at + kGameStriker, Striker);
    b.setInteger(at + kGameNonStriker, NonStriker);
    b.setInteger(at + kGameNext, NextBatsman);
    b.setInteger(at + kGameBowler, Bowler);
    b.setInteger(at + kGamePrevBowler, PreviousBowler);
    b.setInteger(at + kGameRunsAtOverStart, RunsAtOverStart);
    b.setBool(at + kGameFreeHit, FreeHit);
    b.setByte(at + kGameBowlerStyle, BowlerStyle);
    b.setInteger(at + kGameAppeals, AppealsLeft);
    b.setByte(at + kGamePending, PendingHowOut);
    b.setInteger(at + kGameWicketRun, WicketRun);
}

// Makes no check of its own. GameFault on the same buffer and position must have given an empty
// text, or indices such as Bowler may lie outside their arrays.
TGame TGame::read(const RecordBuffer& b, std::size_t at) {
    TGame g;
    g.State = b.getByte(at + kGameState);
    g.BattingSide = ReadSide(b, at + kGameBatting);
    g.FieldingSide = ReadSide(b, at + kGameFielding);
    g.TeamA = ReadTeam(b, at + kGameTeamA);
    g.TeamB = ReadTeam(b, at + kGameTeamB);
    g.Innings = b.getInteger(at + kGameInnings);
    g.Striker = b.getInteger(at + kGameStriker);
    g.NonStriker = b.getInteger(at + kGameNonStriker);
    g.NextBatsman = b.getInteger(at + kGameNext);
    g.Bowler = b.getInteger(at + kGameBowler);
    g.PreviousBowler = b.getInteger(at + kGamePrevBowler);
    g.RunsAtOverStart = b.getInteger(at + kGameRunsAtOverStart);
    g.FreeHit = b.getBool(at + kGameFreeHit);
    g.BowlerStyle = b.getByte(at + kGameBowlerStyle);
    g.AppealsLeft = b.getInteger(at + kGameAppeals);
    g.PendingHowOut = b.getByte(at + kGamePending);
    g.WicketRun = b.getInteger(at + kGameWicketRun);
    return g;
}

std::string GameFault(const RecordBuffer& b, std::size_t at) {
    // For a saved match at is 8, so at least 8 + 2068 = 2076 bytes are needed. This comes first
    // because everything below reads at fixed offsets.
    if (b.size() < at + TGame::kSize) return "short";
    if (!InRange(b.getByte(at + kGameState), 0, 24)) return "state";
    // Both sides pass their range checks before any sums are made, since InningsFault compares
    // figures of one side with figures of the other.
    if (const std::string f = SideFault(b, at + kGameBatting); !f.empty()) return "batting side: " + f;
    if (const std::string f = SideFault(b, at + kGameFielding); !f.empty()) return "fielding side: " + f;
    if (const std::string f = InningsFault(b, at + kGameBatting, at + kGameFielding); !f.empty())
        return "batting side: " + f;
    // The second call swaps the roles, so each side is checked once as batting and once as
    // bowling.
    if (const std::string f = InningsFault(b, at + kGameFielding, at + kGameBatting); !f.empty())
        return "fielding side: " + f;
    if (const std::string f = TeamFaultAt(b, at + kGameTeamA); !f.empty()) return "team A: " + f;
    if (const std::string f = TeamFaultAt(b, at + kGameTeamB); !f.empty()) return "team B: " + f;
    if (!InRange(b.getInteger(at + kGameInnings), 1, 2)) return "innings";
    const std::int32_t striker = b.getInteger(at + kGameStriker);
    const std::int32_t nonStriker = b.getInteger(at + kGameNonStriker);
    if (!InRange(striker, 1, kPlayers) || !InRange(nonStriker, 1, kPlayers) || striker == nonStriker)
        return "batsmen in";
    // Zero is accepted here and for the previous bowler, but not for the current bowler or the two
    // batsmen, who are used as positions counted from 1.
    if (!InRange(b.getInteger(at + kGameNext), 0, kPlayers)) return "next batsman";
    if (!InRange(b.getInteger(at + kGameBowler), 1, kBowlers)) return "bowler";
    if (!InRange(b.getInteger(at + kGamePrevBowler), 0, kBowlers)) return "previous bowler";
    if (!InRange(b.getInteger(at + kGameRunsAtOverStart), 0, 10000)) return "runs at over start";
    // Tested as a raw byte, so that a stored 2 is refused; read as a bool it could no longer be
    // told from a 1.
    if (!InRange(b.getByte(at + kGameFreeHit), 0, 1)) return "free hit";
    if (!InRange(b.getByte(at + kGameBowlerStyle), 0, 2)) return "bowler style";
    if (!InRange(b.getInteger(at + kGameAppeals), 0, 2)) return "appeals";
    if (!InRange(b.getByte(at + kGamePending), ho_None, ho_PlayedOn)) return "pending dismissal";
    if (!InRange(b.getInteger(at + kGameWicketRun), 0, 10)) return "wicket run";
    // Has to stay last: it uses the bowler's number as an index and needs the innings and all the
    // sums to be settled.
    return OverFault(b, at);
}

RecordBuffer WriteSavedGame(const TGame& game) {
    RecordBuffer b(kSavedGameSize);
    // The tag takes a length byte and 5 characters, bytes 0 to 5. Bytes 6 and 7 are a gap, and the
    // match follows at 8.
    b.setShortString(0, 5, kSavedGameTag);
    game.write(b, kSavedGameBody);
    return b;
}

std::string SavedGameFileName(const std::string& nameA, const std::string& nameB) {
    // A team name never holds a folder separator; were one to slip in, the
    // file would still lie in the saved-games folder.
    auto plain = [](std::string s) {
        // A zero byte is replaced as well, because it would end the path early wherever it is
        // passed on as a C string.
        for (char& c : s)
            if (c == '/' || c == '\0') c = '-';
        return s;
    };
    const std::string a = plain(nameA), b = plain(nameB);
    // Putting the smaller name first gives one file for a pairing whichever team is named first:
    // Kent and Essex, or Essex and Kent, both give "Essex versus Kent.gam". Byte order sets
    // capitals before small letters.
    return (a <= b ? a + " versus " + b : b + " versus " + a) + ".gam";
}

// ---- options ----------------------------------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    // The game's own two switches sit between the shell's fields, at bytes 1 and 2. The scheme
    // fills 24 to 67, right up to the shell's field at 68.
    b.setByte(1, AtmosphereOn);
    b.setByte(2, AustralianScoring);
    b.setBytes(kSchemeOffset, Scheme.data(), kSchemeSize);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.AtmosphereOn = b.getByte(1);
    o.AustralianScoring = b.getByte(2);
    b.getBytes(kSchemeOffset, o.Scheme.data(), kSchemeSize);
    // The shell's fields are the shell's to check (OptionsRecordReadable);
    // the colour scheme is kept as stored, unchecked.
    if (o.AtmosphereOn > 1 || o.AustralianScoring > 1) return std::nullopt;
    return o;
}

}  // namespace korvane::oversmatch
