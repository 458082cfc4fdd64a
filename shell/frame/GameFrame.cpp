/*
 * Runs the part of a game window that games share: key dispatch, state changes, prompts and the
 * saved game. HandleKeyUp sorts a key into help, a choice state, the game's commands or the
 * shell's keys, in an order the settings can shift. Saving goes through savedGame_ and keeps two
 * flags: ChangedSinceSaved decides whether quitting asks first, and InSavedFile whether the file
 * is deleted when the game ends. Spoken prompts may themselves probe the saved file, which
 * quietProbe_ limits to a plain tag test.
 */
#include "GameFrame.h"

#include "platform/ProgramFolder.h"

namespace korvane {

namespace {

// The size is passed along because a string_view need not end in a zero byte.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

GameFrame::GameFrame(std::string_view program, FrameSettings settings, QWidget* parent)
    : ShellWindow(program, parent), settings_(std::move(settings)) {
    SetGameName(settings_.gameName);
    // The parameter has been moved from, so only settings_ is valid here. Without a file name
    // savedGame_ stays empty, and CheckSavedGame answers false before using it.
    if (!settings_.savedGame.file.empty())
        savedGame_ = TaggedGameFile(settings_.savedGame, ProgramFile(settings_.savedGame.file));
    // The frame clears the pending marks itself: Ctrl+key help and the
    // keys of a confirmation state come before that step.
    AutoClearToggleMarks = false;
}

// Both fields are set before the two calls, so they already see the new state: going from 3 to 5,
// previousState_ is 3 and gameState_ is 5.
void GameFrame::SetGameState(std::uint8_t state) {
    previousState_ = gameState_;
    gameState_ = state;
    StateStored(state);
    OnEnterState(state);
}

void GameFrame::CancelQuit(std::uint8_t state, StateReturn back) {
    QuitAllowed = false;
    SayTextAndWait(QStringLiteral("Quit program cancelled. Continue playing."));
    ReturnTo(state, back);
}

void GameFrame::CancelEnd(std::uint8_t state, StateReturn back) {
    SayTextAndWait(QStringLiteral("End game cancelled. Continue playing."));
    ReturnTo(state, back);
}

// Keys other than Q and Escape do nothing, and the confirmation state stays.
void GameFrame::ConfirmQuitKey(const KeyEvent& ev, std::uint8_t back, StateReturn how) {
    if (ev.is('Q'))
        QuitProgram();
    else if (ev.is(VK_ESCAPE))
        CancelQuit(back, how);
}

void GameFrame::QuitOrConfirm(bool playing, std::uint8_t confirm) {
    if (playing && ChangedSinceSaved)
        SetGameState(confirm);
    else
        QuitProgram();
}

// Enter runs the full SetGameState with its OnEnterState step; otherwise the state is set directly
// and only its prompt is spoken.
void GameFrame::ReturnTo(std::uint8_t state, StateReturn back) {
    if (back == StateReturn::Enter) {
        SetGameState(state);
        return;
    }
    SetGameStateDirectly(state);
    SpeakStatePrompt();
}

void GameFrame::SpeakStatePrompt() {
    const QString p = StatePrompt(gameState_, Verbose());
    if (!p.isEmpty()) SayText(p);
}

void GameFrame::SpeakKeyHelp(int key) {
    StopSpeech();
    QString text = KeyHelp(key);
    if (text.isEmpty())
        text = Verbose() ? QStringLiteral("Not used by KV %1.").arg(settings_.gameName) : QStringLiteral("Not used.");
    SayText(text);
}

void GameFrame::HandleKeyUp(const KeyEvent& ev) {
    // Shift, Ctrl and Alt by themselves neither act nor disarm a toggle.
    if (ev.isModifier()) return;
    if (settings_.stopSpeechOnKey) StopSpeech();
    const bool help = ev.shift == ssCtrl;
    // Returning here, ahead of noteKey, leaves a pending toggle armed while the player asks for
    // help.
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
    // The game is asked first, so it can take over a shell key such as M or F1.
    if (HandleCommandKey(ev)) return;
    HandleShellKey(ev);
}

// The two F2 keys are answered here and never reach HandleChoiceKey; the other shell keys, F1
// included, go to it and not to HandleShellKey.
void GameFrame::HandleChoiceStateKey(const KeyEvent& ev) {
    if (ev.is(VK_F2))
        RepeatLastText();
    else if (ev.is(VK_F2, ssShift))
        SpeakStatePrompt();
    else
        HandleChoiceKey(ev);
}

bool GameFrame::HandleShellKey(const KeyEvent& ev) {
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

void GameFrame::SpeakGreeting() { SayTextAndWait(QStringLiteral("Welcome to Korvane %1.").arg(settings_.gameName)); }

bool GameFrame::CheckSavedGame() {
    if (settings_.savedGame.file.empty()) return false;
    // IsCurrent neither speaks nor deletes, so a prompt repeated after a refusal adds no second
    // message about the file.
    if (quietProbe_) return savedGame_.IsCurrent();
    return CheckSavedGameVersion(savedGame_);
}

QString GameFrame::IdlePrompt(bool rezoomFirst) {
    if (CheckSavedGame())
        return rezoomFirst
                   ? QStringLiteral(
                         "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the program.")
                   : QStringLiteral(
                         "Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program.");
    return QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
}

// The record is a copy, so stamping does not touch the caller's. After a failed write both flags
// keep their values, and unsaved changes still lead to the quit confirmation.
bool GameFrame::SaveGameRecord(RecordBuffer record) {
    savedGame_.StampTag(record);
    if (!savedGame_.Write(record)) {
        SpeakSavedGameMessage(savedGame_.wording().notSaved);
        return false;
    }
    InSavedFile = true;
    ChangedSinceSaved = false;
    SpeakSavedGameMessage(savedGame_.wording().saved);
    return true;
}

std::optional<RecordBuffer> GameFrame::ReadSavedGameRecord() {
    Resumed r = savedGame_.Read();
    if (r.result != ResumeResult::Ok) {
        RefuseRezoom(savedGame_.Message(r.result));
        return std::nullopt;
    }
    return std::move(r.record);
}

void GameFrame::RefuseRezoom(const SavedGameMessage& m) {
    if (m.text.empty()) return;
    // The refusal to its end, then what the player can do now.
    SavedGameMessage toItsEnd = m;
    toItsEnd.wait = true;
    SpeakSavedGameMessage(toItsEnd);
    // Set only around the prompt, because IdlePrompt calls CheckSavedGame; it must be cleared
    // again or later probes would stay quiet.
    quietProbe_ = true;
    SpeakStatePrompt();
    quietProbe_ = false;
}

std::optional<RecordBuffer> GameFrame::RezoomRecord(bool idle, int refusalSound) {
    if (!idle) {
        // A negative number means no sound; 0 is a sound like the others.
        if (refusalSound >= 0) PlaySoundEffect(refusalSound);
        SayTextAndWait(Text(kRezoomWhilePlayingText));
        SpeakStatePrompt();
        return std::nullopt;
    }
    return ReadSavedGameRecord();
}

// True means the refusal has been spoken and the caller should not save; SaveGameRecord makes no
// such test itself. When both flags are set, idle wins.
bool GameFrame::SaveRefused(bool idle, bool over) {
    if (idle)
        SayText(Text(kSaveNotInProgressText));
    else if (over)
        SayText(Text(kSaveGameOverText));
    else
        return false;
    return true;
}

void GameFrame::SavedGameEnded() {
    // A game that is not in the file leaves an earlier saved game alone.
    if (!InSavedFile) return;
    savedGame_.Delete();
    InSavedFile = false;
}

}  // namespace korvane
