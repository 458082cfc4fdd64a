// The twenty-over cricket match: its states, the setup of a match (teams,
// controller, toss), every ball with its outcome and commentary, the
// computer captain, the bookkeeping of the innings and the result, the
// scoreboard's texts, the spoken readouts and the saved matches.
//
// The match never touches a window: it speaks, plays its waves, pauses and
// asks for its three timers through a MatchHost (the program's form, or a
// recording host in tests and in the simulator), and it takes every chance
// from one Random, R(n) being Random::below(n).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CricketRecords.h"
#include "Keys.h"
#include "Random.h"

namespace korvane::oversmatch {

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_ChoosingFirstTeam = 2,
    gs_ChoosingSecondTeam = 3,
    gs_ChoosingController = 4,
    gs_CallingToss = 5,
    gs_ChoosingBatOrBowl = 6,
    gs_StartingMatch = 7,
    gs_ChoosingBowler = 8,
    gs_ComputerBowlerChoice = 9,
    gs_ReadyToBowl = 10,
    gs_ChoosingStroke = 11,
    gs_ComputerRunChoice = 12,
    gs_ChoosingRun = 13,
    gs_ComputerStrokeChoice = 14,
    gs_FirstInningsOver = 15,
    gs_StartingSecondInnings = 16,
    gs_SecondInningsOver = 17,
    gs_AnnouncingResult = 18,
    gs_ReadingBatsmen = 19,
    gs_ReadingBowlers = 20,
    gs_ReviewWait = 21,
    gs_ChoosingSavedGame = 22,
    gs_GameOver = 23,
    gs_ConfirmQuit = 24,
};

// The waves of the program's first list, by index.
enum Wave : int {
    wvClick = 0,
    wvBatHitBall = 1,
    wvBatHitBall2 = 2,
    wvClapping = 3,
    wvSlowClapping = 4,
    wvDRSMusic = 5,
    wvStumpImpact = 6,
    wvCheer = 7,
    wvCheerClap = 8,
    wvHowzatAppeal = 9,
    wvLongClap = 10,
    wvOooh2 = 11,
    wvOooh2c = 12,
    wvBallHitPad = 13,
    wvOooh2e = 14,
    wvOooh2comb = 15,
    wvSlowClap2 = 16,
    wvYeah = 17,
    wvOooMiss2d = 18,
    wvYeh2 = 19,
    wvBowlerError = 20,
};

// "caught", "l b w" ...: how a batsman is out, as the commentary says it.
const char* HowOutWord(std::uint8_t howOut);

// The readouts and the quit question lie over the match and return to it.
inline bool IsOverlayState(int s) { return s == gs_ReadingBatsmen || s == gs_ReadingBowlers || s == gs_ConfirmQuit; }

enum class MatchTimer : std::uint8_t {
    StartGame,   // 250 ms, then the first innings starts
    EndInnings,  // 250 ms, then the innings ends
    ReviewWait,  // 3000 ms, then an unreviewed dismissal stands
};
inline constexpr int kStartGameMs = 250;
inline constexpr int kEndInningsMs = 250;
inline constexpr int kReviewWaitMs = 3000;

// What the match asks of the program.
class MatchHost {
public:
    virtual ~MatchHost() = default;
    virtual void Say(const std::string& text) = 0;         // SayText
    virtual void SayAndWait(const std::string& text) = 0;  // SayTextAndWait
    virtual void PlaySound(int wave) = 0;
    virtual void PlaySoundAndWait(int wave) = 0;
    virtual void Pause(int ms) = 0;
    virtual void FlushKeyUps() = 0;  // discard queued key releases
    virtual void StartTimer(MatchTimer timer) = 0;
    virtual void StopTimer(MatchTimer timer) = 0;
    virtual void StartCrowd() = 0;  // the looping crowd noise (only with sound effects on)
    virtual void StopCrowd() = 0;
    virtual void Refresh() = 0;  // the scoreboard shows the match anew
};

// The scoreboard's texts, pane A the batting side and pane B the fielding side.
struct PaneTexts {
    std::string name;
    std::array<std::string, kPlayers> batName, batScore, batHowOut;
    std::array<std::string, kBowlers> bowlerName, bowlerOvers, bowlerMaidens, bowlerWickets, bowlerRuns;
    std::string total, runRate, extras;
};
struct ScoreboardTexts {
    PaneTexts a, b;
    std::string overs;         // "Over 5.3"
    bool requiredShown = false;
    std::string required;      // "45 runs off 30 balls"
    int strikerRow = 0;        // 1..11, 0: no arrow
    int bowlerRow = 0;         // 1..5 of the fielding side, 0: no arrow
};

class CricketMatch {
public:
    // R(n): a whole number from 0 to n - 1.
    using Chance = std::function<int(int)>;
    CricketMatch(MatchHost& host, Random& random, std::string teamsFolder, std::string savedGamesFolder);
    CricketMatch(MatchHost& host, Chance chance, std::string teamsFolder, std::string savedGamesFolder);

    // ---- settings the program keeps in its options ----
    bool verbose = true;
    bool australianScoring = false;
    bool atmosphereOn = true;

    TGame Game;
    std::uint8_t PreviousState = gs_None;

    std::uint8_t State() const { return Game.State; }
    bool InMatch() const { return Game.State >= gs_ChoosingBowler && Game.State <= gs_ReviewWait; }
    // The innings has ended for the match; only the end-of-innings timer acts.
    bool InningsClosing() const { return inningsClosing_; }
    bool ReviewPending() const { return reviewPending_; }
    bool ChangedSinceSave() const { return changed_; }
    bool SavedFileExists() const { return savedFileExists_; }
    const std::vector<std::string>& TeamList() const { return teamList_; }
    int TeamCursor() const { return teamCursor_; }
    const std::vector<std::string>& SavedList() const { return savedList_; }
    const std::string& TeamsFolder() const { return teamsFolder_; }
    const std::string& SavedGamesFolder() const { return savedGamesFolder_; }

