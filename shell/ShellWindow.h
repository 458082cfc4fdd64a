// The base of every game's main form.
//
//   class TfrmMain : public korvane::ShellWindow {
//   public:
//       TfrmMain() : ShellWindow("tallybones") { SetGameName("Tallybones"); }
//       void LoadOptions() override;          // read or create the .opt record
//       WriteResult SaveOptions() override;   // write it; false on failure
//       bool GameInProgress() const override;
//       void FormCreate() override;           // first game state, start timer
//       void FormKeyUp(const korvane::KeyEvent& key) override;  // the dispatcher
//   };
//   int main(int argc, char** argv) { return korvane::RunGame<TfrmMain>(argc, argv); }
//
// Every key of the window reaches the form's handler (whatever widget has
// the focus): FormKeyDown on every press (auto-repeat included), FormKeyUp
// on every release of a key (never for auto-repeat, so a held key acts
// once), with the modifiers it was pressed with even when the player lets
// go of them first. Keys that arrive during a blocking wait are handled after it, in
// order.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameFiles.h"
#include "GraphicalSession.h"
#include "Shell.h"
#include "ShellFields.h"
#include "ShellPresentation.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"
#include "platform/Waits.h"

namespace korvane {

class ShellWindow : public QMainWindow, public Shell, public ShellPresentation {
    Q_OBJECT
public:
    explicit ShellWindow(std::string_view program, QWidget* parent = nullptr);
    ~ShellWindow() override;

    // The program start: seeds the program's random generator, loads the
    // waves, calls LoadOptions, applies the stored voice rate (where the
    // profile says so), starts the
    // presentation half of the shell (window size, music), then FormCreate.
    // RunGame calls it with `show` true: the window is shown (and takes the
    // keyboard) before FormCreate, so a key pressed while the welcome is
    // spoken is not lost; FormShow still runs after FormCreate. Tests call
    // it after constructing the form.
    void Start(bool show = false);
    bool Started() const { return started_; }

    // ---- Hooks the game fills in ----
    // Reads the options record (creating it with defaults when missing or
    // unreadable) into the game's fields and Options.
    virtual void LoadOptions() {}
    // The form's creation handler: runs after the options are loaded.
    virtual void FormCreate() {}
    // The first showing of the window (runs once).
    virtual void FormShow() {}
    virtual void FormKeyDown(const KeyEvent& /*key*/) {}
    virtual void FormKeyUp(const KeyEvent& /*key*/) {}

    // ---- Quitting and closing ----
    // The game's name as spoken in the farewell.
    void SetGameName(const QString& name) { gameName_ = name; }
    QString GameName() const { return gameName_; }
    // "Thank you for playing Korvane <name>." (empty when no name is set).
    virtual QString Farewell() const;
    // Q confirmed: sets QuitAllowed and closes the window, which speaks the
    // farewell to its end first.
    void Quit();
    // The program's own close (Q, a key that ends the program): decided by
    // the policy below once the handler that asks for it has returned. It
    // stands in for QWidget::close so that the window system's close, which
    // arrives the same way, can be told from it.
    bool close();
    bool QuitAllowed = false;
    // What closing the window by other means does (default: the profile's).
    virtual ClosePolicy closePolicy() const { return profile().closePolicy; }
    // ClosePolicy::Ask: asked while a game is in progress; true closes.
    virtual bool ConfirmClose() { return true; }
    // ClosePolicy::RefuseWithMessage: what a close other than Q says (by
    // default "You must use the Q key to quit the program.", spoken to its end).
    virtual void RefuseClose();
    // Another top-level window of the program's (the crossword's grid
    // window) whose window-manager close is this window's: kept in its turn
    // among the input, and behind a dialog, as this window's own is, then
    // decided by the close policy.
    void KeepClosesOf(QWidget* window);
    // Runs as every close (Q too) is looked at, before the policy decides:
    // once the keys pressed before it have been handled, never inside a
    // handler of the form or a wait.
    virtual void BeforeCloseDecided() {}
    // ClosePolicy::SaveAndClose: false refuses with "The game cannot be
    // closed at this time. Please wait, then try again."
    virtual bool CanCloseNow() const { return true; }
    // ClosePolicy::SaveAndClose: on any closing (Q too) while a game is in
    // progress, saves it and returns the text said before the farewell
    // ("Your game has been saved. "), or an empty text when nothing was saved.
    virtual QString SaveGameOnClose() { return {}; }
    // The same with a refusal: returns false when the save failed (the game
    // has said so) and the window stays open. By default SaveGameOnClose.
    virtual bool TrySaveGameOnClose(QString& said) {
        said = SaveGameOnClose();
        return true;
    }

