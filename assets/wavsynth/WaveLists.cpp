/*
 * Looks up the wave names of a program in a fixed table and hands them back in list order. The
 * table is built once, on the first lookup, and is only read after that; both public functions
 * return copies, so a caller may change its result freely. The command-line tool takes one
 * program's list and turns each name into one WAV file, which means the strings here decide which
 * files exist in a Sounds folder.
 */
#include "WaveLists.h"

#include <map>

namespace korvane::assets {
namespace {

using Names = std::vector<std::string>;

// Shared by "tallybones" and "pickbones". The table takes its own copy of the list, so an edit
// here reaches both programs, while giving one of them an extra sound means writing its list out
// in the table.
const Names kDominoes = {"CannotPlay", "GameOver", "GameStart", "StartHand", "PlayableDomino",
                         "PlayDomino", "EndHand", "WrapAround", "DominoShuffle"};
// Shared by "spareslots", "icefloe", "sevenpiles" and "clawdeck"; a name added here produces one
// more file for each of the four.
const Names kKlondike = {"AutoMove", "BlockMove", "CardMove", "GameWon"};
// Shared by "handgrid" and "handsquare".
const Names kHandGrid = {"EdgeOfBoard", "IllegalAction", "EmptyCell", "PlayCard"};

// Both public functions reach the data through this accessor. The first call must come after the
// shared lists above are constructed, because their contents are copied into the table at that
// moment. Calls made from main or later meet this; a call from the initialiser of a global in
// another source file might not.
const std::map<std::string, Names>& Table() {
    // Each key is the PROGRAM argument of the tool, and each string serves both as the file name
    // before ".wav" and as the input to SynthesiseEffect. Spelling and letter case therefore carry
    // through: "peg_click" gives "peg_click.wav". Keys must be unique, since a map built from a
    // list with a repeated key holds just one of the entries.
    static const std::map<std::string, Names> table = {
        {"tallybones", kDominoes},
        {"pickbones", kDominoes},
        {"lettertrail", {"StartLevel", "EndLevel", "MazeSolved", "PickUpLetter", "AlreadyVisited",
                         "HitWall", "GameOver", "Unvisited", "IllegalAction"}},
        {"elementfuse", {"PlayRune", "ClearLine", "DropOnForge", "ForgeCooling", "Select",
                         "CanotPlayHere", "ForgeOverHeat", "SkullExplosion", "StartGame", "EndGame",
                         "PopWrap", "EndLevel"}},
        {"parcards", {"CardMove", "Chord", "Ding", "GameOver", "GameStart", "Pop", "Squeak", "Tada",
                      "IllegalAction"}},
        {"sumcapture", {"GameStart", "Select", "Deselect", "CardMove", "LegalPlay", "Error",
                        "GameWin", "SetComplete", "Wrap", "GameLose"}},
        {"dotlines", {"Wrap", "CreateBox", "WinGame"}},
        {"cluegrid", {"Tick", "IllegalAction", "Fanfare"}},
        {"lettercraft", {"AnswerCorrect", "AnswerWrong", "EdgeOfBoard", "GameOver", "GameStart",
                         "IllegalAction", "RoundComplete", "EmptyTile"}},
        {"pegboard", {"IllegalAction", "peg_click", "computer_wins_game", "player_wins_game",
                      "Knock", "ChooseDiscard", "Selected", "Deselect"}},
        {"letterdice", {"EmptyCell", "EndRound", "GameOver", "GameStart", "NotInDictionary",
                        "StartRound", "WordLengthError", "EightsBonus", "LetterUsed", "EdgeOfBoard",
                        "AllUsed"}},
        {"suitrun", {"IllegalAction", "LimitOfColumn", "MoveCard", "EmptyColumn", "HeldCard"}},
        {"cubewords", {"Tick", "IllegalAction", "IllegalCube", "NewWord", "Shake", "CubeUsed",
                       "Alarm", "GameOver", "GridSolved"}},
        {"anagrammer", {"AnswerCorrect", "AnswerWrong", "EdgeOfBoard", "GameOver", "GameStart",
                        "IllegalAction", "RoundComplete", "MovePop"}},
        {"lettertableau", {"EdgeOfGrid", "GameStart", "GameOver", "Blank", "IllegalAction",
                           "NotALetter"}},
        {"rankdiscard", {"Beep", "CardMove", "Click", "Cuckoo", "Ding", "Dring", "GameOver",
                         "GameStart", "Pop", "Squeak", "Tada", "DealCards"}},
        {"threecrests", {"BoardComplete", "Bonus", "CardMove", "Pop", "GameStart", "GameOver",
                         "NewDeal", "EdgeOfBoard"}},
        {"letterdrop", {"GameStart", "LevelComplete", "GameOver", "NewWord", "AlreadyFound",
                        "NotKnown", "ClockTick", "Wrap"}},
        {"pairsum", {"TableauLimits", "IllegalAction", "RemoveCards", "HeldCard", "EmptyCell",
                     "GameStart", "GameOver"}},
        {"slidetiles", {"GameStart", "GameOver", "NewLowScore", "HitEdge", "MoveTile",
                        "CorrectPlace", "PlayerWins", "IllegalAction", "Alarm"}},
        {"mergix", {"Empty", "GameOver", "GameStart", "NewHighValue", "EdgeOfBoard", "TileMove",
                    "Error"}},
        {"gallows", {"GoodGuess", "BadGuess", "DeadMarch", "EdgeOfBoard", "GameWin"}},
        {"oversmatch", {"Click", "BatHitBall", "BatHitBall2", "Clapping", "SlowClapping",
                        "DRSMusic", "StumpImpact", "Cheer", "CheerClap", "HowzatAppeal", "LongClap",
                        "Oooh2", "Oooh2c", "BallHitPad", "Oooh2e", "Oooh2comb", "SlowClap2", "Yeah",
                        "OooMiss2d", "Yeh2", "BowlerError", "MCGAmbience"}},
        {"tonechain", {"GameStart", "GameOver", "RoundComplete", "IllegalAction",
                       "ClickedWrongNote", "Note1", "Note2", "Note3", "Note4", "Note5", "Note6",
                       "Note7", "Note8"}},
        {"kingside", {"Capture", "Click", "IllegalMove", "PieceMove", "StartGame", "UndoMove"}},
        {"seastrike", {"IllegalAction", "EdgeOfBoard", "Click", "Explosion", "Missile", "Sink",
                       "Splash", "Whoosh", "EmptyTile", "GoodPlacement", "BadPlacement"}},
        {"ninegrid", {"Tick", "IllegalAction", "NewRegion"}},
        {"tileboard", {"TentativeTile", "BIP", "TileClick", "Error", "POP", "EdgeOfBoard", "WHOOSH",
                       "TADA", "50PointBonus"}},
        {"fieldprobe", {"IllegalAction", "EdgeOfBoard", "Click", "Explosion", "Wrap",
                        "RevealCells", "Tada", "BookmarkCleared"}},
        {"trickbid", {"IllegalAction", "PlayTrump", "TrumpInHand"}},
        {"spareslots", kKlondike},
        {"icefloe", kKlondike},
        {"pointtricks", {"HeartPlayed", "QSPlayed", "CardMove", "GameWon", "BrokenHearts"}},
        {"mindmatch", {"EmptyTile", "IllegalAction", "WrapAround"}},
        {"pegcode", {"GameStart", "GameOver", "EnterGuess", "IllegalAction", "MoveClick",
                     "PlayerWins", "ComputerWins"}},
        {"ninewords", {"EdgeOfGrid", "GameStart", "GameOver", "Blank", "IllegalAction", "NewWord",
                       "GridSolved"}},
        {"stackpairs", {"PyramidLimits", "IllegalAction", "RemoveCards", "HeldCard"}},
        {"fivedice", {"IllegalAction", "Bonus", "DiceShake", "DiceRoll", "GameStart"}},
        {"handgrid", kHandGrid},
        {"sevenpiles", kKlondike},
        {"handsquare", kHandGrid},
        {"clawdeck", kKlondike},
        {"cipherwords", {"IllegalAction", "WordLimit", "StartGame", "GameOver"}},
    };
    // Returning a reference is valid because the static table lives until the program ends.
    return table;
}

}  // namespace

std::vector<std::string> WaveNamesOf(const std::string& program) {
    // The match is exact and case-sensitive: "clawdeck" finds its list, "Clawdeck" does not.
    auto it = Table().find(program);
    // An unknown program gives an empty list, not an error; main prints a notice for it, still
    // creates the folder and returns 0.
    return it == Table().end() ? Names{} : it->second;
}

std::vector<std::string> ProgramsWithWaves() {
    Names out;
    // The map is walked in key order, so the result is sorted by name ("anagrammer" comes first)
    // and does not follow the order in which the table is written.
    for (const auto& [name, waves] : Table()) out.push_back(name);
    return out;
}

}  // namespace korvane::assets
