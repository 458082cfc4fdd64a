/*
 * Routes each released key in a card game's window to key help, a pending choice, the game's
 * commands or the shell keys, and speaks the prompt that belongs to the current state.
 * SetGameState stores the state number that HandleKeyUp and SpeakStatePrompt later read. The
 * saved-game methods build one format description from the settings for checking, writing, reading
 * and deleting, so these four agree on the path, and the first three on the tag and size.
 */
#include "CardFrame.h"

#include "platform/ProgramFolder.h"

namespace korvane::cards {

namespace {
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
}  // namespace

CardFrame::CardFrame(std::string_view program, FrameSettings settings, QWidget* parent)
    : ShellWindow(program, parent), settings_(std::move(settings)) {
    // Reads the member, because the parameter was moved from in the initialiser list.
    SetGameName(settings_.gameName);
    // The frame clears the pending marks itself: Ctrl+key help and the
    // keys of a confirmation state come before that step.
    AutoClearToggleMarks = false;
}

// Both fields are set before OnEnterState, so the hook sees the new state and the one before it.
// Only one step is remembered: after 1, 3, 3 the previous state is 3, not 1.
void CardFrame::SetGameState(std::uint8_t state) {
    previousState_ = gameState_;
    gameState_ = state;
    OnEnterState(state);
}

void CardFrame::SpeakStatePrompt() {
    const QString p = StatePrompt(gameState_, Verbose());
    if (!p.isEmpty()) SayText(p);
}

void CardFrame::SpeakKeyHelp(int key) {
    StopSpeech();
    QString text = KeyHelp(key);
    if (text.isEmpty())
        text = Verbose() ? QStringLiteral("Not used by KV %1.").arg(settings_.gameName) : QStringLiteral("Not used.");
    SayText(text);
}

void CardFrame::HandleKeyUp(const KeyEvent& ev) {
    // Shift, Ctrl and Alt by themselves neither act nor disarm a toggle.
    if (ev.isModifier()) return;
    // An exact comparison: Ctrl together with Shift is not a request for help.
    const bool help = ev.shift == ssCtrl;
    // With ctrlHelpFirst the help returns before noteKey, so the toggle marks stay as they were.
    if (settings_.ctrlHelpFirst && help) {
        SpeakKeyHelp(ev.key);
        return;
    }
    const bool choice = IsChoiceState(gameState_);
    if (choice && (settings_.ctrlHelpFirst || ChoiceStateBeforeHelp(gameState_))) {
        HandleChoiceStateKey(ev);
        return;
    }
    Marks().noteKey(ev, profile().modifiers);
    if (help) {
        SpeakKeyHelp(ev.key);
        return;
    }
    if (choice) {
        HandleChoiceStateKey(ev);
        return;
    }
    // The game's commands come first, so a game can give a shell key a meaning of its own by
    // returning true.
    if (HandleCommandKey(ev)) return;
    HandleShellKey(ev);
}

void CardFrame::HandleChoiceStateKey(const KeyEvent& ev) {
    if (ev.is(VK_F2))
        RepeatLastText();
    else if (ev.is(VK_F2, ssShift))
        SpeakStatePrompt();
    else
        HandleChoiceKey(ev);
}

bool CardFrame::HandleShellKey(const KeyEvent& ev) {
    if (ev.is(VK_F2, ssShift)) {
        SpeakStatePrompt();
    } else if (ev.is(VK_F1)) {
        ShowHelpFile();
    } else if (ev.is(VK_F6)) {
        ShowCredits();
    } else if (ev.is(VK_F6, ssShift)) {
        SayText(settings_.versionText.isEmpty() ? VersionLine() : settings_.versionText);
    } else if (ev.is('M')) {
        ToggleWindowSize();
    } else {
        return HandleCommonKey(ev);
    }
    return true;
}

void CardFrame::SpeakGreeting() { SayTextAndWait(QStringLiteral("Welcome to Korvane %1.").arg(settings_.gameName)); }

SavedGameFormat CardFrame::savedGameFormat() const {
    return {ProgramFile(settings_.savedGameFile), settings_.savedGameTag, settings_.savedGameSize,
            settings_.savedGameCheck};
}

bool CardFrame::CheckSavedGame() {
    if (settings_.savedGameFile.empty()) return false;
    switch (cards::CheckSavedGame(savedGameFormat())) {
        case SavedGameCheck::Current: return true;
        case SavedGameCheck::None: return false;
        case SavedGameCheck::OlderFormat: SayTextAndWait(Q(kOlderFormatDeleted)); return false;
        case SavedGameCheck::Unreadable: SayTextAndWait(Q(kCannotOpenSavedGame)); return false;
    }
    return false;
}

// More than a text builder: the check can speak a message about an older or unreadable file, and
// wait for it, before the prompt is returned.
QString CardFrame::IdlePrompt() {
    if (CheckSavedGame())
        return QStringLiteral(
            "Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program.");
    return QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
}

RecordBuffer CardFrame::NewSavedGameRecord() const { return cards::NewSavedGameRecord(savedGameFormat()); }

bool CardFrame::SaveGameRecord(RecordBuffer record) {
    const SavedGameFormat f = savedGameFormat();
    // The tag and the zero byte overwrite whatever the game put there, so its own fields must
    // start after offset kSavedGameTagSize.
    record.setShortString(0, kSavedGameTagSize - 1, f.tag);
    record.setByte(kSavedGameTagSize, 0);
    // A failed write leaves InSavedFile and ChangedSinceSaved as they were, so the game still
    // counts as unsaved if it did before.
    if (!WriteSavedGame(f, record)) {
        SayTextAndWait(Q(kSaveFailed));
        return false;
    }
    InSavedFile = true;
    ChangedSinceSaved = false;
    SayText(Q(kGameSaved));
    return true;
}

std::optional<RecordBuffer> CardFrame::ReadSavedGameRecord() {
    Resumed r = ReadSavedGame(savedGameFormat());
    if (r.result != ResumeResult::Ok) {
        SayTextAndWait(Q(ResumeMessage(r.result)));
        return std::nullopt;
    }
    return std::move(r.record);
}

void CardFrame::SavedGameEnded() {
    // Clearing the flag below makes a second call do nothing.
    if (!InSavedFile) return;
    DeleteFileIfExists(savedGameFormat().path);
    InSavedFile = false;
}

}  // namespace korvane::cards
