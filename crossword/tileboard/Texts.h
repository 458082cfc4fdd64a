// What the tile-board game says that does not depend on the window: the
// game states and their names, letter and row names, spelling, the rack
// orders and the help text of every key. Plain C++.
#pragma once

#include <cstdint>
#include <string>

namespace tileboard {

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Startup = 1,
    gs_PlayerCount = 2,
    gs_PlayerNames = 3,
    gs_Playing = 4,
    gs_ComputerPlaying = 5,
    gs_NextPlayer = 6,
    gs_Blank = 7,
    gs_Exchanging = 8,
    gs_Passing = 9,
    gs_Moving = 10,
    gs_GoTo = 11,
    gs_Ending = 12,
    gs_FindLetter = 13,
    gs_EndOfGameScoring = 14,
    gs_GameOver = 15,
    gs_NewGame = 16,
    gs_Quitting = 17,
};

// "gs_None" .. "gs_Quitting", "UNKNOWN" for another value.
std::string StateName(int state);

// "a", "bee", "see" ... "z" for "A" to "Z" (either case), "not a letter"
// for anything else.
std::string LetterName(char letter);
// "one" .. "fifteen", "unknown" for any other number.
std::string NumberWord(int n);
// Each character followed by ", ", the last by ".".
std::string SpellWord(const std::string& word);
// The same with each character's phonetic word.
std::string SpellWordPhonetic(const std::string& word);

enum TRackOrder : std::uint8_t { ro_Unsorted = 0, ro_Alphabetic = 1, ro_Vowels = 2, ro_Points = 3 };
// Sorts a rack (stable): unsorted leaves it; alphabetic by character (the
// blank first); vowels and the blank first, then the other letters, each
// group by character; points highest first, equal points by character.
void SortRack(std::string& rack, int order);

// The help text of a key (Windows key number), empty for a key without one.
std::string KeyHelpText(int key);

}  // namespace tileboard
