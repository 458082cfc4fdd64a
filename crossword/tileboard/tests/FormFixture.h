// The tile-board window under test: a temporary program folder with a
// small dictionary, the form started and shown, keys, what it said.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "ShellTesting.h"
#include "TileboardForm.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tileboard {

using namespace korvane;
using namespace korvane::testing;

// The test dictionary: a few words for the plays below.
inline const char* const kWords[] = {"AT", "CAT", "CATS", "TA", "ACT", "ABCDEFG", "QI", "ZA", "BE", "TAB", "BAT", "EAT", "TEA"};

struct PlayerSetup {
    std::string name;  // as typed
    char type;         // 'H' or 'C'
    std::string entry; // rack order letter, or the skill's digits
};

class TileboardFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        SetProgramRandomSeed(7);
        std::filesystem::create_directories(folder_.file("Dictionary"));
        std::ofstream out(folder_.file("Dictionary/Compact.dic"));
        for (const char* w : kWords) out << w << "\n";
    }
    void TearDown() override {
        CloseForm();
        ClearProgramRandomSeed();
    }
    void CloseForm() {
        if (!form_) return;
        form_->QuitAllowed = true;
        form_->close();
        delete form_;
        form_ = nullptr;
    }
    void Open() {
        form_ = new TileboardForm();
        form_->ComputerTileDelayMs = 0;
        form_->Start();
        form_->show();
    }
    QStringList Said() const { return Recorder(*form_).texts(); }
    QStringList Played() const { return SoundRecorder(*form_).played(); }
    void Clear() {
        Recorder(*form_).clear();
        SoundRecorder(*form_).clear();
    }
    void Tap(int vk, ShiftState shift = ssNone) { TapKey(*form_, vk, shift); }
    void Type(const std::string& keys) { TypeKeys(*form_, keys); }
    std::uint8_t State() const { return form_->GameState(); }
    TGame& Game() { return form_->Game(); }

    // N, the number of players and each player's set-up by keys.
    void NewGame(const std::vector<PlayerSetup>& players) {
        Tap('N');
        Type(std::to_string(players.size()));
        for (const auto& p : players) {
            Type(p.name);
            Tap(VK_RETURN);
            Tap(p.type);
            if (p.type == 'H') {
                Tap(p.entry[0]);
            } else {
                Type(p.entry);
                Tap(VK_RETURN);
            }
        }
    }
    void TwoHumans() { NewGame({{"ANNA", 'H', "U"}, {"BOB", 'H', "U"}}); }
    // Gives a player these tiles from the pool, the rack's own going back
    // to it, so that the game's tiles still make the set (as a saved game
    // must).
    void SetRack(int player, const std::string& tiles) {
        TGame& g = Game();
        g.TilePool += g.Player(player).Rack;
        g.Player(player).Rack.clear();
        for (char t : tiles) {
            const auto at = g.TilePool.find(t);
            ASSERT_NE(at, std::string::npos) << t;
            g.TilePool.erase(at, 1);
            g.Player(player).Rack += t;
        }
    }
    // Lays tiles of the current player's rack tentatively from a square,
    // as the keys would (rack tile taken off, square filled).
    void LayFromRack(int row, int col, const std::string& letters, bool across) {
        std::string& rack = Game().Current().Rack;
        for (char ch : letters) {
            rack.erase(rack.find(ch), 1);
            ASSERT_TRUE(Game().PlaceTentativeTile(row, col, ch, false));
            (across ? col : row)++;
        }
    }

    TempProgramFolder folder_;
    TileboardForm* form_ = nullptr;
};

}  // namespace tileboard