    // ---- states ----
    // The program's start: clears the scores and welcomes the player.
    void Start();
    void SetGameState(std::uint8_t state);
    // Back to the state before without its entry action, and its prompt.
    void ReturnToPreviousState();
    // The match's own state below the readouts and the quit question.
    std::uint8_t UnderlyingState() const;
    std::string StatePrompt(std::uint8_t state) const;
    void SpeakStatePrompt();

    // ---- keys ----
    // N in states 0 and 23: lists the teams and asks for the first one.
    void StartNewMatch();
    // The keys of the states that have their own (2 .. 6, 8, 10, 11, 13, 16,
    // 18, 19, 20, 22); false when the state does not take the key.
    bool HandleStateKey(const KeyEvent& key);
    // D while a dismissal waits for a review.
    void ReviewKey();

    // ---- timers ----
    void OnStartGameTimer();
    void OnEndInningsTimer();
    void OnReviewTimer();

    // ---- match steps ----
    void ResetScores();
    void SetUpMatchTeams();
    void StartFirstInnings();
    void StartSecondInnings();
    void StartNextOver();
    void AddBall(int delta);
    // Scores a ball; false when the chase has passed the target and the rest
    // of the ball's handling is dropped.
    bool AddRuns(int bat, int extras);
    void ChangeStrike();
    void EndOfOver();
    void EndInnings();
    void AnnounceResult();
    std::string ResultText() const;

    // ---- balls ----
    void BowlPaceBall();
    void BowlSpinBall();
    void PlayAggressiveStroke();
    void PlayConservativeStroke();
    void EdgedCatchChance();
    void AppealOutcome();
    void RunBetweenWickets();
    void DismissBatsman(std::uint8_t howOut);
    void ReviewDecision();
    void CompleteDismissal(std::uint8_t howOut);

    // ---- computer captain ----
    void ChooseComputerBowler();
    void ChooseComputerStroke();
    void ChooseComputerRun();

    // ---- scoreboard and readouts ----
    std::string TotalText(const TInningsSide& side) const;
    // "5.3" or "5": the fielding side's overs and balls.
    std::string OverFigure() const;
    // "5 point 3", "5", or "6" after the sixth ball of the sixth over.
    std::string CompletedOvers() const;
    static std::string RunRateText(int runs, int overs, int balls);
    std::string RequiredText() const;
    ScoreboardTexts Scoreboard() const;
    std::string BatsmanText(int i, char pane) const;
    std::string BowlerText(int k, char pane) const;
    std::string BattingSummary() const;
    std::string FieldingSummary() const;
    std::string AppealsLeftText() const;
    std::string ControllersText() const;
    std::string RequiredReadout() const;
    void SpeakBatsmenIn();

    // ---- saved matches ----
    std::string SavedGamePath() const;
    bool SaveAllowed() const;
    // S: saves the match, or says why not.
    void SaveGame();
    // R in states 0 and 23.
    void ChooseSavedGame();
    void RezoomGame(const std::string& fileName);
    void RefreshSavedList();

private:
    int R(int n) { return chance_(n); }
    TInningsSide& Batting() { return Game.BattingSide; }
    TInningsSide& Fielding() { return Game.FieldingSide; }
    TBatsmanScore& StrikerScore() { return Game.BattingSide.batsman(Game.Striker); }
    TBowlerFigures& BowlerFigures() { return Game.FieldingSide.bowler(Game.Bowler); }
    bool ComputerBats() const { return Game.BattingSide.Controller == kComputer; }
    void SayLine(const std::string& text) { host_.SayAndWait(text); }
    void ExchangeSides();
    void BeginInnings(int innings);
    void StartEndInningsTimer();
    void Dot();
    void EndFreeHit() { Game.FreeHit = false; }
    void SurpriseBall(int count, bool pace);
    void Bowled();
    void Stumped();
    void Delivery(const std::string& line);
    void CatchTaken(bool superCatch);
    void FreeHitNotOut(int firstWave, bool wait);
    void SpeakPrompt(std::uint8_t state);
    void EnterReadingBatsmen();
    void EnterReadingBowlers();
    void EnterSavedGameList();
    // A refused R: back to the state before the list without its entry
    // action, the refusal spoken to its end, then that state's prompt.
    void RefuseRezoom(const std::string& text);
    void ChooseTeam();
    void MoveTeamCursor(int step);
    void TossCall(bool heads);
    void ChooseBowlerKey();
    void RefuseBadTeam(const std::string& name);
    std::string AppealsRemaining(int n, bool trailingBlank) const;

    MatchHost& host_;
    Chance chance_;
    std::string teamsFolder_;
    std::string savedGamesFolder_;
    std::vector<std::string> teamList_;
    int teamCursor_ = 0;
    std::vector<std::string> savedList_;
    int savedCursor_ = 0;
    char tossWinner_ = 'A';
    bool savedFileExists_ = false;
    bool changed_ = false;
    bool inningsClosing_ = false;
    bool reviewPending_ = false;
    // The previous state of each overlay state entered, so that leaving
    // nested overlays (a readout over the quit question) finds the match.
    std::vector<std::uint8_t> overlayStack_;
    int readIndex_ = 1;
    char readPane_ = 'A';
};

}  // namespace korvane::oversmatch
