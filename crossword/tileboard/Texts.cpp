/*
 * Turns game values into the English words the game says, and puts a rack in order. The name
 * functions look a number or a letter up in a fixed table after a range check, and answer with a
 * fallback text when it is outside. Both spelling functions run through one helper, which adds the
 * punctuation and leaves the form of a character to its caller. SortRack rewrites the rack it is
 * given, while the other functions return a new string. Nothing is kept between calls, so their
 * order does not matter.
 */
#include "Texts.h"

#include <algorithm>
#include <array>

#include "KeyHelp.h"
#include "Keys.h"
#include "TextUtil.h"
#include "TileBoard.h"

namespace tileboard {

using namespace korvane;

// The place in the table is the state number, so the names must stand in the order of TGameState:
// 7 gives "gs_Blank". A new state needs its name at the same place, or the names after it shift.
std::string StateName(int state) {
    static constexpr std::array<const char*, 18> kNames = {
        "gs_None",     "gs_Startup",  "gs_PlayerCount", "gs_PlayerNames",      "gs_Playing",  "gs_ComputerPlaying",
        "gs_NextPlayer", "gs_Blank",  "gs_Exchanging",  "gs_Passing",          "gs_Moving",   "gs_GoTo",
        "gs_Ending",   "gs_FindLetter", "gs_EndOfGameScoring", "gs_GameOver", "gs_NewGame", "gs_Quitting"};
    // The size is cast to int to keep the comparison signed. A negative state is caught by the
    // first test, before it could become a huge index.
    if (state < 0 || state >= static_cast<int>(kNames.size())) return "UNKNOWN";
    return kNames[static_cast<std::size_t>(state)];
}

// The table is indexed by the distance from 'A', so its 26 entries must stay in alphabetical
// order.
std::string LetterName(char letter) {
    static constexpr std::array<const char*, 26> kNames = {
        "a",  "bee", "see",   "dee", "e",   "eff", "gee",        "aitch", "eye",  "jay", "kay", "ell", "em",
        "en", "oh",  "pee",   "queue", "are", "ess", "tee",      "you",   "vee",  "double you", "ecks", "wye", "z"};
    // Small letters lie 32 above the capitals in ASCII: 'c' is 99, becomes 67, which is 'C', and
    // then picks entry 2, "see".
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
    if (letter < 'A' || letter > 'Z') return "not a letter";
    return kNames[static_cast<std::size_t>(letter - 'A')];
}

// The table begins at "one", so the index is n - 1: 15 reads entry 14, "fifteen". Zero has no word
// and gives "unknown", as negative numbers do.
std::string NumberWord(int n) {
    static constexpr std::array<const char*, 15> kWords = {"one",  "two",    "three",  "four",     "five",
                                                           "six",  "seven",  "eight",  "nine",     "ten",
                                                           "eleven", "twelve", "thirteen", "fourteen", "fifteen"};
    if (n < 1 || n > 15) return "unknown";
    return kWords[static_cast<std::size_t>(n - 1)];
}

namespace {

// `part` is called once for each character, from left to right, and may return text of any length.
// An empty word gives an empty string, without the closing full stop.
template <class Part>
std::string Spell(const std::string& word, Part part) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        out += part(word[i]);
        // The last character is told by its index, so "CAT" becomes "C, A, T." and a word of one
        // letter gets the full stop alone.
        out += (i + 1 < word.size()) ? ", " : ".";
    }
    return out;
}

// Knows capitals only, so a small vowel would be sorted with the consonants. Y counts as a
// consonant.
bool IsVowelOrBlank(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == BlankTile;
}

}  // namespace

std::string SpellWord(const std::string& word) {
    return Spell(word, [](char c) { return std::string(1, c); });
}

// Shares the commas and the full stop with SpellWord; the word for a character is what
// SpellPhonetic gives for the LeemaSpace table.
std::string SpellWordPhonetic(const std::string& word) {
    return Spell(word, [](char c) { return SpellPhonetic(c, SpellTable::LeemaSpace); });
}

