// The scoreboard's texts, the spoken readouts and the saved matches.
#include <filesystem>

#include "CricketMatch.h"
#include "TextUtil.h"

namespace korvane::oversmatch {

namespace {

std::string N(int n) { return std::to_string(n); }

// The scoreboard's short form of a dismissal. A batsman still marked ho_None falls to the default
// and gets an empty cell, while "n.o" needs ho_NotOut. Played on shares "b" with bowled.
const char* HowOutAbbreviation(std::uint8_t how) {
    switch (how) {
    case ho_NotOut: return "n.o";
    case ho_Bowled:
    case ho_PlayedOn: return "b";
    case ho_Stumped: return "st";
    case ho_RunOut: return "r.o";
    case ho_Caught: return "c";
    case ho_Lbw: return "lbw";
    default: return "";
    }
}

// The first two texts are whole phrases, but the last is a suffix that must bring its own leading
// blank: with " wickets", 3 gives "3 wickets", while 1 gives the singular text as passed.
std::string Counted(int n, const char* none, const char* one, const char* many) {
    if (n == 0) return none;
    if (n == 1) return one;
    return N(n) + many;
}

// The states in which a match waits for the player, and so can be saved and
// resumed: the match is set up and not over.
bool Resumable(int s) {
    // States outside this list, such as the computer's choices and the review wait, make a save
    // refused and a stored file count as damaged. SaveGame and RezoomGame both rely on it, so a
    // state added here must also work when a match is resumed in it.
    return s == gs_ChoosingBowler || s == gs_ReadyToBowl || s == gs_ChoosingStroke || s == gs_ChoosingRun ||
           s == gs_StartingSecondInnings || s == gs_AnnouncingResult;
}

// A player's name by index, empty when the index points nowhere (no match yet).
std::string NameAt(const TInningsSide& side, int i) {
    return i >= 1 && i <= kPlayers ? side.batsman(i).Name : std::string();
}

}  // namespace

const char* HowOutWord(std::uint8_t how) {
    switch (how) {
    case ho_NotOut: return "not out";
    case ho_Bowled:
    case ho_PlayedOn: return "bowled";
    case ho_Stumped: return "stumped";
    case ho_RunOut: return "run out";
    case ho_Caught: return "caught";
    case ho_Lbw: return "l b w";
    default: return "";
    }
}

// ---- scoreboard ----------------------------------------------------------------

std::string CricketMatch::TotalText(const TInningsSide& side) const {
    // Australian scoring puts the wickets first: 120 runs with 3 down is "3 for 120" here and "120
    // for 3" otherwise. From ten wickets the count is dropped for "all out".
    if (australianScoring)
        return side.Wickets >= 10 ? "All out for " + N(side.Runs) : N(side.Wickets) + " for " + N(side.Runs);
    return side.Wickets >= 10 ? N(side.Runs) + " all out" : N(side.Runs) + " for " + N(side.Wickets);
}

std::string CricketMatch::OverFigure() const {
    const TInningsSide& f = Game.FieldingSide;
    return f.Balls != 0 ? N(f.Overs) + "." + N(f.Balls) : N(f.Overs);
}

std::string CricketMatch::CompletedOvers() const {
    const TInningsSide& f = Game.FieldingSide;
    // A sixth ball counts as a finished over even while Overs has not yet moved on: 5 overs and 6
    // balls give "6", not "5 point 6".
    if (f.Balls >= 1 && f.Balls <= 5) return N(f.Overs) + " point " + N(f.Balls);
    if (f.Balls == 6) return N(f.Overs + 1);
    return N(f.Overs);
}

std::string CricketMatch::RunRateText(int runs, int overs, int balls) {
    // With nothing bowled the divisor below would be zero.
    if (overs == 0 && balls == 0) return "0.00 runs per over";
    // Balls are sixths of an over, not tenths: 33 runs in 5 overs and 3 balls is 33 / 5.5, a rate
    // of 6.
    return DecimalText(double(runs) / (double(overs) + double(balls) / 6.0), 2) + " runs per over";
}

// Takes the fielding side's runs as the total to beat, so the text has meaning only in the second
// innings. With 150 to beat, 106 scored and 15 overs bowled, needed is 150 - 106 + 1 = 45 and b is
// 90, giving "45 runs off 30 balls". A total of 0 gives an empty text.
std::string CricketMatch::RequiredText() const {
    const int target = Game.FieldingSide.Runs;
    if (target == 0) return {};
    const int b = Game.FieldingSide.Overs * 6 + Game.FieldingSide.Balls;
    const int needed = target - Game.BattingSide.Runs + 1;
    const std::string runs = needed == 1 ? "1 run" : N(needed) + " runs";
    // 119 of the 120 balls of twenty overs are gone, so the singular is needed.
    if (b == 119) return runs + " off 1 ball";
    return runs + " off " + N(120 - b) + " balls";
}

ScoreboardTexts CricketMatch::Scoreboard() const {
    ScoreboardTexts t;
    // Fills either pane from its side, so both show the same columns. The arrays are read from 0
    // here, whereas batsman(i) and bowler(k) are called elsewhere with numbers from 1.
    auto pane = [this](const TInningsSide& side, PaneTexts& p) {
        p.name = side.Name;
        for (int i = 0; i < kPlayers; ++i) {
            const TBatsmanScore& b = side.Batsmen[std::size_t(i)];
            p.batName[std::size_t(i)] = b.Name;
            p.batScore[std::size_t(i)] = N(b.Runs) + " ";
            p.batHowOut[std::size_t(i)] = HowOutAbbreviation(b.HowOut);
        }
        for (int k = 0; k < kBowlers; ++k) {
            const TBowlerFigures& w = side.Bowlers[std::size_t(k)];
            p.bowlerName[std::size_t(k)] = w.Name;
            p.bowlerOvers[std::size_t(k)] = (w.Balls != 0 ? N(w.Overs) + "." + N(w.Balls) : N(w.Overs)) + " ";
            p.bowlerMaidens[std::size_t(k)] = N(w.Maidens) + " ";
            p.bowlerWickets[std::size_t(k)] = N(w.Wickets) + " ";
            p.bowlerRuns[std::size_t(k)] = N(w.Runs) + " ";
        }
        p.total = TotalText(side);
        p.extras = N(side.Extras);
    };
    pane(Game.BattingSide, t.a);
    pane(Game.FieldingSide, t.b);
    t.overs = "Over " + OverFigure();
    // Overs and balls belong to the side that bowled them, so each side's run rate divides its own
    // runs by the other side's overs.
    t.a.runRate = RunRateText(Game.BattingSide.Runs, Game.FieldingSide.Overs, Game.FieldingSide.Balls);
    t.b.runRate = RunRateText(Game.FieldingSide.Runs, Game.BattingSide.Overs, Game.BattingSide.Balls);
    t.requiredShown = Game.Innings == 2;
    if (t.requiredShown) t.required = RequiredText();
    // Striker or Bowler may point at nobody, for example before a match is set up; row 0 then
    // hides the arrow.
    t.strikerRow = Game.Striker >= 1 && Game.Striker <= kPlayers ? Game.Striker : 0;
    t.bowlerRow = Game.Bowler >= 1 && Game.Bowler <= kBowlers ? Game.Bowler : 0;
    return t;
}

// ---- readouts -------------------------------------------------------------------------

std::string CricketMatch::BatsmanText(int i, char pane) const {
    const TBatsmanScore& b = (pane == 'A' ? Game.BattingSide : Game.FieldingSide).batsman(i);
    // Without a how-out there is no score to read, so only the name is spoken.
    if (b.HowOut == ho_None) return b.Name + ". ";
    return b.Name + ". " + HowOutWord(b.HowOut) + ". " + Counted(b.Runs, "for a duck.", "one run.", " runs.");
}

std::string CricketMatch::BowlerText(int k, char pane) const {
    const TBowlerFigures& w = (pane == 'A' ? Game.BattingSide : Game.FieldingSide).bowler(k);
    std::string overs;
    // Any odd balls force the plural, as in "1 point 2 overs"; only exactly one whole over is
    // singular.
    if (w.Balls > 0)
        overs = N(w.Overs) + " point " + N(w.Balls) + " overs";
    else
        overs = w.Overs == 1 ? "1 over" : N(w.Overs) + " overs";
    return w.Name + (pane == 'A' ? ". " : ", ") + (w.BowlingStyle == bwlstyle_Pace ? "Pace" : "Spin") + " bowler, " +
           overs + ", " + Counted(w.Maidens, "no maidens", "1 maiden", " maidens") + ", " +
           Counted(w.Wickets, "no wickets", "1 wicket", " wickets") + ", " +
           Counted(w.Runs, "no runs", "1 run", " runs") + ".";
}

std::string CricketMatch::RequiredReadout() const {
    return "Required: " + RequiredText() + ", with " + N(10 - Game.BattingSide.Wickets) + " wickets in hand. ";
}

std::string CricketMatch::BattingSummary() const {
    const TInningsSide& a = Game.BattingSide;
    const TInningsSide& f = Game.FieldingSide;
    // The batting side's progress is counted in the fielding side's overs, as in the run rate
    // further on.
    const std::string overs = f.Balls != 0 ? N(f.Overs) + " point " + N(f.Balls) : N(f.Overs);
    std::string text = a.Name + ". " + TotalText(a) + ". After " + overs + " overs" + ". Extras: " + N(a.Extras) +
                       ". D R S appeals remaining: " + N(Game.AppealsLeft) +
                       ". Run rate: " + RunRateText(a.Runs, f.Overs, f.Balls) + ". ";
    if (Game.Innings == 2) text += RequiredReadout();
    return text;
}

std::string CricketMatch::FieldingSummary() const {
    const TInningsSide& f = Game.FieldingSide;
    const TInningsSide& a = Game.BattingSide;
    return f.Name + ". " + TotalText(f) + ". Extras: " + N(f.Extras) +
           ". Run rate: " + RunRateText(f.Runs, a.Overs, a.Balls) + ".";
}

std::string CricketMatch::AppealsLeftText() const { return AppealsRemaining(Game.AppealsLeft, true); }

std::string CricketMatch::ControllersText() const {
    auto by = [](const TInningsSide& s) {
        return s.Name + (s.Controller == kComputer ? " is controlled by the computer. " : " is controlled by a human. ");
    };
    return by(Game.BattingSide) + by(Game.FieldingSide);
}

void CricketMatch::SpeakBatsmenIn() {
    const std::string striker = NameAt(Game.BattingSide, Game.Striker);
    // Waits for the names to finish before the overs are spoken; the second line is not waited
    // for.
    host_.SayAndWait("The batsmen in are: " + striker + " and " + NameAt(Game.BattingSide, Game.NonStriker) + ". " +
                     striker + " is facing. ");
    const std::string overs = CompletedOvers();
    // Compares the spoken text rather than a number, so "1 point 3" correctly takes the plural.
    host_.Say(overs + (overs == "1" ? " over has been bowled. " : " overs have been bowled. "));
}

// ---- saved matches --------------------------------------------------------------------------

std::string CricketMatch::SavedGamePath() const {
    // Named after TeamA and TeamB, not after the batting and fielding sides. Two matches between
    // the same teams in the same order share one path.
    return savedGamesFolder_ + "/" + SavedGameFileName(Game.TeamA.TeamName, Game.TeamB.TeamName);
}

// Walks down through nested overlays to the match. With the batsmen readout opened over the quit
// question, PreviousState is gs_ConfirmQuit and the stack holds gs_ReadyToBowl, then
// gs_ConfirmQuit; the loop pops past the quit question and returns gs_ReadyToBowl. The stack is
// only read. If it runs out first, an overlay state is returned, which Resumable rejects.
std::uint8_t CricketMatch::UnderlyingState() const {
    if (!IsOverlayState(Game.State)) return Game.State;
    std::uint8_t s = PreviousState;
    for (std::size_t i = overlayStack_.size(); IsOverlayState(s) && i > 0;) s = overlayStack_[--i];
    return s;
}

bool CricketMatch::SaveAllowed() const { return Resumable(UnderlyingState()); }

void CricketMatch::SaveGame() {
    const std::uint8_t s = UnderlyingState();
    // Tested before Resumable, which would also refuse this state, so that a finished game gets
    // its own message.
    if (s == gs_GameOver) {
        host_.Say("Save is not active when the game is over.");
        return;
    }
    if (!Resumable(s)) {
        host_.Say("Save is not active when a game is not in progress.");
        return;
    }
    RecordBuffer rec = WriteSavedGame(Game);
    // The state below a readout or the quit question, so that Escape after a
    // rezoom returns to the match (the original left these bytes unused).
    rec.setByte(kSavedGameBody - 2, s);
    // The error code keeps a failure from throwing; a folder that cannot be made shows up as a
    // failed write below.
    std::error_code ec;
    std::filesystem::create_directories(savedGamesFolder_, ec);
    const std::string name = FileNameNoExt(SavedGameFileName(Game.TeamA.TeamName, Game.TeamB.TeamName));
    if (!WriteRecordFile(SavedGamePath(), rec)) {
        host_.Say("Error. Your game could not be saved, because the saved game file cannot be written.");
        return;
    }
    host_.Say(verbose ? "Your current game has been saved as " + name + "." : "Game saved as " + name + ".");
    // Reached only after a successful write, so a failed save leaves the match marked as changed.
    savedFileExists_ = true;
    changed_ = false;
    RefreshSavedList();
}

void CricketMatch::RefreshSavedList() {
    savedList_ = ListFiles(savedGamesFolder_, "*.gam");
    // Sorted so that the order offered does not depend on how the folder is listed.
    std::sort(savedList_.begin(), savedList_.end());
}

void CricketMatch::ChooseSavedGame() { SetGameState(gs_ChoosingSavedGame); }

// PreviousState must already hold the state the player came from, because an empty list sends the
// match straight back there.
void CricketMatch::EnterSavedGameList() {
    RefreshSavedList();
    if (savedList_.empty()) {
        RefuseRezoom("There are no saved games to resume.");
        return;
    }
    savedCursor_ = 0;
    SpeakPrompt(gs_ChoosingSavedGame);
}

void CricketMatch::RefuseRezoom(const std::string& text) {
    // Back without the entry action, so that the message is heard whole.
    Game.State = PreviousState;
    host_.SayAndWait(text);
    SpeakStatePrompt();
}

void CricketMatch::RezoomGame(const std::string& fileName) {
    if (Game.State != gs_ChoosingSavedGame) {
        RefuseRezoom("You cannot rezoom a game, while you are playing a game.");
        return;
    }
    const std::string path = savedGamesFolder_ + "/" + fileName;
    // Deletes before refreshing, so that a removed file is also gone from the list. Callers pass
    // true only when the contents are unusable, not when the file merely could not be read.
    auto fail = [&](bool remove) {
        if (remove) DeleteFileIfExists(path);
        RefreshSavedList();
        RefuseRezoom("Error. Cannot open your saved game file!");
    };
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        fail(false);  // not readable now (permissions, a passing error): kept
        return;
    }
    // The tag is a length byte and room for six characters, seven bytes in all. The copy below
    // would run past the end of a shorter file.
    if (bytes->size() < 7) {
        fail(true);
        return;
    }
    const RecordBuffer head(std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 7));
    // The tag is tested before the full size, so an old file of another length is reported as old
    // rather than as unreadable.
    if (head.getByte(0) != 5 || head.getShortString(0, 6) != kSavedGameTag) {
        DeleteFileIfExists(path);
        RefreshSavedList();
        RefuseRezoom(verbose ? "The saved game is an old version, and cannot be rezoomed. It has been deleted."
                             : "Old version. Cannot rezoom. Deleted.");
        return;
    }
    if (bytes->size() < kSavedGameSize) {
        fail(true);
        return;
    }
    // Only the record's own size is taken; extra bytes at the end are ignored.
    const RecordBuffer rec(std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + long(kSavedGameSize)));
    const int stored = rec.getByte(kSavedGameBody);
    // Checked on the raw bytes while Game is still untouched, so a faulty file cannot leave a
    // half-loaded match. The first byte of the body is the saved state, which must be resumable or
    // an overlay.
    if (!GameFault(rec, kSavedGameBody).empty() || !(Resumable(stored) || IsOverlayState(stored))) {
        fail(true);
        return;
    }
    Game = TGame::read(rec, kSavedGameBody);
    // Only one state below an overlay is stored in the file, so nested overlays come back as a
    // single one lying directly on the match. If the stored byte is not a resumable state,
    // gs_ReadyToBowl is used.
    overlayStack_.clear();
    if (IsOverlayState(Game.State)) {
        const int below = rec.getByte(kSavedGameBody - 2);
        PreviousState = std::uint8_t(Resumable(below) ? below : gs_ReadyToBowl);
    }
    readIndex_ = 1;
    // The bowlers' readout begins with the fielding side, the batsmen's with the batting side.
    readPane_ = Game.State == gs_ReadingBowlers ? 'B' : 'A';
    reviewPending_ = false;
    inningsClosing_ = false;
    host_.SayAndWait(verbose ? "Your game has been rezoomed." : "Game rezoomed.");
    if (atmosphereOn) host_.StartCrowd();
    savedFileExists_ = true;
    changed_ = false;
    host_.Refresh();
    SpeakStatePrompt();
    // A match saved after its innings had ended but before it was closed.
    const int s = IsOverlayState(Game.State) ? PreviousState : Game.State;
    // The start of the second innings and the announcement of the result are left out: there the
    // innings is already closed and must not be ended twice.
    const bool ballState =
        s == gs_ChoosingBowler || s == gs_ReadyToBowl || s == gs_ChoosingStroke || s == gs_ChoosingRun;
    // An innings is over after its last over, at ten wickets, or when the chase has passed the
    // other total. Level scores do not end it: 150 chasing 150 plays on, 151 is over.
    const bool over = Game.FieldingSide.Overs >= kMaxOvers || Game.BattingSide.Wickets >= 10 ||
                      (Game.Innings == 2 && Game.BattingSide.Runs > Game.FieldingSide.Runs);
    // A running timer is not part of the saved record, so it has to be started anew or the match
    // would wait for another ball.
    if (ballState && over) StartEndInningsTimer();
}

}  // namespace korvane::oversmatch
