/*
 * Builds one table of settings per program and finds a program's row by name. The rows are written
 * out as literals that state just what differs from the defaults in ShellProfile, and each then
 * gets its presentation part from FindPresentProfile. The table is made on the first lookup and
 * stays unchanged afterwards, so every later lookup reads the same rows. ShellWindow's constructor
 * asks for its row by program name and hands it to Shell; the window code then branches on the
 * row's fields for key handling, voice rate and closing.
 */
#include "ShellProfile.h"

#include <cstdio>
#include <cstdlib>

namespace korvane {

// Gives the position of a wave in this row's list, or -1 when the name is not there. Names are
// compared exactly, case included: "Tada" finds nothing in a row that lists "TADA". The list in
// `secondWaves` is not searched, so "MCGAmbience" gives -1 for oversmatch.
int ShellProfile::waveIndex(std::string_view name) const {
    // The first match wins. In kDominoWaves "GameOver" is at position 1 and "PlayableDomino" at 4.
    for (std::size_t i = 0; i < waves.size(); ++i)
        if (waves[i] == name) return static_cast<int>(i);
    return -1;
}

namespace {

using G = Generation;
using K = KeyEventKind;
using M = MusicToggle;
using V = VerboseKey;
using R = ModifierRule;
using S = SpellTable;

// Short names for the routine bits, to be joined with |: E | EW | OS is 1 + 2 + 4 = 7, and all
// four make 15. They have to stay constexpr, because | yields an int and a braced initialiser
// accepts an int for the one-byte field only when it is a constant that fits.
constexpr std::uint8_t E = srEffect, EW = srEffectAndWait, OS = srOrSay, OSW = srOrSayAndWait;

// Wave lists that several rows share; each row takes its own copy. The order is part of the data,
// since waveIndex returns positions: insert new names at the end, or every later index shifts for
// all the programs that share the list.
const std::vector<std::string> kDominoWaves = {"CannotPlay", "GameOver", "GameStart", "StartHand", "PlayableDomino",
                                               "PlayDomino", "EndHand", "WrapAround", "DominoShuffle"};
// Used by four of the five Klondike rows. The fifth, pointtricks, has a list of its own, yet
// CardMove and GameWon stand at positions 2 and 3 in both.
const std::vector<std::string> kSolitaireWaves = {"AutoMove", "BlockMove", "CardMove", "GameWon"};
const std::vector<std::string> kGridCardWaves = {"EdgeOfBoard", "IllegalAction", "EmptyCell", "PlayCard"};

// The wording without "The", for the rows that replace the default "The verbose option is on." The
// rows hold views of these texts, not copies, so the texts must live as long as the table; string
// literals do.
constexpr std::string_view kShortVerboseOn = "Verbose option is on.";
constexpr std::string_view kShortVerboseOff = "Verbose option is off.";

// Makes the rows without their presentation part. A field that a row leaves out keeps its default
// from the struct: for example speech generation Newer, keys on release, music form A, verbose on
// F12, modifiers passed over and a close refused with the message. The designated initialisers
// must follow the order in which the struct declares its fields, or the row does not compile.
std::vector<ShellProfile> buildProfiles() {
    std::vector<ShellProfile> p;
    // Takes the row by value and moves it into the vector, so its wave list is not copied a second
    // time.
    auto add = [&p](ShellProfile row) { p.push_back(std::move(row)); };

    add({.program = "tallybones", .taskbar = true, .soundRoutines = E | EW | OS | OSW, .waves = kDominoWaves});
    add({.program = "pickbones", .taskbar = true, .soundRoutines = E | EW | OS | OSW, .waves = kDominoWaves});
    add({.program = "lettertrail", .taskbar = true, .soundRoutines = E | EW | OS,
         .waves = {"StartLevel", "EndLevel", "MazeSolved", "PickUpLetter", "AlreadyVisited", "HitWall", "GameOver",
                   "Unvisited", "IllegalAction"},
         .spell = S::LeemaSpace, .closePolicy = ClosePolicy::RefuseSilently});
    // With SaveAndClose, closeAllowed saves a game in progress even when the player leaves with Q.
    // Q skips just the CanCloseNow question, and a failed save keeps the window open.
    add({.program = "elementfuse", .taskbar = true, .soundRoutines = E | EW | OS,
         .waves = {"PlayRune", "ClearLine", "DropOnForge", "ForgeCooling", "Select", "CanotPlayHere", "ForgeOverHeat",
                   "SkullExplosion", "StartGame", "EndGame", "PopWrap", "EndLevel"},
         .closePolicy = ClosePolicy::SaveAndClose});
    add({.program = "parcards", .taskbar = true, .soundRoutines = E | EW,
         .waves = {"CardMove", "Chord", "Ding", "GameOver", "GameStart", "Pop", "Squeak", "Tada", "IllegalAction"}});
    add({.program = "sumcapture", .taskbar = true, .soundRoutines = E | EW | OS,
         .waves = {"GameStart", "Select", "Deselect", "CardMove", "LegalPlay", "Error", "GameWin", "SetComplete", "Wrap",
                   "GameLose"},
         .closePolicy = ClosePolicy::SaveAndClose});
    add({.program = "dotlines", .taskbar = true, .soundRoutines = E | EW | OS, .waves = {"Wrap", "CreateBox", "WinGame"},
         .closePolicy = ClosePolicy::SaveAndClose});
    // With Ask, ConfirmClose is called only while a game is in progress and Q was not used;
    // otherwise the window closes with the farewell.
    add({.program = "cluegrid", .taskbar = true, .repeatOnlyWhenNotEmpty = true, .soundRoutines = E | OS,
         .waves = {"Tick", "IllegalAction", "Fanfare"},
         .verboseOn = kShortVerboseOn, .verboseOff = kShortVerboseOff, .modifiers = R::Count, .spell = S::LimaSpace,
         .closePolicy = ClosePolicy::Ask});
    add({.program = "lettercraft", .taskbar = true, .numpadVoiceRate = true, .soundRoutines = E | EW | OS,
         .waves = {"AnswerCorrect", "AnswerWrong", "EdgeOfBoard", "GameOver", "GameStart", "IllegalAction",
                   "RoundComplete", "EmptyTile"},
         .modifiers = R::Count, .spell = S::LeemaBlank, .closePolicy = ClosePolicy::RefuseSilently});
    // With KeyUpAndDown both keyUp() and keyDown() are true. ShellWindow::deliverNow greets and
    // notes the key for the toggle marks on the release alone, as its press branch tests for
    // KeyDown exactly, so one keystroke is not counted twice. This is also the one row whose new
    // options file starts with music on.
    add({.program = "pegboard", .taskbar = true, .keyEvent = K::KeyUpAndDown, .soundRoutines = EW,
         .waves = {"IllegalAction", "peg_click", "computer_wins_game", "player_wins_game", "Knock", "ChooseDiscard",
                   "Selected", "Deselect"},
         .music = M::FormB, .defaultMusic = true, .verboseKey = V::None, .modifiers = R::Count});
    // The one row that turns `appliesStoredRate` off: ShellWindow::Start still loads the options
    // but does not pass their voice rate to SetVoiceRate.
    add({.program = "letterdice", .taskbar = true, .appliesStoredRate = false, .soundRoutines = E | EW | OS,
         .waves = {"EmptyCell", "EndRound", "GameOver", "GameStart", "NotInDictionary", "StartRound", "WordLengthError",
                   "EightsBonus", "LetterUsed", "EdgeOfBoard", "AllUsed"},
         .modifiers = R::Count, .spell = S::LeemaSpace});
    add({.program = "suitrun", .taskbar = true, .soundRoutines = E,
         .waves = {"IllegalAction", "LimitOfColumn", "MoveCard", "EmptyColumn", "HeldCard"}});
    add({.program = "cubewords", .repeatOnlyWhenNotEmpty = true, .numpadVoiceRate = true, .soundRoutines = E | OS,
         .waves = {"Tick", "IllegalAction", "IllegalCube", "NewWord", "Shake", "CubeUsed", "Alarm", "GameOver",
                   "GridSolved"},
         .playOrSay = PlayOrSayStyle::StopSpeechFirst, .music = M::FormB, .modifiers = R::Count,
         .spell = S::LimaUnknown, .closePolicy = ClosePolicy::Close});
    add({.program = "anagrammer", .taskbar = true, .numpadVoiceRate = true, .soundRoutines = E | EW | OS,
         .waves = {"AnswerCorrect", "AnswerWrong", "EdgeOfBoard", "GameOver", "GameStart", "IllegalAction",
                   "RoundComplete", "MovePop"},
         .modifiers = R::Count, .spell = S::LeemaSpace, .closePolicy = ClosePolicy::RefuseSilently});
    add({.program = "lettertableau", .taskbar = true, .numpadVoiceRate = true, .soundRoutines = E | OS,
         .waves = {"EdgeOfGrid", "GameStart", "GameOver", "Blank", "IllegalAction", "NotALetter"},
         .modifiers = R::Count, .spell = S::LeemaSpace});
    // No E here, so the bits are 2 + 4 + 8 = 14.
    add({.program = "rankdiscard", .taskbar = true, .soundRoutines = EW | OS | OSW,
         .waves = {"Beep", "CardMove", "Click", "Cuckoo", "Ding", "Dring", "GameOver", "GameStart", "Pop", "Squeak",
                   "Tada", "DealCards"}});
    add({.program = "threecrests", .taskbar = true, .soundRoutines = E | EW | OSW,
         .waves = {"BoardComplete", "Bonus", "CardMove", "Pop", "GameStart", "GameOver", "NewDeal", "EdgeOfBoard"}});
    add({.program = "letterdrop", .taskbar = true, .soundRoutines = E | EW | OS | OSW,
         .waves = {"GameStart", "LevelComplete", "GameOver", "NewWord", "AlreadyFound", "NotKnown", "ClockTick", "Wrap"},
         .spell = S::LeemaSpace, .closePolicy = ClosePolicy::RefuseSilently});
    add({.program = "pairsum", .taskbar = true, .soundRoutines = E | EW,
         .waves = {"TableauLimits", "IllegalAction", "RemoveCards", "HeldCard", "EmptyCell", "GameStart", "GameOver"}});
    add({.program = "slidetiles", .numpadVoiceRate = true, .soundRoutines = E | EW,
         .waves = {"GameStart", "GameOver", "NewLowScore", "HitEdge", "MoveTile", "CorrectPlace", "PlayerWins",
                   "IllegalAction", "Alarm"},
         .music = M::FormB, .verboseKey = V::None, .modifiers = R::Count, .closePolicy = ClosePolicy::Ask});
    add({.program = "mergix", .taskbar = true, .repeatOnlyWhenNotEmpty = true, .soundRoutines = E | EW | OS,
         .waves = {"Empty", "GameOver", "GameStart", "NewHighValue", "EdgeOfBoard", "TileMove", "Error"}});
    add({.program = "gallows", .taskbar = true, .soundRoutines = EW | OSW,
         .waves = {"GoodGuess", "BadGuess", "DeadMarch", "EdgeOfBoard", "GameWin"}, .modifiers = R::Count,
         .spell = S::LeemaBlank, .closePolicy = ClosePolicy::SaveAndClose});
    // `secondWaves` is kept apart from `waves` because it belongs to a device of its own; its
    // positions start again at 0.
    add({.program = "oversmatch", .taskbar = true, .soundRoutines = E | EW,
         .waves = {"Click", "BatHitBall", "BatHitBall2", "Clapping", "SlowClapping", "DRSMusic", "StumpImpact", "Cheer",
                   "CheerClap", "HowzatAppeal", "LongClap", "Oooh2", "Oooh2c", "BallHitPad", "Oooh2e", "Oooh2comb",
                   "SlowClap2", "Yeah", "OooMiss2d", "Yeh2", "BowlerError"},
         .music = M::None, .closePolicy = ClosePolicy::RefuseSilently, .secondWaves = {"MCGAmbience"}});
    // The notes follow five other waves, so note n is at position n + 4: Note1 at 5, Note8 at 12.
    // A wave added before them would break that sum.
    add({.program = "tonechain", .taskbar = true, .repeatOnlyWhenNotEmpty = true, .soundRoutines = E | EW,
         .waves = {"GameStart", "GameOver", "RoundComplete", "IllegalAction", "ClickedWrongNote", "Note1", "Note2",
                   "Note3", "Note4", "Note5", "Note6", "Note7", "Note8"},
         .music = M::None, .noMusicText = "This game does not have a background music option."});
    // The one row with the Chess generation, which chess() tests for. ShiftPassedOver, shared with
    // pegcode, treats Shift differently from Ctrl and Alt in the two-press toggles.
    add({.program = "kingside", .generation = G::Chess, .repeatOnlyWhenNotEmpty = true, .numpadVoiceRate = true,
         .soundRoutines = E, .waves = {"Capture", "Click", "IllegalMove", "PieceMove", "StartGame", "UndoMove"},
         .verboseKey = V::None, .modifiers = R::ShiftPassedOver, .closePolicy = ClosePolicy::Ask});
    add({.program = "seastrike", .setsTitle = true, .soundRoutines = E | OS | OSW,
         .waves = {"IllegalAction", "EdgeOfBoard", "Click", "Explosion", "Missile", "Sink", "Splash", "Whoosh",
                   "EmptyTile", "GoodPlacement", "BadPlacement"},
         .modifiers = R::Count});
    add({.program = "ninegrid", .generation = G::Older, .numpadVoiceRate = true, .soundRoutines = E | OS,
         .waves = {"Tick", "IllegalAction", "NewRegion"}, .playOrSay = PlayOrSayStyle::SayWithoutWait,
         .music = M::FormB, .modifiers = R::Count, .closePolicy = ClosePolicy::Ask});
    add({.program = "tileboard", .soundRoutines = E | OS,
         .waves = {"TentativeTile", "BIP", "TileClick", "Error", "POP", "EdgeOfBoard", "WHOOSH", "TADA",
                   "50PointBonus"},
         .verboseKey = V::None, .modifiers = R::Count, .spell = S::LeemaSpace, .closePolicy = ClosePolicy::Close});
    add({.program = "fieldprobe", .soundRoutines = E | OS,
         .waves = {"IllegalAction", "EdgeOfBoard", "Click", "Explosion", "Wrap", "RevealCells", "Tada",
                   "BookmarkCleared"}});
    add({.program = "trickbid", .soundRoutines = E, .waves = {"IllegalAction", "PlayTrump", "TrumpInHand"}});
    // The Klondike rows all take keys on the press, so keyUp() is false for them and the greeting
    // and toggle marks are handled before FormKeyDown. They also share music form B, no verbose
    // key and the Ask policy; spareslots and clawdeck differ from the others in setting the title.
    add({.program = "spareslots", .generation = G::Klondike, .keyEvent = K::KeyDown, .setsTitle = true,
         .numpadVoiceRate = true, .soundRoutines = E, .waves = kSolitaireWaves, .music = M::FormB,
         .verboseKey = V::None, .modifiers = R::Count, .closePolicy = ClosePolicy::Ask});
    add({.program = "icefloe", .generation = G::Klondike, .keyEvent = K::KeyDown, .numpadVoiceRate = true,
         .soundRoutines = E, .waves = kSolitaireWaves, .music = M::FormB, .verboseKey = V::None,
         .modifiers = R::Count, .closePolicy = ClosePolicy::Ask});
    add({.program = "pointtricks", .generation = G::Klondike, .keyEvent = K::KeyDown, .numpadVoiceRate = true,
         .soundRoutines = E, .waves = {"HeartPlayed", "QSPlayed", "CardMove", "GameWon", "BrokenHearts"},
         .music = M::FormB, .verboseKey = V::None, .modifiers = R::Count, .closePolicy = ClosePolicy::Ask});
    // The one row with the verbose toggle on Shift+F10 and with its own text for a failed options
    // save.
    add({.program = "mindmatch", .soundRoutines = E | OS, .waves = {"EmptyTile", "IllegalAction", "WrapAround"},
         .verboseKey = V::ShiftF10, .verboseOn = kShortVerboseOn, .verboseOff = kShortVerboseOff,
         .modifiers = R::Count, .closePolicy = ClosePolicy::Close, .saveOptionsFailedText = "Unable to write to the options file!"});
    add({.program = "pegcode", .sentenceCase = true, .numpadVoiceRate = true, .soundRoutines = E | OS,
         .waves = {"GameStart", "GameOver", "EnterGuess", "IllegalAction", "MoveClick", "PlayerWins", "ComputerWins"},
         .verboseOn = "The Verbose option is ON.", .verboseOff = "The Verbose option is OFF.",
         .modifiers = R::ShiftPassedOver});
    // CloseWhenNoGame refuses without a word while a game is in progress, where Ask would put the
    // question; Q still closes.
    add({.program = "ninewords", .generation = G::Older, .repeatOnlyWhenNotEmpty = true, .numpadVoiceRate = true,
         .soundRoutines = E | OS,
         .waves = {"EdgeOfGrid", "GameStart", "GameOver", "Blank", "IllegalAction", "NewWord", "GridSolved"},
         .verboseOn = kShortVerboseOn, .verboseOff = kShortVerboseOff, .modifiers = R::Count,
         .spell = S::LimaUnknown, .closePolicy = ClosePolicy::CloseWhenNoGame});
    add({.program = "stackpairs", .soundRoutines = E,
         .waves = {"PyramidLimits", "IllegalAction", "RemoveCards", "HeldCard"}});
    add({.program = "fivedice", .generation = G::Older, .repeatOnlyWhenNotEmpty = true, .numpadVoiceRate = true, .soundRoutines = E | OS,
         .waves = {"IllegalAction", "Bonus", "DiceShake", "DiceRoll", "GameStart"}, .verboseKey = V::None,
         .modifiers = R::Count, .closePolicy = ClosePolicy::Ask});
    add({.program = "handgrid", .soundRoutines = E | OS, .waves = kGridCardWaves});
    add({.program = "sevenpiles", .generation = G::Klondike, .keyEvent = K::KeyDown, .numpadVoiceRate = true,
         .soundRoutines = E, .waves = kSolitaireWaves, .music = M::FormB, .verboseKey = V::None,
         .modifiers = R::Count, .closePolicy = ClosePolicy::Ask});
    add({.program = "handsquare", .soundRoutines = E | OS, .waves = kGridCardWaves});
    add({.program = "clawdeck", .generation = G::Klondike, .keyEvent = K::KeyDown, .setsTitle = true,
         .numpadVoiceRate = true, .soundRoutines = E, .waves = kSolitaireWaves, .music = M::FormB,
         .verboseKey = V::None, .modifiers = R::Count, .closePolicy = ClosePolicy::Ask});
    add({.program = "cipherwords", .sentenceCase = true, .soundRoutines = E,
         .waves = {"IllegalAction", "WordLimit", "StartGame", "GameOver"}, .modifiers = R::Count,
         .spell = S::LeemaSpace});
    return p;
}

}  // namespace

// The local static is built once, on the first call, and C++ makes that safe even when threads
// call together. Nothing changes the vector afterwards, so references and pointers to its rows
// hold until the program ends.
const std::vector<ShellProfile>& AllShellProfiles() {
    static const std::vector<ShellProfile> profiles = [] {
        auto rows = buildProfiles();
        // Rows are taken by reference so that the assignment reaches the table itself. A program
        // without a presentation row keeps the default `present`.
        for (auto& row : rows)
            if (const PresentProfile* present = FindPresentProfile(row.program)) row.present = *present;
        return rows;
    }();
    return profiles;
}

// The pointer leads into the shared table: the caller must not delete it and may keep it. The name
// has to match exactly.
const ShellProfile* FindShellProfile(std::string_view program) {
    for (const auto& p : AllShellProfiles())
        if (p.program == program) return &p;
    return nullptr;
}

// For callers that cannot go on without a row, such as ShellWindow's constructor, which needs the
// reference before its body runs. Use FindShellProfile where an unknown name is an ordinary case.
const ShellProfile& ShellProfileFor(std::string_view program) {
    if (const ShellProfile* p = FindShellProfile(program)) return *p;
    // A string_view need not end in a zero byte, so the length is passed as the precision, which
    // printf expects as an int.
    std::fprintf(stderr, "No shell profile for program \"%.*s\".\n", int(program.size()), program.data());
    std::abort();
}

}  // namespace korvane
