// The options file (dictionary, shell settings, high scores) and the saved
// game.
#include <algorithm>

#include "ShellFields.h"
#include "TileboardForm.h"
#include "TileboardView.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"
#include "platform/StoredPath.h"
#include "platform/TextUtil.h"

namespace tileboard {

using namespace korvane;

namespace {

constexpr const char* kOptionsFile = "tileboard.opt";
constexpr const char* kSavedGameFile = "tileboard.gam";
constexpr const char* kDictionaryFolder = "Dictionary";

std::string Num(int n) { return std::to_string(n); }

}  // namespace

// The folder is found beside the program at each call, so nothing here relies on the path kept in
// the options.
std::string TileboardForm::DictionaryFolder() const { return ProgramFile(kDictionaryFolder); }

void TileboardForm::LoadOptions() {
    if (auto stored = ReadOptionsFile(ProgramFile(kOptionsFile))) {
        options_ = *stored;
        // SaveOptions copies Options and Window back into the record, so both must hold the stored
        // values before a save can follow. Saving first would overwrite the stored shell settings
        // with whatever the two held until then.
        ReadShellFields(EncodeOptions(options_), TOptions::kShellFields, Options, Window);
        // Options from a folder since moved or copied name the dictionary
        // where it was: the file of that name beside the program is taken
        // (or the default one), and written back.
        const std::string kept = options_.DictionaryPath;
        options_.DictionaryPath = OwnFilePath(kept, kDictionaryFolder, DefaultDictionaryName);
        // The new path is compared in the form that fits its field of PathCapacity, the same form
        // in which kept was stored. The file is written back when that form differs, not at each
        // start.
        if (FitStoredPath(options_.DictionaryPath, PathCapacity) != kept) SaveOptionsReported();
        return;
    }
    // Missing or unreadable: the defaults, written at once.
    options_ = DefaultOptions(DictionaryFolder(), VoiceRate());
    ReadShellFields(EncodeOptions(options_), TOptions::kShellFields, Options, Window);
    SaveOptionsReported();
}

// The record is first built from options_, then the shell fields are laid over it from Options and
// Window, which hold the current values. Reading those fields back keeps options_ in step with
// what goes to disk. The caller gets the write's result and has to report a failure.
WriteResult TileboardForm::SaveOptions() {
    RecordBuffer record = EncodeOptions(options_);
    WriteShellFields(record, TOptions::kShellFields, Options, Window);
    ReadRecordShellFields(record, TOptions::kShellFields, options_);
    return WriteRecordFile(ProgramFile(kOptionsFile), record);
}

// ---------------------------------------------------------------- dictionary

namespace {
std::vector<std::string> DictionaryNames(const std::string& folder) {
    auto names = ListFiles(folder, "*.dic");
    // ToggleDictionaryOption steps through this list by position, so the order has to be the same
    // from one call to the next. A directory listing alone does not promise that.
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

// The choice moves on when TwoPressToggle returns true; on either path the dictionary now in force
// is spoken. A new choice changes the options alone: a game in progress keeps its own
// DictionaryPath.
void TileboardForm::ToggleDictionaryOption() {
    if (TwoPressToggle(tgDictionary_)) {
        const std::string folder = DictionaryFolder();
        const auto names = DictionaryNames(folder);
        // An empty list would make the remainder below divide by zero, so the old path then stays
        // as it is.
        if (!names.empty()) {
            const auto at = std::find(names.begin(), names.end(), FileName(options_.DictionaryPath));
            // Moves to the next name and wraps at the end: with three names and the last one
            // current, (2 + 1) % 3 gives 0. A current name that is not in the folder also leads to
            // the first.
            const std::size_t next = at == names.end() ? 0 : (static_cast<std::size_t>(at - names.begin()) + 1) % names.size();
            options_.DictionaryPath = folder + "/" + names[next];
            SaveOptionsReported();
        }
    }
    SpeakDictionaryOption();
}

void TileboardForm::SpeakDictionaryOption() {
    const auto names = DictionaryNames(DictionaryFolder());
    // The bare file name is compared, since the listed names carry no folder while the stored path
    // does.
    const auto at = std::find(names.begin(), names.end(), FileName(options_.DictionaryPath));
    if (at == names.end()) {
        SayText("No dictionary name at index -1.");
        return;
    }
    SayText("Default dictionary is set to " + FileNameNoExt(*at));
}

// ---------------------------------------------------------------- high scores

void TileboardForm::SpeakHighScores() {
    std::string text;
    for (int n = 1; n <= MaxPlayers; ++n) {
        // The slot for n players is n - 1, as in EndOfGameScoresTimer. A score of 0 marks a slot
        // without a holder, whatever its name field contains.
        const THighScore& h = options_.HighScores[static_cast<std::size_t>(n - 1)];
        text += "The highest score for a " + Num(n) + " player game is held by ";
        text += h.Score == 0 ? std::string("nobody. ") : h.Name + " with " + Num(h.Score) + " points. ";
    }
    SayText(text);
}

void TileboardForm::ResetHighScores(bool silent) {
    // The qualifier is needed: inside this method the plain name finds the member itself, which
    // hides the free function that works on the options.
    tileboard::ResetHighScores(options_);
    SaveOptionsReported();
    if (!silent) SayText("The high scores have been reset to zero.");
}

// ---------------------------------------------------------------- saved game

bool TileboardForm::CheckSavedGame(bool speak) {
    switch (CheckSavedGameFile(ProgramFile(kSavedGameFile))) {
    case TSavedGameCheck::Usable: return true;
    case TSavedGameCheck::Unreadable:
        if (speak) SayTextAndWait("Error. Cannot open your saved game file!");
        return false;
    case TSavedGameCheck::OtherVersion:
        // The message about an older format is tied to the startup state, so it is heard once as
        // the program opens and not at later checks. SpeakStatePrompt therefore calls this before
        // it leaves gs_Startup.
        if (speak && GameState() == gs_Startup)
            SayTextAndWait("Your saved game is in an older format and cannot be opened.");
        return false;
    case TSavedGameCheck::NoFile: return false;
    }
    return false;
}

void TileboardForm::SaveGame() {
    switch (GameState()) {
    // These two states are also the ones RezoomGame accepts. Allowing a save in another state here
    // means widening the check there too, or the file will be refused when it is read.
    case gs_Playing:
    case gs_NextPlayer: break;
    case gs_None: SayText("Save is not active when a game is not in progress."); return;
    case gs_PlayerCount: SayText("Save is not active while entering the number of players."); return;
    case gs_PlayerNames: SayText("Save is not active while entering player names."); return;
    case gs_Blank: SayText("Save is not active while playing a blank tile."); return;
    case gs_Exchanging: SayText("Save is not active while exchanging tiles."); return;
    case gs_Passing: SayText("Save is not active while you are passing your turn."); return;
    case gs_GameOver: SayText("Save is not active when the game is over."); return;
    default: return;
    }
    if (!WriteSavedGameFile(ProgramFile(kSavedGameFile), game_)) {
        SayText("Error. Cannot write your saved game file!");
        return;
    }
    SayText("Your current game has been saved.");
    // From now on the file belongs to the game being played, so EndOfGameScoresTimer deletes it
    // when that game is finished.
    savedGameInUse_ = true;
    // Selects the quit question without the warning about an unsaved game, until a later change to
    // the game clears it.
    gameSaved_ = true;
}

void TileboardForm::RezoomGame() {
    const std::string path = ProgramFile(kSavedGameFile);
    if (!FileExists(path)) {
        RefuseRezoom("There is no saved game to rezoom.");
        return;
    }
    // Read into a copy: a file that fails any check changes nothing. Only
    // a turn (or the wait before the next one) can have been saved.
    TGame loaded = game_;
    // The state is examined after a successful read, when loaded has real contents. A turn in
    // gs_Playing must belong to a human, since a computer plays its turn in gs_ComputerPlaying.
    const bool ok = ReadSavedGameFile(path, loaded) &&
                    (loaded.State == gs_NextPlayer ||
                     (loaded.State == gs_Playing && loaded.Current().PlayerType == pt_Human));
    if (!ok) {
        RefuseRezoom("Error. Cannot open your saved game file!");
        return;
    }
    // The game's dictionary is the one of that name beside the program,
    // wherever the game was saved. A path that fills its field was cut at
    // its end by an earlier version, losing the name: the default then.
    loaded.DictionaryPath =
        OwnFilePath(loaded.DictionaryPath, kDictionaryFolder,
                    loaded.DictionaryPath.size() >= PathCapacity ? DefaultDictionaryName : std::string());
    game_ = std::move(loaded);
    ResumeGame();
}

// The refusal is spoken to its end before the prompt, which would otherwise follow while it was
// still being said.
void TileboardForm::RefuseRezoom(const QString& text) {
    SayTextAndWait(text);
    SpeakStatePrompt();
}

// Sets the form's own fields as for a fresh turn, because RezoomGame replaces game_ and leaves
// cursor, rack position, exchange and search as the previous game left them. If the dictionary
// fails to load, LoadDictionary has already spoken and gone to gs_None, so nothing more is done.
void TileboardForm::ResumeGame() {
    const std::uint8_t resumed = game_.State;
    if (!LoadDictionary(game_.DictionaryPath)) return;
    ClearBoardPicture();
    DrawFixedTiles();
    std::string& rack = Rack();
    SortRack(rack, game_.Current().RackOrder);
    // Rack positions count from 1, and 0 stands for an empty rack.
    rackPos_ = rack.empty() ? 0 : 1;
    cursorRow_ = CentreRow;
    cursorCol_ = CentreCol;
    boardActive_ = false;
    dropSwitchesToRack_ = false;
    scorelessTurns_ = 0;
    suggestedMove_ = TCandidateMove{};
    haveCandidates_ = false;
    exchangeLetters_.clear();
    findRow_ = 0;
    findCol_ = -1;
    findCount_ = 0;
    savedGameInUse_ = true;
    prevState_ = gs_None;
    game_.State = resumed;
    RefreshBoard();
    SpeakStatePrompt();
    gameSaved_ = true;
}

void TileboardForm::DeleteSavedGame() {
    DeleteFileIfExists(ProgramFile(kSavedGameFile));
    // Without a file in use, the end of the game does not try to delete it again.
    savedGameInUse_ = false;
}

}  // namespace tileboard
