/*
 * Runs the spoken team editor: a matrix of eleven players by four columns, driven by key releases
 * and answered through the host's speech and display. FormKeyUp offers a key to the handler of the
 * current mode first and to the common commands only if that declines, so letters typed into a
 * name are never taken as commands. SetOpsMode is the usual way between modes, doing the entry
 * work and then speaking the prompt; a few paths set the mode directly to avoid that work. The
 * team in the matrix, the active cell, the name being typed and the list of team files are shared
 * by the handlers. Create must run first.
 */
#include "TeamBuilder.h"

#include <array>
#include <cctype>
#include <utility>

#include "TextUtil.h"

namespace korvane::oversmatch {

namespace {

std::string N(int n) { return std::to_string(n); }

using Bowling = std::pair<std::uint8_t, std::uint8_t>;  // style, strength

// The seven bowling states in the order Shift+Up steps through them: by
// style on the style column, by strength on the strength column.
constexpr std::array<Bowling, 7> kStyleOrder = {
    {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}};
// The same seven states as above in another order. Both tables hold only pairs with style and
// strength both set or both zero, so stepping through them cannot break that team rule.
constexpr std::array<Bowling, 7> kStrengthOrder = {
    {{0, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}};

constexpr const char* kNoTeams = "There are no teams to load. Hit N to create a new team.";

}  // namespace

// Serves batting and bowling strength alike, since both number strong, medium and weak as 1 to 3.
// Any other value reads as None.
const char* StrengthWord(std::uint8_t strength) {
    switch (strength) {
    case 1: return "Strong";
    case 2: return "Medium";
    case 3: return "Weak";
    default: return "None";
    }
}

const char* StyleWord(std::uint8_t style) {
    switch (style) {
    case 1: return "Pace";
    case 2: return "Spin";
    default: return "None";
    }
}

// Reads no folder and speaks nothing; the list and the starting team are filled in by Create.
TeamBuilder::TeamBuilder(BuilderHost& host, std::string teamsFolder)
    : host_(host), teamsFolder_(std::move(teamsFolder)) {}

// The team has an empty name and no bowlers, so it cannot be saved before five players are given a
// bowling style.
TTeam TeamBuilder::DefaultTeam() {
    TTeam t;
    for (int i = 0; i < kPlayers; ++i) {
        TPlayerInfo& p = t.TeamInfo[std::size_t(i)];
        // 64 + 0 + 1 = 65 is the letter A, so the eleven names run from "Player A." to "Player
        // K.".
        p.PlayerName = std::string("Player ") + char(64 + i + 1) + ".";
        p.BattingStrength = batstrength_Medium;
    }
    return t;
}

// Has to be called after each change to the folder, because both the loading list and the test for
// an existing name work on this copy and not on the disk.
void TeamBuilder::RefreshTeamsList() { TheTeamsList = ListTeamFiles(teamsFolder_); }

void TeamBuilder::Create() {
    RefreshTeamsList();
    TheTeamsListIndex = 0;
    TheTeam = DefaultTeam();
    host_.Redraw();
    // Entering om_None sets the default team and redraws once more, then speaks the opening
    // prompt.
    SetOpsMode(om_None);
}

// Some prompts take in the team's name or the active row, so these must be up to date before the
// prompt is asked for. Shift+F2 uses the same text to tell the user again what to do.
std::string TeamBuilder::ModePrompt(TOpsMode mode) const {
    switch (mode) {
    case om_None:
        return "You are in the Team Builder. Hit N to create a new team. Hit L to load an existing team. Hit X to "
               "exit the Team Builder.";
    case om_New: return "Enter a name for the new team.";
    case om_LoadTeam: return "Use the up and down arrows to read the teams. Space bar to load.";
    case om_Edit: return "Edit team " + TheTeam.TeamName + ".";
    case om_PlayerName: return "Edit the name of player " + N(ActiveRow) + ".";
    case om_TeamName: return "Edit the team name.";
    case om_ConfirmTeamName:
        return "The team name " + TheTeam.TeamName +
               " already exists. Hit the S key again to replace. Hit Escape to cancel.";
    case om_ConfirmDelete: return "Hit the D key again to delete. Hit Escape to cancel.";
    case om_Exiting: return "Hit X again to exit the Team Builder without saving. Hit Escape to cancel.";
    }
    return {};
}

// The typed name is changed through here and nowhere else in these handlers, which keeps the entry
// field on screen equal to NameString.
void TeamBuilder::SetNameString(std::string s) {
    NameString = std::move(s);
    host_.ShowNameEntry(NameString);
}

void TeamBuilder::SetOpsMode(TOpsMode mode) {
    // Only one step back is remembered. Name entry and the confirmations return to this mode, so a
    // detour through a further mode replaces it.
    OldOpsMode = OpsMode;
    OpsMode = mode;
    switch (mode) {
    case om_None:
        // Leaving for om_None drops the team in the matrix, so anything that still needs its name
        // must be said before this mode is entered.
        TheTeam = DefaultTeam();
        host_.Redraw();
        break;
    case om_New: SetNameString(""); break;
    // Starts at the head of the list each time, which also keeps the index valid if the list has
    // become shorter since.
    case om_LoadTeam: TheTeamsListIndex = 0; break;
    case om_Edit:
        // Entering the edit mode always moves to the name of player 1. Code that wants to keep the
        // user's cell therefore sets OpsMode itself instead of calling SetOpsMode.
        ActiveRow = 1;
        ActiveCol = 1;
        host_.Redraw();
        // The mode's prompt follows at once: heard to its end, not cut off.
        host_.SayAndWait(ActiveCellText());
        break;
    // The entry field opens with the present name, so it can be corrected and need not be typed
    // anew.
    case om_PlayerName: SetNameString(TheTeam.TeamInfo[std::size_t(ActiveRow - 1)].PlayerName); break;
    case om_TeamName: SetNameString(TheTeam.TeamName); break;
    default: break;
    }
    // Spoken after the entry work, because the prompt may name the row or team that work has just
    // set.
    host_.Say(ModePrompt(mode));
}

// ---- the matrix ------------------------------------------------------------------------

std::string TeamBuilder::CellText(int row, int col) const {
    // Rows count from 1 to 11, the array from 0. Columns are 1 name, 2 batting strength, 3 bowling
    // style and 4 bowling strength, and any column beyond 3 gives the last.
    const TPlayerInfo& p = TheTeam.TeamInfo[std::size_t(row - 1)];
    switch (col) {
    case 1: return p.PlayerName;
    case 2: return StrengthWord(p.BattingStrength);
    case 3: return StyleWord(p.BowlingStyle);
    default: return StrengthWord(p.BowlingStrength);
    }
}

// The spoken form of the active cell. The two bowling columns each speak both values, their own
// first, because one step there can change style and strength together: Pace, Weak steps to Spin,
// Strong on the style column.
std::string TeamBuilder::ActiveCellText() const {
    const TPlayerInfo& p = TheTeam.TeamInfo[std::size_t(ActiveRow - 1)];
    switch (ActiveCol) {
    case 1:
        return p.PlayerName.empty() ? "Player name is empty. " + N(ActiveRow) : p.PlayerName + ". " + N(ActiveRow);
    case 2: return std::string("Batting strength ") + StrengthWord(p.BattingStrength);
    case 3:
        if (p.BowlingStyle == bwlstyle_None) return "Bowling style None. ";
        return std::string("Bowling style ") + StyleWord(p.BowlingStyle) + ", " + StrengthWord(p.BowlingStrength) + ". ";
    default:
        if (p.BowlingStrength == bwlstrength_None) return "Bowling strength None. ";
        return std::string("Bowling strength ") + StrengthWord(p.BowlingStrength) + ", " + StyleWord(p.BowlingStyle) +
               ". ";
    }
}

// Works on the name being typed, not on the one stored in the team. "Al-B" gives "Capital A, l,
// hyphen, Capital B, ". Characters without a branch add nothing to the text.
std::string TeamBuilder::SpelledName() const {
    if (NameString.empty()) return "Name entry field is empty.";
    std::string out;
    for (char c : NameString) {
        if (c == ' ') out += "space, ";
        else if (c == '\'') out += "apostrophe, ";
        else if (c == '-') out += "hyphen, ";
        else if (c == '.') out += "dot, ";
        else if (c >= 'A' && c <= 'Z') out += std::string("Capital ") + c + ", ";
        else if (c == 'a') out += "a. ";
        else if (c >= 'b' && c <= 'z') out += std::string(1, c) + ", ";
    }
    return out;
}

// The common ending of each move or edit in the matrix: the screen first, then the cell as it now
// stands.
void TeamBuilder::Changed() {
    host_.Redraw();
    host_.Say(ActiveCellText());
}

// ---- keys ---------------------------------------------------------------------------------

void TeamBuilder::FormKeyUp(const KeyEvent& key) {
    // Letting go of Shift or Ctrl is itself a key release and would otherwise be handled as a
    // command.
    if (key.isModifier()) return;
    // Ctrl with a key explains that key in each mode and does nothing else, so help can be asked
    // for even during name entry or a confirmation.
    if (key.shift == ssCtrl) {
        host_.Say(KeyHelpText(key.key));
        return;
    }
    if (HandleModeKey(key)) return;
    HandleCommonKey(key);
}

// Returns true when the key was used up. False hands it on to HandleCommonKey, which is how L, N
// or X still work while a list or the matrix is open.
bool TeamBuilder::HandleModeKey(const KeyEvent& key) {
    switch (OpsMode) {
    case om_LoadTeam:
        if (key.is(VK_SPACE)) {
            LoadSelectedTeam();
        } else if (key.is(VK_UP) || key.is(VK_DOWN)) {
            // Besides giving the user an answer, this keeps the remainder below from dividing by a
            // list size of zero.
            if (TheTeamsList.empty()) {
                host_.Say(kNoTeams);
                return true;
            }
            const int n = int(TheTeamsList.size());
            // Adding n before the remainder makes the list wrap upwards: with 5 teams and index 0,
            // Up gives (0 - 1 + 5) % 5 = 4. Without it the result would be -1.
            TheTeamsListIndex = (TheTeamsListIndex + (key.key == VK_UP ? -1 : 1) + n) % n;
            host_.Say(FileNameNoExt(TheTeamsList[std::size_t(TheTeamsListIndex)]));
        } else {
            return false;
        }
        return true;
    case om_Edit: return HandleEditKey(key);
    case om_ConfirmTeamName:
        if (key.is(VK_ESCAPE)) {
            host_.SayAndWait("Save team cancelled.");
            // Set directly, since SetOpsMode would move the active cell back to player 1 on a
            // return to editing. The prompt then has to be spoken by hand.
            OpsMode = OldOpsMode;
            host_.Say(ModePrompt(OpsMode));
        } else if (key.is('S')) {
            SaveTheTeam();
        } else {
            return false;
        }
        return true;
    case om_ConfirmDelete:
        if (key.is(VK_ESCAPE)) {
            // Goes back the same direct way as the cancelled save, leaving the team and the active
            // cell as they were.
            OpsMode = OldOpsMode;
            host_.SayAndWait("Delete team cancelled.");
            host_.Say(ModePrompt(OpsMode));
        } else if (key.is('D')) {
            DeleteTheTeam();
        } else {
            return false;
        }
        return true;
    case om_Exiting:
        if (key.is(VK_ESCAPE)) {
            // Unlike the two confirmations this enters the old mode afresh, so a return to editing
            // starts at player 1 again and speaks that cell.
            SetOpsMode(OldOpsMode);
        } else if (key.key == 'X') {
            host_.Close();
        } else {
            return false;
        }
        return true;
    case om_New:
    case om_PlayerName:
    // Here nearly every key is text, so the shared name handler decides what to pass on.
    case om_TeamName: return HandleNameKey(key);
    case om_None: return false;
    }
    return false;
}

void TeamBuilder::LoadSelectedTeam() {
    if (TheTeamsList.empty()) {
        host_.Say(kNoTeams);
        return;
    }
    // The list holds file names, while LoadTeam adds the extension itself, so it is taken off
    // here.
    const std::string name = FileNameNoExt(TheTeamsList[std::size_t(TheTeamsListIndex)]);
    // A failed load leaves TheTeam as it was and the mode unchanged, so another team can be picked
    // at once.
    if (!LoadTeam(teamsFolder_, name, TheTeam)) {
        host_.Say("Team " + name + " cannot be loaded, because its file is missing or damaged.");
        return;
    }
    host_.Redraw();
    SetOpsMode(om_Edit);
}

bool TeamBuilder::HandleEditKey(const KeyEvent& key) {
    // The reference is bound to the row that was active when the key came. Branches that change
    // ActiveRow must be done with it by then.
    TPlayerInfo& p = TheTeam.TeamInfo[std::size_t(ActiveRow - 1)];
    if (key.is(VK_LEFT) || key.is(VK_RIGHT)) {
        // The cursor wraps at the edges: Left from column 1 goes to 4, Right from 4 to 1. Rows do
        // the same between 1 and 11.
        ActiveCol = key.key == VK_LEFT ? (ActiveCol == 1 ? 4 : ActiveCol - 1) : (ActiveCol == 4 ? 1 : ActiveCol + 1);
    } else if (key.is(VK_UP) || key.is(VK_DOWN)) {
        ActiveRow = key.key == VK_UP ? (ActiveRow == 1 ? kPlayers : ActiveRow - 1)
                                     : (ActiveRow == kPlayers ? 1 : ActiveRow + 1);
    } else if (key.is(VK_HOME)) {
        ActiveCol = 1;
    } else if (key.is(VK_HOME, ssShift)) {
        ActiveRow = 1;
        ActiveCol = 1;
    } else if (key.is(VK_UP, ssShift) || key.is(VK_DOWN, ssShift)) {
        const bool up = key.key == VK_UP;
        if (ActiveCol == 1) {
            // Moving a player does not wrap, unlike moving the cursor: at either end the order
            // stays and the user is told why.
            if (up && ActiveRow == 1) {
                host_.Say(p.PlayerName + " is already at the top of the list.");
                return true;
            }
            if (!up && ActiveRow == kPlayers) {
                host_.Say(p.PlayerName + " is already at the bottom of the list.");
                return true;
            }
            const int other = up ? ActiveRow - 1 : ActiveRow + 1;
            // A copy is needed because the next line overwrites the active row through the
            // reference.
            const TPlayerInfo TempPlayerInfo = p;
            p = TheTeam.TeamInfo[std::size_t(other - 1)];
            TheTeam.TeamInfo[std::size_t(other - 1)] = TempPlayerInfo;
            // The active row follows the moved player, so repeated presses carry the same player
            // further along the order.
            ActiveRow = other;
        } else if (ActiveCol == 2) {
            // Cycles within 1 to 3 and never reaches 0, which a stored team may not have. Up takes
            // 1, 2, 3 to 2, 3, 1; Down takes them to 3, 1, 2, as (1 + 1) % 3 + 1 = 3.
            p.BattingStrength = std::uint8_t(up ? p.BattingStrength % 3 + 1 : (p.BattingStrength + 1) % 3 + 1);
        } else {
            // The column chooses the order of stepping. From Pace, Weak one step up gives Spin,
            // Strong on the style column but Spin, Weak on the strength column.
            const auto& order = ActiveCol == 3 ? kStyleOrder : kStrengthOrder;
            std::size_t at = 0;
            for (std::size_t i = 0; i < order.size(); ++i)
                if (order[i] == Bowling{p.BowlingStyle, p.BowlingStrength}) at = i;
            // The position is unsigned, so the table size is added before one is taken away: Down
            // from 0 gives (0 + 7 - 1) % 7 = 6, the last state.
            at = up ? (at + 1) % order.size() : (at + order.size() - 1) % order.size();
            p.BowlingStyle = order[at].first;
            p.BowlingStrength = order[at].second;
        }
    } else if (key.is(VK_RETURN, ssShift)) {
        // The mode branches return before Changed, because SetOpsMode speaks a prompt of its own
        // and a cell text would come on top of it.
        SetOpsMode(om_PlayerName);
        return true;
    } else if (key.is('T')) {
        SetOpsMode(om_TeamName);
        return true;
    } else if (key.is('D')) {
        SetOpsMode(om_ConfirmDelete);
        return true;
    } else if (key.is('S')) {
        // LoadTeam refuses any other number of bowlers, so a team saved with four could not be
        // opened again.
        const int bowlers = BowlerCount(TheTeam);
        if (bowlers != kBowlers) {
            host_.Say("You must have exactly 5 designated bowlers per team. You have specified " + N(bowlers) + ".");
            return true;
        }
        // A loaded team finds its own file in the list too, so saving it under its old name asks
        // for the second S as well. Upper and lower case must match for a name to count as
        // existing.
        bool exists = false;
        for (const std::string& f : TheTeamsList)
            if (f == TheTeam.TeamName + ".tdf") exists = true;
        if (exists)
            SetOpsMode(om_ConfirmTeamName);
        else
            SaveTheTeam();
        return true;
    } else {
        return false;  // X, M, L, N and the rest: the common keys
    }
    Changed();
    return true;
}

bool TeamBuilder::HandleNameKey(const KeyEvent& key) {
    // Taken before everything else, whatever the shift state, so that S, D, X and the others are
    // text while a name is typed.
    if (key.isLetter()) {
        const char upper = char(key.key);
        if (key.shift == ssNone) {
            // Letter keys carry the code of the capital, so the small letter has to be made from
            // it when Shift is not held.
            SetNameString(NameString + char(std::tolower(static_cast<unsigned char>(upper))));
            host_.Say(std::string(1, upper) + ".");
        } else if (key.shift == ssShift) {
            SetNameString(NameString + upper);
            host_.Say(std::string("Capital ") + upper + ".");
        }
        return true;
    }
    // Where the number row types them (AZERTY's 6 and 4), the hyphen and the
    // apostrophe arrive as digit keys that typed them.
    const char rowTyped = key.isDigit() && key.shift == ssNone ? key.typed : 0;
    if (key.is(VK_SPACE)) {
        host_.Say("Space.");
        SetNameString(NameString + ' ');
    } else if (key.is(VK_OEM_MINUS) || key.is(VK_SUBTRACT) || rowTyped == '-') {
        host_.Say("Hyphen.");
        SetNameString(NameString + '-');
    } else if (key.is(VK_OEM_PERIOD) || key.is(VK_OEM_7) || rowTyped == '\'') {
        // This branch is reached by the period key, by the apostrophe key or by a digit key that
        // typed an apostrophe; whatever is not the period key is therefore an apostrophe.
        const bool period = key.key == VK_OEM_PERIOD;
        if (TeamNameEntry()) {
            // The character is refused for a team name, but the key still counts as used.
            host_.SayAndWait(period ? "You cannot have a period in the team name."
                                    : "You cannot have an apostrophe in the team name.");
        } else {
            host_.Say(period ? "Period." : "Apostrophe.");
            SetNameString(NameString + (period ? '.' : '\''));
        }
    } else if (key.is(VK_BACK)) {
        // With nothing left to remove the user hears so, instead of a "Back." that changed
        // nothing.
        if (NameString.empty()) {
            host_.Say("The name string is empty.");
        } else {
            SetNameString(NameString.substr(0, NameString.size() - 1));
            host_.Say("Back.");
        }
    } else if (key.is(VK_BACK, ssShift)) {
        SetNameString("");
        host_.Say("The name string is empty.");
    } else if (key.is(VK_F3)) {
        host_.Say(SpelledName());
    } else if (key.is(VK_RETURN)) {
        // The length is limited here and not while typing: of 25 typed characters the first 20 are
        // kept, which is what the record's name field can hold.
        const std::string name = NameString.substr(0, kNameLength);
        host_.HideNameEntry();
        if (OpsMode == om_New) {
            // Only the name is set. The players are those already in the matrix, which after
            // om_None are the default eleven.
            TheTeam.TeamName = name;
            SetOpsMode(om_Edit);
        } else {
            if (OpsMode == om_TeamName)
                TheTeam.TeamName = name;
            else
                TheTeam.TeamInfo[std::size_t(ActiveRow - 1)].PlayerName = name;
            // Set directly so that the active cell stays where it was, and only after the lines
            // above have used OpsMode to tell a team name from a player name. The new name is
            // spoken in place of the prompt.
            OpsMode = OldOpsMode;
            host_.Say(name);
        }
        host_.Redraw();
    } else {
        return false;
    }
    return true;
}

// Sees only the keys that the current mode has declined. L and X are compared by key code alone
// and so work with Shift as well, while M and N go through key.is.
bool TeamBuilder::HandleCommonKey(const KeyEvent& key) {
    const ShiftState sh = key.shift;
    if (key.key == 'L') {
        SetOpsMode(om_LoadTeam);
    } else if (key.is('M')) {
        host_.ToggleWindowSize();
    } else if (key.is('N')) {
        SetOpsMode(om_New);
    } else if (key.key == 'X') {
        SetOpsMode(om_Exiting);
    } else if (key.key == VK_F1 && (sh == ssNone || sh == ssShift)) {
        host_.ShowHelp(sh == ssShift);
    } else if (key.key == VK_F2) {
        // Plain F2 repeats the last text; with Shift held it speaks the current mode's prompt,
        // which also suits a mode that was set without one.
        if (sh == ssNone)
            host_.RepeatLastText();
        else
            host_.Say(ModePrompt(OpsMode));
    } else {
        return false;
    }
    return true;
}

// ---- saving and deleting -------------------------------------------------------------------

void TeamBuilder::SaveTheTeam() {
    if (!SaveTeam(teamsFolder_, TheTeam)) {
        // Nothing typed is lost: the team stays in the matrix for another try.
        OpsMode = om_Edit;
        host_.Say("Error. Team " + TheTeam.TeamName + " could not be saved, because its file cannot be written.");
        return;
    }
    // Done before the mode changes, so that the new file is in the list for the next loading and
    // the next test for an existing name.
    RefreshTeamsList();
    // Must come before om_None is entered, as that puts the default team, with its empty name,
    // into the matrix. Waiting keeps the prompt that follows from cutting the message off.
    host_.SayAndWait("Your changes to team " + TheTeam.TeamName + " have been saved.");
    SetOpsMode(om_None);
}

void TeamBuilder::DeleteTheTeam() {
    // Said to the end, so that the prompt that follows does not cut it off.
    if (DeleteTeam(teamsFolder_, TheTeam.TeamName)) {
        RefreshTeamsList();
        host_.SayAndWait("Team " + TheTeam.TeamName + " has been deleted.");
    } else {
        host_.SayAndWait("Cannot delete team " + TheTeam.TeamName + " because it does not exist.");
    }
    // Both outcomes end here, so the matrix returns to the default team even if no file was
    // removed.
    SetOpsMode(om_None);
}

// ---- key help ----------------------------------------------------------------------------

std::string TeamBuilder::KeyHelpText(int key) const {
    switch (key) {
    case VK_BACK:
        return "Hit the backspace key when entering a team name or a player name, to remove the last character of the "
               "name string. Hit Shift backspace to completely clear the name string, ready to start again. ";
    case VK_RETURN:
        return "Hit Shift Enter when editing a team, but only when the active cell is on a player name, to enter or "
               "modify that player name. Hit Shift Enter when the active cell is on the team name, to enter or modify "
               "the team name. ";
    case VK_SPACE:
        return "Hit the space bar when loading a team, to select that team, and load it into the team matrix. Hit the "
               "space bar when entering a team name or a player name, to enter a space into the name string. ";
    case VK_HOME:
        return "Hit the Home key when editing a team, to move the active cell to the extreme left onto the player name "
               "column. Hit Shift Home, to move the active cell to the extreme top left of the team matrix, onto the "
               "name of player one. ";
    case VK_LEFT:
        return "Hit the left arrow when editing a team, to move the active cell one column left in the team matrix. ";
    case VK_UP:
        return "Hit the up arrow when loading a team, to move up through the team list. Hit the up arrow when editing "
               "a team, to move one row up in the team matrix. ";
    case VK_RIGHT:
        return "Hit the right arrow when editing a team, to move the active cell one column right in the team matrix. ";
    case VK_DOWN:
        return "Hit the down arrow when loading a team, to move down through the team list. Hit the down arrow when "
               "editing a team, to move one row down in the team matrix. ";
    case 'D':
        return "Hit the D key after loading an existing team definition, to permanently delete that team from disk. "
               "This action also terminates the editing of the current team, ready to either create a new team, or to "
               "load another team. ";
    case 'L': return "Hit the L key to load a previously created team, ready for editing. ";
    case 'M': return "Hit the M key to toggle between a maximized window and a normalized window. ";
    case 'N': return "Hit the N key to create a new team. ";
    case 'S':
        return "Hit the S key when you have finished editing a team, to save the changes to disk. This action also "
               "terminates the editing of the current team, ready to either create a new team, or to load another "
               "team. ";
    case 'T': return "Hit the T key when editing a team, to move the active cell to the team name, ready for editing. ";
    case 'X': return "Hit the X key to exit the Team Builder and return to the main game window.";
    case VK_F1:
        return "Hit the F 1 key to display the Vovive 20 Zezavur reference manual in your Internet browser. Hit Shift F "
               "1 to display the Team Builder reference manual in your Internet browser. ";
    case VK_F2:
        return "Hit the F 2 key to hear the last thing spoken. Hit Shift F 2 to find out what to do next. ";
    case VK_F3:
        return "Hit the F 3 key while entering a team name or a player name, to spell that name letter by letter.";
    case VK_OEM_MINUS:
        return "Hit the hypen key when entering a team name or a player name, to enter a hyphen into the name string. ";
    case VK_OEM_PERIOD:
        return "Hit the period key when entering a player name, to enter a period into the name string. ";
    case VK_OEM_7:
        return "Hit the apostrophe key when entering a player name, to enter an apostrophe into the name string. ";
    default:
        // Reached only by letters without a case of their own above; a letter that becomes a
        // command needs its own case, or it will be described as plain text.
        if (key >= 'A' && key <= 'Z')
            return "The alpha characters on the keyboard are used to enter a team name or a player name, except where "
                   "they have a special meaning. ";
        return "Not used by the Team Builder.";
    }
}

}  // namespace korvane::oversmatch