    // ---- The options record ----
    // True when the shell's fields of a record read from disk hold what this
    // program can have written (switches 0 or 1, the rate within -10..10,
    // the designed normal size, a current size no larger than the screen);
    // a record that fails is unreadable: defaults, written back.
    bool ShellFieldsReadable(const RecordBuffer& record, const ShellFieldOffsets& at) const {
        return korvane::ShellFieldsReadable(record, at, WindowLimitsNow());
    }
    // A game's options record R (R::kSize, R::kShellFields, write(), and
    // static read(b) giving nothing for a record out of range) read from
    // `file` beside the program, or its defaults (the voice's rate, the
    // designed window sizes) written when the file is missing, of another
    // size or out of range. The shell's fields go to Options and Window.
    // A record that keeps a colour scheme names R::kSchemeAt (and
    // R::kSchemeColours): a new file takes the black-on-white scheme, and
    // Scheme is read from and written to it.
    template <class R>
    R LoadGameOptions(const std::string& file) {
        auto defaults = [this] {
            RecordBuffer d = R{}.write();
            WriteDefaultShellFields(d, R::kShellFields, VoiceRate(), DesignWindowSizes());
            if constexpr (requires { R::kSchemeAt; }) SetBlackOnWhiteScheme().Write(d, R::kSchemeAt);
            return d;
        };
        const WindowLimits limits = WindowLimitsNow();
        auto check = [limits](const RecordBuffer& b) { return OptionsRecordReadable<R>(b, limits); };
        const RecordBuffer record = LoadOptionsReported(ProgramFile(file), R::kSize, defaults, check);
        ReadShellFields(record, R::kShellFields, Options, Window);
        if constexpr (requires { R::kSchemeAt; })
            Scheme = ColorScheme::Read(record, R::kSchemeAt, R::kSchemeColours);
        return R::read(record).value_or(R{});
    }
    // LoadOptionsRecord, with a failed write of the defaults reported.
    RecordBuffer LoadOptionsReported(const std::string& path, std::size_t size,
                                     const std::function<RecordBuffer()>& defaults, const RecordCheck& check = {}) {
        LoadedOptionsRecord loaded = LoadOptionsRecord(path, size, defaults, check);
        ReportWrite(loaded.written);
        return std::move(loaded.record);
    }
    // Writes R back with the shell's fields; false when it was not written.
    template <class R>
    WriteResult SaveGameOptions(const std::string& file, const R& options) {
        RecordBuffer record = options.write();
        if constexpr (requires { R::kSchemeAt; }) Scheme.Write(record, R::kSchemeAt);
        WriteShellFields(record, R::kShellFields, Options, Window);
        return WriteRecordFile(ProgramFile(file), record);
    }

    // ---- Keys ----
    // Return true for a key event that the target widget (a text box the
    // player types into) should have instead of the form's handler.
    virtual bool KeyGoesToWidget(QWidget* /*target*/, const QKeyEvent& /*event*/) const { return false; }
    // The entry of every key (tests may call it directly).
    void DeliverKey(const KeyEvent& key, bool release);
    // A window key event another window of ours passes on (the credits keep
    // the keys pressed while they are read, the crossword's grid window
    // passes its keys on); chords as in the main window, kept in order
    // with the rest.
    void DeliverQtKey(const QKeyEvent& event);
    // Discards the key releases that piled up while the program was busy.
    void FlushKeyUps();
    // The start timer that sets the game up and greets (tmrStart). Keys
    // that come while it runs are kept and handled after it; a key the
    // program handles before it has fired (a player who knows the game
    // presses N at once) fires it first and then acts, as a key pressed
    // the moment the welcome began would (a welcome spoken to its end is
    // heard first), so the start no longer undoes what the key began. A
    // modifier alone changes nothing.
    void GreetBeforeFirstKey(GameTimer& startTimer);
    void FlushMessages() { FlushKeyUps(); }

