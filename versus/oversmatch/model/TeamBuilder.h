// The team builder: creating, loading, editing, saving and deleting the team
// files the match plays, by keys and speech alone. Plain C++; the builder's
// window is its host (BuilderHost), as the main window is the match's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CricketRecords.h"
#include "Keys.h"

namespace korvane::oversmatch {

enum TOpsMode : std::uint8_t {
    om_None = 0,
    om_New = 1,
    om_LoadTeam = 2,
    om_Edit = 3,
    om_PlayerName = 4,
    om_TeamName = 5,
    om_ConfirmTeamName = 6,
    om_ConfirmDelete = 7,
    om_Exiting = 8,
};

class BuilderHost {
public:
    virtual ~BuilderHost() = default;
    virtual void Say(const std::string& text) = 0;         // SayText
    virtual void SayAndWait(const std::string& text) = 0;  // SayTextAndWait
    virtual void RepeatLastText() = 0;                      // F2
    // The team name and the matrix anew (the active cell inverted while
    // editing).
    virtual void Redraw() = 0;
    // The name-entry panel, shown centred with this caption.
    virtual void ShowNameEntry(const std::string& caption) = 0;
    virtual void HideNameEntry() = 0;
    virtual void ToggleWindowSize() = 0;  // M
    virtual void ShowHelp(bool teamBuilderPage) = 0;  // F1, Shift+F1
    virtual void Close() = 0;                          // X twice
};

// "Strong", "Medium", "Weak", "None" and "Pace", "Spin", "None".
const char* StrengthWord(std::uint8_t strength);
const char* StyleWord(std::uint8_t style);

class TeamBuilder {
public:
    TeamBuilder(BuilderHost& host, std::string teamsFolder);

    // The form's creation: the team list, a default team, the first prompt.
    void Create();
    void SetOpsMode(TOpsMode mode);
    std::string ModePrompt(TOpsMode mode) const;
    // Every key of the builder's window.
    void FormKeyUp(const KeyEvent& key);
    std::string KeyHelpText(int key) const;

    // What the matrix shows: the team, the active cell (row 1..11, column
    // 1..4) and the name being typed.
    TOpsMode OpsMode = om_None;
    TOpsMode OldOpsMode = om_None;
    TTeam TheTeam;
    std::vector<std::string> TheTeamsList;
    int TheTeamsListIndex = 0;
    std::string NameString;
    int ActiveRow = 1;
    int ActiveCol = 1;

    // The words a cell shows, and what is said of the active cell.
    std::string CellText(int row, int col) const;
    std::string ActiveCellText() const;
    // F3 in name entry: the name letter by letter.
    std::string SpelledName() const;
    static TTeam DefaultTeam();

private:
    void RefreshTeamsList();
    bool HandleModeKey(const KeyEvent& key);
    bool HandleEditKey(const KeyEvent& key);
    bool HandleNameKey(const KeyEvent& key);
    bool HandleCommonKey(const KeyEvent& key);
    void SaveTheTeam();
    void DeleteTheTeam();
    void LoadSelectedTeam();
    void Changed();  // redraw and speak the active cell
    void ShiftVertical(bool up);
    bool TeamNameEntry() const { return OpsMode == om_New || OpsMode == om_TeamName; }
    void SetNameString(std::string s);

    BuilderHost& host_;
    std::string teamsFolder_;
};

}  // namespace korvane::oversmatch
