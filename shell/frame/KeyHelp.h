// The Ctrl+key help of the shell's keys as the key-again card games word
// it, for the games' own help tables (plain C++, models use it too).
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

}  // namespace korvane