// Works on the caller's string in place and neither adds nor drops a tile. The order comes as an
// int, so a number outside TRackOrder can arrive; it is treated as unsorted.
void SortRack(std::string& rack, int order) {
    // Plain char may be signed. Comparing as unsigned keeps characters above 127 after the letters
    // instead of before them.
    auto code = [](char c) { return static_cast<unsigned char>(c); };
    switch (order) {
    case ro_Alphabetic:
        std::stable_sort(rack.begin(), rack.end(), [&](char a, char b) { return code(a) < code(b); });
        break;
    case ro_Vowels:
        std::stable_sort(rack.begin(), rack.end(), [&](char a, char b) {
            const bool va = IsVowelOrBlank(a), vb = IsVowelOrBlank(b);
            // When just one of the two is a vowel or blank, that one goes first; otherwise the
            // character decides. "TRAIN" becomes "AINRT": A and I, then N, R and T.
            if (va != vb) return va;
            return code(a) < code(b);
        });
        break;
    case ro_Points:
        std::stable_sort(rack.begin(), rack.end(), [&](char a, char b) {
            const int pa = LetterValue(a), pb = LetterValue(b);
            // The greater value goes first, hence the reversed comparison. "EQAZ" becomes "QZAE",
            // because Q and Z are both worth 10 and E and A both 1. Tiles worth 0 end up last.
            if (pa != pb) return pa > pb;
            return code(a) < code(b);
        });
        break;
    // ro_Unsorted ends here too, so the rack keeps the order it had on entry; an earlier sort is
    // not undone.
    default: break;
    }
}

