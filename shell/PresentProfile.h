// The presentation half of a program's shell profile: music, window size,
// colour schemes, help pages, credits and yes/no dialogs. One row per
// program; ShellProfile carries it as its `present` member.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace korvane {

// ---- Background music ----
struct MusicProfile {
    bool hasMusic = true;
    int pauseMs = 1500;            // the pause between two pieces
    int exchangesPerName = 100;    // the shuffle's exchanges per piece
    bool opensFirst = true;        // the listing opens the first piece
    bool theme = false;            // a second player for a theme tune
};

// ---- Window size ----
enum class WindowRule : std::uint8_t {
    None,                  // no window key (or M is a game key)
    Proportion,            // largest size of the same proportions
    SpareRoomFromNormal,   // by spare room, from the stored normal size (maximised flag)
    SpareRoomFromPresent,  // by spare room, from the window's present size
    WindowState,           // the maximised state, announced and stored
    WindowStateSilent,     // the maximised state, nothing spoken or stored
};
enum class WindowAnnounce : std::uint8_t {
    Nothing,
    SayText,
    SayTextAndWait,
    InRoutines,            // the maximise and normalise routines speak (SayText)
    InRoutinesWhenVerbose, // the same, only with the verbose option on
};
enum class WindowStore : std::uint8_t { Nothing, NotSaved, FourSizes, FourSizesAndClient, FlagAndNormal, WindowState };
enum class WindowStart : std::uint8_t {
    None,                      // starts at the designed size
    Restore,                   // RestoreWindowSize
    MaximiseWhenFlag,          // maximised again when the stored flag is set
    SilentToggleOnFirstShow,   // ToggleWindowSize(false) when the stored current width differs from the window's
    AnnouncedToggleAtStart,    // the start timer's ToggleWindowSize(true) when current and normal widths differ
    SizeWhenNormalLess,        // hide, size, rescale, centre, show when normal width < current width
    SilentMaximiseAtCreation,  // MaximiseWindow when current and normal widths differ
    ApplyWindowState,          // the stored window state, applied when the options are read
};
struct WindowProfile {
    WindowRule rule = WindowRule::Proportion;
    std::string_view contentPanel = "pnlMain";  // "" when the game draws to fit itself
    bool rescale = true;                         // the content panel is rescaled
    WindowStore stored = WindowStore::FourSizes;
    WindowAnnounce announce = WindowAnnounce::SayTextAndWait;
    bool hide = true;                 // hidden during an announced switch
    bool letMessagesRun = true;       // pending messages run while hidden
    WindowStart start = WindowStart::Restore;
    bool halfCentre = false;          // centred as SW/2 - W/2 (each halved first)
};

// ---- Colour schemes ----
enum class SchemeKind : std::uint8_t { None, OneByte, Record };
enum class SchemeWording : std::uint8_t { Record, SetTo, Comma };
struct SchemeProfile {
    SchemeKind kind = SchemeKind::None;
    int colours = 0;                              // 4, 5 or 7 in the record form
    std::array<std::uint32_t, 7> blackOnWhite{};  // $00BBGGRR
    std::array<std::uint32_t, 7> whiteOnBlack{};
    int key = 121;                                // F10 (gallows: F11, 122)
    SchemeWording wording = SchemeWording::Record;
    bool refocus = false;                         // focus back to the main window afterwards
    int recordSize() const { return 28 + 4 * colours; }
};

// ---- Help pages ----
struct HelpPage {
    std::string_view page;      // relative to the program folder, "/" separated
    std::string_view shown;     // said when the page has been opened ("" opens silently)
    std::string_view missing;   // said before the page's path when it is missing
};
enum class HelpStyle : std::uint8_t {
    Spoken,          // the outcome is spoken
    MessageBox,      // success silent, failures in a message box
    ShortWhenTerse,  // "Reference Manual displayed." with verbose off
    Chess,           // spoken in blind mode; failures also in a box in the other modes
};
struct HelpProfile {
    HelpPage main;
    std::vector<HelpPage> more;  // the second pages (tutorial, team builder, primer, dialog)
    HelpStyle style = HelpStyle::Spoken;
};

// ---- Credits ----
enum class CreditsStyle : std::uint8_t {
    Standard,    // 500 ms after creation, each line with SayTextAndWait, then closes
    Pegboard,    // 1000 ms; SayText per line, then waits for the voice; no title line
    Chess,       // SpeakSync in blind mode; elsewhere stays open until Close
    SlideTiles,  // the start timer is enabled when the window is shown
};
struct CreditsProfile {
    std::string_view version;       // "1.0"
    std::string_view versionLine;   // the spoken version line ("This is version 1.0.")
    CreditsStyle style = CreditsStyle::Standard;
    bool versionLabel = true;       // the window shows the version line
    int startMs = 500;
};

// ---- Yes/no dialogs ----
enum YesNoDialogs : std::uint8_t {
    ynGeneral = 1,   // TfrmYesNoDlg, the caller sets title and question
    ynEndGame = 2,
    ynRestartGame = 4,
    ynNewGame = 8,
    ynSaveGame = 16,
};
struct YesNoProfile {
    std::uint8_t dialogs = 0;
    std::string_view generalTitle = "Yes No dialog";
    bool endGameUsesG = false;  // the end dialog's No button reads "&Game"
};

struct PresentProfile {
    std::string_view title;  // the game's title as the credits speak it
    MusicProfile music;
    WindowProfile window;
    SchemeProfile scheme;
    HelpProfile help;
    CreditsProfile credits;
    YesNoProfile yesNo;
};

// The presentation row of a program; nullptr for an unknown name.
const PresentProfile* FindPresentProfile(std::string_view program);
// Every program that has a row (43).
std::vector<std::string_view> PresentPrograms();

}  // namespace korvane
