// The key dispatcher of the chess program and blind play: the square
// cursor, go to square and go to piece, typed and spacebar moves, the
// board queries, the settings keys, the key help and the preset editor's
// keys.
#include <QPlainTextEdit>
#include <QRadioButton>
#include <cctype>

#include "BoardView.h"
#include "ChessWords.h"
#include "KingsideForm.h"

namespace korvane::kingside {

namespace {

// Mode mask given as the last argument of the Speak calls, naming the game modes a text is meant
// for. ModeBit yields one bit per mode, so masks are combined with "or", as in the next constant;
// texts for all modes use gmsAll instead.
constexpr std::uint8_t kBlind = ModeBit(gm_Blind);
constexpr std::uint8_t kVoiceModes = ModeBit(gm_VisionImpaired) | ModeBit(gm_Blind);

const char* kWrongFile = "You must enter a letter \"A\" through \"H\". Try again!";
const char* kWrongRank = "You must enter a number 1 through 8. Try again!";

// A file letter A..H typed, as 0..7, or -1.
int FileKey(const KeyEvent& key) { return key.key >= 'A' && key.key <= 'H' ? key.key - 'A' : -1; }
// A rank digit 1..8 of either keyboard, as 0..7, or -1.
int RankKey(const KeyEvent& key) {
    // The typed character is compared rather than the key code, because the numeric pad has key
    // codes of its own. '1' becomes 0 and '8' becomes 7; 0 and 9 lie outside the range and give
    // -1.
    const char c = key.character();
    return c >= '1' && c <= '8' ? c - '1' : -1;
}

// The cast to unsigned char matters: tolower is undefined for a negative value other than EOF,
// which a plain char can hold.
std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// ============================================================ dispatcher

void TfrmMain::FormKeyUp(const KeyEvent& key) {
    // 1. Shift by itself is passed over.
    if (key.key == VK_SHIFT) return;
    // 2. The debug message log.
    if (key.is('T', ssShift | ssCtrl | ssAlt)) ToggleMessageLog();
    // 3. The settings keys' pending presses were cleared by the shell's
    //    marks; Ctrl and Alt let go by themselves do nothing more.
    if (key.key == VK_CONTROL || key.key == VK_MENU) return;
    const bool blind = GameMode() == gm_Blind;
    // 4. Ctrl+key: what the key does.
    if (key.shift.has(ssCtrl) && !key.shift.has(ssAlt)) {
        // This stands before all state handling, so the help for a key can be heard in the middle
        // of a go-to or a typed move without changing the state or the characters typed so far.
        SpeakKeyHelp(key.key);
        return;
    }
    // 5. Escape ends a go-to or a typed move.
    if (key.key == VK_ESCAPE && GameState >= gs_GoToFile && GameState <= gs_GoToPieceType) {
        // The test is a range over the order of the enum, so a state inserted between gs_GoToFile
        // and gs_GoToPieceType would become cancellable here too.
        SpeakAsync("Operation cancelled!", false, kBlind);
        SetGameState(gs_Playing);
        return;
    }
    // 6. Escape after the settings were read out.
    if (key.key == VK_ESCAPE && GameState == gs_CheckSettings) {
        // A game has one type, so at most one of these two texts is chosen. For another type
        // Escape only brings the state back to gs_None.
        if (Game.GameType == gt_New)
            SpeakAsync("New game cancelled. Change the settings as required, then hit N to re-start the new game.", false,
                       kBlind);
        if (Game.GameType == gt_Preset) {
            pnlSetPosition->hide();
            SpeakAsync("Preset position cancelled. Change the settings as required, then hit P to re-enter the Preset "
                       "editor.",
                       false, kBlind);
        }
        SetGameState(gs_None);
        return;
    }
    // The release of the key that answered a question is no key of the
    // game, also in the states that take every key (a quit question asked
    // during move entry).
    if (key.key == 'N' && IgnoreNextN) {
        // One release uses up the flag, so the next N is an ordinary key again. The same goes for
        // Y below.
        IgnoreNextN = false;
        return;
    }
    if (key.key == 'Y' && IgnoreNextY) {
        IgnoreNextY = false;
        return;
    }
    // 7. The states that take every key.
    switch (GameState) {
    // Each of these cases returns, so a wrong key gets the refusal of its own state and not a
    // meaning from the table below. Without this a Q typed while a rank is asked for would reach
    // close().
    case gs_PromotionPiece: PromotionPieceKey(key); return;
    case gs_GoToFile: GoToFileKey(key); return;
    case gs_GoToRank: GoToRankKey(key); return;
    case gs_GoToPieceColour: GoToPieceColourKey(key); return;
    case gs_GoToPieceType: GoToPieceTypeKey(key); return;
    case gs_FromFile:
    case gs_FromRank:
    case gs_ToFile:
    case gs_ToRank: MoveEntryKey(key); return;
    case gs_GetWhiteBlack: SideToMoveKey(key); return;
    default: break;
    }
    // 8. The key table.
    if (key.key < VK_BACK || key.key > VK_F12) return;
    const bool editing = GameState == gs_Editing;
    const bool playing = GameState == gs_Playing;
    // While the engine works on the computer's move (after X, C, or the
    // computer's first move) these keys would act on its turn: they only
    // get the note, as they do once the player's own move has come back.
    if (GameState == gs_ComputerMoving) {
        // Keys not listed here, such as the arrows, A and the F3 to F5 queries, go on to the
        // table, so the board can still be explored while the engine is thinking.
        switch (key.key) {
        case VK_BACK:
        case 'C':
        case 'H':
        case 'M':
        case 'S':
        case 'X': RefuseWhileComputerMoves(); return;
        default: break;
        }
    }
    switch (key.key) {
    case VK_BACK:
        if (blind) UndoMoves();
        return;
    case VK_RETURN:
        // Enter has two meanings, told apart by the state: in the blind editor it asks to play the
        // position, and after the settings were read out it confirms them. In the second case the
        // game type chooses between StartGame for a preset and NewGame for the rest.
        if (editing && blind) PlayPresetPosition();
        else if (GameState == gs_CheckSettings) Game.GameType == gt_Preset ? StartGame() : NewGame();
        return;
    case VK_ESCAPE:
        if (editing && blind) {
            CancelPreset();
        } else if (GameState == gs_SpaceMove) {
            // PickUpPiece only notes the man and his square and leaves BoardText alone, so there
            // is nothing to put back on the board; leaving the state is enough.
            SpeakAsync("Spacebar moving cancelled.", false, kBlind);
            SetGameState(gs_Playing);
        }
        return;
    case VK_SPACE:
        // The first press picks up and moves the state to gs_SpaceMove, the second drops. The
        // "else" keeps one press from doing both.
        if (blind && playing) PickUpPiece();
        else if (blind && GameState == gs_SpaceMove) DropPiece();
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: ArrowKey(key); return;
    case VK_DELETE:
        if (editing && blind) DeletePiece();
        return;
    case 'A': SpeakSquare(key.shift); return;
    case 'B':
        if (playing && blind) SpeakCapturedPieces('B', key.shift);
        else if (editing && blind) PlacePiece('b', key.shift);
        return;
    case 'C':
        // RefuseWhileComputerMoves returns true when the key has to be dropped. It stands second
        // so that it is asked only during a game; in other states C does nothing at all.
        if (playing && !RefuseWhileComputerMoves()) {
            SendToEngine("go");
            ShowThinking();
        }
        return;
    case 'F':
        if (GameState == gs_None && !memMoveList->toPlainText().isEmpty()) WriteMoveList();
        return;
    case 'G':
        // G alone starts go to square and Shift+G go to piece. The shift state is compared as a
        // whole, so G with Alt, for example, starts neither.
        if (playing && blind && key.shift.empty()) SetGameState(gs_GoToFile);
        else if (playing && blind && key.shift == ssShift) SetGameState(gs_GoToPieceColour);
        return;
    case 'H':
        if (playing && !RefuseWhileComputerMoves()) SetGameState(gs_Hint);
        return;
    case 'K':
        if (editing && blind) PlacePiece('k', key.shift);
        return;
    case 'L':
        if (playing && blind) SpeakSync(LastMovesText(Game.MoveTexts), true, kBlind);
        return;
    case 'M':
        if (playing && blind && !RefuseWhileComputerMoves()) SetGameState(gs_FromFile);
        return;
    case 'N':
        if (GameState == gs_None && blind) NewGame();
        else if (editing && blind) PlacePiece('n', key.shift);
        else SpeakAsync("You are already playing a game. Hit R to resign this game.", true, kBlind);
        return;
    case 'P':
        if (GameState == gs_None) SetGameState(gs_Editing);
        else if (editing && blind) PlacePiece('p', key.shift);
        return;
    case 'Q':
        // In the blind editor Q is a piece letter, and that test comes first so that placing a
        // queen cannot close the program. R below is ordered the same way, ahead of resuming and
        // resigning.
        if (editing && blind) PlacePiece('q', key.shift);
        else close();
        return;
    case 'R':
        if (editing && blind) PlacePiece('r', key.shift);
        else if (GameState == gs_None) RezoomGame();
        else if (InGameState()) ConfirmResign();
        return;
    case 'S': ConfirmSave(); return;
    case 'W':
        if (playing && blind) SpeakCapturedPieces('W', key.shift);
        return;
    case 'X':
        if (playing) SwapSides();
        return;
    case 'Y': return;  // an answer's release was taken above
    case VK_F1:
        if (key.shift.empty()) ShowHelpFile(QStringLiteral("Help/NUXHelp.htm"));
        else if (key.shift == ssShift) SpeakStatePrompt();
        else if (key.shift == ssAlt) ShowHelpFile(QStringLiteral("Help/How To Play Chess.htm"));
        return;
    // F3 to F5 hold two queries each, with Shift choosing the one about enemy men for F4 and F5,
    // and for F3 the men that can capture the one on the cursor. No mode test is needed here
    // because RunBoardQuery returns at once outside blind mode.
    case VK_F3: RunBoardQuery(key.shift.has(ssShift) ? TQuery::ThreatenedBy : TQuery::CanCapture); return;
    case VK_F4: RunBoardQuery(key.shift.has(ssShift) ? TQuery::AttackedSquare : TQuery::ProtectedSquare); return;
    case VK_F5: RunBoardQuery(key.shift.has(ssShift) ? TQuery::AttackedMan : TQuery::ProtectedMan); return;
    case VK_F6: ShowCredits(); return;
    case VK_F7:
        if (blind) SpeakStatistics();
        else ShowStatisticsDialog();
        return;
    case VK_F11:
        if (key.shift.has(ssShift)) ToggleComputerColour();
        else ToggleSkillLevel();
        return;
    case VK_F12: ToggleGameMode(); return;
    default:
        // F2, F8, Shift+F8, F9, Shift+F9 and the numeric pad's plus and minus.
        HandleCommonKey(key);
        return;
    }
}

// ================================================================ cursor

void TfrmMain::MoveCursorTo(TSquare square, bool silent) {
    // The cursor moves and the board is redrawn even when the call is silent; only the speech is
    // left out. That lets ArrowKey make a diagonal from two steps and announce just the last
    // square.
    Cursor = square;
    DXDraw->update();
    if (silent) return;
    const char man = ManAt(BoardText, square);
    std::string said = SquareName(square.file, square.rank);
    // An empty square is announced by its name alone.
    if (man != '.') said += ". " + SquareContents(man);
    SpeakAsync(said, true, kBlind);
}

void TfrmMain::SetCursorToMove(const std::string& san) {
    // When no square can be worked out for the move the cursor stays where it was. The half-move
    // count goes along because the same move text can belong to either side.
    if (const auto square = CursorSquareForMove(san, BoardText, HalfMoveCount())) MoveCursorTo(*square, true);
}

void TfrmMain::CursorStep(int df, int dr, bool silent) {
    if (GameMode() != gm_Blind) return;
    // A remembered query belongs to the square it was asked on. Forgetting it makes the next F3,
    // F4 or F5 work out a new list instead of stepping through the old one.
    lastQuery_ = TQuery::None;
    // The cursor wraps at the edges. The 8 is added first because % keeps the sign of a negative
    // operand in C++: one step left from file 0 gives (0 - 1 + 8) % 8 = 7, the H file, where -1 %
    // 8 would give -1. One step up from rank index 7 gives 16 % 8 = 0.
    MoveCursorTo({(Cursor.file + df + 8) % 8, (Cursor.rank + dr + 8) % 8}, silent);
}

void TfrmMain::CursorLeft(ShiftState shift, bool silent) {
    // With Shift the cursor jumps to the previous occupied square, and "silent" has no effect: the
    // landing square is spoken regardless.
    if (shift.has(ssShift)) NextOccupiedSquare(-1);
    else CursorStep(-1, 0, silent);
}

void TfrmMain::CursorRight(ShiftState shift, bool silent) {
    if (shift.has(ssShift)) NextOccupiedSquare(1);
    else CursorStep(1, 0, silent);
}

// Up here means towards rank 8, whichever side the player has. Turning the directions round is
// left to ArrowKey.
void TfrmMain::CursorUp(bool silent) { CursorStep(0, 1, silent); }
void TfrmMain::CursorDown(bool silent) { CursorStep(0, -1, silent); }

void TfrmMain::ArrowKey(const KeyEvent& key) {
    if (GameMode() != gm_Blind) return;
    // Seen from Black's side every direction turns round.
    const bool flip = Opts.ComputerPlays == cpWhite;
    // These four helpers take directions as the player sees them. With the computer playing white
    // and the cursor on E4, up calls CursorDown and lands on E3, and left calls CursorRight, which
    // from E4 lands on F4.
    const auto up = [&](bool silent) { flip ? CursorDown(silent) : CursorUp(silent); };
    const auto down = [&](bool silent) { flip ? CursorUp(silent) : CursorDown(silent); };
    // ssNone is passed on purpose. If the real shift state went through, the Shift that selects a
    // diagonal would be read by CursorLeft or CursorRight as a jump to the next occupied square.
    const auto left = [&] { flip ? CursorRight(ssNone) : CursorLeft(ssNone); };
    const auto right = [&] { flip ? CursorLeft(ssNone) : CursorRight(ssNone); };
    const bool shift = key.shift.has(ssShift), alt = key.shift.has(ssAlt);
    switch (key.key) {
    // Here the shift state does go through, so Shift+Left jumps between occupied squares. When the
    // board is turned round, that jump runs in the opposite index direction as well.
    case VK_LEFT: flip ? CursorRight(key.shift) : CursorLeft(key.shift); break;
    case VK_RIGHT: flip ? CursorLeft(key.shift) : CursorRight(key.shift); break;
    case VK_UP:
        if (shift) {
            // The first half of a diagonal is silent and the second half speaks. With White's
            // view, Shift+Up from E4 passes E5 without a word and announces D5. Each half wraps by
            // itself, so from A8 the way leads over A1 to H1.
            up(true);
            left();
        } else if (alt) {
            up(true);
            right();
        } else {
            up(false);
        }
        break;
    case VK_DOWN:
        if (shift) {
            // On the Down key the sideways directions are exchanged compared with Up, so
            // Shift+Down undoes Shift+Up along the same diagonal, and Alt+Down undoes Alt+Up.
            down(true);
            right();
        } else if (alt) {
            down(true);
            left();
        } else {
            down(false);
        }
        break;
    }
}

void TfrmMain::NextOccupiedSquare(int step) {
    if (GameMode() != gm_Blind) return;
    lastQuery_ = TQuery::None;
    // The search runs over the board as one row of square indexes, with a step of 1 or -1 from the
    // cursor. An empty result is taken to mean a board without men, and the cursor then stays put.
    const auto index = NextOccupiedIndex(BoardText, SquareIndex(Cursor), step);
    if (!index) {
        SpeakAsync("There are no men on the board.", false, kBlind);
        return;
    }
    MoveCursorTo(SquareOfIndex(*index), false);
}

// ================================================================ go to

void TfrmMain::GoToFileKey(const KeyEvent& key) {
    const int file = FileKey(key);
    // A wrong key leaves the state as it is, so the question stays open and the next key is tried
    // again. The other go-to and move entry steps work in the same way.
    if (file < 0) {
        SpeakSync(kWrongFile, true, kBlind);
        return;
    }
    // The file takes effect at once, before the rank is known. Escape at the rank question
    // therefore leaves the cursor on the new file and its old rank: E4, then G, A and Escape ends
    // on A4.
    Cursor.file = file;
    lastQuery_ = TQuery::None;
    DXDraw->update();
    SpeakAsync(std::string(1, char('A' + file)) + ".", false, kBlind);
    SetGameState(gs_GoToRank);
}

void TfrmMain::GoToRankKey(const KeyEvent& key) {
    const int rank = RankKey(key);
    if (rank < 0) {
        SpeakSync(kWrongRank, true, kBlind);
        return;
    }
    // The remembered query needs no reset here: GoToFileKey cleared it, and while the state is
    // gs_GoToRank the dispatcher lets no query key through.
    Cursor.rank = rank;
    DXDraw->update();
    SpeakAsync(std::string(1, char('1' + rank)) + ".", false, kBlind);
    SetGameState(gs_Playing);
}

void TfrmMain::GoToPieceColourKey(const KeyEvent& key) {
    if (key.key != 'B' && key.key != 'W') {
        SpeakSync("You must enter \"B\" for black, or \"W\" for white. Try again!", true, kBlind);
        return;
    }
    // Kept as 'B' or 'W' until the next key names the kind of piece; GoToPieceTypeKey combines the
    // two into one board letter.
    goToColour_ = char(key.key);
    SpeakAsync(key.key == 'B' ? "Black." : "White.", false, kBlind);
    lastQuery_ = TQuery::None;
    SetGameState(gs_GoToPieceType);
}

void TfrmMain::GoToPieceTypeKey(const KeyEvent& key) {
    static const struct {
        int key;
        const char* word;
    } kinds[] = {{'B', "Bishop."}, {'K', "King."}, {'N', "Night."}, {'P', "Pawn."}, {'Q', "Queen."}, {'R', "Rook."}};
    for (const auto& k : kinds) {
        if (key.key != k.key) continue;
        // Board letters are lower case for Black and upper case for White, so N after B looks for
        // 'n', and N after W looks for 'N'.
        const char letter = char(goToColour_ == 'B' ? std::tolower(k.key) : k.key);
        // The piece is said before the square is looked for.
        SpeakSync(k.word, false, kBlind);
        FindPiece(letter);
        SetGameState(gs_Playing);
        return;
    }
    SpeakSync("You must enter a piece identifier from \"B\", \"K\", \"N\", \"P\", \"Q\", or \"R\". Try again!", true,
              kBlind);
}

void TfrmMain::FindPiece(char man) {
    // If no such man is found the cursor does not move, and the go-to still ends, because the
    // caller returns to gs_Playing either way.
    const auto index = FindPieceIndex(BoardText, man, SquareIndex(Cursor));
    if (!index) {
        SpeakSync("There is no " + ColourWord(man) + " " + PieceWord(man) + " on the board.", false, kBlind);
        return;
    }
    const TSquare square = SquareOfIndex(*index);
    // The move is silent because GoToPieceTypeKey has already said the kind of piece; only the
    // name of the square is added below.
    MoveCursorTo(square, true);
    SpeakAsync(SquareName(square.file, square.rank) + ". ", false, kBlind);
}

// ============================================================ typed moves

void TfrmMain::MoveEntryKey(const KeyEvent& key) {
    // One handler serves all four entry states: the state decides whether a file or a rank is
    // expected and which state follows. For a move from E2 to E4 the keys append E, 2, E and 4 to
    // typedMove_, and the last one falls to the default case, which finishes the move.
    const bool fileWanted = GameState == gs_FromFile || GameState == gs_ToFile;
    const int value = fileWanted ? FileKey(key) : RankKey(key);
    if (value < 0) {
        SpeakSync(fileWanted ? kWrongFile : kWrongRank, true, kBlind);
        return;
    }
    const char c = fileWanted ? char('A' + value) : char('1' + value);
    typedMove_ += c;
    SpeakSync(std::string(1, c) + ".", false, kBlind);
    switch (GameState) {
    case gs_FromFile: SetGameState(gs_FromRank); break;
    case gs_FromRank: SetGameState(gs_ToFile); break;
    case gs_ToFile: SetGameState(gs_ToRank); break;
    default: FinishTypedMove(); break;
    }
}

void TfrmMain::FinishTypedMove() {
    // Typed and spacebar moves both end here. A promotion is not sent yet: typedMove_ keeps its
    // four characters and PromotionPieceKey adds the fifth. typedMove_ is held in upper case, so
    // it is lowered for the test and again for the engine.
    if (IsPromotion(BoardText, Lower(typedMove_), HalfMoveCount())) {
        SetGameState(gs_PromotionPiece);
        return;
    }
    SetGameState(gs_Playing);
    // The position is saved before the move goes out, so BoardBeforeMove holds the board as it
    // stood without the move, whatever the engine's answer later does to BoardText.
    BoardBeforeMove = BoardText;
    SendToEngine("usermove " + Lower(typedMove_));
    ShowThinking();
    lastQuery_ = TQuery::None;
}

void TfrmMain::PromotionPieceKey(const KeyEvent& key) {
    // A pawn may become only one of these four pieces; K and P are refused like any other key, and
    // the question stays open.
    if (key.key != 'Q' && key.key != 'R' && key.key != 'B' && key.key != 'N') {
        SpeakSync("You must enter \"Q\", \"R\", \"B\" or \"N\" for your promotion piece. Try again!", true, kBlind);
        return;
    }
    SpeakSync(std::string(1, char(key.key)) + ".", false, kBlind);
    typedMove_ += char(key.key);
    SetGameState(gs_Playing);
    BoardBeforeMove = BoardText;
    // The piece letter follows the two squares directly: E7E8 and Q are sent as "usermove e7e8q".
    SendToEngine("usermove " + Lower(typedMove_));
    lastQuery_ = TQuery::None;
}

void TfrmMain::PickUpPiece() {
    const char man = ManAt(BoardText, Cursor);
    if (man == '.') {
        SpeakAsync("You cannot pick up a piece from an empty square! Try again.", false, kBlind);
        return;
    }
    // White moves when the number of half moves played is even: 0 at the start of a normal game is
    // White's turn, 3 is Black's.
    const bool whiteToMove = HalfMoveCount() % 2 == 0;
    if (IsWhiteMan(man) != whiteToMove) {
        SpeakAsync("You cannot pick up your opponent's piece! Try again.", false, kBlind);
        return;
    }
    SpeakAsync("Pick up " + PieceWord(man) + " from " + SquareName(Cursor.file, Cursor.rank), false, kBlind);
    // The origin is stored because the cursor itself travels to the target with the arrow keys.
    // The man is stored with it so that DropPiece can compare colours.
    spaceFrom_ = SquareIndex(Cursor);
    spaceMan_ = man;
    SetGameState(gs_SpaceMove);
}

void TfrmMain::DropPiece() {
    const char there = ManAt(BoardText, Cursor);
    // An enemy man may be dropped on, as a capture. The origin square is refused too, since the
    // lifted man still stands there in BoardText; Escape is the way to give up the move. After a
    // refusal the piece stays picked up, and further legality is not tested here.
    if (there != '.' && IsWhiteMan(there) == IsWhiteMan(spaceMan_)) {
        SpeakAsync("You cannot drop the piece on one of your own pieces! Try again.", false, kBlind);
        return;
    }
    std::string move = ShortSquare(SquareOfIndex(spaceFrom_)) + ShortSquare(Cursor);
    // Upper case gives the move the same form that MoveEntryKey builds, so FinishTypedMove can
    // treat both alike, including the question for a promotion piece.
    for (char& c : move) c = char(std::toupper(static_cast<unsigned char>(c)));
    typedMove_ = move;
    FinishTypedMove();
}

void TfrmMain::SendPlayerMove(const std::string& move) {
    SendToEngine("usermove " + Lower(move));
    ShowThinking();
}

void TfrmMain::MakeMouseMove(TSquare from, TSquare to) {
    std::string move = ShortSquare(from) + ShortSquare(to);
    // The man is read from the target square, so BoardText must already show him there when this
    // is called; otherwise a promotion would not be noticed.
    const char man = ManAt(BoardText, to);
    if ((man == 'P' && to.rank == 7) || (man == 'p' && to.rank == 0)) {
        // The chooser is optional and is told whether the pawn is white. Without one the pawn
        // becomes a queen. The case of the letter does not matter, because SendPlayerMove lowers
        // the whole move.
        const char choice = PromotionChooser ? PromotionChooser(man == 'P') : 'q';
        move += choice;
    }
    SendPlayerMove(move);
}

// =============================================================== queries

void TfrmMain::SpeakSquare(ShiftState shift) {
    if (!shift.has(ssShift)) {
        SpeakAsync(SquareContents(ManAt(BoardText, Cursor)), false, kBlind);
        return;
    }
    // File and rank count from 0, so A1 gives 0 + 0, an even sum and a dark square, while H1 gives
    // 7 + 0, an odd sum and a light one.
    const bool light = (Cursor.file + Cursor.rank) % 2 == 1;
    SpeakAsync(SquareName(Cursor.file, Cursor.rank) + ". " + (light ? "light" : "dark") + " square.", false, kBlind);
}

void TfrmMain::SpeakCapturedPieces(char colour, ShiftState shift) {
    std::string opening;
    // The captured men belong to the side named by the key, so their captor is the other side. If
    // the computer plays black, the black men were taken by the player; if it plays white, they
    // were taken by the computer. With no computer side the listener is taken to be White.
    if (Opts.ComputerPlays == cpBlack)
        opening = colour == 'B' ? "You have captured " : "The computer has captured ";
    else if (Opts.ComputerPlays == cpWhite)
        opening = colour == 'B' ? "The computer has captured " : "You have captured ";
    else
        opening = colour == 'B' ? "You have captured " : "The other player has captured ";
    const std::string& men = colour == 'B' ? Game.CapturedBlack : Game.CapturedWhite;
    // Shift chooses the order of capture in place of the grouped order, as the key help for B and
    // W describes.
    SpeakSync(CapturedPiecesText(opening, men, shift.has(ssShift)), false, kBlind);
}

void TfrmMain::RunBoardQuery(TQuery query) {
    if (GameMode() != gm_Blind) return;
    const TQueryInfo& info = QueryInfo(query);
    const auto speakEntry = [&] {
        // queryPosition_ counts from 1, hence the subtraction. An empty list is answered with the
        // query's own "none" text and never indexed.
        if (queryList_.empty())
            SpeakSync(info.none, false, kBlind);
        else
            SpeakSync(QueryAnswer(query, queryList_[queryPosition_ - 1]), info.remembered, kBlind);
    };
    if (lastQuery_ == query) {
        // Pressing the same key again moves to the next entry and wraps at the end: with three
        // entries, position 1 becomes 2, 2 becomes 3, and 3 % 3 + 1 is 1 again. The test for an
        // empty list also prevents a division by zero.
        if (!queryList_.empty()) queryPosition_ = queryPosition_ % queryList_.size() + 1;
        speakEntry();
        return;
    }
    const bool occupied = ManAt(BoardText, Cursor) != '.';
    // Some queries need a man on the cursor square and the others need it empty. A refusal leaves
    // lastQuery_ and the old list untouched.
    if (occupied != info.needsMan) {
        SpeakSync(info.wrongSquare, info.remembered, kBlind);
        return;
    }
    // Remembered even if the list turns out empty, so a repeated press gives the same answer
    // without a new search. Code that moves the cursor or plays a move must set lastQuery_ back to
    // None, or the old list would be read out for a new situation.
    lastQuery_ = query;
    queryList_ = RunQuery(BoardText, query, Cursor, HalfMoveCount() % 2 == 0);
    queryPosition_ = 1;
    speakEntry();
}

// ============================================================== settings

void TfrmMain::ToggleSkillLevel() {
    // TwoPressToggle is true when the press is to change the setting; otherwise the current level
    // is only spoken. The closing sentence comes after the change, so it names the new level, or
    // the unchanged one after a refusal.
    if (TwoPressToggle(tgSkill_)) {
        if (GameState != gs_None) {
            SpeakSync("You cannot change the skill level when you are playing a game.", false, kBlind);
        } else {
            const std::string name = SkillLevelName(Opts.SkillLevel);
            // The next level is chosen by the name of the present one, not by its number, so a
            // rating that is not one of these values still leads to a defined step. A name other
            // than the four listed goes to 600, which closes the circle.
            Opts.SkillLevel = name == "Beginner"       ? 1000
                              : name == "Novice"       ? 1400
                              : name == "Intermediate" ? 1900
                              : name == "Advanced"     ? 2300
                                                       : 600;
            SaveOptionsReported();
            ApplyOptions();
        }
    }
    SpeakAsync("The computer skill level is set to " + SkillLevelName(Opts.SkillLevel), false, gmsAll);
}

void TfrmMain::ToggleComputerColour() {
    if (TwoPressToggle(tgColour_)) {
        if (GameState != gs_None) {
            SpeakSync("You cannot change the color you are playing, during a game.", false, kBlind);
        } else {
            // The order is nobody, white, black and back to nobody. ArrowKey reads this setting as
            // well, so the change to white also turns the arrow directions round.
            Opts.ComputerPlays = Opts.ComputerPlays == cpNobody ? cpWhite
                                 : Opts.ComputerPlays == cpWhite ? cpBlack
                                                                 : cpNobody;
            SaveOptionsReported();
            ApplyOptions();
        }
    }
    SpeakComputerColour();
}

void TfrmMain::SpeakComputerColour() {
    const char* text = Opts.ComputerPlays == cpNobody
                           ? "You are set to play white. Your human opponent is set to play Black."
                       : Opts.ComputerPlays == cpWhite ? "You are set to play black. The computer is set to play white."
                                                       : "You are set to play white. The computer is set to play black.";
    SpeakAsync(text, false, gmsAll);
}

void TfrmMain::ToggleGameMode() {
    if (TwoPressToggle(tgGameMode_)) {
        // The modes follow each other as sighted, blind, vision impaired and sighted again. Unlike
        // the two F11 settings, no game state is tested, so the key also works during a game.
        switch (Opts.GameMode) {
        case gm_Sighted: Opts.GameMode = gm_Blind; break;
        case gm_VisionImpaired:
            Opts.GameMode = gm_Sighted;
            // The stored window state goes with the call that shows the window, 0 with normal and
            // 2 with maximized. Both options are set before SaveOptionsReported, so that mode and
            // window are saved together.
            Opts.WindowState = 0;
            showNormal();
            break;
        default:
            Opts.GameMode = gm_VisionImpaired;
            Opts.WindowState = 2;
            showMaximized();
            break;
        }
        SaveOptionsReported();
        SetGameMode(Opts.GameMode);
        SetControlsEnabled();
    }
    SpeakGameMode();
}

void TfrmMain::SpeakGameMode() {
    // Pending window events, such as those from a resize just made by ToggleGameMode, are handled
    // first, because the SpeakSync below holds on until its text is finished.
    ProcessMessages();
    const char* text = Opts.GameMode == gm_Sighted ? "The game is set for sighted players. Use the mouse to control the game."
                       : Opts.GameMode == gm_VisionImpaired
                           ? "The game mode is set for vision impaired players. Use the mouse to control the game."
                           : "The game mode is set for blind players. Use the keyboard for input.";
    // Both texts are heard: the first is finished before the second.
    SpeakSync(text, true, gmsAll);
    SpeakAsync("Hit F 12 again to change the game mode.", false, gmsAll);
}

// ============================================================== key help

void TfrmMain::SpeakKeyHelp(int key) {
    // Help still being read is cut off first, so someone trying one key after another hears the
    // newest text at once.
    StopSpeech();
    const auto blind = [this](const char* text) { SpeakAsync(text, false, kBlind); };
    const auto all = [this](const char* text) { SpeakAsync(text, false, gmsAll); };
    // Raw key codes are compared here, so the numeric pad needs its own range: VK_NUMPAD0 + 1 is
    // the pad's 1. 0 and 9 are no ranks and fall through to the default text.
    if ((key >= '1' && key <= '8') || (key >= VK_NUMPAD0 + 1 && key <= VK_NUMPAD0 + 8))
        return blind("Hit this key to enter the rank number when using the Go To function or entering a move.");
    switch (key) {
    case VK_BACK: return blind("Hit the backspace key to take back your last move and the computer's last move.");
    case VK_RETURN:
        return blind("Hit the Enter key while in the Pre-set editor, to play the pre-set position you have just created.");
    case VK_ESCAPE:
        return blind("Hit the escape key during a move or go to sequence to cancel the operation. Hit the escape key "
                     "while you are in the Pre-set editor, to cancel without playing the pre-set position.");
    case VK_SPACE:
        return blind("Hit the spacebar while playing a game, to pick up the piece on the current square. Hit the "
                     "spacebar again to drop the piece onto the current square.");
    case VK_LEFT:
        return blind("Hit the left arrow key to move the current square one square to the left. Hit Shift left arrow "
                     "while playing a game, to move to the previous occupied square.");
    case VK_UP:
        return blind("Hit the up arrow key to move the current square one square up. Hit Shift up arrow to move "
                     "diagonally north-west. Hit Alt up arrow to move diagonally north-east.");
    case VK_RIGHT:
        return blind("Hit the right arrow key to move the current square one square to the right. Hit Shift right "
                     "arrow while playing a game, to move to the next occupied square.");
    case VK_DOWN:
        return blind("Hit the down arrow key to move the current square one square down.Hit Shift down arrow to move "
                     "diagonally south-east. Hit Alt down arrow to movediagonally south-west.");
    case VK_DELETE:
        return blind("Hit the Delete key while in the Pre-set editor, to delete the piece on the current square.");
    case 'A':
        return blind("Hit the \"A\" key while playing a game, to hear which man is on the current square. The \"A\" "
                     "key is also used to specify the file letter, when using the Go To function or entering a move. "
                     "Hit shift \"A\" while playing a game, to find out the current square ident and its color. ");
    case 'B':
        return blind("Hit the B key to specify the file letter, when using the Go To Square function, or entering a "
                     "move. Hit the B key to specify Black, or Bishop, when using the Go To Piece function. Hit the B "
                     "key while playing a game, to hear which black pieces have been captured so far. They will be "
                     "spoken in the order Queen, Rook, Knight, Bishop, Pawn and grouped. Hit Shift B to hear which "
                     "black pieces have been captured, in the order they were captured.");
    case 'C':
        return blind("Hit the C key to specify the file letter, when using the Go To function or entering a move. Hit "
                     "the C key to force the computer to make the next move.");
    case 'D':
    case 'E': return blind("Hit this key to specify the file letter, when using the Go To function or entering a move.");
    case 'F': return all("Hit the F key after completing a game, to dump the move list to a text file ready for printing.");
    case 'G':
        return blind("Hit the G key to specify the file letter, when using the Go To function or entering a move. Hit "
                     "the G key to initiate the Go To function.");
    case 'H':
        return blind("Hit the H key to specify the file letter, when using the Go To function or entering a move. Hit "
                     "the H key while playing a game to get the computer to suggest your next move.");
    case 'K': return blind("Hit the K key when using the Go To Piece function, to specify a King.");
    case 'L': return blind("Hit the L key to hear your last move and the computer's last move.");
    case 'M': return blind("Hit the M key during a game to tell the computer you are about to enter your move. ");
    case 'N':
        return blind("Hit the N key when not playing a game, to start a new game. Hit the N key when using the Go To "
                     "Piece function, to specify a Knight. ");
    case 'P':
        // The editor exists in every mode while go to piece is for blind play, so the two texts
        // carry different masks. The first is spoken synchronously so that the second follows it.
        SpeakSync("Hit the P key when not playing a game, to invoke the Pre-set editor. ", false, gmsAll);
        return blind("Hit the P key when using the Go To Piece function, to specify a Pawn. ");
    case 'Q':
        return blind("Hit the Q key to quit Korvane Kingside. Hit the Q key when using the Go To Piece function, to "
                     "specify a Queen. ");
    case 'R':
        return blind("Hit the R key while playing a game, to resign and concede the game to the computer. Hit the R key "
                     "before starting a new game, to resume a previously saved game. Hit the R key when using the Go "
                     "To Piece function, to specify a Rook. ");
    case 'S': return blind("Hit the S key while playing a game, to save the current game to your hard drive.");
    case 'W':
        return blind("Hit the W key while playing a game, to hear which white pieces have been captured so far. They "
                     "will be spoken in the order Queen, Rook, Knight, Bishop, Pawn and grouped. Hit the W key to "
                     "specify White, when using the Go To Piece function. Hit Shift W to hear which white pieces have "
                     "been captured, in the order they were captured.");
    case 'X': return blind("Hit the X key to exchange sides and let the computer play your pieces.");
    case VK_ADD: return all("Hit the plus key on the numeric keypad to increase the voice rate.");
    case VK_SUBTRACT: return all("Hit the minus key on the numeric keypad to decrease the voice rate.");
    case VK_F1:
        return all("Hit F 1 to display the on-line help. Hit Shift F 1 to hear your main options. Hit Alt F 1 to "
                   "display the How To Play Chess document.");
    case VK_F2: return blind("Hit F 2 to repeat the last thing spoken.");
    case VK_F3:
        return blind("Hit F 3 repeatedly to find which enemy men, the man on the current square can capture. Hit Shift "
                     "F 3 repeatedly to find which enemy men can capture the man on the current square. ");
    case VK_F4:
        return blind("Hit F 4 repeatedly when the current square is empty, to find which of your men are protecting "
                     "this square. Hit Shift F 4 repeatedly when the current square is empty, to find which enemy men "
                     "are attacking this square.");
    case VK_F5:
        return blind("Hit F 5 repeatedly when the current square is occupied, to find out which friendly men are "
                     "protecting this man. Hit Shift F 5 repeatedly when the current square is occupied, to find out "
                     "which enemy men are attacking this man.");
    case VK_F6: return all("Hit F 6 to hear the program credits and version number.");
    case VK_F7:
        return all("Hit F 7 to hear your latest statistics. Hit F 7 again without first hitting any other key, to "
                   "reset your statistics to zero.");
    case VK_F8: return all("Hit F 8 to decrease the voice rate. Hit Shift F 8 to increase the voice rate.");
    case VK_F9:
        return all("Hit F 9 to hear the current setting of the background music option. Hit F 9 again, without first "
                   "hitting any other key, to toggle the background music on and off. Hit Shift F 9 to hear the "
                   "current setting of the sound effects option. Hit Shift F 9 again to toggle the sound effects "
                   "option on and off.");
    case VK_F11:
        return blind("Hit F 11 to hear the current setting of the computer skill level. Hit F 11 again without first "
                     "hitting any other key, to cycle through the computer skill levels. Hit Shift F 11 to hear the "
                     "current setting of which color the computer will play. Hit Shift F 11 again, without first "
                     "hitting any other key, to cycle through white, black, none.");
    case VK_F12:
        return all("Hit F 12 to hear the current setting of the game mode. Hit F 12 again, without first hitting any "
                   "other key, to change the game mode.");
    default: return blind("This key is not used by Korvane Kingside.");
    }
}

// ========================================================= preset editor

std::string TfrmMain::BuildFen() const { return kingside::BuildFen(BoardText, rbtnWhiteFirst->isChecked()); }

// The whole position is sent after each change, so the engine needs no account of single
// placements. The side to move comes from the White-first button at the moment of the call.
void TfrmMain::SendPresetPosition() { SendToEngine("SETFEN " + BuildFen()); }

void TfrmMain::EnterEditor() {
    pnlSetPosition->show();
    pnlSetPosition->raise();
    pnlSetPosition->setEnabled(true);
    pnlSighted->show();
    pnlSighted->setEnabled(true);
    SetControlsEnabled();
    if (GameMode() != gm_Blind) memMoveList->setFocus();
    ProcessMessages();
    if (GameMode() == gm_Blind) {
        // The panel was shown and enabled above for all modes; blind play works the editor by
        // keys, so it is taken away again here.
        pnlSighted->hide();
        pnlSighted->setEnabled(false);
        SpeakAsync("Pre-set a position. Hit Enter to play the position. Hit ESC to cancel without playing.", true,
                   kBlind);
    }
    // A board that already belongs to a preset is kept, so coming back to the editor continues
    // with the men placed before. Anything else is cleared in the engine and in BoardText
    // together, which keeps the two in step.
    if (Game.GameType != gt_Preset) {
        SendToEngine("clear");
        BoardText = kEmptyBoard;
        Game.GameType = gt_Preset;
    }
    DXDraw->update();
}

bool TfrmMain::PlacePresetMan(char man, TSquare square) {
    const std::string refusal = PresetPlacementRefusal(BoardText, man, square);
    // An empty text means the placement is allowed. The test comes before any change, so a refused
    // man leaves both the board and the engine as they were, and the false result tells PlacePiece
    // not to announce him.
    if (!refusal.empty()) {
        ReportFailure(QString::fromStdString(refusal));
        return false;
    }
    // The board must be changed first, because SendPresetPosition builds its text from BoardText.
    PutMan(BoardText, square, man);
    SendPresetPosition();
    DXDraw->update();
    return true;
}

void TfrmMain::RemovePresetMan(TSquare square) {
    // The dot marks an empty square. Removing from a square that is already empty changes nothing
    // and just sends the same position again.
    PutMan(BoardText, square, '.');
    SendPresetPosition();
    DXDraw->update();
}

void TfrmMain::PlacePiece(char letter, ShiftState shift) {
    if (GameMode() != gm_Blind) return;
    // A man is not replaced in one step: the square has to be cleared with Delete first.
    if (ManAt(BoardText, Cursor) != '.') {
        SpeakSync("The current square is already occupied.", false, kVoiceModes);
        return;
    }
    // The key table passes lower-case letters, which stand for black men; Shift makes them white.
    // Q places a black queen and Shift+Q a white one.
    const char man = shift.has(ssShift) ? char(std::toupper(letter)) : letter;
    if (!PlacePresetMan(man, Cursor)) return;
    // The cursor stays on its square; the call is made to speak the square with the man now on it.
    // DeletePiece does the same and is answered with the square's name alone.
    MoveCursorTo(Cursor, false);
}

void TfrmMain::DeletePiece() {
    if (GameMode() != gm_Blind) return;
    RemovePresetMan(Cursor);
    MoveCursorTo(Cursor, false);
}

void TfrmMain::PlayPresetPosition() {
    // Both kings are required in every mode, and this is tested before the side to move is asked
    // for.
    if (BoardText.find('K') == std::string::npos || BoardText.find('k') == std::string::npos) {
        SpeakAsync(kMinimumPositionText, true, gmsAll);
        return;
    }
    if (GameMode() == gm_Blind) {
        // Blind play asks for the side with a key, so the remaining checks wait until
        // SideToMoveKey has the answer. The other modes read the side from the radio button and
        // are checked right here.
        SetGameState(gs_GetWhiteBlack);
        return;
    }
    const std::string refusal = PresetPlayRefusal(BoardText, rbtnWhiteFirst->isChecked());
    if (!refusal.empty()) {
        ReportFailure(QString::fromStdString(refusal));
        return;
    }
    StartGame();
}

void TfrmMain::SideToMoveKey(const KeyEvent& key) {
    if (key.key != 'W' && key.key != 'B') {
        SpeakAsync("You must enter \"B\" for black to move first, or \"W\" for white to move first.", true, kBlind);
        return;
    }
    // The radio button is set from the key so that BuildFen, which reads the button, uses the side
    // chosen by keyboard.
    const bool white = key.key == 'W';
    (white ? rbtnWhiteFirst : rbtnBlackFirst)->setChecked(true);
    SpeakSync(white ? "White will move first." : "Black will move first.", false, kBlind);
    // The check depends on the side to move, so a position refused with White to move may be
    // accepted with Black, and the player can press Enter again and answer differently.
    const std::string refusal = PresetPlayRefusal(BoardText, white);
    if (!refusal.empty()) {
        // Back to the editor, which stays open.
        SpeakAsync(refusal, true, kBlind);
        // The state is assigned directly and not through SetGameState, so nothing tied to entering
        // a state is run, and the men already placed remain.
        GameState = gs_Editing;
        return;
    }
    StartGame();
}

void TfrmMain::CancelPreset() {
    pnlSetPosition->hide();
    pnlSetPosition->setEnabled(false);
    SetControlsEnabled();
    // A man still held by the mouse is let go, so that no drag outlives the editor.
    if (DXDraw->Dragging) DXDraw->DropMan();
    ProcessMessages();
    // Spoken synchronously, so the message is finished before the prompt below. The state is
    // changed in between, so that the prompt is given for gs_None and not for the editor.
    SpeakSync("Pre-set position has been cancelled.", true, kBlind);
    SetGameState(gs_None);
    SpeakStatePrompt();
}

}  // namespace korvane::kingside
