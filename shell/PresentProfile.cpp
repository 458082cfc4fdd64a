/*
 * Holds a fixed table of programs and turns each row into one profile of how that program presents
 * itself: its window, colour scheme, help pages, credits, yes/no dialogs and music. The first
 * lookup builds all the profiles in one pass: the row supplies the plain values, then one helper
 * for each part changes what differs for that program and leaves the rest at the profile's
 * defaults. Later lookups only search the finished map. The texts are mostly views of string
 * literals, and the few built at run time are stored for good, so a profile can be read for as
 * long as the program runs.
 */
#include "PresentProfile.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace korvane {
namespace {

// Values are in the scheme's $00BBGGRR order, so red sits in the lowest byte. Maroon, 0x000080, is
// red 128 with no green or blue, and Aqua, 0xFFFF00, is full blue and green. Read as RRGGBB they
// would come out with red and blue swapped.
constexpr std::uint32_t White = 0xFFFFFF, Black = 0x000000, Maroon = 0x000080, Green = 0x008000,
                        Silver = 0xC0C0C0, Grey = 0x808080, LightGrey = 0xE0E0E0, Aqua = 0xFFFF00,
                        Yellow = 0x00FFFF, Blue = 0xFF0000, DarkGrey = 0x404040, Pink = 0xC0C0FF,
                        PaleGrey = 0xEBEBEB;

constexpr std::string_view kShown =
    "The Reference Manual is displayed in your Internet browser. Use your screen reader to read the text.";
// Ends in a colon and a space so that a file name can follow it; the other wordings set in Help
// end the same way.
constexpr std::string_view kMissing = "Cannot find the Help file: ";

// One program's plain values. A new program needs a row here, and its name in the helpers below
// wherever it departs from the defaults; a name used there without a row has no effect, since the
// helpers run only for rows.
struct Row {
    // The lookup key, compared exactly and with case. It must be unique: the map keeps the first
    // of two equal names, while PresentPrograms would list both.
    std::string_view program;
    std::string_view title;
    std::string_view version;
    std::string_view helpPage;
    int pauseMs;  // 0: no music
};

// Program, title, version, help page, music pause.
constexpr Row kRows[] = {
    {"tallybones", "Fives Dominoes", "1.0", "Help/QALHelp.htm", 500},
    {"pickbones", "Draw Dominoes", "1.0", "Help/QEMHelp.htm", 500},
    {"lettertrail", "Word Maze", "1.0", "Help/ZORHelp.htm", 500},
    {"elementfuse", "Runeforge", "1.0", "Help/ZULHelp.htm", 500},
    {"parcards", "Golf Solitaire", "1.0a", "Help/parcards.htm", 500},
    {"sumcapture", "Tablic Solitaire", "1.0", "Help/VOKHelp.htm", 500},
    {"dotlines", "Boxes", "1.0", "Help/VURHelp.htm", 500},
    {"cluegrid", "Crossword Puzzle", "1.0h", "Help/VIMHelp.htm", 1500},
    {"lettercraft", "Word Builder", "1.0", "Help/YOTHelp.htm", 1500},
    {"pegboard", "Cribbage", "1.2e", "Help/YUMHelp.htm", 1500},
    {"letterdice", "Word Fivedice", "1.0", "Help/ZEKHelp.htm", 500},
    {"suitrun", "Spider Solitaire", "1.0b", "Help/YANHelp.htm", 500},
    {"cubewords", "Cubewords", "1.0a", "Help/JOTHelp.htm", 200},
    {"anagrammer", "Anagrammer", "1.0", "Help/YELHelp.htm", 1500},
    {"lettertableau", "Lettertableau", "1.0", "Help/JAKHelp.htm", 1500},
    {"rankdiscard", "Aces Up Solitaire", "1.0", "Help/JUNHelp.htm", 500},
    {"threecrests", "Try Peaks Solitaire", "1.0a", "Help/JIRHelp.htm", 500},
    {"letterdrop", "Letter Drop", "1.0a", "Help/JEXHelp.htm", 500},
    {"pairsum", "Elevens Solitaire", "1.0", "Help/QINHelp.htm", 500},
    {"slidetiles", "15 Puzzle", "1.0a", "Help/QURHelp.htm", 1500},
    {"mergix", "2048", "1.0", "Help/mergixHelp.htm", 500},
    {"gallows", "Hangman", "1.0", "Help/QEVHelp.htm", 500},
    {"oversmatch", "Vovive 20 Zezavur", "1.0", "Help/JYKOHelp.htm", 0},
    {"tonechain", "Tonechain", "1.0", "Help/NOXHelp.htm", 0},
    {"kingside", "Kingside", "1.0c", "Help/NUXHelp.htm", 1500},
    {"seastrike", "Seastrike", "1.0", "Help/JOTHelp.htm", 1500},
    {"ninegrid", "Soo doh koo", "1.0a", "Help/NAVHelp.htm", 1500},
    {"tileboard", "Tileboard", "2.0", "Help/NOXHelp.htm", 1500},
    {"fieldprobe", "Mine Sweeper", "1.0", "Help/TUKHelp.htm", 1500},
    {"trickbid", "Nomination Whist", "1.0a", "Help/TAZHelp.htm", 500},
    {"spareslots", "Free Cell Solitaire", "1.1a", "Help/TEQHelp.htm", 1500},
    {"icefloe", "Penguin Solitaire", "1.0c", "Help/HUZHelp.htm", 1500},
    {"pointtricks", "Hearts", "1.0a", "Help/HOXHelp.htm", 1500},
    {"mindmatch", "Mindmatch", "1.0a", "Help/HAVHelp.htm", 1500},
    {"pegcode", "Pegcode", "1.0", "Help/HEKHelp.htm", 1500},
    {"ninewords", "Ninewords", "1.0a", "Help/ZYMHelp.htm", 1500},
    {"stackpairs", "Pyramid Solitaire", "1.0a", "Help/KOZHelp.htm", 500},
    {"fivedice", "Fivedice", "1.0a", "Help/KUTHelp.htm", 1500},
    {"handgrid", "Cribbage Solitaire", "1.0", "Help/KEZHelp.htm", 1500},
    {"sevenpiles", "Klondike Solitaire", "1.0b", "Help/MUZHelp.htm", 1500},
    {"handsquare", "Poker Solitaire", "1.0", "Help/HUZHelp.htm", 1500},
    {"clawdeck", "Scorpion Solitaire", "1.0", "Help/MOXHelp.htm", 1500},
    {"cipherwords", "Code Breaker", "1.0", "Help/MYQHelp.htm", 1500},
};

// Compares the characters, not the addresses, by a plain walk through the list. The lists are
// short and walked only while the table is built, so nothing faster is needed.
bool In(std::string_view p, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (n == p) return true;
    return false;
}

// The version lines are built once and kept for the life of the program.
std::string_view Keep(std::string s) {
    // Each string has its own allocation because the returned views point at its characters. A
    // short string may store them inside the object itself, so a plain vector of strings would
    // leave earlier views dangling once it grew and moved them. This vector is finished before the
    // table that calls it, and so is destroyed after it.
    static std::vector<std::unique_ptr<std::string>> kept;
    kept.push_back(std::make_unique<std::string>(std::move(s)));
    return *kept.back();
}

// Works in two ways. The groups at the top replace the whole window profile and return; the chain
// after them changes single fields and leaves the others at their defaults. A program named in
// neither, such as gallows or suitrun, keeps the defaults untouched.
void Window(PresentProfile& r, std::string_view p) {
    WindowProfile& w = r.window;
    if (In(p, {"tallybones", "pickbones", "tonechain", "kingside", "tileboard"})) {
        // The braces fill the fields by position, so the order has to match the declaration of
        // WindowProfile. The two neighbouring false values are both bool, and swapping such a pair
        // would compile without a word.
        w = {WindowRule::None, "", false, WindowStore::Nothing, WindowAnnounce::Nothing, false, false,
             WindowStart::None};
        return;
    }
    if (In(p, {"lettertrail", "elementfuse"})) {
        w = {WindowRule::SpareRoomFromNormal, "", false, WindowStore::FlagAndNormal, WindowAnnounce::SayText,
             false, false, WindowStart::MaximiseWhenFlag};
        return;
    }
    if (In(p, {"spareslots", "icefloe", "pointtricks", "sevenpiles", "clawdeck"})) {
        // These five share every value, so a change here reaches all of them. The return keeps
        // them clear of the adjustments further down.
        w = {WindowRule::WindowState, "card layout", false, WindowStore::WindowState, WindowAnnounce::SayText,
             false, false, WindowStart::ApplyWindowState};
        return;
    }
    if (p == "mindmatch") {
        w = {WindowRule::WindowStateSilent, "picture panels", false, WindowStore::Nothing,
             WindowAnnounce::Nothing, false, false, WindowStart::None};
        return;
    }
    // The proportional fit and its variants.
    if (p == "parcards") {
        // Although it stands in the chain, this branch replaces the whole profile as the groups
        // above do, and gives one more value at the end than they do.
        w = {WindowRule::Proportion, "pnlDisplay", true, WindowStore::NotSaved, WindowAnnounce::InRoutines, false,
             false, WindowStart::None, true};
    } else if (p == "sumcapture") {
        w.contentPanel = "";
        w.rescale = false;
    } else if (p == "dotlines") {
        w.contentPanel = "";
        w.rescale = false;
        // Differs from sumcapture only in this field; the two lines before it are the same in both
        // branches.
        w.stored = WindowStore::FourSizesAndClient;
    } else if (p == "cluegrid") {
        w.contentPanel = "pnlBackground";
        w.start = WindowStart::None;
    } else if (p == "pegboard") {
        w.rule = WindowRule::SpareRoomFromPresent;
        w.start = WindowStart::SilentToggleOnFirstShow;
    } else if (p == "letterdice" || p == "threecrests") {
        w.announce = WindowAnnounce::Nothing;
        w.hide = false;
    } else if (p == "cubewords") {
        w.announce = WindowAnnounce::SayText;
        w.start = WindowStart::None;
    } else if (p == "lettertableau") {
        w.letMessagesRun = false;
    } else if (p == "rankdiscard") {
        w.announce = WindowAnnounce::InRoutines;
        w.hide = false;
    } else if (p == "letterdrop" || p == "oversmatch") {
        w.announce = WindowAnnounce::SayText;
        w.hide = false;
    } else if (p == "mergix") {
        w.announce = WindowAnnounce::InRoutinesWhenVerbose;
        w.hide = false;
    } else if (p == "seastrike") {
        w.contentPanel = "pnlInfo";
    } else if (p == "ninegrid") {
        w.announce = WindowAnnounce::SayText;
        w.start = WindowStart::AnnouncedToggleAtStart;
    } else if (p == "pegcode") {
        w.start = WindowStart::SizeWhenNormalLess;
    } else if (p == "ninewords") {
        w.start = WindowStart::None;
    } else if (p == "fivedice") {
        w.start = WindowStart::SilentToggleOnFirstShow;
    } else if (p == "cipherwords") {
        w.start = WindowStart::SilentMaximiseAtCreation;
    }
    // Comes after the chain because it depends on the final value of hide. For rankdiscard the
    // chain clears hide, so letMessagesRun is cleared here too; lettertableau clears
    // letMessagesRun alone and keeps its hide.
    if (!w.hide) w.letMessagesRun = false;
}

// Programs outside the chain keep the default kind and colours.
void Scheme(PresentProfile& r, std::string_view p) {
    SchemeProfile& s = r.scheme;
    // Fills both halves of a colour scheme. The count comes from the first list alone, so both
    // must be equally long. std::copy does not enlarge its target, so the arrays must have room
    // for the longest list, the seven colours of ninegrid. With four colours, as for cluegrid, the
    // count is 4 and later entries keep their defaults.
    auto record = [&](std::initializer_list<std::uint32_t> bow, std::initializer_list<std::uint32_t> wob) {
        s.kind = SchemeKind::Record;
        s.colours = int(bow.size());
        std::copy(bow.begin(), bow.end(), s.blackOnWhite.begin());
        std::copy(wob.begin(), wob.end(), s.whiteOnBlack.begin());
    };
    if (In(p, {"tallybones", "pickbones"})) {
        s.kind = SchemeKind::OneByte;
        s.wording = SchemeWording::SetTo;
    } else if (p == "parcards") {
        s.kind = SchemeKind::OneByte;
        s.wording = SchemeWording::Comma;
    } else if (p == "cluegrid") {
        record({LightGrey, Maroon, Black, Grey}, {Black, Silver, LightGrey, Grey});
    } else if (In(p, {"lettercraft", "anagrammer", "lettertableau", "ninewords"})) {
        record({White, Maroon, Black, Aqua}, {Black, Silver, White, Grey});
    } else if (p == "cubewords") {
        record({White, Black, Black, Aqua}, {Black, White, White, Grey});
    } else if (p == "gallows") {
        record({White, Silver, Black, Silver}, {Black, Silver, White, Grey});
        s.key = 122;
    } else if (p == "seastrike") {
        record({White, Silver, Black, Black, White}, {Black, DarkGrey, White, White, Black});
    } else if (p == "ninegrid") {
        record({White, Black, Black, Green, Black, Pink, PaleGrey}, {Black, White, White, Yellow, White, Blue, Grey});
    } else if (p == "mindmatch") {
        record({White, Green, Black, Black, LightGrey}, {Black, Maroon, White, White, Grey});
    } else if (p == "fivedice") {
        record({White, Green, Black, Aqua}, {Black, Green, White, Grey});
    } else if (p == "cipherwords") {
        record({White, Silver, Black, Black, White}, {Black, Black, White, White, Black});
    }
    // Assigned for every program, whatever the chain chose. The list is a separate one: cluegrid
    // and cubewords have recorded colours too, yet get false here.
    s.refocus = In(p, {"lettercraft", "anagrammer", "lettertableau", "gallows", "seastrike", "ninewords",
                       "fivedice", "cipherwords"});
}

// Every program first gets its page from the row with the common wordings; the chain then replaces
// single texts or the style, or adds further pages.
void Help(PresentProfile& r, std::string_view p, std::string_view page) {
    HelpProfile& h = r.help;
    h.main = {page, kShown, kMissing};
    if (p == "sumcapture") {
        h.style = HelpStyle::MessageBox;
        h.main.missing = "Cannot find the HTML Help file: ";
    } else if (p == "mindmatch") {
        h.main.missing = "Cannot find the Reference Manual: ";
    } else if (p == "pegcode") {
        h.style = HelpStyle::ShortWhenTerse;
    } else if (p == "cluegrid") {
        // The outer braces are the list and the inner ones its single entry, in the same order as
        // the main page: file, text when shown, text when missing.
        h.more = {{"Help/VIMTutorial.htm",
                   "The tutorial is displayed in your Internet browser. Use your screen reader to read the text.",
                   "Cannot find the Tutorial file: "}};
    } else if (p == "kingside") {
        h.style = HelpStyle::Chess;
        h.more = {{"Help/How To Play Chess.htm",
                   "The How To Play Chess document is displayed in your Internet browser. Use your screen reader "
                   "to read the text.",
                   kMissing}};
    } else if (p == "oversmatch") {
        h.more = {{"Help/JYKOTBHelp.htm", kShown, kMissing}};
    } else if (p == "seastrike") {
        h.more = {{"Help/JOTHelpGP.htm", kShown, kMissing}};
    }
}

// The version stands in two places for programs with their own wording: in the row and inside the
// literal text here. Changing pegboard's 1.2e in the row alone would leave its spoken line at the
// old number.
void Credits(PresentProfile& r, std::string_view p, std::string_view version) {
    CreditsProfile& c = r.credits;
    c.version = version;
    // The general line comes first and the special ones overwrite it, so this order matters. A row
    // with version 1.0a gives "This is version 1.0a." The joined text is a temporary, hence Keep.
    c.versionLine = Keep("This is version " + std::string(version) + ".");
    if (p == "sumcapture") c.versionLine = "This is Version 1.0.";
    if (p == "pegboard") {
        c.versionLine = "This is KV Cribbage version 1.2e";
        c.style = CreditsStyle::Pegboard;
        c.startMs = 1000;
    }
    if (p == "seastrike") c.versionLine = "This is KV Seastrike version 1.0";
    if (p == "dotlines") c.versionLine = "This is KV Boxes version 1.0";
    if (p == "tallybones") c.versionLine = "This is KV Fives Dominoes, version 1.0";
    if (p == "pickbones") c.versionLine = "This is KV Draw Dominoes, version 1.0";
    if (p == "cluegrid") c.versionLine = "This is KV Crossword Puzzle, version 1.0h";
    if (p == "kingside") c.style = CreditsStyle::Chess;
    if (p == "slidetiles") c.style = CreditsStyle::SlideTiles;
    // The list names the exceptions: a program not in it gets the label, so a new row has it
    // unless added here.
    c.versionLabel = !In(p, {"ninegrid", "fivedice", "spareslots", "icefloe", "pointtricks", "sevenpiles", "clawdeck"});
}

// The dialogs are flags joined into one set, and each assignment replaces the default set instead
// of adding to it. No program is in two of the lists, so the order of these lines does not matter.
void YesNo(PresentProfile& r, std::string_view p) {
    YesNoProfile& y = r.yesNo;
    if (In(p, {"cluegrid", "cubewords", "kingside", "ninegrid", "ninewords", "fivedice"})) y.dialogs = ynGeneral;
    if (p == "kingside") y.generalTitle = "Comfirmation";
    if (p == "ninegrid") y.generalTitle = "Save a game";
    if (In(p, {"spareslots", "icefloe", "sevenpiles", "clawdeck"}))
        y.dialogs = ynEndGame | ynRestartGame | ynNewGame | ynSaveGame;
    // As for the four card games above, but without ynRestartGame.
    if (p == "pointtricks") y.dialogs = ynEndGame | ynNewGame | ynSaveGame;
    if (p == "slidetiles") {
        y.dialogs = ynEndGame | ynSaveGame;
        y.endGameUsesG = true;
    }
}

const std::map<std::string_view, PresentProfile>& Table() {
    // Built by the first call and constant from then on. C++ runs this initialiser once even if
    // several threads arrive together, which also covers the unguarded vector in Keep.
    static const std::map<std::string_view, PresentProfile> table = [] {
        std::map<std::string_view, PresentProfile> t;
        for (const Row& row : kRows) {
            PresentProfile r;
            r.title = row.title;
            // A pause of 0 in the row stands for no music: oversmatch gets false, cubewords with
            // 200 gets true.
            r.music.hasMusic = row.pauseMs > 0;
            r.music.pauseMs = row.pauseMs;
            if (In(row.program, {"sumcapture", "gallows"})) {
                r.music.exchangesPerName = 10;
                r.music.opensFirst = false;
            }
            r.music.theme = row.program == "seastrike";
            // Each helper writes only its own part of the profile and reads none of the others, so
            // these calls could stand in any order. They must all come before the move into the
            // map below.
            Window(r, row.program);
            Scheme(r, row.program);
            Help(r, row.program, row.helpPage);
            Credits(r, row.program, row.version);
            YesNo(r, row.program);
            t.emplace(row.program, std::move(r));
        }
        return t;
    }();
    return table;
}

}  // namespace

// Returns nullptr for a name that has no row, so callers must check. The name must be the bare
// one, without a folder. The pointer leads into the constant map and stays valid until the
// program's statics are destroyed; the caller must not delete it.
const PresentProfile* FindPresentProfile(std::string_view program) {
    auto it = Table().find(program);
    return it == Table().end() ? nullptr : &it->second;
}

// Reads the rows instead of the map, which keeps their written order, with tallybones first; the
// map would sort by name and start with anagrammer. It does not cause the table to be built.
std::vector<std::string_view> PresentPrograms() {
    std::vector<std::string_view> out;
    for (const Row& row : kRows) out.push_back(row.program);
    return out;
}

}  // namespace korvane
