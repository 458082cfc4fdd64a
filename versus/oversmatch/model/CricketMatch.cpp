/*
 * Plays a T20 cricket match as a state machine driven by keys, timers and random draws, with
 * spoken text and sounds going out through the host. SetGameState enters a state and does its
 * entry work, which may lead straight into further states; HandleStateKey answers keys in the
 * states that wait for a player. A ball runs from a bowling method to a stroke, a score or a
 * dismissal, and then back to gs_ReadyToBowl, where a full over is noticed. Timers start the
 * match, close an innings and end the wait for a review. The Game record holds the score that
 * these steps share.
 */
#include "CricketMatch.h"

#include <utility>

#include "Commentary.h"
#include "TextUtil.h"

namespace korvane::oversmatch {

namespace {

std::string N(int n) { return std::to_string(n); }

// Two-way split: a style other than bwlstyle_Pace reads as "Spin". The choice between the two
// bowling methods in HandleStateKey divides the styles the same way, so a new style would need
// both places changed.
const char* StyleName(std::uint8_t style) { return style == bwlstyle_Pace ? "Pace" : "Spin"; }

}  // namespace

// Wraps the generator in a function and hands on to the other constructor, which takes the source
// of draws directly. The lambda captures the generator by reference, so the generator must outlive
// the match.
CricketMatch::CricketMatch(MatchHost& host, Random& random, std::string teamsFolder, std::string savedGamesFolder)
    : CricketMatch(host, [&random](int n) { return random.below(n); }, std::move(teamsFolder),
                   std::move(savedGamesFolder)) {}

CricketMatch::CricketMatch(MatchHost& host, Chance chance, std::string teamsFolder, std::string savedGamesFolder)
    : host_(host), chance_(std::move(chance)), teamsFolder_(std::move(teamsFolder)),
      savedGamesFolder_(std::move(savedGamesFolder)) {}

// ---- states ---------------------------------------------------------------------

void CricketMatch::Start() {
    RefreshSavedList();
    ResetScores();
    // gs_Welcome does not wait for a key: it speaks and moves on, so when this call returns the
    // match stands in gs_None with gs_Welcome as the previous state.
    SetGameState(gs_Welcome);
}

std::string CricketMatch::StatePrompt(std::uint8_t state) const {
    switch (state) {
    case gs_None:
    case gs_GameOver:
        // The folder is listed on each call instead of relying on savedList_, so the offer to
        // rezoom follows what is on disk when the prompt is spoken.
        if (!ListFiles(savedGamesFolder_, "*.gam").empty())
            return "Hit R to rezoom your saved game. Hit N to start a new game. Hit T to invoke the Team Builder. Hit "
                   "Q to quit the program.";
        return "Hit N to start a new game. Hit T to invoke the Team Builder. Hit Q to quit the program.";
    case gs_Welcome: return "Welcome to Korvane Vovive 20 Zezavur.";
    case gs_ChoosingFirstTeam:
        return "Use the up and down arrows to choose the first team. Hit space bar to select.";
    case gs_ChoosingSecondTeam:
        return "Use the up and down arrows to choose the second team. Hit space bar to select.";
    case gs_ChoosingController:
        return "Choose Human or Computer to control " + Game.TeamB.TeamName + ". Hit H or C.";
    case gs_CallingToss: return Game.TeamA.TeamName + " to choose Heads or Tails. Hit H or T.";
    case gs_ChoosingBatOrBowl:
        return (tossWinner_ == 'A' ? Game.TeamA.TeamName : Game.TeamB.TeamName) +
               ". Hit A. to bat first, hit B to bowl first.";
    case gs_ChoosingBowler:
        return Game.FieldingSide.Name + ", use the up and down arrows to choose a bowler for over " +
               N(Game.FieldingSide.Overs + 1) + ". Space bar to select.";
    case gs_ReadyToBowl:
        // A bowler's Balls goes back to zero at the end of his over, so "first ball" means the
        // first of each over, not of the innings. The range test comes first because bowlers are
        // numbered from 1 to kBowlers.
        if (Game.Bowler >= 1 && Game.Bowler <= kBowlers && Game.FieldingSide.bowler(Game.Bowler).Balls > 0)
            return "Hit Enter to bowl the next ball.";
        return "Hit Enter to bowl the first ball.";
    case gs_ChoosingStroke:
        return verbose ? "Hit A. to bat aggressively. Hit C to bat conservatively." : "Hit A. or C.";
    case gs_ChoosingRun: return "Do you want to run? Hit Y or N.";
    case gs_FirstInningsOver: return "The first innings is over.";
    case gs_StartingSecondInnings: return "Hit Enter to start the second innings.";
    case gs_SecondInningsOver: return "The second innings is over. ";
    case gs_AnnouncingResult: return "Hit Enter to announce the final result.";
    case gs_ReadingBatsmen: return "Use the arrow keys to read the batsmen. Hit Escape to cancel.";
    case gs_ReadingBowlers: return "Use the arrow keys to read the bowlers. Hit Escape to cancel.";
    case gs_ChoosingSavedGame:
        return "Use the arrow keys to read through the list of saved games. Space bar to select.";
    case gs_ConfirmQuit:
        return changed_ ? "Hit the Q key again to quit without saving, or Escape to cancel."
                        : "Hit the Q key again to quit, or Escape to continue playing.";
    default: return {};
    }
}

// Speaks a state's prompt as the state asks: some after discarding the key
// releases queued meanwhile, some to the end.
void CricketMatch::SpeakPrompt(std::uint8_t state) {
    const std::string text = StatePrompt(state);
    // States without a prompt, such as the computer's choices and the review wait, give an empty
    // text and stay silent.
    if (text.empty()) return;
    switch (state) {
    case gs_ReadyToBowl:
    case gs_ChoosingStroke:
    case gs_StartingSecondInnings:
    case gs_AnnouncingResult:
    case gs_ChoosingSavedGame:
    case gs_ConfirmQuit:
        host_.FlushKeyUps();
        host_.Say(text);
        return;
    case gs_ChoosingRun:
    case gs_ReadingBowlers:
        host_.FlushKeyUps();
        host_.SayAndWait(text);
        return;
    case gs_Welcome:
    case gs_FirstInningsOver:
    case gs_SecondInningsOver:
    case gs_ReadingBatsmen:
        host_.SayAndWait(text);
        return;
    default: host_.Say(text); return;
    }
}

void CricketMatch::SpeakStatePrompt() { SpeakPrompt(Game.State); }

// Records the new state before doing its entry work, since that work may call back here and must
// see the right current state. Computer choices play on inside this call, so by the time it
// returns the match may be several states further on. Callers should therefore make it their last
// step, unless the state only speaks, as gs_FirstInningsOver does.
void CricketMatch::SetGameState(std::uint8_t state) {
    // An overlay covers the current state, and PreviousState can hold only one step back, so the
    // older value is kept on the stack. Example: in state B with previous A, opening overlay X
    // pushes A and leaves previous B and state X. ReturnToPreviousState then gives back state B
    // with previous A.
    if (IsOverlayState(state)) overlayStack_.push_back(PreviousState);
    PreviousState = Game.State;
    Game.State = state;
    switch (state) {
    case gs_None:
    case gs_GameOver:
        host_.StopCrowd();
        SpeakPrompt(state);
        return;
    case gs_Welcome:
        SpeakPrompt(state);
        SetGameState(gs_None);
        return;
    case gs_StartingMatch:
        changed_ = true;
        host_.StartTimer(MatchTimer::StartGame);
        return;
    case gs_ComputerBowlerChoice:
        changed_ = true;
        ChooseComputerBowler();
        return;
    case gs_ReadyToBowl:
        // The end of an over is detected only here, so a path that finishes a ball has to come
        // back through gs_ReadyToBowl. EndOfOver picks the next state itself, hence the return
        // without a prompt.
        if (Game.FieldingSide.Balls == 6) {
            EndOfOver();
            return;
        }
        changed_ = true;
        SpeakPrompt(state);
        return;
    case gs_ComputerRunChoice:
        changed_ = true;
        ChooseComputerRun();
        return;
    case gs_ComputerStrokeChoice:
        changed_ = true;
        ChooseComputerStroke();
        return;
    case gs_SecondInningsOver:
        changed_ = true;
        SpeakPrompt(state);
        SetGameState(gs_AnnouncingResult);
        return;
    case gs_ReadingBatsmen: EnterReadingBatsmen(); return;
    case gs_ReadingBowlers: EnterReadingBowlers(); return;
    case gs_ReviewWait:
        // Marks the dismissal as unsettled. ReviewKey and OnReviewTimer both test and clear this
        // flag, so whichever comes first decides and the other does nothing.
        reviewPending_ = true;
        host_.StartTimer(MatchTimer::ReviewWait);
        return;
    case gs_ChoosingSavedGame: EnterSavedGameList(); return;
    case gs_ChoosingBowler:
    case gs_ChoosingStroke:
    case gs_ChoosingRun:
    case gs_FirstInningsOver:
    case gs_StartingSecondInnings:
        changed_ = true;
        SpeakPrompt(state);
        return;
    default: SpeakPrompt(state); return;
    }
}

// Undoes one overlay step without going through SetGameState, so the entry work of the uncovered
// state, such as a timer or a computer's choice, is not run a second time. Only its prompt is
// spoken again.
void CricketMatch::ReturnToPreviousState() {
    Game.State = PreviousState;
    if (!overlayStack_.empty()) {
        PreviousState = overlayStack_.back();
        overlayStack_.pop_back();
    }
    SpeakStatePrompt();
}

// ---- choosing the teams ---------------------------------------------------------------

void CricketMatch::StartNewMatch() {
    // A new match drops any overlays still open, so that a later return cannot lead back into a
    // state of the abandoned one.
    overlayStack_.clear();
    teamList_ = ListTeamFiles(teamsFolder_);
    teamCursor_ = 0;
    if (teamList_.empty()) {
        host_.Say("There are no teams in the Teams folder. Hit T to create teams in the Team Builder.");
        return;
    }
    if (teamList_.size() < 2) {
        host_.Say("You need two teams to play a match, and there is only one in the Teams folder. Hit T to create "
                  "another team in the Team Builder.");
        return;
    }
    SetGameState(gs_ChoosingFirstTeam);
}

void CricketMatch::MoveTeamCursor(int step) {
    if (teamList_.empty()) {
        host_.Say("There are no teams in the Teams folder. Hit T to create teams in the Team Builder.");
        return;
    }
    const int n = int(teamList_.size());
    // Adding n keeps the left side of the remainder from going negative, so the cursor wraps both
    // ways. With 4 teams, moving up from 0 gives (0 - 1 + 4) % 4 = 3, and moving down from 3 gives
    // 8 % 4 = 0 after the same addition.
    teamCursor_ = (teamCursor_ + step + n) % n;
    host_.Say(FileNameNoExt(teamList_[std::size_t(teamCursor_)]));
}

void CricketMatch::RefuseBadTeam(const std::string& name) {
    host_.Say("The team file of " + name + " is missing or damaged, so " + name +
              " cannot play. Choose another team.");
}

void CricketMatch::ChooseTeam() {
    if (teamList_.empty()) {
        host_.Say("There are no teams in the Teams folder. Hit T to create teams in the Team Builder.");
        return;
    }
    const std::string name = FileNameNoExt(teamList_[std::size_t(teamCursor_)]);
    if (Game.State == gs_ChoosingFirstTeam) {
        // Loaded into a local first, so a file that fails to load leaves the team in Game
        // untouched and the player stays in the same state to choose again.
        TTeam team;
        if (!LoadTeam(teamsFolder_, name, team)) {
            RefuseBadTeam(name);
            return;
        }
        Game.TeamA = team;
        host_.SayAndWait(Game.TeamA.TeamName + " will be controlled by a human player.");
        SetGameState(gs_ChoosingSecondTeam);
        return;
    }
    if (Game.TeamA.TeamName == name) {
        host_.Say("You cannot choose the same team twice. Try again.");
        return;
    }
    TTeam team;
    if (!LoadTeam(teamsFolder_, name, team)) {
        RefuseBadTeam(name);
        return;
    }
    Game.TeamB = team;
    // Runs only once both teams are loaded, and before the controller is chosen, because
    // gs_ChoosingController writes to the sides as they are laid out here.
    SetUpMatchTeams();
    SetGameState(gs_ChoosingController);
}

// Clears the scores but leaves each side's Name and Controller alone. The batsmen and bowlers are
// replaced whole, so their names go too until SetUpMatchTeams fills them in.
void CricketMatch::ResetScores() {
    for (TInningsSide* side : {&Game.BattingSide, &Game.FieldingSide}) {
        for (TBatsmanScore& b : side->Batsmen) b = TBatsmanScore{};
        for (TBowlerFigures& w : side->Bowlers) w = TBowlerFigures{};
        side->Runs = side->Extras = side->Wickets = side->Balls = side->Overs = 0;
    }
    // The over figures of an earlier match go with its scores.
    Game.RunsAtOverStart = 0;
    Game.WicketRun = 0;
    host_.Refresh();
}

// Lays out the sides with TeamA batting and TeamB fielding. The choice of controller and the toss
// both count on this order, which holds until the first ExchangeSides.
void CricketMatch::SetUpMatchTeams() {
    ResetScores();
    auto fill = [](TInningsSide& side, const TTeam& team) {
        side.Name = team.TeamName;
        int next = 0;
        for (int i = 0; i < kPlayers; ++i) {
            const TPlayerInfo& p = team.TeamInfo[std::size_t(i)];
            TBatsmanScore& b = side.Batsmen[std::size_t(i)];
            b = TBatsmanScore{};
            b.Name = p.PlayerName;
            b.BattingStrength = p.BattingStrength;
            // Bowlers are taken in team order, and those beyond kBowlers are passed over. If
            // players 2, 5 and 7 are the first with a bowling style, they become bowlers 1, 2 and
            // 3. Slots that find no player keep the blank figures from ResetScores.
            if (p.BowlingStyle != bwlstyle_None && next < kBowlers) {
                TBowlerFigures& w = side.Bowlers[std::size_t(next++)];
                w.Name = p.PlayerName;
                w.BowlingStyle = p.BowlingStyle;
                w.BowlingStrength = p.BowlingStrength;
            }
        }
    };
    fill(Game.BattingSide, Game.TeamA);
    fill(Game.FieldingSide, Game.TeamB);
    host_.Refresh();
}

// Swaps the sides whole, so name, controller, batsmen and bowlers travel together. Within a side,
// Runs, Extras and Wickets belong to its batting while Balls and Overs belong to its bowling,
// which is why one record can serve both innings.
void CricketMatch::ExchangeSides() { std::swap(Game.BattingSide, Game.FieldingSide); }

void CricketMatch::TossCall(bool heads) {
    const std::string& first = Game.TeamA.TeamName;
    const std::string& second = Game.TeamB.TeamName;
    host_.SayAndWait(first + (heads ? " called Heads." : " called Tails."));
    const bool fellHeads = R(2) == 1;
    if (fellHeads == heads) {
        host_.SayAndWait(first + " won the toss.");
        tossWinner_ = 'A';
        host_.Refresh();
        SetGameState(gs_ChoosingBatOrBowl);
        return;
    }
    host_.SayAndWait(second + " won the toss.");
    tossWinner_ = 'B';
    // The second team is still the fielding side here.
    if (Game.FieldingSide.Controller != kComputer) {
        host_.Refresh();
        SetGameState(gs_ChoosingBatOrBowl);
        return;
    }
    // The computer's side is still fielding at this point, so only a choice to bat needs the
    // exchange; choosing to bowl leaves the sides as they are.
    if (R(2) == 1) {
        host_.SayAndWait(second + " chooses to bat first.");
        ExchangeSides();
    } else {
        host_.SayAndWait(second + " chooses to bowl first.");
    }
    SetGameState(gs_StartingMatch);
}

// ---- the innings ------------------------------------------------------------------------

void CricketMatch::OnStartGameTimer() { StartFirstInnings(); }

// The set-up both innings share: the first two batsmen in, the first bowler,
// a fresh over count and two reviews.
void CricketMatch::BeginInnings(int innings) {
    Game.Innings = innings;
    Game.Striker = 1;
    Game.NonStriker = 2;
    Game.BattingSide.batsman(1).HowOut = ho_NotOut;
    Game.BattingSide.batsman(2).HowOut = ho_NotOut;
    Game.NextBatsman = 3;
    // Bowlers count from 1, so this is a starting place for the cursor, not a choice. A computer
    // captain or the player picks the real bowler before the first ball.
    Game.Bowler = 1;
    Game.PreviousBowler = 0;
    // Only the bowling counts restart. The runs are left alone because in the second innings
    // FieldingSide.Runs is the score to beat.
    Game.FieldingSide.Balls = 0;
    Game.FieldingSide.Overs = 0;
    Game.AppealsLeft = 2;
    Game.FreeHit = false;
    inningsClosing_ = false;
}

void CricketMatch::StartFirstInnings() {
    BeginInnings(1);
    host_.SayAndWait("The T 20 match between " + Game.BattingSide.Name + " and " + Game.FieldingSide.Name +
                     " is about to begin. " + Game.FieldingSide.Name + " to bowl the first ball.");
    if (atmosphereOn) host_.StartCrowd();
    host_.Refresh();
    StartNextOver();
}

void CricketMatch::StartSecondInnings() {
    BeginInnings(2);
    host_.SayAndWait("The second innings is about to begin. " + Game.BattingSide.Name + " is batting and " +
                     Game.FieldingSide.Name + " is bowling. ");
    host_.Refresh();
    StartNextOver();
}

void CricketMatch::StartNextOver() {
    // EndOfOver subtracts this mark from the later total to find what the over cost. WicketRun is
    // cleared next to it, so a hat-trick cannot stretch across two overs.
    Game.RunsAtOverStart = Game.BattingSide.Runs;
    Game.WicketRun = 0;
    if (Game.FieldingSide.Controller == kComputer) {
        SetGameState(gs_ComputerBowlerChoice);
        return;
    }
    // Remembers who bowled last so that ChooseBowlerKey can refuse him. This must happen before
    // the player moves the cursor, because the cursor is Game.Bowler itself.
    Game.PreviousBowler = Game.Bowler;
    // Looks for at least one bowler who may bowl: not the last one, and with overs left. Without
    // this check the player could be asked for a choice that no key can satisfy. If nobody
    // qualifies, the match goes to the batting side.
    for (int k = 1; k <= kBowlers; ++k) {
        if (k != Game.PreviousBowler && Game.FieldingSide.bowler(k).Overs < kMaxBowlerOvers) {
            SetGameState(gs_ChoosingBowler);
            return;
        }
    }
    host_.PlaySoundAndWait(wvBowlerError);
    host_.SayAndWait(Game.FieldingSide.Name + " cannot bowl out the innings. The match is awarded to " +
                     Game.BattingSide.Name + ".");
    SetGameState(gs_None);
}

void CricketMatch::ChooseBowlerKey() {
    const TBowlerFigures& b = Game.FieldingSide.bowler(Game.Bowler);
    // The test on Overs exempts the first over of the innings. BeginInnings puts the cursor on
    // bowler 1 and StartNextOver copies it to PreviousBowler, so without the test bowler 1 would
    // be refused before anyone had bowled.
    if (Game.Bowler == Game.PreviousBowler && Game.FieldingSide.Overs > 0) {
        host_.SayAndWait("You cannot bowl the same bowler in consecutive overs. Try again.");
        return;
    }
    if (b.Overs >= kMaxBowlerOvers) {
        host_.SayAndWait("This bowler has already bowled " + N(kMaxBowlerOvers) + " overs. Try again.");
        return;
    }
    Game.BowlerStyle = b.BowlingStyle;
    const int over = Game.FieldingSide.Overs + 1;
    if (over < kMaxOvers)
        host_.SayAndWait(std::string(StyleName(b.BowlingStyle)) + " bowler " + b.Name + " will bowl over number " +
                         N(over));
    else
        host_.SayAndWait(std::string(StyleName(b.BowlingStyle)) + " bowler " + b.Name + " will bowl the last over.");
    SetGameState(gs_ReadyToBowl);
}

// Moves the bowler's count and the side's count together, as they must stay in step within an
// over. AppealOutcome passes -1 to take back a delivery that turns out to be a no-ball.
void CricketMatch::AddBall(int delta) {
    BowlerFigures().Balls += delta;
    Game.FieldingSide.Balls += delta;
    host_.Refresh();
}

// Books one ball's runs. Runs off the bat go to the striker, the team and the bowler; extras go to
// the team alone. Returns false when the target has been passed and the closing timer started. The
// caller must then stop without setting another state, or play would go on after the match is won.
bool CricketMatch::AddRuns(int bat, int extras) {
    // Coming here means no wicket fell on this ball, so the run of consecutive wickets is broken,
    // even with zero runs.
    Game.WicketRun = 0;
    TBatsmanScore& striker = StrikerScore();
    const int batsmanBefore = striker.Runs;
    const int teamBefore = Game.BattingSide.Runs;
    striker.Runs += bat;
    Game.BattingSide.Runs += bat;
    BowlerFigures().Runs += bat;
    Game.BattingSide.Extras += extras;
    Game.BattingSide.Runs += extras;
    // Integer division counts the fifties before and after, so a landmark is noticed even when it
    // is jumped over. Going from 48 to 54 takes the count from 0 to 1, and "has reached 50" is
    // spoken. From 54 to 60 it stays at 1 and nothing is said.
    if (striker.Runs / 50 > batsmanBefore / 50)
        host_.SayAndWait(striker.Name + " has reached " + N(striker.Runs / 50 * 50));
    if (Game.BattingSide.Runs / 50 > teamBefore / 50)
        host_.SayAndWait(Game.BattingSide.Name + " has reached " + N(Game.BattingSide.Runs / 50 * 50));
    // An odd number of runs leaves the batsmen at opposite ends. This waits until the striker's
    // score and landmark are done, since the striker reference was taken for the man who hit the
    // ball.
    if (bat % 2 == 1) ChangeStrike();
    host_.Refresh();
    // The comparison is strict, so level scores play on. Against a total of 150, the chase
    // continues at 150 and ends at 151.
    if (Game.Innings == 2 && Game.BattingSide.Runs > Game.FieldingSide.Runs) {
        StartEndInningsTimer();
        return false;
    }
    return true;
}

void CricketMatch::ChangeStrike() {
    std::swap(Game.Striker, Game.NonStriker);
    // After the sixth ball the announcement is held back, because EndOfOver swaps the strike
    // again. A single off the last ball swaps silently here, the end of the over swaps back, and
    // the man who ran the single is then announced as facing.
    if (Game.FieldingSide.Balls < 6) host_.SayAndWait(StrikerScore().Name + " is facing next delivery.");
}

// The innings is closed by a timer, not at once. Until it fires the state stays as it was, and
// inningsClosing_ is what keeps the ball keys from doing anything.
void CricketMatch::StartEndInningsTimer() {
    inningsClosing_ = true;
    host_.StartTimer(MatchTimer::EndInnings);
}

void CricketMatch::EndOfOver() {
    TBowlerFigures& bowler = BowlerFigures();
    // Measured on the team total, so a wide or a no-ball counts against a maiden although the
    // bowler's own run figure ignores extras. Starting at 40 and ending at 41 through one wide
    // gives 1, not a maiden.
    const int runs = Game.BattingSide.Runs - Game.RunsAtOverStart;
    if (runs == 0) {
        ++bowler.Maidens;
        host_.SayAndWait("End of over! " + bowler.Name + " has bowled a maiden over.");
    } else if (runs == 1) {
        host_.SayAndWait("End of over! One run was scored off the over.");
    } else {
        host_.SayAndWait("End of over! " + N(runs) + " runs were scored off the over.");
    }
    // The completed over is booked before the limit is tested, because ResultText recognises a
    // full innings by Overs being equal to kMaxOvers.
    ++Game.FieldingSide.Overs;
    Game.FieldingSide.Balls = 0;
    ++bowler.Overs;
    bowler.Balls = 0;
    host_.Refresh();
    if (Game.FieldingSide.Overs >= kMaxOvers) {
        StartEndInningsTimer();
        return;
    }
    // The bowling end changes with each over, so the other batsman faces. Balls is already zero
    // here, which lets ChangeStrike announce him.
    ChangeStrike();
    StartNextOver();
}

void CricketMatch::OnEndInningsTimer() { EndInnings(); }

void CricketMatch::EndInnings() {
    inningsClosing_ = false;
    if (Game.Innings == 1) {
        SetGameState(gs_FirstInningsOver);
        // From here on the side that has just fielded is the batting side. StartSecondInnings
        // depends on this exchange having been made, and waits for Enter.
        ExchangeSides();
        host_.Refresh();
        SetGameState(gs_StartingSecondInnings);
        return;
    }
    host_.PlaySound(wvCheerClap);
    SetGameState(gs_SecondInningsOver);
}

// Works out the result from the sides as they stand after the second innings. Overs on a side
// counts what it bowled, so first.Overs is the length of the second innings and second.Overs that
// of the first. Returns an empty text when no case fits, which AnnounceResult reports as an error.
std::string CricketMatch::ResultText() const {
    const TInningsSide& second = Game.BattingSide;  // batted second
    const TInningsSide& first = Game.FieldingSide;  // batted first
    // The chase ran its full length or lost all its wickets. A winning chase does not get here
    // even off the last ball, because AddRuns stops play before EndOfOver can count that over, so
    // the difference below is not negative.
    if (first.Overs == kMaxOvers || second.Wickets == 10) {
        if (first.Runs == second.Runs) return second.Name + " and " + first.Name + " tie the match. ";
        const int n = first.Runs - second.Runs;
        return first.Name + " beats " + second.Name + " by " + N(n) + (n == 1 ? " run. " : " runs. ");
    }
    if (first.Runs < second.Runs) {
        if (first.Wickets == 10) {
            // The margin in wickets is what the chasing side had left: 4 down gives 6 wickets.
            const int w = 10 - second.Wickets;
            return second.Name + " beats " + first.Name + " by " + N(w) + (w == 1 ? " wicket. " : " wickets. ");
        }
        if (second.Overs == kMaxOvers) {
            std::string spare;
            // Overs left are written as whole overs and remaining balls. With a limit of 20 and 18
            // overs and 4 balls bowled, the whole part is 20 - 1 - 18 = 1 and the balls are 6 - 4
            // = 2, giving "1 point 2". With no balls of a new over bowled, the plain difference is
            // enough.
            if (first.Balls == 0) {
                spare = N(kMaxOvers - first.Overs);
            } else {
                spare = N(kMaxOvers - 1 - first.Overs);
                if (6 - first.Balls != 0) spare += " point " + N(6 - first.Balls);
            }
            return second.Name + " beats " + first.Name + " with " + spare +
                   (spare == "1" ? " over to spare. " : " overs to spare. ");
        }
    }
    return {};
}

void CricketMatch::AnnounceResult() {
    const std::string text = ResultText();
    if (text.empty()) {
        host_.Say("Error in Announce Result subroutine.");
        return;
    }
    host_.SayAndWait("Here is the final result: ");
    host_.SayAndWait(text);
}

// ---- the keys of the states ---------------------------------------------------------------

bool CricketMatch::HandleStateKey(const KeyEvent& key) {
    // The result tells the caller whether the key was used here; false leaves it free for other
    // handling. The state is copied at entry because a key may move Game.State on.
    const std::uint8_t s = Game.State;
    const bool plain = key.shift == ssNone;
    // Once the innings has ended, no ball, stroke or run is taken before the
    // end-of-innings timer closes it.
    const bool ballState = s == gs_ChoosingBowler || s == gs_ReadyToBowl || s == gs_ChoosingStroke ||
                           s == gs_ChoosingRun;
    switch (s) {
    case gs_ChoosingFirstTeam:
    case gs_ChoosingSecondTeam:
        if (key.is(VK_UP)) MoveTeamCursor(-1);
        else if (key.is(VK_DOWN)) MoveTeamCursor(1);
        else if (key.is(VK_SPACE)) ChooseTeam();
        else return false;
        return true;
    case gs_ChoosingController:
        if (!plain || (key.key != 'H' && key.key != 'C')) return false;
        if (key.key == 'H') {
            Game.BattingSide.Controller = kHuman;
            Game.FieldingSide.Controller = kHuman;
            host_.SayAndWait(Game.TeamB.TeamName + " will be controlled by a human player.");
        } else {
            // The toss has not been made, so TeamB is still the fielding side, and setting that
            // side's controller gives TeamB to the computer. The controller then moves with the
            // side in every exchange.
            Game.BattingSide.Controller = kHuman;
            Game.FieldingSide.Controller = kComputer;
            host_.SayAndWait(Game.TeamB.TeamName + " will be controlled by the computer.");
        }
        SetGameState(gs_CallingToss);
        return true;
    case gs_CallingToss:
        if (!plain || (key.key != 'H' && key.key != 'T')) return false;
        TossCall(key.key == 'H');
        return true;
    case gs_ChoosingBatOrBowl:
        if (!plain || (key.key != 'A' && key.key != 'B')) return false;
        // TeamA is laid out to bat first, so an exchange is needed only if TeamB chose to bat or
        // TeamA chose to bowl. The other two choices already match the layout.
        if ((key.key == 'A' && tossWinner_ == 'B') || (key.key == 'B' && tossWinner_ == 'A')) {
            ExchangeSides();
            host_.Refresh();
        }
        SetGameState(gs_StartingMatch);
        return true;
    default: break;
    }
    // The listed keys are swallowed by returning true, while any other key returns false and can
    // still be handled elsewhere.
    if (ballState && inningsClosing_) {
        const bool ballKey = key.is(VK_UP) || key.is(VK_DOWN) || key.is(VK_LEFT) || key.is(VK_RIGHT) ||
                             key.is(VK_SPACE) || key.is(VK_RETURN) || key.is('A') || key.is('C') || key.is('Y') ||
                             key.is('N');
        return ballKey;
    }
    switch (s) {
    case gs_ChoosingBowler:
        if (key.is(VK_UP) || key.is(VK_DOWN)) {
            // Wraps at both ends of the range 1 to kBowlers: up from 1 goes to kBowlers, and down
            // from kBowlers goes to 1. Bowlers who may not bowl can be read too; ChooseBowlerKey
            // refuses them on selection.
            Game.Bowler = key.key == VK_UP ? (Game.Bowler == 1 ? kBowlers : Game.Bowler - 1)
                                           : (Game.Bowler == kBowlers ? 1 : Game.Bowler + 1);
            host_.Say(BowlerText(Game.Bowler, 'B'));
            host_.Refresh();
        } else if (key.is(VK_LEFT) || key.is(VK_RIGHT)) {
            host_.Say(BowlerText(Game.Bowler, 'B'));
        } else if (key.is(VK_SPACE)) {
            ChooseBowlerKey();
        } else {
            return false;
        }
        return true;
    case gs_ReadyToBowl:
        if (!key.is(VK_RETURN)) return false;
        if (Game.BowlerStyle == bwlstyle_Pace)
            BowlPaceBall();
        else
            BowlSpinBall();
        return true;
    case gs_ChoosingStroke:
        if (key.is('A')) PlayAggressiveStroke();
        else if (key.is('C')) PlayConservativeStroke();
        else return false;
        return true;
    case gs_ChoosingRun:
        if (key.is('Y')) {
            // Leaves the question before the run is played. A run-out may enter gs_ReviewWait,
            // which remembers the current state to go back to, and that should not be the question
            // already answered.
            Game.State = PreviousState;
            RunBetweenWickets();
        } else if (key.is('N')) {
            SayLine("No run. ");
            EndFreeHit();
            Dot();
        } else {
            return false;
        }
        return true;
    case gs_StartingSecondInnings:
        if (!key.is(VK_RETURN)) return false;
        StartSecondInnings();
        return true;
    case gs_AnnouncingResult:
        if (!key.is(VK_RETURN)) return false;
        AnnounceResult();
        // A finished match should not be resumed, so its file is deleted. This comes before
        // gs_GameOver, whose prompt looks in the folder and would otherwise still offer the file.
        if (savedFileExists_) {
            DeleteFileIfExists(SavedGamePath());
            RefreshSavedList();
            savedFileExists_ = false;
        }
        // Nothing is left to save once the result is out, so the quit prompt no longer warns.
        // gs_GameOver does not set the flag again.
        changed_ = false;
        SetGameState(gs_GameOver);
        return true;
    case gs_ReadingBatsmen:
    case gs_ReadingBowlers: {
        const bool batsmen = s == gs_ReadingBatsmen;
        const int count = batsmen ? kPlayers : kBowlers;
        if (key.is(VK_UP) || key.is(VK_DOWN)) {
            readIndex_ = key.key == VK_UP ? (readIndex_ == 1 ? count : readIndex_ - 1)
                                          : (readIndex_ == count ? 1 : readIndex_ + 1);
        } else if (key.is(VK_LEFT) || key.is(VK_RIGHT)) {
            // Pane 'A' is the batting side and 'B' the fielding side, for batsmen and bowlers
            // alike. Reading starts again at 1, since the old position belonged to the other
            // side's list.
            readPane_ = readPane_ == 'A' ? 'B' : 'A';
            readIndex_ = 1;
            const TInningsSide& side = readPane_ == 'A' ? Game.BattingSide : Game.FieldingSide;
            if (batsmen) {
                host_.SayAndWait("Batsmen for " + side.Name);
                if (readPane_ == 'A') host_.SayAndWait("This is Over " + OverFigure());
            } else {
                host_.SayAndWait("Bowlers for " + side.Name);
            }
        } else if (key.is(VK_ESCAPE)) {
            ReturnToPreviousState();
            return true;
        } else {
            return false;
        }
        host_.Say(batsmen ? BatsmanText(readIndex_, readPane_) : BowlerText(readIndex_, readPane_));
        return true;
    }
    case gs_ChoosingSavedGame:
        if (key.is(VK_UP) || key.is(VK_DOWN)) {
            if (savedList_.empty()) return true;
            const int n = int(savedList_.size());
            savedCursor_ = (savedCursor_ + (key.key == VK_UP ? -1 : 1) + n) % n;
            host_.Say(FileNameNoExt(savedList_[std::size_t(savedCursor_)]));
        } else if (key.is(VK_SPACE)) {
            if (!savedList_.empty()) RezoomGame(savedList_[std::size_t(savedCursor_)]);
        } else {
            return false;
        }
        return true;
    default: return false;
    }
}

void CricketMatch::EnterReadingBatsmen() {
    readIndex_ = 1;
    readPane_ = 'A';
    SpeakPrompt(gs_ReadingBatsmen);
    host_.SayAndWait("Batsmen for " + Game.BattingSide.Name);
    host_.SayAndWait("This is Over " + OverFigure());
    host_.Say(BatsmanText(1, 'A'));
}

void CricketMatch::EnterReadingBowlers() {
    readIndex_ = 1;
    // Opens on the fielding side, whose bowlers are at work now; the batsmen's list opens on the
    // batting side instead.
    readPane_ = 'B';
    SpeakPrompt(gs_ReadingBowlers);
    host_.SayAndWait("Bowlers for " + Game.FieldingSide.Name);
    host_.Say(BowlerText(1, 'B'));
}

// ---- balls -----------------------------------------------------------------------------------

void CricketMatch::Dot() {
    // Even a ball that brings nothing passes through AddRuns, as that is what breaks a run of
    // wickets and refreshes the display.
    if (!AddRuns(0, 0)) return;
    SetGameState(gs_ReadyToBowl);
}

// Announces the ball and hands it to whoever bats. For the computer, the stroke and its outcome
// are played before this returns; for a person, the match waits for a key. The ball has already
// been counted by the caller.
void CricketMatch::Delivery(const std::string& line) {
    if (ComputerBats()) {
        SayLine(line);
        SetGameState(gs_ComputerStrokeChoice);
    } else {
        SayLine(line + " Play a stroke.");
        SetGameState(gs_ChoosingStroke);
    }
}

void CricketMatch::BowlPaceBall() {
    switch (R(6)) {
    case 0:
        if (R(100) < 25) {
            // A wide is not counted as a ball, so there is no AddBall, but it adds one extra. If
            // that extra wins the match, the return keeps the next ball from being offered.
            SayLine("Wide!");
            if (!AddRuns(0, 1)) return;
            EndFreeHit();
            SetGameState(gs_ReadyToBowl);
        } else {
            AddBall(1);
            if (!AddRuns(0, 0)) return;
            host_.PlaySoundAndWait(wvBatHitBall2);
            SayLine("Blocked. No run.");
            EndFreeHit();
            SetGameState(gs_ReadyToBowl);
        }
        return;
    case 1: AddBall(1); Delivery("Short ball!"); return;
    case 2: AddBall(1); Delivery("Good length ball!"); return;
    case 3: AddBall(1); Delivery("Swing delivery!"); return;
    case 4: AddBall(1); Delivery("Yorker!"); return;
    default:
        // Counts surprise balls per batsman, so a new man starts from zero. The count chooses the
        // outcome in SurpriseBall, and pace and spin are counted apart.
        ++StrikerScore().PaceSurprises;
        AddBall(1);
        SurpriseBall(StrikerScore().PaceSurprises, true);
        return;
    }
}

// Draws 1 to 4 are ordinary balls. Draw 0 leads to a second draw: above 24 it is another ordinary
// ball of a random kind, otherwise a no-ball. The remaining draw is a surprise ball.
void CricketMatch::BowlSpinBall() {
    static const char* const kSpinComputer[] = {"Leg spin.", "Off spin.", "Doosra", "Flipper"};
    static const char* const kSpinPerson[] = {"Leg spin. Play a stroke.", "Off spin. Play a stroke.",
                                              "Doosra. Play a stroke.", "Flipper. Play a stroke."};
    const int r = R(6);
    switch (r) {
    case 0:
        if (R(100) > 24) {
            AddBall(1);
            const int k = R(4);
            if (ComputerBats()) {
                SayLine(kSpinComputer[k]);
                SetGameState(gs_ComputerStrokeChoice);
            } else {
                SayLine(kSpinPerson[k]);
                SetGameState(gs_ChoosingStroke);
            }
        } else {
            // A no-ball is not counted and adds one extra. It is still played: the free hit covers
            // the stroke to this same delivery. The extra is booked first, because if it wins the
            // match there is no stroke to play.
            SayLine(kNoBallLines[std::size_t(R(int(kNoBallLines.size())))]);
            if (!AddRuns(0, 1)) return;
            Game.FreeHit = true;
            SetGameState(ComputerBats() ? gs_ComputerStrokeChoice : gs_ChoosingStroke);
        }
        return;
    case 1: AddBall(1); Delivery("Leg spin."); return;
    case 2: AddBall(1); Delivery("Off spin."); return;
    case 3: AddBall(1); Delivery("Doosra."); return;
    case 4: AddBall(1); Delivery("Flipper."); return;
    default:
        ++StrikerScore().SpinSurprises;
        AddBall(1);
        SurpriseBall(StrikerScore().SpinSurprises, false);
        return;
    }
}

// Decides a surprise ball by how many this batsman has had from this kind of bowling. The first
// beats the bat for pace and may be a stumping for spin, the second is always an edge, and from
// the third on he may be bowled. For example, a third pace surprise with a draw of 2 bowls him;
// draws of 0 and 1 just miss the stumps.
void CricketMatch::SurpriseBall(int count, bool pace) {
    if (count == 2) {
        SayLine("Edged!");
        EdgedCatchChance();
        return;
    }
    if (count == 1 && pace) {
        host_.PlaySound(wvOooh2e);
        SayLine("Beats the bat! No run.");
        EndFreeHit();
        Dot();
        return;
    }
    if (count == 1) {  // spin
        if (R(6) == 5) {
            Stumped();
            return;
        }
    } else if (R(3) == 2) {
        Bowled();
        return;
    }
    if (pace) {
        host_.PlaySound(wvOooh2e);
        SayLine("Just missed the stumps! Fielded. No run.");
    } else {
        host_.PlaySound(wvOooh2c);
        SayLine("Played and missed! Fielded. No run.");
    }
    Dot();
}

// A free hit rules out this dismissal: the free hit is used up and the ball counts as scoreless.
// Otherwise the ball goes to DismissBatsman, which allows no review for it.
void CricketMatch::Bowled() {
    if (Game.FreeHit) {
        EndFreeHit();
        SayLine("Not out.");
        Dot();
        return;
    }
    host_.PlaySoundAndWait(wvStumpImpact);
    SayLine("Bowled! ");
    host_.PlaySound(wvSlowClap2);
    DismissBatsman(ho_Bowled);
}

void CricketMatch::Stumped() {
    if (Game.FreeHit) {
        EndFreeHit();
        SayLine("Not out.");
        Dot();
        return;
    }
    host_.PlaySound(wvStumpImpact);
    SayLine("Stumped! ");
    host_.PlaySound(wvSlowClap2);
    DismissBatsman(ho_Stumped);
}

// One draw decides the stroke: 0 is a miss or an appeal, 1 and 2 go in the air, 3 and 4 are fours
// and the rest sixes. Compared with the conservative stroke it brings boundaries, but also catches
// and far more appeals, with a limit of 75 instead of 25 on the second draw.
void CricketMatch::PlayAggressiveStroke() {
    switch (R(6)) {
    case 0:
        // Tested ahead of the appeal draw, so a free hit never reaches AppealOutcome from here.
        if (Game.FreeHit) {
            host_.PlaySound(wvOooh2c);
            SayLine("Played and missed! Fielded. No run.");
            EndFreeHit();
            Dot();
        } else if (R(100) < 75) {
            AppealOutcome();
        } else {
            host_.PlaySoundAndWait(wvBatHitBall);
            SayLine("Horrible hack! Fielded. No run.");
            Dot();
        }
        return;
    case 1:
        host_.PlaySoundAndWait(wvBatHitBall);
        SayLine("Man in the deep!!");
        EdgedCatchChance();
        return;
    case 2:
        host_.PlaySoundAndWait(wvBatHitBall);
        SayLine("In the air!!");
        EdgedCatchChance();
        return;
    case 3:
    case 4:
        host_.PlaySoundAndWait(wvBatHitBall);
        host_.PlaySound(wvSlowClap2);
        host_.Pause(1000);
        SayLine(kFourLines[std::size_t(R(int(kFourLines.size())))]);
        // The free hit ends before the runs are booked, because AddRuns may end the innings and
        // return early.
        EndFreeHit();
        if (!AddRuns(4, 0)) return;
        SetGameState(gs_ReadyToBowl);
        return;
    default:
        host_.PlaySoundAndWait(wvBatHitBall);
        host_.PlaySound(wvClapping);
        host_.Pause(1000);
        SayLine(kSixLines[std::size_t(R(int(kSixLines.size())))]);
        EndFreeHit();
        if (!AddRuns(6, 0)) return;
        SetGameState(gs_ReadyToBowl);
        return;
    }
}

// Draws 0 and 1 bring no run or an appeal, and 2 to 5 lead to running between the wickets. No
// boundary is possible, and no catch in the deep.
void CricketMatch::PlayConservativeStroke() {
    static const char* const kRunningStrokes[] = {"Flicked away!", "Nudged!", "Pushed through the gap!",
                                                  "Swung away!"};
    const int r = R(6);
    if (r == 0) {
        if (Game.FreeHit) {
            host_.PlaySound(wvOooh2c);
            SayLine("Played and missed! Fielded. No run.");
            EndFreeHit();
            Dot();
        } else if (R(100) < 25) {
            AppealOutcome();
        } else {
            host_.PlaySoundAndWait(wvBatHitBall2);
            SayLine("Blocked. No run.");
            Dot();
        }
        return;
    }
    host_.PlaySoundAndWait(wvBatHitBall2);
    if (r == 1) {
        SayLine("Blocked. No run.");
        EndFreeHit();
        Dot();
        return;
    }
    // Only draws 2 to 5 arrive here, so subtracting 2 gives a valid index from 0 to 3. A draw of 4
    // picks entry 2, "Pushed through the gap!".
    SayLine(kRunningStrokes[r - 2]);
    RunBetweenWickets();
}

// Ends a catch either as a dismissal or, on a free hit, as a scoreless ball with the umpire
// unmoved. The striker's strength only changes the wording and whether the applause is waited for,
// not the outcome.
void CricketMatch::CatchTaken(bool superCatch) {
    const std::uint8_t strength = StrikerScore().BattingStrength;
    const char* line = superCatch ? "Super catch!" : "What a catch!";
    if (Game.FreeHit) {
        EndFreeHit();
        host_.PlaySound(wvYeh2);
        SayLine(line);
        host_.PlaySound(wvSlowClap2);
        host_.Pause(1000);
        SayLine(superCatch && strength == batstrength_Weak ? "The umpire remains unmoved. Not out!"
                                                           : "No reaction from the umpire. Not out!");
        Dot();
        return;
    }
    host_.PlaySound(wvYeh2);
    SayLine(line);
    if (superCatch && strength == batstrength_Strong)
        host_.PlaySoundAndWait(wvSlowClap2);
    else
        host_.PlaySound(wvSlowClap2);
    DismissBatsman(ho_Caught);
}

// Settles a ball in the air from a table chosen by the striker's strength. Each table holds two
// catches, but the stronger batsman's is longer: 2 in 10 entries for strong, 2 in 8 for medium and
// 2 in 6 for weak. A table's length must match the number given to its draw.
void CricketMatch::EdgedCatchChance() {
    enum Edge { Dropped, ThroughGap, OverTop, Fielded, WhatACatch, SuperCatch, NoEdge };
    // The draw's outcome by batting strength: strong R(10), medium R(8), weak R(6).
    static constexpr Edge kStrong[] = {Dropped, Dropped, ThroughGap, ThroughGap, OverTop,
                                       OverTop, Fielded, Fielded,    WhatACatch, SuperCatch};
    static constexpr Edge kMedium[] = {Dropped, Dropped, ThroughGap, OverTop, Fielded, Fielded, WhatACatch, SuperCatch};
    static constexpr Edge kWeak[] = {Dropped, ThroughGap, OverTop, Fielded, WhatACatch, SuperCatch};
    Edge edge = NoEdge;
    switch (StrikerScore().BattingStrength) {
    case batstrength_Strong: edge = kStrong[R(10)]; break;
    case batstrength_Medium: edge = kMedium[R(8)]; break;
    case batstrength_Weak: edge = kWeak[R(6)]; break;
    default: return;  // a team that passed the checks never gets here
    }
    switch (edge) {
    case Dropped:
        host_.PlaySoundAndWait(wvOooMiss2d);
        SayLine("Dropped catch!");
        // The run is optional after a dropped catch, unlike the next two cases where the batsmen
        // always run. The free hit, if there is one, stays on until that choice is made, and both
        // answers end it.
        SetGameState(ComputerBats() ? gs_ComputerRunChoice : gs_ChoosingRun);
        return;
    case ThroughGap:
        SayLine("Through the gap.");
        RunBetweenWickets();
        return;
    case OverTop:
        SayLine("Over the top!");
        RunBetweenWickets();
        return;
    case Fielded:
        SayLine("Fielded. No run.");
        EndFreeHit();
        Dot();
        return;
    case WhatACatch: CatchTaken(false); return;
    case SuperCatch: CatchTaken(true); return;
    case NoEdge: return;
    }
}

void CricketMatch::FreeHitNotOut(int firstWave, bool /*wait*/) {
    host_.PlaySoundAndWait(firstWave);
    EndFreeHit();
    SayLine("Not out.");
    Dot();
}

// Settles an appeal from a table chosen by the bowler's strength. Entries that dismiss make up 4
// of 6 for a strong bowler, 4 of 8 for a medium one and 3 of 10 for a weak one, who has no L.B.W.
// entry. Changing a table means changing the number in its draw too.
void CricketMatch::AppealOutcome() {
    enum Appeal { NoBallElseNotOut, NotOut, PlayedOn, Lbw, CaughtBehind, CaughtSlips };
    // The draw's outcome by bowling strength: strong R(6), medium R(8), weak R(10).
    static constexpr Appeal kStrong[] = {NoBallElseNotOut, NotOut, PlayedOn, Lbw, CaughtBehind, CaughtSlips};
    static constexpr Appeal kMedium[] = {NoBallElseNotOut, NotOut, NotOut,      NotOut,
                                         Lbw,              CaughtBehind, CaughtSlips, PlayedOn};
    static constexpr Appeal kWeak[] = {NoBallElseNotOut, NoBallElseNotOut, NotOut,       NotOut,      NotOut,
                                       NotOut,           NotOut,           CaughtBehind, CaughtSlips, PlayedOn};
    const std::uint8_t strength = BowlerFigures().BowlingStrength;
    Appeal appeal;
    switch (strength) {
    case bwlstrength_Strong: appeal = kStrong[R(6)]; break;
    case bwlstrength_Medium: appeal = kMedium[R(8)]; break;
    case bwlstrength_Weak: appeal = kWeak[R(10)]; break;
    default: return;  // a team that passed the checks never gets here
    }
    const bool strong = strength == bwlstrength_Strong;
    if (appeal == NoBallElseNotOut) {
        if (R(100) < 25) {
            host_.PlaySoundAndWait(wvBatHitBall2);
            host_.PlaySoundAndWait(wvHowzatAppeal);
            SayLine(kNoBallLines[std::size_t(R(int(kNoBallLines.size())))]);
            Game.FreeHit = true;
            // Takes back the ball that was counted when it was bowled, so it will be bowled again.
            // If it was the sixth, the count drops from 6 to 5 and gs_ReadyToBowl does not end the
            // over. The free hit here is for the next delivery.
            AddBall(-1);
            if (!AddRuns(0, 1)) return;
            SetGameState(gs_ReadyToBowl);
            return;
        }
        // A no-ball entry that fails its second draw becomes a plain not out, so it never
        // dismisses the batsman.
        appeal = NotOut;
    }
    if (appeal == NotOut) {
        host_.PlaySoundAndWait(wvBatHitBall2);
        host_.PlaySoundAndWait(wvHowzatAppeal);
        SayLine("Not out.");
        Dot();
        return;
    }
    if (Game.FreeHit) {
        const bool pad = appeal == Lbw && strength == bwlstrength_Medium;
        FreeHitNotOut(pad ? wvBallHitPad : wvBatHitBall2, true);
        return;
    }
    switch (appeal) {
    case PlayedOn:
        host_.PlaySoundAndWait(wvBatHitBall2);
        host_.PlaySoundAndWait(wvStumpImpact);
        if (strong) host_.PlaySoundAndWait(wvHowzatAppeal);
        host_.Pause(1000);
        SayLine("Played on!");
        host_.PlaySound(wvSlowClap2);
        DismissBatsman(ho_PlayedOn);
        return;
    case Lbw:
        host_.PlaySoundAndWait(wvBallHitPad);
        if (strong) {
            host_.PlaySoundAndWait(wvHowzatAppeal);
            host_.Pause(1000);
        }
        SayLine("L. B. W!");
        host_.PlaySound(wvSlowClap2);
        DismissBatsman(ho_Lbw);
        return;
    case CaughtBehind:
    case CaughtSlips:
        host_.PlaySoundAndWait(wvBatHitBall2);
        host_.PlaySoundAndWait(wvHowzatAppeal);
        SayLine(appeal == CaughtBehind ? "Caught behind!" : "Caught in the slips!");
        host_.PlaySound(wvSlowClap2);
        DismissBatsman(ho_Caught);
        return;
    default: return;
    }
}

// Draws the result of a run: 0 to 2 give one run, 3 and 4 give two, and the last gives three. Only
// a draw of 0 risks a run-out, and then only if a second draw out of 4 gives 3.
void CricketMatch::RunBetweenWickets() {
    int runs = 1;
    std::string line = "1 run.";
    switch (R(6)) {
    case 0:
        if (R(4) == 3) {
            // There is no test for a free hit here, since it does not save a batsman from being
            // run out. It is simply used up, and no runs are booked for the ball.
            EndFreeHit();
            host_.PlaySoundAndWait(wvStumpImpact);
            host_.PlaySound(wvOooh2comb);
            SayLine("Run out! Keeper breaks the stumps.");
            host_.PlaySound(wvSlowClap2);
            DismissBatsman(ho_RunOut);
            return;
        }
        if (R(100) > 74) line = "Batsman dives for the crease, and just makes it home! 1 run.";
        break;
    case 1:
    case 2: break;
    case 3:
    case 4:
        runs = 2;
        line = "2 runs.";
        break;
    default:
        runs = 3;
        line = "3 runs.";
        break;
    }
    SayLine(line);
    EndFreeHit();
    if (!AddRuns(runs, 0)) return;
    SetGameState(gs_ReadyToBowl);
}

// ---- dismissals and reviews ---------------------------------------------------------------------


void CricketMatch::DismissBatsman(std::uint8_t howOut) {
    // The wicket is only announced here, not yet booked. CompleteDismissal changes the score
    // later, so a review can still overturn the decision without anything having to be undone.
    const TBatsmanScore& s = StrikerScore();
    std::string runs;
    if (s.Runs == 0)
        runs = ", for a duck. ";
    else if (s.Runs == 1)
        runs = ", for one run. ";
    else
        runs = ", for" + N(s.Runs) + " runs. ";
    SayLine(s.Name + " is out " + HowOutWord(howOut) + runs);
    Game.PendingHowOut = howOut;
    // Being bowled or playing on leaves nothing for a review to judge, and a side without appeals
    // cannot ask for one, so these wickets are booked at once.
    if (howOut == ho_Bowled || howOut == ho_PlayedOn || Game.AppealsLeft <= 0) {
        CompleteDismissal(howOut);
        return;
    }
    if (!ComputerBats()) {
        SetGameState(gs_ReviewWait);
        return;
    }
    // The computer decides at once, without the timed wait. With two appeals left the draw is out
    // of 6 - 4 = 2, with one left out of 6 - 2 = 4, and a review follows on 0, so it grows more
    // careful with its last appeal. Zero appeals were dealt with above.
    if (R(6 - 2 * Game.AppealsLeft) == 0) {
        SayLine("The umpire's decision is under review by the third umpire.");
        ReviewDecision();
        return;
    }
    CompleteDismissal(howOut);
}

// The player asks for the review in time. The timer is stopped, and the state from before the wait
// is restored directly, without a prompt, because ReviewDecision moves the match on.
void CricketMatch::ReviewKey() {
    if (!reviewPending_) return;
    reviewPending_ = false;
    host_.StopTimer(MatchTimer::ReviewWait);
    Game.State = PreviousState;
    SayLine("The umpire's decision is under review by the third umpire.");
    ReviewDecision();
}

// Nobody asked for a review before the time ran out, so the decision stands and the remembered
// dismissal is booked.
void CricketMatch::OnReviewTimer() {
    if (!reviewPending_) return;
    reviewPending_ = false;
    Game.State = PreviousState;
    CompleteDismissal(Game.PendingHowOut);
}

std::string CricketMatch::AppealsRemaining(int n, bool trailingBlank) const {
    std::string text;
    if (n <= 0)
        text = "no appeals remaining.";
    else if (n == 1)
        text = "one appeal remaining.";
    else
        text = N(n) + " appeals remaining.";
    return Game.BattingSide.Name + " has " + text + (trailingBlank ? " " : "");
}

// Decides the review of PendingHowOut for the current striker, who has not been replaced yet. An
// upheld decision costs an appeal and books the wicket; an overruled one leaves the number of
// appeals as it was.
void CricketMatch::ReviewDecision() {
    host_.PlaySoundAndWait(wvDRSMusic);
    const std::string name = StrikerScore().Name;
    // The limit itself belongs to the upheld side: a draw of 60 is still out, and 61 is the first
    // that saves the batsman.
    if (R(100) <= 60) {
        SayLine("The umpire's decision has been upheld. " + name + " is out. ");
        const int n = Game.AppealsLeft;
        Game.AppealsLeft = n - 1;
        SayLine(AppealsRemaining(n - 1, false));
        CompleteDismissal(Game.PendingHowOut);
        return;
    }
    SayLine("The umpire's decision has been overruled. " + name + " is not out.");
    // A run-out that is overruled means the run was completed, so one run is credited and the
    // strike changes. That run can win the match, in which case the rest is skipped. Other
    // overruled dismissals bring no run.
    if (Game.PendingHowOut == ho_RunOut && !AddRuns(1, 0)) return;
    SayLine(AppealsRemaining(Game.AppealsLeft, false));
    SetGameState(gs_ReadyToBowl);
}

void CricketMatch::CompleteDismissal(std::uint8_t howOut) {
    host_.PlaySound(wvSlowClap2);
    // Must come before the new batsman takes over, as StrikerScore follows Game.Striker and would
    // then mark the wrong man.
    StrikerScore().HowOut = howOut;
    ++Game.BattingSide.Wickets;
    host_.Refresh();
    SayLine(Game.BattingSide.Name + " is " + TotalText(Game.BattingSide) + " after " + CompletedOvers() + " overs.");
    // A run-out is not credited to the bowler. It neither adds to his run of consecutive wickets
    // nor clears it.
    if (howOut != ho_RunOut) {
        TBowlerFigures& bowler = BowlerFigures();
        ++bowler.Wickets;
        // w holds the number of wickets in a row before this one, because the increment comes
        // after the read. The second in a row gives 1, and the third gives 2 and completes the
        // hat-trick.
        const int w = Game.WicketRun++;
        // After the sixth ball there is no point in announcing the chance, because StartNextOver
        // clears the count.
        if (w == 1 && Game.FieldingSide.Balls < 6) {
            SayLine("Bowler " + bowler.Name + " is on a hat-trick!");
        } else if (w == 2) {
            host_.PlaySound(wvCheer);
            SayLine("Bowler " + bowler.Name + " has bowled a hat-trick!");
        }
    }
    // Zero means nobody is left to come in. With 11 players, numbers 3 to 11 replace the first
    // nine men out, and the tenth wicket finds 0 and closes the innings. ResultText tests for 10
    // wickets, so that number and kPlayers have to agree.
    if (Game.NextBatsman != 0) {
        Game.Striker = Game.NextBatsman;
        StrikerScore().HowOut = ho_NotOut;
        Game.NextBatsman = Game.NextBatsman >= kPlayers ? 0 : Game.NextBatsman + 1;
        SayLine(StrikerScore().Name + " comes to the crease. ");
        host_.Refresh();
        SetGameState(gs_ReadyToBowl);
        return;
    }
    host_.Refresh();
    StartEndInningsTimer();
}

// ---- computer captain -------------------------------------------------------------------

void CricketMatch::ChooseComputerBowler() {
    // Finds the fewest overs bowled by any bowler, then draws until it hits one with that number,
    // which keeps the work evenly shared. With overs of 2, 1, 1, 2 and 1 the minimum is 1, so only
    // bowlers 2, 3 and 5 can be picked. The loop can end because the minimum is taken from the
    // bowlers themselves.
    int m = kMaxBowlerOvers;
    for (const TBowlerFigures& b : Game.FieldingSide.Bowlers) m = std::min(m, int(b.Overs));
    int k = 0;
    do {
        k = R(kBowlers) + 1;
    } while (Game.FieldingSide.bowler(k).Overs != m);
    Game.Bowler = k;
    const TBowlerFigures& b = Game.FieldingSide.bowler(k);
    Game.BowlerStyle = b.BowlingStyle;
    SayLine(std::string(StyleName(b.BowlingStyle)) + " bowler " + b.Name + " will bowl over number " +
            N(Game.FieldingSide.Overs + 1));
    host_.Refresh();
    SetGameState(gs_ReadyToBowl);
}

// The stronger the batsman, the more often he attacks: draws up to 89 out of 100 for strong, up to
// 49 for medium and up to 9 for weak. The stroke is played before this returns.
void CricketMatch::ChooseComputerStroke() {
    bool aggressive = false;
    switch (StrikerScore().BattingStrength) {
    case batstrength_Strong: aggressive = !(R(100) > 89); break;
    case batstrength_Medium: aggressive = !(R(100) > 49); break;
    case batstrength_Weak: aggressive = !(R(100) > 9); break;
    default: return;  // a team that passed the checks never gets here
    }
    if (aggressive)
        PlayAggressiveStroke();
    else
        PlayConservativeStroke();
}

void CricketMatch::ChooseComputerRun() {
    // Declines the run on one value of five and otherwise runs. Declining ends the free hit just
    // as the player's N key does.
    if (R(5) == 4) {
        SayLine("No run. ");
        EndFreeHit();
        Dot();
        return;
    }
    // Steps back out of the choice state before running, as the Y key does for a person.
    Game.State = PreviousState;
    RunBetweenWickets();
}

}  // namespace korvane::oversmatch