// Letters and digits are matched by their capital character code, which is also their Windows key
// number. A small letter must not be passed: 'a' is 97, the number of the keypad's 1, and would
// get the text about the number of players. Shift and Alt are not part of the key number, so one
// text covers the plain key and its combinations.
std::string KeyHelpText(int key) {
    switch (key) {
    case VK_BACK:
        return "Hit the Backspace key to delete the last character you have entered, when entering a player name. ";
    // This function gets the key alone and no game state, so a key that acts differently on the
    // board and on the rack has both uses described in one text.
    case VK_RETURN:
        return "Hit Enter when the board is active, to drop a floating tile onto the board. Hit Enter when the board "
               "is active and there is no floating tile, to pick up a tentative tile from the board. Hit Enter when "
               "the tile rack is active to return a floating tile to your tile rack. Hit Enter when the tile rack is "
               "active and there is no floating tile, to pick up a tile from your tile rack. Hit Shift Enter when "
               "either the board or the rack is active, to score your play and end your turn. Hit Alt Enter to hear "
               "what score your play would make, should you decide to use it.";
    case VK_ESCAPE: return "Hit Escape to cancel various actions during a game.";
    case VK_SPACE:
        return "Hit the space bar while playing a game, to switch the active area between the board and the tile "
               "rack. When you use the arrow keys and the tile rack is active you will hear a click. ";
    case VK_PRIOR:
        return "Hit the Page Up key when the board is active, to move up 4 rows. Hit Shift Page Up to move up 8 rows.";
    case VK_NEXT:
        return "Hit the Page Down key when the board is active, to move down 4 rows. Hit Shift Page Down to move down "
               "8 rows.";
    case VK_END:
        return "Hit the End key when the tile rack is active, to move to the last tile in the rack. Hit the End key "
               "when the board is active, to move 4 columns to the right. Hit Shift End to move 8 columns to the "
               "right.";
    case VK_HOME:
        return "Hit the Home key when the tile rack is active, to move to the first tile in the tile rack. Hit the "
               "Home key when the board is active, to move 4 columns to the left. Hit Shift Home to move 8 columns "
               "to the left.";
    case VK_LEFT:
        return "Hit the left arrow key when the tile rack is active, to make the next tile to the left the active "
               "tile. Hit the left arrow key when the board is active, to move the active square left by one column. "
               "Hit shift left arrow when the tile rack is active, to move the active tile one tile to the left. Hit "
               "shift left arrow when the board is active, to move to the left edge of the board.";
    case VK_UP:
        return "Hit the up arrow key when the tile rack is active, to speak the current letter. Hit Shift Up arrow "
               "when the tile rack is active, to speak the current letter phonetically. Hit the up arrow key when "
               "the board is active, to move the active square up by one row. Hit Shift Up arrow when the board is "
               "active, to move to the top edge of the board.";
    case VK_RIGHT:
        return "Hit the right arrow key when the tile rack is active, to make the next tile to the right the active "
               "tile. Hit the right arrow key when the board is active, to move the active square right by one "
               "column. Hit shift right arrow when the tile rack is active, to move the active tile one tile to the "
               "right. Hit Shift right arrow when the board is active, to move to the right edge of the board.";
    case VK_DOWN:
        return "Hit the down arrow key when the tile rack is active, to read the point value of the current letter. "
               "Hit the down arrow key when the board is active, to move the active square down by one row. Hit "
               "Shift down arrow when the board is active, to move to the bottom edge of the board.";
    case VK_DELETE:
        return "Hit the delete key during the exchange tiles sequence to delete a tile from your tile rack.";
    // The digits above the letters and those on the numeric keypad have different key numbers, so
    // both sets are listed to give the same help.
    case '1': case '2': case '3': case '4':
    case VK_NUMPAD0 + 1: case VK_NUMPAD0 + 2: case VK_NUMPAD0 + 3: case VK_NUMPAD0 + 4:
        return "Numbers 1 to 4 are used to enter the number of players at the beginning of a game.";
    // The texts for A, P, U and V belong to the four orders of SortRack: alphabetic, points,
    // unsorted and vowels. A change to a sort there needs the matching text changed here.
    case 'A': return "Hit the A key while playing a game, to re-sort your letters in alphabetical order.";
    case 'C': return "Hit the C key to make the center square the active square.";
    case 'D':
        return "Hit the D key while the board is active, to pick up or drop a tile onto the board. Using the D key "
               "instead of the Enter key, leaves the board active instead of switching the active area to the tile "
               "rack.";
    case 'E': return "Hit the E key to end the current game, on agreement with all the players.";
    case 'F':
        return "Hit the F key to find the next occurrence of the Find letter. Hit Shift F to define the Find letter "
               "and move to the first occurrence. ";
    // The square is keyed as SquareName writes it, column letter first and then the row number, so
    // rows 10 to 15 take the second digit.
    case 'G':
        return "Hit the G key followed by a letter, then up to two digits, to move to a particular square on the "
               "board. Hit the G key followed by the X key, to move to the square where the last player has just "
               "played. Hit the G key followed by the S key, to move to the start of the suggested word.";
    case 'I':
        return "Hit the I key to announce the number of tiles left in the tile pool. Hit Shift I to announce the "
               "number of tiles in your rack. Hit Alt I to announce the number of tentative tiles on the board.";
    case 'L':
        return "Hit the L key, when the board is active to hear the letter on the current square. Hit the L key "
               "when the tile rack is active to hear the letter on the current tile.";
    case 'M':
        return "Hit the M key, followed by an arrow key, followed by a single digit, to move multiple squares on the "
               "board.";
    case 'N': return "Hit the N key to start playing a new game.";
    case 'P':
        return "Hit the P key while playing a game, to sort your letters in descending order of points value. Hit "
               "Shift P to pass your turn.";
    case 'Q': return "Hit the Q key to quit the program without saving your game.";
    case 'R': return "Hit the R key while not playing a game, to rezoom a saved game.";
    case 'S': return "Hit the S key to save the current game to disk.";
    case 'T': return "Hit the T key to return all your tentative tiles to the tile rack.";
    case 'U': return "Hit the U key while playing a game to set your default sort rack order to Unsorted.";
    // In SortRack the blank belongs to the vowel group and is sorted there by its character code.
    case 'V':
        return "Hit the V key while playing a game, to sort your letters into vowels and consonants, each group "
               "sorted separately into alphabetical order.";
    case 'W':
        return "Hit the W key to find out where you are on the board. Hit Shift W to find out which letter you are "
               "carrying.";
    case 'X': return "Hit the X key when it is your turn, to begin the exchange tile sequence.";
    case VK_F1: return "Hit F 1 to display the Reference Manual.";
    case VK_F2: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to find out what to do next.";
    case VK_F3: return "Hit F 3 to hear which is active, the board or the tile rack.";
    case VK_F4:
        return "Hit F 4 to announce the scores for each player. Hit Shift F 4 to find out what word was made by the "
               "last player, and its location on the board.";
    case VK_F5:
        return "Hit F 5 to hear the current words you have made and their scores. Hit Shift F 5 to hear the current "
               "words you have made spelt out letter by letter. Hit Alt F 5 to hear the current words you have made "
               "spelt out phonetically.";
    case VK_F6:
        return "Hit F 6 to hear the credits and version number of the program. Hit Shift F 6 to hear the version "
               "number only.";
    case VK_F7:
        return "Hit F 7 to announce the current highest scores. Hit Shift F 7 to reset the highest scores to zero.";
    // These two keys have no text of their own here; ShellKeyHelpText supplies it, and the result
    // is made into a string for the caller.
    case VK_F8:
    case VK_F9: return std::string(ShellKeyHelpText(key));
    case VK_F10:
        return "Hit F 10 to get the computer to suggest the best word to play. Hit Shift F 10 to spell the suggested "
               "word. Hit Alt F 10 to spell the suggested word phonetically.";
    case VK_F11:
        return "Hit F 11 to hear the current setting of the default Dictionary option. Hit F 11 again to cycle "
               "through the Dictionary option settings.";
    // An empty string is the sign that a key has no help, so a caller can test for it before
    // speaking.
    default: return {};
    }
}

}  // namespace tileboard
