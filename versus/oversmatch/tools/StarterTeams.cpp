// Writes the starter teams the program folder ships into a Teams folder:
//   oversmatch-teams FOLDER
// Every team and player is made up; each team has eleven players in batting
// order and exactly five bowlers.
#include <cstdio>

#include "CricketRecords.h"

using namespace korvane::oversmatch;

namespace {

// Holds the values in the order TPlayerInfo takes them, with a plain character pointer for the
// name so that the table can be constexpr. Style and strength go together: both are 0 for a player
// who does not bowl, and neither is 0 for a bowler.
struct Player {
    const char* name;
    std::uint8_t bat;       // 1 strong, 2 medium, 3 weak
    std::uint8_t style;     // 0 none, 1 pace, 2 spin
    std::uint8_t strength;  // 0 none, 1 strong, 2 medium, 3 weak
};

// The order of the players is the batting order. A list shorter than kPlayers would still compile
// and leave zeroed players at its end.
struct Team {
    const char* name;
    Player players[kPlayers];
};

// For example, 2, 1, 3 after a name is a medium batsman who bowls weak pace. A change must keep
// five players with a style in each team.
constexpr Team kTeams[] = {
    {"Ashcombe Rovers",
     {{"Tobin Marsh", 1, 0, 0},
      {"Ellis Quarrie", 1, 0, 0},
      {"Rafe Dunstan", 2, 0, 0},
      {"Colm Weatherby", 1, 0, 0},
      {"Piers Lannigan", 2, 0, 0},
      {"Hadley Brooke", 2, 2, 2},
      {"Judd Fenwicke", 3, 0, 0},
      {"Osric Penhale", 2, 1, 2},
      {"Wendel Carrow", 3, 2, 1},
      {"Barnaby Tull", 3, 1, 1},
      {"Saul Orchard", 3, 1, 3}}},
    {"Brindle Bay Kestrels",
     {{"Amos Pellow", 2, 0, 0},
      {"Kit Varnham", 1, 0, 0},
      {"Lorcan Idle", 1, 0, 0},
      {"Mattias Fray", 2, 0, 0},
      {"Dace Holloway", 2, 1, 3},
      {"Fenn Aldous", 1, 2, 2},
      {"Gideon Sable", 3, 0, 0},
      {"Ivo Ranscombe", 3, 2, 1},
      {"Quill Tarrant", 2, 0, 0},
      {"Neville Ashdown", 3, 1, 1},
      {"Yorick Blaine", 3, 1, 2}}},
    {"Corvale Comets",
     {{"Harlan Voss", 1, 0, 0},
      {"Ansel Creed", 2, 0, 0},
      {"Bram Ottley", 1, 1, 3},
      {"Cosmo Pirrie", 2, 0, 0},
      {"Dunstan Yew", 2, 2, 1},
      {"Emrys Calloway", 2, 0, 0},
      {"Fitz Marlowe", 3, 0, 0},
      {"Gareth Nolley", 3, 1, 1},
      {"Hollis Brand", 2, 0, 0},
      {"Jory Stannard", 3, 2, 2},
      {"Linus Corbett", 3, 1, 2}}},
    {"Dunmere Drifters",
     {{"Merrick Hale", 2, 0, 0},
      {"Nash Tollander", 1, 0, 0},
      {"Orrin Cask", 2, 0, 0},
      {"Pascoe Wren", 1, 0, 0},
      {"Rowan Glaze", 2, 1, 2},
      {"Silas Merrow", 2, 2, 2},
      {"Thane Coverly", 1, 0, 0},
      {"Ulric Fane", 3, 1, 1},
      {"Vance Holt", 3, 2, 3},
      {"Wystan Pyle", 3, 1, 1},
      {"Zeb Harrold", 3, 0, 0}}},
};

}  // namespace

// Builds, checks and writes one team at a time and stops at the first failure, so the teams before
// it are already in the folder. A wrong call exits with 2, a failed team with 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: oversmatch-teams FOLDER\n");
        return 2;
    }
    for (const Team& t : kTeams) {
        TTeam team;
        team.TeamName = t.name;
        for (int i = 0; i < kPlayers; ++i) {
            const Player& p = t.players[i];
            team.TeamInfo[std::size_t(i)] = TPlayerInfo{p.name, p.bat, p.style, p.strength};
        }
        // An empty text means no fault. Checking before SaveTeam keeps a slip in the table from
        // becoming a file.
        if (const std::string fault = TeamFault(team); !fault.empty()) {
            std::fprintf(stderr, "oversmatch-teams: %s: %s\n", t.name, fault.c_str());
            return 1;
        }
        if (!SaveTeam(argv[1], team)) {
            std::fprintf(stderr, "oversmatch-teams: cannot write %s\n", TeamFilePath(argv[1], t.name).c_str());
            return 1;
        }
    }
    return 0;
}
