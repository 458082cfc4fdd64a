// The Ctrl+key help of the shell's keys as the key-again card games word
// it, and of the keys most key-again games word alike, for the games' own
// help tables (plain C++, models use it too).
#pragma once

#include <string_view>

#include "Keys.h"

namespace korvane {

// F6, F8 and F9; "" for any other key.
inline std::string_view ShellKeyHelpText(int key) {
    switch (key) {
        case VK_F6:
            return "Hit F 6 to hear the program credits and version number. Hit Shift F 6 to hear the program version "
                   "number only.";
        case VK_F8: return "Hit F 8 to decrease the voice rate. Hit Shift F 8 to increase the voice rate.";
        case VK_F9:
            return "Hit F 9 to hear the current setting of the background music option. Hit F 9 again to toggle the "
                   "background music on and off. Hit Shift F 9 to hear the current setting of the sound effects "
                   "option. Hit Shift F 9 again to toggle the sound effects option on and off.";
        default: return {};
    }
}

// M, N, R, S, F2 and F12 as most key-again games word them; "" for any
// other key. A game whose table words one of them otherwise keeps its own.
inline std::string_view CommonKeyHelpText(int key) {
    switch (key) {
        case 'M': return "Hit the M key, to toggle the game window between normalized and maximized.";
        case 'N': return "Hit the N key, to start a new game.";
        case 'R': return "Hit the R key when not playing a game, to resume a previously saved game.";
        case 'S': return "Hit the S key during a game, to save the current game to your hard drive.";
        case VK_F2: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear what to do next.";
        case VK_F12:
            return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose "
                   "option on and off.";
        default: return {};
    }
}

}  // namespace korvane
