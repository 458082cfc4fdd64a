/*
 * Runs a spoken crossword game as a state machine, from player set-up through the turns to the
 * final scores. SetGameState records the state, repaints and speaks the prompt, and the key
 * handlers act according to that state. Turns are chained by timers instead of direct calls: a
 * valid play starts the scoring timer, whose handler leads to the wait between turns, and
 * NextPlayer then starts a person's turn or the computer's timer. Tiles stay tentative on the
 * board until scoring commits them, so exchanging, passing and ending first return them to the
 * rack.
 */
#include "TileboardForm.h"

#include <QScreen>
#include <algorithm>

#include "TileboardView.h"
#include "platform/Counts.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"

namespace tileboard {

using namespace korvane;

namespace {

std::string Num(int n) { return std::to_string(n); }

}  // namespace

TileboardForm::TileboardForm(QWidget* parent) : ShellWindow("tileboard", parent) {
    SetGameName("Tileboard");
    setWindowTitle("Korvane Tileboard");
    // The view gets this window as its Qt parent, which deletes it, so the destructor has nothing
    // to do for it.
    view_ = new TileboardView(*this, this);
    setCentralWidget(view_);
    // A fixed size, a title bar without buttons: Q is the way out.
    setFixedSize(TileboardView::kWidth, TileboardView::kHeight);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    tgDictionary_ = Marks().add(VK_F11, ssNone);
    tmrScoreWords.setOnTimer([this] { ScoreWordsTimer(); });
    tmrEndOfGameScores.setOnTimer([this] { EndOfGameScoresTimer(); });
    tmrNextPlayer.setOnTimer([this] {
        // A key may have changed the state between the start of the timer and this call. The turn
        // then must not begin underneath a question such as the one about quitting.
        if (GameState() == gs_NextPlayer) NextPlayer();
    });
    tmrComputerTurn.setOnTimer([this] { ComputerTurn(); });
}

TileboardForm::~TileboardForm() = default;

// Depends on the numeric order of the state constants: those below gs_Playing count as no game. A
// new state has to be placed on the right side of gs_Playing or excluded here by name.
bool TileboardForm::GameInProgress() const {
    return GameState() >= gs_Playing && GameState() != gs_GameOver && GameState() != gs_EndOfGameScoring;
}

void TileboardForm::FormCreate() {
    // The state is set directly, without a prompt. FormShow speaks first, and SpeakStatePrompt
    // uses gs_Startup to recognise that first call.
    game_.State = gs_Startup;
    prevState_ = gs_Startup;
    ClearBoardPicture();
    game_.InitPremiumSquares();
    // No square is under the cursor until a turn begins and puts it in the centre.
    cursorRow_ = -1;
    cursorCol_ = -1;
    rackPos_ = 0;
    // Subtracting the window's own centre from the screen's gives the top left corner. For a free
    // area of 1920 by 1080 at the origin and a window of 800 by 600, (959, 539) less (399, 299) is
    // (560, 240).
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    view_->Start();
}

void TileboardForm::FormShow() { SpeakStatePrompt(); }

// ---------------------------------------------------------------- states

void TileboardForm::SetGameState(std::uint8_t state, bool prompt) {
    // One previous state is remembered, so two changes in a row lose the first. Code that passes
    // through a state for a moment has to keep and restore prevState_ itself, as SuggestMove does.
    prevState_ = game_.State;
    game_.State = state;
    RefreshBoard();
    // Callers pass false when they have just spoken something that the prompt would disturb, or
    // when the state moves on without a key.
    if (prompt) SpeakStatePrompt();
}

// Builds the text without speaking or changing anything. The argument matters in gs_None and
// gs_GameOver alone, where R is offered, so callers in other states pass false without checking
// the file. States without a prompt give an empty text.
QString TileboardForm::StatePromptText(bool savedGameUsable) const {
    switch (GameState()) {
    case gs_None:
        return savedGameUsable ? "Welcome to Korvane Tileboard. Hit R to rezoom your saved game. Hit N to start a "
                                 "new game. Hit Q to quit the program."
                               : "Welcome to Korvane Tileboard. Hit N to start a new game. Hit Q to quit the program.";
    case gs_PlayerCount: return "Enter the number of players - from 1 to 4.";
    case gs_PlayerNames:
        switch (game_.SetupStep) {
        case 1: return QString::fromStdString("Enter the name of Player " + Num(setupIndex_));
        case 2: return "Enter player type. H for human. C for computer.";
        case 3: return "Enter sort rack order. A, P, V, or U.";
        case 4: return "Enter computer skill percent. 1 through 100.";
        default: return {};
        }
    case gs_Playing:
        return game_.PlayerCount == 1
                   ? QString("It is your turn.")
                   : QString::fromStdString("It is " + game_.Player(game_.CurrentPlayer).Name + "'s turn.");
    case gs_NextPlayer: return "Hit Enter to advance to next turn.";
    case gs_Blank: return "Define letter for blank tile.";
    case gs_Exchanging:
        return "Hit delete to remove each tile you want to exchange. Hit X again to exchange your tiles. Hit Escape "
               "to cancel.";
    case gs_Passing: return "Do you really want to pass? Hit P again to pass. Hit Escape to cancel.";
    case gs_Moving: return "Moving. Hit an arrow key followed by a single digit. Hit Escape to cancel.";
    case gs_GoTo: return "Go To. Hit Escape to cancel.";
    case gs_Ending: return "Do you really want to end the game? Hit E again to end. Hit Escape to cancel.";
    case gs_FindLetter: return "Enter the letter to find.";
    case gs_EndOfGameScoring: return "The game is ended. Hit Enter to hear the final scores.";
    case gs_GameOver:
        return savedGameUsable ? "Game over. Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to "
                                 "quit the program."
                               : "Game over. Hit N to start a new game. Hit Q to quit the program.";
    case gs_NewGame:
        return "Do you really want to start a new game? Hit N again to start a new game. Hit Escape to cancel.";
    case gs_Quitting:
        return gameSaved_ ? "Do you really want to quit? Hit Q again to quit. Hit Escape to cancel."
                          : "Do you really want to quit, without saving your game? Hit Q again to quit. Hit Escape "
                            "to cancel.";
    default: return {};
    }
}

void TileboardForm::SpeakStatePrompt() {
    switch (GameState()) {
    case gs_Startup:
        // This has to come before the state changes, because CheckSavedGame reports an older
        // format in gs_Startup only. The change to gs_None then speaks the welcome through a
        // nested call of this method.
        CheckSavedGame(true);
        SetGameState(gs_None);
        return;
    case gs_ComputerPlaying: return;
    case gs_Playing:
        if (game_.PlayerCount < 1) return;
        // Waits for the prompt to end, so that the tile under the rack position is announced after
        // it.
        SayTextAndWait(StatePromptText(false));
        SpeakRackTile();
        return;
    case gs_None:
    // The file is checked again for each prompt, silently, so R is offered according to what is on
    // disk now, for instance after the finished game's file was deleted.
    case gs_GameOver: SayText(StatePromptText(CheckSavedGame(false))); return;
    default: SayText(StatePromptText(false)); return;
    }
}

bool TileboardForm::Busy() const {
    // The state alone is not enough: after ScorePlay accepts a person's word the state is still
    // gs_Playing while the scoring timer runs. A key handled then could change the tiles about to
    // be scored.
    return GameState() == gs_ComputerPlaying || tmrScoreWords.enabled() || tmrEndOfGameScores.enabled();
}

bool TileboardForm::AllComputers() const {
    for (int p = 1; p <= game_.PlayerCount; ++p)
        if (game_.Player(p).PlayerType != pt_Computer) return false;
    // With no players the loop finds nothing to object to, so this test keeps an empty game from
    // counting as one played by computers.
    return game_.PlayerCount > 0;
}

// ---------------------------------------------------------------- set-up

void TileboardForm::NewGameSetup() {
    ClearBoardPicture();
    SetGameState(gs_PlayerCount);
    // There is nothing to lose during set-up, so quitting gives no warning. NextPlayer clears the
    // flag when the first turn begins.
    gameSaved_ = true;
}

void TileboardForm::SetPlayerCount(const KeyEvent& key) {
    const char c = key.character();
    if (c < '1' || c > '4') return;
    // Digits are consecutive characters, so '3' - '0' gives 3. Keys outside 1 to 4 were dropped
    // above without a sound, and the state stays.
    game_.PlayerCount = c - '0';
    setupIndex_ = 1;
    // EnterPlayerName appends to the name, so what an earlier game left must be cleared first.
    // NextSetupPlayer does the same for the later players.
    game_.Player(1).Name.clear();
    game_.SetupStep = 1;
    SetGameState(gs_PlayerNames);
}

// Each player goes through step 1, then 2, then either 3 for a human or 4 for a computer, and
// NextSetupPlayer returns to step 1 for the next one.
void TileboardForm::SetupKey(const KeyEvent& key) {
    switch (game_.SetupStep) {
    case 1: EnterPlayerName(key); break;
    case 2: EnterPlayerType(key); break;
    case 3: EnterRackOrder(key); break;
    case 4: EnterComputerSkill(key); break;
    default: break;
    }
}

void TileboardForm::EnterPlayerName(const KeyEvent& key) {
    TPlayer& player = game_.Player(setupIndex_);
    if (key.isModifier()) return;  // Shift, Ctrl or Alt let go on their own
    if (key.isLetter()) {
        if (player.Name.size() >= NameCapacity) {
            PlaySoundEffect(wvError);
            return;
        }
        // For a letter the virtual key code is the code of its capital, so the name is held in
        // capitals until Enter is pressed.
        player.Name.push_back(static_cast<char>(key.key));
        SayText(LetterName(static_cast<char>(key.key)));
        return;
    }
    switch (key.key) {
    case VK_BACK:
        if (!player.Name.empty()) player.Name.pop_back();
        // Once the last letter is gone there is nothing to spell, so the prompt asks for the name
        // again.
        if (player.Name.empty())
            SpeakStatePrompt();
        else
            SayText(SpellWord(player.Name));
        return;
    case VK_RETURN: {
        if (player.Name.empty()) {
            PlaySoundEffect(wvError);
            SayTextAndWait("Player name has not been defined. ");
            SpeakStatePrompt();
            return;
        }
        std::string name = player.Name;
        // Turns ANNA into Anna. The casts to unsigned char are required because tolower and
        // toupper are undefined for negative values. The first character exists, since an empty
        // name was refused above.
        for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        player.Name = name;
        SayTextAndWait("Player " + Num(setupIndex_) + "'s name is " + name);
        game_.SetupStep = 2;
        SpeakStatePrompt();
        return;
    }
    case VK_ESCAPE:
        SayTextAndWait("Entering player details has been cancelled.");
        SetGameState(gs_None);
        return;
    default: PlaySoundEffect(wvError); return;
    }
}

// Shift alone, Escape, F2 and Shift+F2 in the later set-up steps; true when
// the key was one of them.
bool TileboardForm::SetupCommonKey(const KeyEvent& key) {
    if (key.key == VK_SHIFT) return true;
    if (key.key == VK_ESCAPE) {
        SayText("Entering player details has been cancelled.");
        // The cancel message is spoken without waiting, so the welcome prompt is held back here.
        // EnterPlayerName waits for its message instead and lets the prompt follow.
        SetGameState(gs_None, false);
        return true;
    }
    if (key.is(VK_F2)) {
        RepeatLastText();
        return true;
    }
    if (key.is(VK_F2, ssShift)) {
        SpeakStatePrompt();
        return true;
    }
    return false;
}

// Sets the type and chooses the next step, then speaks the prompt, which reads SetupStep and so
// already asks the new question. An unknown key leaves the step as it was.
void TileboardForm::EnterPlayerType(const KeyEvent& key) {
    if (SetupCommonKey(key)) return;
    TPlayer& player = game_.Player(setupIndex_);
    if (key.key == 'H') {
        player.PlayerType = pt_Human;
        SayTextAndWait("Player type set to Human.");
        player.Skill = 100;
        game_.SetupStep = 3;
    } else if (key.key == 'C') {
        player.PlayerType = pt_Computer;
        SayTextAndWait("Player type set to Computer.");
        // A computer skips the rack order question, so its order is fixed here. Otherwise it would
        // keep the one of whoever held this place in an earlier game.
        player.RackOrder = ro_Unsorted;
        skillEntry_.clear();
        game_.SetupStep = 4;
    } else {
        PlaySoundEffect(wvError);
        SayText("You must enter H for a human or C for computer, or hit Escape to cancel.");
        return;
    }
    SpeakStatePrompt();
}

// The last question for a human: an accepted letter goes straight on to the next player or to the
// game itself.
void TileboardForm::EnterRackOrder(const KeyEvent& key) {
    if (SetupCommonKey(key)) return;
    TPlayer& player = game_.Player(setupIndex_);
    switch (key.key) {
    case 'A':
        player.RackOrder = ro_Alphabetic;
        SayTextAndWait("Sort rack order set to Alphabetic.");
        break;
    case 'P':
        player.RackOrder = ro_Points;
        SayTextAndWait("Sort rack order set to Point values.");
        break;
    case 'U':
        player.RackOrder = ro_Unsorted;
        SayTextAndWait("Sort rack order set to unsorted.");
        break;
    case 'V':
        player.RackOrder = ro_Vowels;
        SayTextAndWait("Sort rack order set to Vowels and Consonants.");
        break;
    default:
        PlaySoundEffect(wvError);
        SayText("You must enter A, P, V, or U, or hit Escape to cancel.");
        return;
    }
    NextSetupPlayer();
}

// Digits are collected as text and checked when Enter is pressed, so a number can be corrected
// with Backspace before it counts.
void TileboardForm::EnterComputerSkill(const KeyEvent& key) {
    if (SetupCommonKey(key)) return;
    const char c = key.character();
    if (c >= '0' && c <= '9') {
        skillEntry_.push_back(c);
        SayText(skillEntry_);
        return;
    }
    if (key.key == VK_BACK) {
        if (!skillEntry_.empty()) skillEntry_.pop_back();
        if (skillEntry_.empty())
            SpeakStatePrompt();
        else
            SayText(skillEntry_);
        return;
    }
    if (key.key == VK_RETURN) {
        if (skillEntry_.empty()) {
            // No number to check: refused, the step stays.
            PlaySoundEffect(wvError);
            SpeakStatePrompt();
            return;
        }
        // More than three digits become 1000, which the range check refuses, so a long entry never
        // reaches stoi, which throws on overflow. Leading zeros count as digits: 007 is taken as
        // 7, but 0100 is refused.
        const int value = skillEntry_.size() > 3 ? 1000 : std::stoi(skillEntry_);
        if (value < 1 || value > 100) {
            SayText("You have specified a percentage of " + skillEntry_ +
                    " which is outside the range 1 to 100. Try again.");
            // Cleared so that the next digit starts a new number instead of extending the refused
            // one.
            skillEntry_.clear();
            return;
        }
        game_.Player(setupIndex_).Skill = value;
        SaveOptionsReported();
        SayTextAndWait("Computer skill is set to " + Num(value) + "per cent.");
        NextSetupPlayer();
        return;
    }
    PlaySoundEffect(wvError);
    SayText("You must enter a digit 0 through 9, or hit Escape to cancel.");
}

// Set-up is finished when the last player has answered, and the game starts from here without a
// further key.
void TileboardForm::NextSetupPlayer() {
    if (setupIndex_ < game_.PlayerCount) {
        ++setupIndex_;
        game_.Player(setupIndex_).Name.clear();
        game_.SetupStep = 1;
        SpeakStatePrompt();
        return;
    }
    StartGame();
}

// ---------------------------------------------------------------- turns

bool TileboardForm::LoadDictionary(const std::string& path) {
    const std::string name = FileNameNoExt(path);
    SayTextAndWait("Loading dictionary " + name);
    // On failure the state has already gone back to gs_None and the player has been told, so
    // callers just return.
    if (!words_.LoadDictionary(path)) {
        // The refusal to its end, then what the player can do now.
        SayTextAndWait("Dictionary " + name + " cannot be found.");
        SetGameState(gs_None);
        return false;
    }
    return true;
}

void TileboardForm::StartGame() {
    const std::string path = options_.DictionaryPath;
    // Loading comes first, so a missing dictionary leaves the pool, racks and scores untouched.
    if (!LoadDictionary(path)) return;
    // The game keeps its own copy of the path, which is saved with it. Changing the dictionary
    // option later does not alter the game being played.
    game_.DictionaryPath = path;
    game_.InitPremiumSquares();
    ClearBoardPicture();
    // The racks below are dealt from this pool, so it must be full before the loop runs.
    game_.FillTilePool(ProgramRandom());
    // The player before the first, so that the first turn begins as every
    // later one does.
    game_.CurrentPlayer = game_.PlayerCount;
    game_.PassCount = 0;
    game_.TentativeCount = 0;
    game_.CarriedTile = 0;
    game_.WordsMadeCount = 0;
    game_.LastMove = TCandidateMove{};
    game_.LastMoveValid = 0;
    // A file on disk now belongs to some other game. With the flag cleared, finishing this one
    // does not delete it, unless this game is saved in the meantime.
    savedGameInUse_ = false;
    suggestedMove_ = TCandidateMove{};
    haveCandidates_ = false;
    scorelessTurns_ = 0;
    for (int p = 1; p <= game_.PlayerCount; ++p) {
        // Name, type, skill and rack order come from set-up and are kept; just the score and the
        // tiles start afresh.
        TPlayer& player = game_.Player(p);
        player.Score = 0;
        player.Rack.clear();
        game_.RefillRack(player.Rack);
    }
    NextPlayer();
}

// A person's turn.
void TileboardForm::BeginTurn() {
    TPlayer& player = game_.Current();
    // The rack is sorted before the position is set, so that position 1 is the first tile in the
    // player's chosen order.
    SortRack(player.Rack, player.RackOrder);
    cursorRow_ = CentreRow;
    cursorCol_ = CentreCol;
    rackPos_ = player.Rack.empty() ? 0 : 1;
    game_.CarriedTile = 0;
    game_.TentativeCount = 0;
    boardActive_ = false;
    SetGameState(gs_Playing);
}

// Numbers run from 1: with four players, 1 gives 2, and 4 gives 4 % 4 + 1 = 1. The max avoids a
// remainder by zero when no count is set.
int TileboardForm::FollowingPlayer() const { return game_.CurrentPlayer % std::max(game_.PlayerCount, 1) + 1; }

// A computer's turn begins from the event loop; until then the game waits
// in the state between turns with the player who went before.
void TileboardForm::NextPlayer() {
    // A turn can be started by a timer or by a key, so both timers are stopped to keep one that is
    // still pending from starting a second turn.
    tmrNextPlayer.stop();
    tmrComputerTurn.stop();
    gameSaved_ = false;
    game_.WordsMadeCount = 0;
    suggestedMove_ = TCandidateMove{};
    if (game_.Player(FollowingPlayer()).PlayerType == pt_Computer) {
        // CurrentPlayer is not advanced here, because ComputerTurn does that itself; doing it in
        // both places would skip a player. The state is left alone if it is already right, so that
        // prevState_ is not overwritten.
        if (GameState() != gs_NextPlayer) SetGameState(gs_NextPlayer, false);
        tmrComputerTurn.start();
        return;
    }
    game_.CurrentPlayer = FollowingPlayer();
    BeginTurn();
}

// After an exchange or a pass: the next turn starts from the event loop,
// so the keys pressed meanwhile (Q too) are served first. Computers alone
// stop after six turns in a row without a score.
void TileboardForm::EndTurnWithoutScore() {
    ++scorelessTurns_;
    // Counts turns, not rounds: two computers stop after three such turns each. A scored play sets
    // the count back to 0, and with a human in the game this limit does not apply.
    if (AllComputers() && scorelessTurns_ >= 6) {
        SetGameState(gs_EndOfGameScoring);
        return;
    }
    // No prompt, since it would ask for Enter although the timer moves the game on by itself.
    SetGameState(gs_NextPlayer, false);
    tmrNextPlayer.start();
}

// Completes a play that ValidateAndScore has accepted, for people and computers alike. The order
// matters: the words and the number of tentative tiles are needed for the score and the bonus, so
// they are used before the tiles are committed and the rack is refilled.
void TileboardForm::ScoreWordsTimer() {
    TPlayer& player = game_.Current();
    game_.PassCount = 0;
    scorelessTurns_ = 0;
    // MostGameScore is passed as the limit for the sum, here and for the bonus below.
    AddCount(player.Score, game_.WordsMadeTotal(), MostGameScore);
    SpeakWordsMade(0);
    if (game_.TentativeCount == RackTileCount) {
        PlaySoundEffect(wv50PointBonus);
        if (game_.PlayerCount == 1)
            SayTextAndWait("Congratulations! You get a bonus of " + Num(AllTilesBonus) +
                           " points for playing all 7 tiles.");
        else
            SayTextAndWait("Congratulations! " + player.Name + " gets a bonus of " + Num(AllTilesBonus) +
                           " points for playing all 7 tiles.");
        AddCount(player.Score, AllTilesBonus, MostGameScore);
    }
    // The callback draws the tiles into the board picture as they become fixed, so DrawFixedTiles
    // is not needed after a normal play.
    game_.CommitTentativeTiles([this](int row, int col, const TBoardCell& cell) {
        view_->DrawTile(row, col, cell.Letter, cell.IsBlank != 0);
    });
    // The game ends when both the rack and the pool are empty. With an empty rack and three tiles
    // in the pool, the rack is refilled with what is there and play goes on.
    if (!player.Rack.empty() || !game_.TilePool.empty()) {
        game_.RefillRack(player.Rack);
        SetGameState(gs_NextPlayer);
        return;
    }
    PlaySoundEffect(wvTADA);
    SayTextAndWait(player.Name + " plays all tiles. Game over.");
    SetGameState(gs_EndOfGameScoring);
}

void TileboardForm::ComputerTurn() {
    // A key took the game elsewhere meanwhile (quitting, ending, saving...):
    // Enter between turns starts the turn again.
    if (GameState() != gs_NextPlayer) return;
    game_.CurrentPlayer = FollowingPlayer();
    // From here Busy is true, which matters because the speech and the pauses between tiles take
    // time while the turn is under way.
    SetGameState(gs_ComputerPlaying);
    ReturnTentativeTiles(true);
    TPlayer& player = game_.Current();
    SayTextAndWait(player.Name + " is thinking.");
    computerMove_ = generator_.FindComputerMove(player.Rack, game_.Board, player.Skill, words_, ProgramRandom());
    haveCandidates_ = true;
    if (!computerMove_.Word.empty()) {
        PlayCandidateMove(computerMove_, true);
        // PlayCandidateMove returns no result; the running scoring timer is the sign that the word
        // was accepted. Without this pass a refused word would leave the game in
        // gs_ComputerPlaying with nothing to end the turn.
        if (!tmrScoreWords.enabled()) Pass();  // the word failed validation (spoken)
    } else if (!game_.TilePool.empty()) {
        ComputerExchange();
    } else {
        Pass();
    }
}

// Lays the move's tiles from the current rack as tentative ones. With commit the play is also
// validated and handed to the scoring timer; without it the tiles just stay on the board, as a
// suggestion the player may score or take back.
void TileboardForm::PlayCandidateMove(const TCandidateMove& move, bool commit) {
    game_.TentativeCount = 0;
    std::string& rack = Rack();
    // Marks the time in which tiles are being laid, because ProcessMessages and PauseFor below let
    // other events run in the middle of the loop.
    laying_ = true;
    int row = move.Row, col = move.Col;
    for (std::size_t i = 0; i < move.Word.size() && row < BoardSize && col < BoardSize; ++i) {
        // T lays a letter from the rack and B a blank; other marks, or a missing one, lay nothing.
        // CAT with marks TFB across from column 5 puts C on 5, passes over 6 and puts a blank
        // standing for T on 7.
        const char mark = i < move.Marks.size() ? move.Marks[i] : 'F';
        if ((mark == 'B' || mark == 'T') && !game_.Board[row][col].HasLetter()) {
            const bool blank = mark == 'B';
            // A blank is taken from the rack as BlankTile, not as the letter it stands for; that
            // letter goes to the board together with the blank flag.
            const auto at = rack.find(blank ? BlankTile : move.Word[i]);
            if (at != std::string::npos) rack.erase(at, 1);
            game_.PlaceTentativeTile(row, col, move.Word[i], blank);
            RefreshBoard();
            ProcessMessages();
            if (commit && ComputerTileDelayMs > 0) PauseFor(ComputerTileDelayMs);
        }
        if (move.Across) ++col; else ++row;
    }
    laying_ = false;
    if (!commit) return;
    if (game_.ValidateAndScore(words_)) {
        game_.LastMoveValid = 1;
        game_.LastMove = move;
        gameSaved_ = false;
        tmrScoreWords.start();
    } else {
        SayTextAndWait(game_.ValidationMessage);
    }
}

void TileboardForm::SuggestMove(ShiftState shift) {
    if (GameState() != gs_Playing) {
        SpeakStatePrompt();
        return;
    }
    // SetGameState below overwrites prevState_, so the old value is kept and put back, and the
    // suggestion leaves no trace in the state history.
    const std::uint8_t before = prevState_;
    SetGameState(gs_ComputerPlaying, false);
    // Tiles already laid or carried go back first, so that the search has the player's whole rack
    // to work with.
    ReturnTentativeTiles(true);
    SayTextAndWait("Please wait.");
    TPlayer& player = game_.Current();
    // The skill passed is 100, whatever the player's own value is.
    suggestedMove_ = generator_.FindComputerMove(player.Rack, game_.Board, 100, words_, ProgramRandom());
    haveCandidates_ = true;
    if (!suggestedMove_.Word.empty()) {
        PlayCandidateMove(suggestedMove_, false);
        rackPos_ = player.Rack.empty() ? 0 : 1;
    }
    // Restored directly, not through SetGameState, which would record gs_ComputerPlaying as the
    // previous state and speak the turn prompt before the suggestion.
    game_.State = gs_Playing;
    prevState_ = before;
    RefreshBoard();
    if (suggestedMove_.Word.empty()) {
        SayTextAndWait("I have no word to suggest.");
        return;
    }
    std::string word;
    if (shift == ssNone)
        word = suggestedMove_.Word;
    else if (shift == ssShift)
        word = SpellWord(suggestedMove_.Word);
    else if (shift == ssAlt)
        word = SpellWordPhonetic(suggestedMove_.Word);
    else
        return;  // other modifiers: the suggestion unspoken
    // Columns are spoken as letters and rows from 1, while both are stored from 0: column 7, row 7
    // is read as H 8.
    SayTextAndWait("I suggest " + word + ". " + (suggestedMove_.Across ? "Across" : "Down") + ". starting at " +
                   LetterName(static_cast<char>('A' + suggestedMove_.Col)) + " " + Num(suggestedMove_.Row + 1) +
                   ", for " + Num(suggestedMove_.Score) + " points.");
}

void TileboardForm::BeginExchange() {
    if (game_.TilePool.empty()) {
        SayText("The tile pool is empty. You cannot exchange any tiles.");
        return;
    }
    exchangeLetters_.clear();
    ReturnTentativeTiles(true);
    // Computed after the tentative tiles are back, so they count as well. With seven tiles on the
    // rack and three in the pool, three can be exchanged.
    exchangeMax_ = static_cast<int>(std::min(Rack().size(), game_.TilePool.size()));
    if (exchangeMax_ == 1)
        SayTextAndWait("You can exchange a maximum of 1 tile.");
    else
        SayTextAndWait("You can exchange a maximum of " + Num(exchangeMax_) + " tiles.");
    boardActive_ = false;
    SetGameState(gs_Exchanging);
}

// Moves the tile at the rack position into exchangeLetters_, where it waits: ExchangeTiles trades
// it for a new one, and CancelExchange puts it back.
void TileboardForm::RemoveExchangeTile() {
    if (static_cast<int>(exchangeLetters_.size()) >= exchangeMax_) {
        SayText("You cannot exchange any more tiles. Hit X to exchange. Hit Escape to cancel.");
        return;
    }
    std::string& rack = Rack();
    if (rackPos_ < 1 || rackPos_ > static_cast<int>(rack.size())) {
        SayText("Rack empty.");
        return;
    }
    const char tile = rack[static_cast<std::size_t>(rackPos_ - 1)];
    rack.erase(static_cast<std::size_t>(rackPos_ - 1), 1);
    SayText(tile == BlankTile ? std::string("Blank deleted.") : "Letter " + std::string(1, tile) + " deleted.");
    // The rack is now one shorter, so a position on the last tile would point past its end.
    ClampRackPos();
    exchangeLetters_.push_back(tile);
    RefreshBoard();
}

void TileboardForm::ExchangeTiles() {
    game_.PassCount = 0;
    // Taken now because the list is emptied before the message that needs the number.
    const int n = static_cast<int>(exchangeLetters_.size());
    if (n == 0) {
        SayTextAndWait("You have not specified any tiles to exchange.");
        CancelExchange();
        return;
    }
    game_.ExchangeTiles(Rack(), exchangeLetters_, ProgramRandom());
    exchangeLetters_.clear();
    const TPlayer& player = game_.Current();
    if (game_.PlayerCount == 1)
        SayTextAndWait(n == 1 ? std::string("Your tile has been exchanged.")
                              : "Your " + Num(n) + " tiles have been exchanged.");
    else
        SayTextAndWait(n == 1 ? player.Name + " has exchanged one tile."
                              : player.Name + " has exchanged " + Num(n) + " tiles.");
    EndTurnWithoutScore();
}

void TileboardForm::CancelExchange() {
    // The removed tiles are added at the end, so nothing is lost, though the rack may differ in
    // order from before the exchange.
    Rack() += exchangeLetters_;
    exchangeLetters_.clear();
    rackPos_ = Rack().empty() ? 0 : 1;
    SayTextAndWait("Exchange tiles cancelled.");
    SetGameState(gs_Playing);
}

// Exchanges as many tiles as rack and pool allow, picked at random, and then uses the same route
// as a person's exchange, including the end of the turn.
void TileboardForm::ComputerExchange() {
    exchangeLetters_.clear();
    std::string& rack = Rack();
    exchangeMax_ = static_cast<int>(std::min(rack.size(), game_.TilePool.size()));
    for (int i = 0; i < exchangeMax_ && !rack.empty(); ++i) {
        const int pos = ProgramRandom().below(static_cast<int>(rack.size()));
        const char tile = rack[static_cast<std::size_t>(pos)];
        exchangeLetters_.push_back(tile);
        // Removes the first tile with this letter, which may not be the one at pos. Equal tiles
        // are interchangeable, so the rack ends up with the same letters.
        rack.erase(rack.find(tile), 1);
    }
    ExchangeTiles();
}

void TileboardForm::AskToPass() {
    if (game_.PlayerCount == 1) {
        SayText("With only one player, you cannot pass. Hit E to end the game.");
        return;
    }
    SetGameState(gs_Passing);
}

void TileboardForm::Pass() {
    SayTextAndWait(game_.Current().Name + " passes.");
    ReturnTentativeTiles(true);
    ++game_.PassCount;
    // Two passes for each player end the game: with two players the third pass goes on and the
    // fourth ends it. A scored play or an exchange sets the count back to 0, so the passes must be
    // consecutive.
    if (game_.PassCount < 2 * game_.PlayerCount) {
        EndTurnWithoutScore();
        return;
    }
    SayTextAndWait("All players have passed twice.");
    SetGameState(gs_EndOfGameScoring);
}

// Takes tentative and carried tiles back to the current player's rack. With silent set, it skips
// both the speech and the check for gs_Playing, which lets callers use it in other states, such as
// ending or a computer's turn.
void TileboardForm::ReturnTentativeTiles(bool silent) {
    if (!silent && GameState() != gs_Playing) {
        PlaySoundOrSayAndWait(wvError, "Not allowed here.");
        return;
    }
    std::string& rack = Rack();
    if (game_.CarriedTile != 0 || game_.TentativeCount > 0) {
        game_.ReturnTentativeTiles(rack);
        // Moves to the end of the rack when tiles came back. Callers that want the first tile set
        // the position afterwards.
        rackPos_ = static_cast<int>(rack.size());
    }
    suggestedMove_ = TCandidateMove{};
    if (!silent) {
        if (game_.PlayerCount == 1)
            SayTextAndWait("All tentative tiles have been returned to your tile rack.");
        else
            SayTextAndWait("All tentative tiles have been returned to " + game_.Current().Name + "'s tile rack.");
    }
    // Sorted after the return, so the tiles coming back take their places in the player's order.
    SortRack(rack, game_.Current().RackOrder);
    if (!silent) SpeakRackTile();
    boardActive_ = false;
    gameSaved_ = false;
    RefreshBoard();
}

// An accepted play just starts the timer; points, bonus and new tiles follow in ScoreWordsTimer. A
// refused one leaves its tiles on the board to be changed.
void TileboardForm::ScorePlay() {
    if (game_.CarriedTile != 0) {
        SayText("You cannot score your play while still carrying a letter.");
        return;
    }
    if (game_.ValidateAndScore(words_)) {
        gameSaved_ = false;
        tmrScoreWords.start();
    } else {
        SayText(game_.ValidationMessage);
    }
    RefreshBoard();
}

// Uses the same validation as ScorePlay but starts no timer, so the tiles stay tentative and no
// score changes.
void TileboardForm::PreviewPlay() {
    if (game_.CarriedTile != 0) {
        SayText("You cannot score your tentative play while still carrying a letter.");
        return;
    }
    if (game_.ValidateAndScore(words_)) {
        SpeakPlayScore();
    } else {
        SayText(game_.ValidationMessage);
        game_.WordsMadeCount = 0;
    }
    RefreshBoard();
}

void TileboardForm::SpeakPlayScore() {
    // The total is read before the count is cleared. Clearing it keeps a play that was merely
    // previewed from being announced by SpeakWordsMade as words made.
    int total = game_.WordsMadeTotal();
    game_.WordsMadeCount = 0;
    if (game_.TentativeCount == RackTileCount) {
        SayTextAndWait("Congratulations! You get a bonus of " + Num(AllTilesBonus) +
                       " points for playing all 7 tiles.");
        total += AllTilesBonus;
    }
    SayText("This play will score " + Num(total) + " points.");
}

// E again in the ending state: the tiles put down or carried go back to the
// rack first, so that they count against the player.
void TileboardForm::AgreeToEnd() {
    ReturnTentativeTiles(true);
    SetGameState(gs_EndOfGameScoring);
}

void TileboardForm::EndOfGameScoresTimer() {
    SayTextAndWait(game_.PlayerCount == 1
                       ? "After application of final penalties and bonuses, here is your final score. "
                       : "After application of final penalties and bonuses, here are the final scores. ");
    SpeakScores();
    // Each number of players has its own record: three players use index 2. The clamp keeps the
    // index inside the table if the count is out of range.
    const std::size_t index = static_cast<std::size_t>(std::clamp(game_.PlayerCount, 1, MaxPlayers) - 1);
    THighScore& best = options_.HighScores[index];
    const TPlayer& winner = game_.Player(1);
    // An equal score does not replace the holder.
    if (best.Score < winner.Score) {
        PlaySoundEffect(wvTADA);
        // The old record is spoken here, so this has to come before the new score is stored.
        SayTextAndWait("Congratulations! " + winner.Name + " has beaten the high score of " + Num(best.Score) +
                       " with a grand total of " + Num(winner.Score) + " points.");
        best.Name = winner.Name.substr(0, HighScoreNameCapacity);
        best.Score = winner.Score;
        SaveOptionsReported();
    }
    // Deleted before the state changes, because the prompt for gs_GameOver checks the file and
    // would otherwise offer to rezoom the game just finished.
    if (savedGameInUse_) DeleteSavedGame();
    ClearBoardPicture();
    SetGameState(gs_GameOver);
}

void TileboardForm::SpeakWordsMade(int mode) {
    // Limits the count to the size of the table before it is used as a loop bound. With no words
    // nothing is said.
    const int count = std::clamp(game_.WordsMadeCount, 0, MaxWordsMade);
    if (count == 0) return;
    std::string text = game_.PlayerCount == 1 ? std::string("You have made the following ")
                                              : game_.Current().Name + " has made the following ";
    text += count == 1 ? " word. " : " words. ";
    for (int i = 0; i < count; ++i) {
        const TCandidateMove& w = game_.WordsMade[static_cast<std::size_t>(i)];
        // Mode 0 says the words, 1 spells them, and another value spells them phonetically.
        text += mode == 0 ? w.Word : mode == 1 ? SpellWord(w.Word) : SpellWordPhonetic(w.Word);
        text += ": " + Num(w.Score) + ". ";
    }
    text += " For a total of " + Num(game_.WordsMadeTotal()) + " points. ";
    SayTextAndWait(text);
}

void TileboardForm::SpeakScores() {
    if (GameState() == gs_None) return;
    for (int p = 1; p <= game_.PlayerCount; ++p)
        SayTextAndWait(game_.Player(p).Name + " has " + Num(game_.Player(p).Score) + " points. ");
}

// ---------------------------------------------------------------- picture

void TileboardForm::ClearBoardPicture() {
    if (view_) view_->ClearBoardPicture();
}

void TileboardForm::DrawFixedTiles() {
    // Needed after a saved game is loaded, since its tiles were not drawn by ScoreWordsTimer in
    // this picture. Tentative tiles are left out.
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c)
            if (game_.Board[r][c].IsFixed()) view_->DrawTile(r, c, game_.Board[r][c].Letter, game_.Board[r][c].IsBlank);
}

void TileboardForm::RefreshBoard() {
    // Qt's update only schedules a repaint and merges repeated requests. Code that must show a
    // change at once has to let events run, as PlayCandidateMove does after each tile.
    if (view_) view_->update();
}

}  // namespace tileboard