    // The toggles' pending marks are cleared on every key the game handles
    // (on the release in key-up programs, the press in key-down programs);
    // set false to clear them in the game's own handler instead.
    bool AutoClearToggleMarks = true;

    // The window system may fail to mark the release of a held key's
    // auto-repeat (it then looks like a real release). A release is held
    // this long (30 ms under X11, 0 elsewhere): a press of the same key with
    // the same time stamp shows it was a repeat.
    void SetReleaseHoldMs(int ms) { releaseHoldMs_ = ms; }

signals:
    // The window has closed for good (the program ends).
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class InputKeeper;
    // A key event of this window's (its widgets', or passed on): kept behind
    // what is kept, or taken now.
    void acceptQtKey(const QKeyEvent& event, bool holdsRelease);
    void takeQtKey(const QKeyEvent& event, bool holdsRelease);
    void takeKey(const KeyEvent& key, bool release, bool holdsRelease, std::shared_ptr<QEvent> raw);
    void keepQtKey(const QKeyEvent& event, bool holdsRelease);
    void deliverNow(const KeyEvent& key, bool release);
    void greetFirst(const KeyEvent& key);
    void flushHeldRelease();
    void rememberChord(KeyEvent& key, bool release);
    // The window system's close (its close button, the taskbar, a logout),
    // kept in its turn among the input, then decided.
    void closeFromOutsideArrived();
    void closeFromOutside();
    void postponeCloseFromOutside();
    bool modalDialogOpen() const;
    bool closeAllowed();
    void closeWhenNoHandler(bool fromOutside = false);
    void decideAfterSpeech();
    void keepClose();
    void decideNow();
    void decide(QCloseEvent& event);

    struct HeldRelease {
        KeyEvent key;
        quint64 timestamp;
        std::shared_ptr<QEvent> event;  // as it came, for a question opened meanwhile
    };
    std::optional<HeldRelease> heldRelease_;
    // The modifiers each key now down was pressed with.
    std::map<int, ShiftState> pressedWith_;
    QTimer releaseTimer_;
    int releaseHoldMs_ = 0;
    QString gameName_;
    GameTimer* greetingTimer_ = nullptr;
    bool started_ = false;
    bool created_ = false;  // FormCreate has run
    bool shown_ = false;    // the first showing came
    bool showRun_ = false;  // FormShow has run
    bool closing_ = false;        // the close is being decided
    bool deciding_ = false;       // the close() that decides it
    bool closeWaiting_ = false;   // a close of our own waits its turn
    bool closedForGood_ = false;  // accepted: nothing more reaches the form
    bool closeBehindDialog_ = false;  // a close from outside waits for a dialog to close
    // A close from outside has come and is not yet decided, and the presses
    // kept when it came: the same close made again before any other press
    // (the close button pressed again while the first waits) joins it.
    bool closePending_ = false;
    std::uint64_t closeMark_ = 0;
    // The last close was refused, the presses kept then and what it said:
    // the same close made again while the refusal is still spoken is not
    // refused again.
    bool refused_ = false;
    std::uint64_t refusedMark_ = 0;
    QString refusal_;
    // The presses kept when the close being decided came.
    std::uint64_t decidingMark_ = 0;
    // The other windows whose closes are this window's.
    std::vector<QPointer<QWidget>> closesOf_;
    bool ownsCloseOf(const QWindow* window) const;
    bool ownsCloseOf(WId window) const;
    QTimer dialogWatch_;          // looks for that dialog's end
};

// The program body: the application, the main form, Start, the message loop.
template <class Form>
int RunGame(int argc, char** argv) {
    DisplayHold display = RequireGraphicalSession(argc, argv);
    QApplication app(argc, argv);
    display.release();  // the application has its own connection now
    // The form lives until the loop has ended, when none of its handlers
    // (waits, dialogs, ProcessMessages) can still be running.
    auto form = std::make_unique<Form>();
    if (form->profile().setsTitle) QApplication::setApplicationDisplayName(form->windowTitle());
    // The program ends when the main form's close is accepted, and only
    // then: not when its last window closes (a refused close hides
    // nothing, but another window may close meanwhile), and whatever other
    // windows of its own are open (quit() would ask each of them to close,
    // and one that refuses would keep the program running).
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(form.get(), &ShellWindow::closed, &app, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    form->Start(true);
    const int status = app.exec();
    form.reset();
    return status;
}

}  // namespace korvane
