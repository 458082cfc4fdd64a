// The board cursor, the active rack tile and the carried tile: moving them,
// picking up and dropping tiles, and what is said about them.
#include <algorithm>

#include "TileboardForm.h"
#include "platform/TextUtil.h"

namespace tileboard {

using namespace korvane;

namespace {

std::string Num(int n) { return std::to_string(n); }
std::string Letter(char c) { return std::string(1, c); }

const char* PremiumText(std::uint8_t premium) {
    switch (premium) {
    case pr_DoubleLetter: return "Double letter.";
    case pr_DoubleWord: return "Double word.";
    case pr_TripleLetter: return "Triple letter.";
    case pr_TripleWord: return "Triple word.";
    default: return "Empty.";
    }
}

const char* DropEndingOf(std::uint8_t premium) {
    switch (premium) {
    case pr_DoubleLetter: return " dropped onto double letter.";
    case pr_DoubleWord: return " dropped onto double word.";
    case pr_TripleLetter: return " dropped onto triple letter.";
    case pr_TripleWord: return " dropped onto triple word.";
    default: return " dropped onto board.";
    }
}

bool OnBoard(int row, int col) { return row >= 0 && row < BoardSize && col >= 0 && col < BoardSize; }

}  // namespace

void TileboardForm::ClampRackPos() {
    const int size = static_cast<int>(Rack().size());
    if (size == 0) rackPos_ = 0;
    else rackPos_ = std::clamp(rackPos_, 1, size);
}

QString TileboardForm::DropEnding() const {
    if (!OnBoard(cursorRow_, cursorCol_)) return " dropped onto board.";
    return DropEndingOf(game_.Board[cursorRow_][cursorCol_].Premium);
}

void TileboardForm::SpeakSquare() {
    if (!OnBoard(cursorRow_, cursorCol_)) return;
    const TBoardCell& cell = game_.Board[cursorRow_][cursorCol_];
    if (!cell.HasLetter()) {
        SayText(PremiumText(cell.Premium));
        return;
    }
    SayText(cell.IsBlank ? "Blank, " + LetterName(cell.Letter) : LetterName(cell.Letter));
    if (cell.Tentative) PlaySoundEffect(wvTentativeTile);
}

void TileboardForm::SpeakSquarePhonetic() {
    if (!OnBoard(cursorRow_, cursorCol_)) return;
    const TBoardCell& cell = game_.Board[cursorRow_][cursorCol_];
    const std::string word = SpellPhonetic(cell.Letter, profile().spell);
    if (!cell.HasLetter()) SayText("Empty.");
    else SayText(cell.IsBlank ? "Blank, " + word : word);
}

char TileboardForm::ActiveRackTile() {
    const std::string& rack = Rack();
    if (rackPos_ < 1 || rackPos_ > static_cast<int>(rack.size())) return 0;
    return rack[static_cast<std::size_t>(rackPos_ - 1)];
}

void TileboardForm::SpeakRackTile() {
    const char tile = ActiveRackTile();
    if (tile == 0) SayText("Rack empty.");
    else SayText(tile == BlankTile ? std::string("Blank") : LetterName(tile));
}

void TileboardForm::SpeakRackTilePhonetic() {
    const char tile = ActiveRackTile();
    if (tile == 0) SayText("Rack empty.");
    else SayText(tile == BlankTile ? std::string("Blank") : SpellPhonetic(tile, profile().spell));
}

void TileboardForm::SpeakRackTileValue() {
    const char tile = ActiveRackTile();
    if (tile == 0) {
        SayText("Rack empty.");
        return;
    }
    const int value = LetterValue(tile);
    SayText(value == 1 ? std::string("1 point.") : Num(value) + " points.");
}

void TileboardForm::ToggleActiveArea() { ActivateArea(!boardActive_); }

void TileboardForm::ActivateArea(bool board) {
    if (board != boardActive_) {
        boardActive_ = board;
        SayTextAndWait(board ? "Board." : "Rack.");
    }
    RefreshBoard();
    if (board) SpeakSquare();
    else SpeakRackTile();
}

void TileboardForm::HandleArrowKey(const KeyEvent& key) {
    gameSaved_ = false;
    if (GameState() != gs_Playing && GameState() != gs_Exchanging) return;
    const bool shift = key.shift == ssShift;
    if (!(key.shift == ssNone || key.shift == ssAlt || shift)) return;
    if (boardActive_) {
        int dr = 0, dc = 0;
        const char* edgeText = "";
        switch (key.key) {
        case VK_LEFT: dc = -1; edgeText = "Left edge of board."; break;
        case VK_RIGHT: dc = 1; edgeText = "Right edge of board."; break;
        case VK_UP: dr = -1; edgeText = "Top of board."; break;
        case VK_DOWN: dr = 1; edgeText = "Bottom of board."; break;
        default: return;
        }
        if (!OnBoard(cursorRow_ + dr, cursorCol_ + dc)) {
            PlaySoundEffect(wvEdgeOfBoard);
            return;
        }
        if (shift) {
            while (OnBoard(cursorRow_ + dr, cursorCol_ + dc)) {
                cursorRow_ += dr;
                cursorCol_ += dc;
            }
            RefreshBoard();
            SayText(edgeText);
            return;
        }
        cursorRow_ += dr;
        cursorCol_ += dc;
        RefreshBoard();
        SpeakSquare();
        return;
    }

    std::string& rack = Rack();
    const int size = static_cast<int>(rack.size());
    switch (key.key) {
    case VK_LEFT:
    case VK_RIGHT: {
        if (size == 0) {
            SayText("Rack empty.");
            return;
        }
        const int step = key.key == VK_LEFT ? -1 : 1;
        const int to = rackPos_ + step;
        if (to < 1 || to > size) {
            PlaySoundEffect(wvEdgeOfBoard);
            return;
        }
        if (shift) {
            std::swap(rack[static_cast<std::size_t>(rackPos_ - 1)], rack[static_cast<std::size_t>(to - 1)]);
            rackPos_ = to;
            const bool blank = rack[static_cast<std::size_t>(to - 1)] == BlankTile;
            SayText(std::string(blank ? "Blank" : "Letter") + (step < 0 ? " moved left." : " moved right."));
        } else {
            rackPos_ = to;
            SpeakRackTile();
        }
        RefreshBoard();
        return;
    }
    case VK_UP:
        if (shift) SpeakRackTilePhonetic();
        else SpeakRackTile();
        return;
    case VK_DOWN:
        if (!shift) SpeakRackTileValue();
        return;
    default: return;
    }
}

// Page Up, Page Down, Home and End.
void TileboardForm::HandlePageKey(const KeyEvent& key) {
    if (GameState() != gs_Playing && GameState() != gs_Exchanging) return;
    if (boardActive_) {
        int distance = 0;
        if (key.shift == ssNone) distance = 4;
        else if (key.shift == ssShift) distance = 8;
        else return;
        const char direction = key.key == VK_PRIOR ? 'U' : key.key == VK_NEXT ? 'D' : key.key == VK_END ? 'R' : 'L';
        MultipleMove(std::string(1, direction) + Num(distance));
        return;
    }
    if (key.key != VK_HOME && key.key != VK_END) return;
    if (!(key.shift == ssNone || key.shift == ssShift || key.shift == ssAlt)) return;
    const int size = static_cast<int>(Rack().size());
    rackPos_ = size == 0 ? 0 : key.key == VK_HOME ? 1 : size;
    RefreshBoard();
    SpeakRackTile();
}

void TileboardForm::PickUpOrDrop() {
    if (GameState() != gs_Playing) return;
    std::string& rack = Rack();
    if (boardActive_) {
        if (!OnBoard(cursorRow_, cursorCol_)) return;
        TBoardCell& cell = game_.Board[cursorRow_][cursorCol_];
        if (game_.CarriedTile != 0) {
            if (cell.HasLetter()) {
                SayText("You cannot drop a tile on an already occupied square.");
                return;
            }
            if (game_.CarriedTile == BlankTile) {
                SetGameState(gs_Blank);
                return;
            }
            const char letter = game_.CarriedTile;
            if (!game_.PlaceTentativeTile(cursorRow_, cursorCol_, letter, false)) return;
            game_.CarriedTile = 0;
            gameSaved_ = false;
            PlaySoundEffect(wvTileClick);
            RefreshBoard();
            SayTextAndWait("Letter " + Letter(letter) + DropEnding().toStdString());
            if (dropSwitchesToRack_) {
                dropSwitchesToRack_ = false;
                ActivateArea(false);
            }
            return;
        }
        if (!cell.HasLetter()) {
            SayText("There is nothing to pick up.");
            return;
        }
        if (!cell.Tentative) {
            SayText("You cannot pick up a fixed letter.");
            return;
        }
        const char tile = game_.RemoveTentativeTile(cursorRow_, cursorCol_);
        game_.CarriedTile = tile;
        gameSaved_ = false;
        suggestedMove_ = TCandidateMove{};
        findRow_ = 0;
        findCol_ = -1;
        PlaySoundEffect(wvTileClick);
        RefreshBoard();
        SayText(tile == BlankTile ? std::string("Blank tile picked up from board.")
                                  : "Letter " + Letter(tile) + " picked up from board.");
        return;
    }

    if (game_.CarriedTile != 0) {
        const char tile = game_.CarriedTile;
        PlaySoundEffect(wvTileClick);
        rack.push_back(tile);
        SortRack(rack, game_.Current().RackOrder);
        game_.CarriedTile = 0;
        rackPos_ = static_cast<int>(rack.size());
        gameSaved_ = false;
        RefreshBoard();
        SayText(tile == BlankTile ? std::string("Blank tile returned to tile rack.")
                                  : "Letter " + Letter(tile) + " returned to tile rack.");
        return;
    }
    if (rackPos_ < 1 || rackPos_ > static_cast<int>(rack.size())) {
        SayText("Rack empty.");
        return;
    }
    PlaySoundEffect(wvTileClick);
    const char tile = rack[static_cast<std::size_t>(rackPos_ - 1)];
    rack.erase(static_cast<std::size_t>(rackPos_ - 1), 1);
    game_.CarriedTile = tile;
    ClampRackPos();
    gameSaved_ = false;
    // Waited for, so that "Board." does not cut it off.
    SayTextAndWait(tile == BlankTile ? std::string("Blank tile picked up from tile rack.")
                                     : "Letter " + Letter(tile) + " picked up from tile rack.");
    ActivateArea(true);
}

void TileboardForm::DropBlank(const KeyEvent& key) {
    if (!key.isLetter()) return;
    const char letter = static_cast<char>(key.key);
    if (!game_.PlaceTentativeTile(cursorRow_, cursorCol_, letter, true)) return;
    game_.CarriedTile = 0;
    gameSaved_ = false;
    RefreshBoard();
    SayTextAndWait("Letter " + LetterName(letter) + DropEnding().toStdString());
    if (dropSwitchesToRack_) {
        dropSwitchesToRack_ = false;
        ActivateArea(false);
    }
    SetGameState(gs_Playing, false);
}

// ---------------------------------------------------------------- go to

void TileboardForm::StartGoTo() {
    if (GameState() != gs_Playing && GameState() != gs_NextPlayer) {
        PlaySoundEffect(wvError);
        SpeakStatePrompt();
        return;
    }
    boardActive_ = true;
    goToEntry_.clear();
    SetGameState(gs_GoTo);
}

void TileboardForm::LeaveGoTo() { SetGameState(prevState_, false); }

void TileboardForm::GoToKey(const KeyEvent& key) {
    if (key.key == VK_SHIFT) return;
    if (key.key == VK_ESCAPE) {
        SayText("Go To has been cancelled.");
        LeaveGoTo();
        return;
    }
    if (key.is(VK_F2)) {
        RepeatLastText();
        return;
    }
    if (key.is(VK_F2, ssShift)) {
        if (goToEntry_.empty()) SayText("Hit a letter key, ay through oh. Hit Escape to cancel.");
        else if (goToEntry_.size() == 1) SayText("Enter a digit 0 through 9. Hit Escape to cancel.");
        else
            SayText("Enter a digit 0 through 5 to complete the column number, or hit Enter to terminate a single "
                    "column number. Hit Escape to cancel.");
        return;
    }
    const char c = key.character();
    if (goToEntry_.empty()) {
        if (key.key >= 'A' && key.key <= 'O') {
            goToEntry_.push_back(c);
            SayText(LetterName(c));
        } else if (key.key == 'X') {
            if (!game_.LastMoveValid) {
                SayTextAndWait("Nobody has yet played. Go to has been cancelled.");
                LeaveGoTo();
                return;
            }
            cursorRow_ = game_.LastMove.Row;
            cursorCol_ = game_.LastMove.Col;
            boardActive_ = true;
            LeaveGoTo();
            SpeakLastMove();
        } else if (key.key == 'S') {
            if (suggestedMove_.Word.empty()) {
                SayText("There is no word to suggest. Go to has been cancelled.");
                LeaveGoTo();
                return;
            }
            cursorRow_ = suggestedMove_.Row;
            cursorCol_ = suggestedMove_.Col;
            boardActive_ = true;
            LeaveGoTo();
            SayTextAndWait("Start of suggested word.");
            SpeakSquare();
        } else {
            PlaySoundEffect(wvError);
            SayText("You must hit a letter key, ay through oh, or ecks, or hit Escape to cancel.");
        }
        return;
    }
    if (goToEntry_.size() == 1) {
        if (c >= '0' && c <= '9') {
            goToEntry_.push_back(c);
            SayText(Letter(c));
        } else {
            PlaySoundEffect(wvError);
            SayText("You must enter a digit 0 through 9, or hit Escape to cancel.");
        }
        return;
    }
    if (key.key == VK_RETURN) {
        GoToSquare();
    } else if (c >= '0' && c <= '5') {
        goToEntry_.push_back(c);
        GoToSquare();
    } else {
        SayText("You must either enter a digit between 0 and 5 to complete the column number, or hit Enter to "
                "terminate a single digit column number. Hit Escape to cancel.");
    }
}

void TileboardForm::GoToSquare() {
    const int col = goToEntry_[0] - 'A';
    const int number = std::stoi(goToEntry_.substr(1));
    if (number < 1 || number > BoardSize) {
        SayText("Column number out of range. Go To has been cancelled.");
        LeaveGoTo();
        return;
    }
    cursorRow_ = number - 1;
    cursorCol_ = col;
    LeaveGoTo();
    SpeakActiveSquare();
    SpeakSquare();
}

// ---------------------------------------------------------------- multiple move

void TileboardForm::StartMultipleMove() {
    if (GameState() != gs_Playing || !boardActive_) {
        SayText("Board must be active to move multiple squares.");
        return;
    }
    moveEntry_.clear();
    SetGameState(gs_Moving);
}

void TileboardForm::MultipleMoveKey(const KeyEvent& key) {
    if (key.key == VK_SHIFT) return;
    if (key.key == VK_ESCAPE) {
        SayText("Multiple move has been cancelled.");
        SetGameState(gs_Playing, false);
        return;
    }
    if (key.is(VK_F2)) {
        RepeatLastText();
        return;
    }
    if (key.is(VK_F2, ssShift)) {
        SayText(moveEntry_.empty()
                    ? "Hit one of the arrow keys, to indicate which way to move. Hit Escape to cancel."
                    : "Hit a digit 1 through 9, to specify how far to move. Hit Escape to cancel.");
        return;
    }
    if (moveEntry_.empty()) {
        switch (key.key) {
        case VK_LEFT: moveEntry_ = "L"; SayText("Left."); return;
        case VK_UP: moveEntry_ = "U"; SayText("Up."); return;
        case VK_RIGHT: moveEntry_ = "R"; SayText("Right."); return;
        case VK_DOWN: moveEntry_ = "D"; SayText("Down."); return;
        default:
            PlaySoundEffect(wvError);
            SayText("You must hit one of the arrow keys, or hit Escape to cancel.");
            return;
        }
    }
    const char c = key.character();
    if (c < '1' || c > '9') {
        PlaySoundEffect(wvError);
        SayText("You must hit a digit 1 through 9, or hit Escape to cancel.");
        return;
    }
    moveEntry_.push_back(c);
    SayTextAndWait(Letter(c));
    MultipleMove(moveEntry_);
    SetGameState(gs_Playing, false);
}

void TileboardForm::MultipleMove(const std::string& entry) {
    if (entry.size() != 2 || entry[1] < '1' || entry[1] > '9' || std::string("LURD").find(entry[0]) == std::string::npos) {
        SayText("Error in multiple move sequence. Multiple move has been cancelled.");
        return;
    }
    const int steps = entry[1] - '0';
    const int dr = entry[0] == 'U' ? -1 : entry[0] == 'D' ? 1 : 0;
    const int dc = entry[0] == 'L' ? -1 : entry[0] == 'R' ? 1 : 0;
    bool edge = false;
    for (int i = 0; i < steps; ++i) {
        if (!OnBoard(cursorRow_ + dr, cursorCol_ + dc)) {
            edge = true;
            break;
        }
        cursorRow_ += dr;
        cursorCol_ += dc;
    }
    if (edge) PlaySoundEffect(wvEdgeOfBoard);
    RefreshBoard();
    SpeakSquare();
}

// ---------------------------------------------------------------- find

void TileboardForm::StartFindLetter(const KeyEvent& key) {
    if (!key.isLetter()) return;
    findLetter_ = static_cast<char>(key.key);
    findRow_ = 0;
    findCol_ = -1;
    findCount_ = 0;
    SetGameState(gs_Playing, false);
    FindNextLetter();
}

void TileboardForm::FindNextLetter() {
    // At most two passes over the board: the rest of it, then from the top
    // again when something was found since the last wrap.
    for (int pass = 0; pass < 2; ++pass) {
        int index = findRow_ * BoardSize + findCol_ + 1;
        for (; index < BoardSize * BoardSize; ++index) {
            const int r = index / BoardSize, c = index % BoardSize;
            if (game_.Board[r][c].Letter != findLetter_) continue;
            findRow_ = r;
            findCol_ = c;
            ++findCount_;
            cursorRow_ = r;
            cursorCol_ = c;
            ActivateArea(true);
            return;
        }
        if (findCount_ == 0) break;
        SayTextAndWait("Search has wrapped.");
        findCount_ = 0;
        findRow_ = 0;
        findCol_ = -1;
    }
    SayText("There is no letter " + Letter(findLetter_) + " on the board.");
}

// ---------------------------------------------------------------- rack order

void TileboardForm::SortCurrentRack(int order, const char* spoken) {
    TPlayer& player = game_.Current();
    SortRack(player.Rack, order);
    player.RackOrder = static_cast<std::uint8_t>(order);
    RefreshBoard();
    SayText(spoken);
}

// ---------------------------------------------------------------- information

void TileboardForm::SpeakActiveSquare() {
    if (GameState() != gs_Playing && GameState() != gs_ComputerPlaying) {
        SayText("Active square is not applicable at this time.");
        return;
    }
    if (!boardActive_) {
        SayText("The board is not active at this time.");
        return;
    }
    SayTextAndWait(LetterName(static_cast<char>('A' + cursorCol_)) + " " + NumberWord(cursorRow_ + 1) + ". ");
}

void TileboardForm::SpeakCarriedTile() {
    if (GameState() != gs_Playing) return;
    const char tile = game_.CarriedTile;
    if (tile == 0) {
        SayText("You are not carrying a tile.");
    } else if (tile == BlankTile) {
        SayText(boardActive_ ? "You are carrying a blank tile. Hit Enter to drop it onto the board."
                             : "You are carrying a blank tile. Hit Enter to return it to the tile rack.");
    } else {
        SayText("You are carrying a letter " + Letter(tile) +
                (boardActive_ ? ", Hit Enter to drop it onto the board." : ", Hit Enter to return it to the tile rack."));
    }
}

void TileboardForm::SpeakActiveArea() {
    if (GameState() != gs_Playing) {
        SayText("Neither the board nor the tile rack is active at this time.");
        return;
    }
    SayText(boardActive_ ? "The board is active. Hit the space bar to activate the tile rack."
                         : "The tile rack is active. Hit the space bar to activate the board.");
}

void TileboardForm::SpeakPoolCount() {
    if (GameState() != gs_Playing) return;
    const int n = static_cast<int>(game_.TilePool.size());
    if (n == 0) SayText("The tile pool is empty.");
    else if (n == 1) SayText("There is 1 tile left in the tile pool.");
    else SayText("There are " + Num(n) + " tiles left in the tile pool.");
}

void TileboardForm::SpeakRackCount() {
    if (GameState() != gs_Playing) return;
    const int n = static_cast<int>(Rack().size());
    if (n == 0) SayText("Your rack is empty.");
    else if (n == 1) SayText("There is 1 tile in your rack.");
    else SayText("There are " + Num(n) + " tiles in your rack.");
}

void TileboardForm::SpeakTentativeCount() {
    if (GameState() != gs_Playing) return;
    const int n = game_.TentativeCount;
    std::string text = n == 0   ? std::string("There are no tentative tiles on the board ")
                       : n == 1 ? std::string("There is 1 tentative tile on the board ")
                                : "There are " + Num(n) + " tentative tiles on the board ";
    text += game_.CarriedTile != 0 ? " and 1 floating letter." : " and no floating letter.";
    SayText(text);
}

void TileboardForm::SpeakLastMove() {
    if (!game_.LastMoveValid) {
        PlaySoundEffect(wvError);
        return;
    }
    const TCandidateMove& m = game_.LastMove;
    SayTextAndWait("Last player played. " + m.Word + ". " + (m.Across ? "Across" : "Down") + ". starting at " +
                   LetterName(static_cast<char>('A' + m.Col)) + ". " + Num(m.Row + 1) + ".");
}

void TileboardForm::CentreCursor() {
    cursorRow_ = CentreRow;
    cursorCol_ = CentreCol;
    gameSaved_ = false;
    RefreshBoard();
    SayText("Active cell moved to the central star square.");
}

}  // namespace tileboard
