// The main window: its controls, the options file, the states and their
// prompts, the key dispatcher with the spoken key help, and its life.
#include "CluegridForm.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>
#include <map>

#include "ClueText.h"
#include "GridWindow.h"
#include "ListDialogs.h"
#include "ShellFields.h"
#include "WindowFit.h"
#include "frame/GameFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/StoredPath.h"

namespace cluegrid {

using namespace korvane;

namespace {

constexpr const char* kOptionsFile = "cluegrid.opt";
// The whole layout in BuildWindow is absolute pixels measured from this 792 by 566 client area.
// Changing either number moves the centred panels and stretches the lists, but not the fixed
// widths inside the panels.
constexpr int kClientWidth = 792, kClientHeight = 566;
// Row height of both lists at the normal window size; WindowRescaled derives the height for other
// sizes from it.
constexpr int kListItemHeight = 23;

// The size is set in pixels rather than points, because the controls have fixed pixel rectangles
// and a point size would grow or shrink with the screen's resolution setting.
QFont PixelFont(const char* family, int pixels, bool bold = false) {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QColor Colour(std::uint32_t bgr) {
    const Rgb c = ToRgb(bgr);
    return {c.r, c.g, c.b};
}

// Gives a widget one background and one text colour, whichever palette role it draws with: labels
// and frames use Window and WindowText, an edit field uses Base and Text.
void Paint(QWidget* w, QColor back, QColor text) {
    QPalette pal = w->palette();
    // All three groups are set so that a widget keeps the scheme's colours when it is disabled or
    // its window loses focus, instead of falling back to the system's greyed ones.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, back);
        pal.setColor(group, QPalette::Base, back);
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Text, text);
    }
    w->setPalette(pal);
    // Without this a plain child widget leaves its background undrawn, and the parent's colour
    // would show through.
    w->setAutoFillBackground(true);
}

// The parent owns the frame and deletes it, so callers keep the pointer without freeing it. The
// position is relative to that parent.
QFrame* Panel(QWidget* parent, int x, int y, int w, int h) {
    auto* p = new QFrame(parent);
    p->setGeometry(x, y, w, h);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    return p;
}

QLabel* CentredLabel(QWidget* parent, const QRect& r, const QFont& font) {
    auto* l = new QLabel(parent);
    l->setGeometry(r);
    l->setFont(font);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

// Builds the controls and key bindings but not the grid window, which FormCreate makes. Nothing
// run from here may call Grid() or GridWidget().
TfrmMain::TfrmMain(QWidget* parent) : ShellWindow("cluegrid", parent) {
    SetGameName(QStringLiteral("Crossword Puzzle"));
    setWindowTitle(QStringLiteral("KV Crossword Puzzle"));
    BuildWindow();
    // The handler is only attached here; FormShow starts the timer, and the welcome then moves the
    // program on to its first real state.
    tmrShow.setOnTimer([this] { SetGameState(gs_Welcome); });
    GreetBeforeFirstKey(tmrShow);
    // F10, F11 and F12 switch with any modifier but Ctrl alone, so a second
    // press with other modifiers still counts as the same key.
    tgLoadFormat_ = Marks().add(VK_F11, ssNone);
    // Three modifier bits give seven combinations that are not empty, 1 to 7. Zero is left out
    // because it is the bare key, which for F11 was registered by the add call just above.
    for (std::uint8_t bits = 1; bits < 8; ++bits) {
        const ShiftState s(bits);
        // Ctrl alone with a key asks for that key's spoken help in HandleKeyUp, so it must not
        // count as a press of the toggle.
        if (s == ssCtrl) continue;
        Marks().bind(tgLoadFormat_, VK_F11, s);
        Marks().bind(tgColourScheme, VK_F10, s);
        Marks().bind(tgVerbose, VK_F12, s);
    }
}

// The body of a destructor runs before the members and child widgets go, so the grid window, whose
// callbacks point back into this form, is gone while the form's labels and lists still exist.
TfrmMain::~TfrmMain() { delete frmGrid_; }

// Places every control by hand, with no Qt layouts. From the top come the title (0 to 40), the
// direction line (40 to 81) and the two lists side by side. The three panels made afterwards stack
// above the lists because later siblings lie on top.
void TfrmMain::BuildWindow() {
    resize(kClientWidth, kClientHeight);
    pnlBackground = new QWidget(this);
    setCentralWidget(pnlBackground);
    pnlBackground->resize(kClientWidth, kClientHeight);

    const QFont big = PixelFont("Times New Roman", 32);
    pnlTitle = Panel(pnlBackground, 0, 0, kClientWidth, 40);
    lblTitle = CentredLabel(pnlTitle, QRect(0, 0, kClientWidth, 40), big);
    lblTitle->setText(QStringLiteral("No crossword loaded"));
    pnlDirection = Panel(pnlBackground, 0, 40, kClientWidth, 41);
    lblDirection = CentredLabel(pnlDirection, QRect(0, 0, kClientWidth, 41), big);

    // The lists take what is left under the two header panels: 566 - 81 = 485 pixels. The word
    // list is 208 wide, so the clue list gets 792 - 208 = 584.
    const int listTop = 81, listHeight = kClientHeight - listTop;
    lstWords = new TClueList(pnlBackground, PixelFont("Courier New", 21, true), kListItemHeight);
    lstWords->setGeometry(0, listTop, 208, listHeight);
    lstClues = new TClueList(pnlBackground, PixelFont("Times New Roman", 21), kListItemHeight);
    lstClues->setGeometry(208, listTop, kClientWidth - 208, listHeight);
    // Qt sends no mouse or keyboard input to a disabled widget, so clicks and arrow keys cannot
    // move a list's selection behind the back of the key dispatcher.
    lstWords->setEnabled(false);
    lstClues->setEnabled(false);

    // Centres the 637 wide panels: (792 - 637) / 2 is 77 in whole pixels. The full clue and the
    // clue review share this left edge.
    const int left = (kClientWidth - 637) / 2;
    pnlFullClue = Panel(pnlBackground, left, 150, 637, 245);
    lblFullClue = new QLabel(pnlFullClue);
    lblFullClue->setGeometry(8, 8, 637 - 16, 245 - 16);
    lblFullClue->setFont(big);
    lblFullClue->setWordWrap(true);
    lblFullClue->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    pnlEnterWord = Panel(pnlBackground, (kClientWidth - 369) / 2, 200, 369, 93);
    const QFont courier = PixelFont("Courier New", 32, true);
    pnlOldWord = CentredLabel(pnlEnterWord, QRect(4, 4, 361, 41), courier);
    pnlWord = CentredLabel(pnlEnterWord, QRect(4, 48, 361, 41), courier);

    pnlReviewClue = Panel(pnlBackground, left, 250, 637, 53);
    edtReviewClue = new QLineEdit(pnlReviewClue);
    edtReviewClue->setGeometry(4, 4, 637 - 8, 53 - 8);
    edtReviewClue->setFont(PixelFont("Arial", 32));
    // A read-only edit field still has a caret that can be moved through the text, which is what
    // ReviewCaret reports, while the clue itself cannot be altered by typing.
    edtReviewClue->setReadOnly(true);
    edtReviewClue->setFrame(false);
    edtReviewClue->setContextMenuPolicy(Qt::NoContextMenu);

    // Qt shows child widgets together with their parent unless they were hidden explicitly, so
    // without this all three panels would cover the lists at the first show.
    for (QWidget* w : {static_cast<QWidget*>(pnlFullClue), static_cast<QWidget*>(pnlEnterWord),
                       static_cast<QWidget*>(pnlReviewClue)})
        w->hide();
    ContentPanel = pnlBackground;
}

// ---------------------------------------------------------------- options

void TfrmMain::LoadOptions() {
    // Builds a complete default record in one buffer shared by three writers: the program's own
    // fields first, which create the buffer, then the colour scheme and the shell fields at their
    // own offsets. SaveOptions fills the same offsets, so the two must change together.
    auto defaults = [this] {
        RecordBuffer d = TOptions::Defaults(ProgramFolder().toStdString()).write();
        SetBlackOnWhiteScheme().Write(d, TOptions::kSchemeAt);
        WriteDefaultShellFields(d, TOptions::kShellFields, VoiceRate(), DesignWindowSizes());
        return d;
    };
    // A record holding what the program never writes (a damaged file, a
    // copy from elsewhere) is unreadable: the defaults, written back.
    auto readable = [this](const RecordBuffer& b) {
        // One failing check refuses the whole record; good parts are not picked out of a bad one.
        // The checks run before anything is read into the form, so a refused record leaves no
        // trace in the settings.
        return ShellFieldsReadable(b, TOptions::kShellFields) && SchemeNameReadable(b, TOptions::kSchemeAt) &&
               TOptions::Readable(b);
    };
    // A new file that could not be written is reported; play goes on.
    const RecordBuffer record = LoadOptionsReported(ProgramFile(kOptionsFile), TOptions::kSize, defaults, readable);
    // The three reads take their parts from the same checked record, at the offsets SaveOptions
    // writes to.
    options_ = TOptions::read(record);
    ReadShellFields(record, TOptions::kShellFields, Options, Window);
    Scheme = ColorScheme::Read(record, TOptions::kSchemeAt, TOptions::kSchemeColours);
    // Options from a folder since moved or copied name the dictionary where
    // it was: the one of that name beside the program is read and grows
    // instead (or the default one), and written back.
    const std::string stored = options_.DictionaryFile;
    // The value as stored is kept aside above, since this line overwrites it and the comparison
    // below needs it.
    options_.DictionaryFile = OwnFilePath(stored, TOptions::kDictionaryFolder, TOptions::kDictionaryName);
    // The comparison uses the path in the form that fits the field. Comparing the full path would
    // make one that is too long for the field look changed at every start and cause a save each
    // time. The full path stays in options_ for this run.
    if (FitStoredPath(options_.DictionaryFile, TOptions::kDictionaryCapacity) != stored) SaveOptionsReported();
}

// Rebuilds the entire record from the settings in memory, so callers change options_, Options,
// Window or Scheme first and save afterwards. A failed write is handed back in the result and not
// reported here.
WriteResult TfrmMain::SaveOptions() {
    RecordBuffer record = options_.write();
    Scheme.Write(record, TOptions::kSchemeAt);
    WriteShellFields(record, TOptions::kShellFields, Options, Window);
    return WriteRecordFile(ProgramFile(kOptionsFile), record);
}

// Colour 1 fills the main surfaces, colour 2 the three pop-up panels, colour 3 is text everywhere,
// and colour 4 is passed to the lists as their highlight.
void TfrmMain::ApplyColourScheme() {
    const QColor face = Colour(Scheme.colour(1)), back = Colour(Scheme.colour(2)), text = Colour(Scheme.colour(3)),
                 hilite = Colour(Scheme.colour(4));
    for (QWidget* w : {static_cast<QWidget*>(pnlBackground), static_cast<QWidget*>(pnlTitle),
                       static_cast<QWidget*>(lblTitle), static_cast<QWidget*>(pnlDirection),
                       static_cast<QWidget*>(lblDirection)})
        Paint(w, face, text);
    lstWords->SetColours(face, text, hilite);
    lstClues->SetColours(face, text, hilite);
    for (QWidget* w : {static_cast<QWidget*>(pnlFullClue), static_cast<QWidget*>(pnlEnterWord),
                       static_cast<QWidget*>(pnlReviewClue)})
        Paint(w, back, text);
    // The fields inside the pop-up panels get colour 1 again, so colour 2 shows only as a margin
    // around them: 4 pixels at the sides of the word entry and clue review, 8 around the full
    // clue.
    for (QWidget* w : {static_cast<QWidget*>(lblFullClue), static_cast<QWidget*>(pnlOldWord),
                       static_cast<QWidget*>(pnlWord), static_cast<QWidget*>(edtReviewClue)})
        Paint(w, face, text);
}

void TfrmMain::AfterColourSchemeSwitch() { Grid().SetDirection(Grid().Direction()); }

// Keeps the list rows in proportion to the window, so a window at twice its normal height has rows
// of 46 instead of 23.
void TfrmMain::WindowRescaled(int, int) {
    // Until a normal height has been recorded, the present height stands in for it. The ratio is
    // then one, the rows keep their 23 pixels, and zero is never used as the divisor.
    const int height = ScaleTruncated(kListItemHeight, PresentSize().height,
                                      Window.normalHeight > 0 ? Window.normalHeight : PresentSize().height);
    lstWords->SetItemHeight(height);
    lstClues->SetItemHeight(height);
}

// ---------------------------------------------------------------- start

void TfrmMain::FormCreate() {
    // This has to come first: every Grid() call below reaches the grid through frmGrid_.
    frmGrid_ = new TfrmGrid(*this);
    // Closing the grid window is closing the program, in its turn among the keys.
    KeepClosesOf(frmGrid_);
    // The grid's messages are spoken rather than shown, and a phrase is
    // taken as it stands.
    Grid().OnMessage = [this](const std::string& text, xword::TMessageKind) { SayTextAndWait(Latin1Text(text)); };
    Grid().OnPhrasePrompt = [](std::string&) { return true; };
    // The grid calls back into this form through the captured pointer. That holds because the
    // form's destructor deletes the grid window before the form itself is gone.
    Grid().AfterDirectionChange = [this] { XWordGridAfterDirectionChange(); };
    Grid().AfterClueChange = [this](const std::vector<std::string>& a, const std::vector<std::string>& d) {
        XWordGridAfterClueChange(a, d);
    };
    // Takes the path that LoadOptions settled, so the options must have been loaded before this
    // runs.
    Grid().SetDictionaryName(options_.DictionaryFile);
    cellMap_ = BuildCellMap(Grid());
}

void TfrmMain::FormShow() {
    // Puts the window at the top right, 10 pixels from both edges, counting the frame. With a 1024
    // wide screen and an 800 wide frame, x is 1024 - 800 - 10 = 214. A window too wide for that
    // starts at 0, so its left edge stays in view.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(std::max(0, s->geometry().width() - frameGeometry().width() - 10), 10);
    // A disabled widget receives no mouse or keyboard input, so a click in the grid cannot change
    // the current cell or take the keys away.
    GridWidget().setEnabled(false);
    // The welcome is spoken from the timer and not from here, so this function returns without
    // waiting for the speech to end.
    tmrShow.start();
}

// Both accessors go through frmGrid_ and are valid only between FormCreate and the destructor.
xword::TXWordGrid& TfrmMain::Grid() { return frmGrid_->XWordGrid().Grid(); }
xword::TXWordGridWidget& TfrmMain::GridWidget() { return frmGrid_->XWordGrid(); }

QString TfrmMain::TitleText() const { return lblTitle->text(); }
QString TfrmMain::DirectionText() const { return lblDirection->text(); }
// isVisibleTo asks whether the panel would show if its background did. The three answers therefore
// follow the panel's own hide and show calls, and stay right while the whole window is minimised
// or not yet shown.
bool TfrmMain::EnterWordShown() const { return pnlEnterWord->isVisibleTo(pnlBackground); }
bool TfrmMain::ReviewShown() const { return pnlReviewClue->isVisibleTo(pnlBackground); }
bool TfrmMain::FullClueShown() const { return pnlFullClue->isVisibleTo(pnlBackground); }
int TfrmMain::ReviewCaret() const { return edtReviewClue->cursorPosition(); }

void TfrmMain::SayLatin1(const std::string& text) { SayText(Latin1Text(text)); }

// ---------------------------------------------------------------- states

bool TfrmMain::GameInProgress() const {
    // Printing, go-to, suggestions and anagrams do not count here, although a crossword is loaded
    // in them. BeforeCloseDecided relies on this answer.
    return gameState_ == gs_Solving || gameState_ == gs_EnteringWord || gameState_ == gs_ReviewingClue;
}

// Records the new state and does what entering it calls for, mostly speaking. It does not check
// which state it came from; the callers decide whether a change is allowed.
void TfrmMain::SetGameState(TGameState state) {
    // Set before the switch, because SpeakStatePrompt looks up the prompt by gameState_ and would
    // otherwise speak the one for the state just left.
    gameState_ = state;
    switch (state) {
        case gs_Welcome:
            // The greeting is waited for, so the prompt of the next state follows it instead of
            // cutting it short. The welcome state is passed through and never stays.
            SayTextAndWait("Welcome to Korvane Crossword Puzzle.");
            SetGameState(gs_NoCrossword);
            break;
        case gs_NoCrossword:
        case gs_ConfirmPrint:
            SpeakStatePrompt();
            break;
        case gs_ConfirmLoadFormat: {
            // The lookup gives null for a stored format it does not know. A bare full stop then
            // takes the place of the format's sentence, and the instructions are still spoken.
            const TFormatFolder* f = FormatFolderOf(options_.LoadFormat);
            SayText(QString::fromUtf8(f ? f->formatSentence : ".") +
                    "Hit Y to accept the default. Hit Escape to change the default, using F 11.");
            break;
        }
        case gs_ChoosingCrossword:
            // Filters and positions belong to the crossword being replaced. Cleared here, both
            // lists begin unfiltered at their first entry for the next one.
            acrossFiltered_ = downFiltered_ = false;
            acrossIndex_ = downIndex_ = 0;
            break;
        case gs_Solving:
            // Every way back to solving passes through here, so code that ends word entry or a
            // review needs only to change the state and the panels close with it.
            pnlEnterWord->hide();
            pnlReviewClue->hide();
            pnlFullClue->hide();
            break;
        case gs_EnteringWord: SayText("Enter your answer."); break;
        case gs_ReviewingClue: SayText("Review the clue. Hit Escape to return to the puzzle."); break;
        case gs_GoTo: SayText("Go to."); break;
        // Entering these two only records the state; nothing is spoken or shown from here.
        case gs_Suggestions:
        case gs_Anagrams: break;
    }
}

// A plain lookup that changes nothing and takes the verbosity as a parameter. An empty result
// means there is nothing to say, as for the short form while choosing a crossword.
QString TfrmMain::StatePrompt(TGameState state, bool verbose) const {
    switch (state) {
        case gs_NoCrossword:
            return verbose ? "Hit F 11 to check or change the load file format. Hit L to load a crossword. Hit Q to "
                             "quit the program."
                           : "Hit L to load a crossword. Hit Q to quit the program.";
        case gs_ConfirmLoadFormat:
            return verbose ? "Hit Y to accept the default load file format. Hit Escape to change the default, using "
                             "F 11."
                           : "Hit Y to accept the default. Hit Escape to change the default, using F 11.";
        case gs_ChoosingCrossword:
            return verbose ? "Use the arrow keys to choose your crossword. Hit Enter to load. Hit Escape to cancel."
                           : "";
        case gs_Solving:
            return verbose ? "Use the arrow keys to move up and down the list of clues. Hit C to read the current "
                             "clue. Hit W to read the word associated with the current clue. Hit E to enter an "
                             "answer word into the crossword. Hit D to change to down clues. Hit A, to change back "
                             "to across clues."
                           : "Select a clue with arrow keys. Hit C to read the clue. Hit W to read the answer word. "
                             "Hit E to enter an answer word.";
        case gs_EnteringWord:
            return verbose ? "Enter the answer word. Hit the Enter key to enter the word into the crossword. Hit "
                             "Delete to clear the word from the grid. Hit Escape to cancel entering a word."
                           : "Enter the answer word. Hit Enter to enter the word into the crossword. Hit Delete to "
                             "clear the word. Hit Escape to cancel.";
        case gs_ReviewingClue:
            return verbose ? "You are reviewing the current clue. Hit Escape to exit review mode. Use left arrow key "
                             "to read a letter. Use Control left arrow to read next word."
                           : "Reviewing. Escape to exit.";
        case gs_ConfirmPrint:
            return "Please turn on your printer, and make sure that is supplied with paper. Hit Y when you are ready "
                   "to print your puzzle. Hit N to cancel printing.";
        case gs_Suggestions:
            return "Use the arrow keys to scroll through the suggestion list. Hit Enter to insert the selected word "
                   "into your crossword. Hit Escape to return to solving without inserting a word. ";
        case gs_Anagrams:
            return "Use the arrow keys to scroll through the anagram list. Hit Enter to insert the selected word into "
                   "the Word Entry panel. Hit Escape to cancel Anagram mode and return to Word Entry mode.";
        case gs_GoTo:
            return "Enter the number of a clue, followed by A for across or D for down. Hit Escape to cancel \"go "
                   "to\" mode.";
        case gs_Welcome: return "";
    }
    // The switch has no default, which lets a compiler warn when a new state is added without a
    // prompt. This line covers a value outside the enumeration.
    return "";
}

void TfrmMain::SpeakStatePrompt() {
    // Used on entry to some states and by Shift F2, which repeats what can be done now in whatever
    // state the program is.
    const QString prompt = StatePrompt(gameState_, Options.verboseOn());
    if (prompt.isEmpty()) return;
    // While a crossword is being chosen the prompt is waited for, so whatever the caller does next
    // does not start talking over it.
    if (gameState_ == gs_ChoosingCrossword)
        SayTextAndWait(prompt);
    else
        SayText(prompt);
}

// ---------------------------------------------------------------- keys

void TfrmMain::HandleKeyUp(const KeyEvent& key) {
    // Word entry and the clue review take every key themselves.
    if (gameState_ == gs_EnteringWord) {
        EnterWord(key);
        return;
    }
    if (gameState_ == gs_ReviewingClue) {
        ReviewKeyUp(key);
        return;
    }
    // Letting go of a modifier arrives as a key of its own. Releasing Shift while Ctrl is still
    // held would otherwise reach the test below and announce that the key is not used.
    if (key.isModifier()) return;
    // An exact match, so Ctrl together with Shift or Alt is no help request and goes on to the
    // dispatcher. Help is answered in any state except the two handled above.
    if (key.shift == ssCtrl) {
        SpeakKeyHelp(key.key);
        return;
    }
    // The semicolon key walks the lists as Down, and as Up with Shift.
    if (key.key == VK_OEM_1 && key.shift == ssNone) return DispatchKey(VK_DOWN, ssNone);
    // Shift is dropped here on purpose of meaning: MoveToClue receives the modifiers, and Shift
    // with Up asks for the previous partially solved clue, not simply the previous one.
    if (key.key == VK_OEM_1 && key.shift == ssShift) return DispatchKey(VK_UP, ssNone);
    DispatchKey(key.key, key.shift);
}

// Runs one command key according to the state. A key that has no use in the present state does
// nothing and says nothing, and some keys, such as M, Q and F5, work in every state that gets this
// far.
void TfrmMain::DispatchKey(int key, ShiftState shift) {
    // These are exact comparisons, so two modifiers held together match none of the three. Where a
    // case tests them, such a press is ignored; cases that do not test them accept any modifiers.
    const bool plain = shift == ssNone, withShift = shift == ssShift, alt = shift == ssAlt;
    const bool solving = gameState_ == gs_Solving;
    switch (key) {
        case VK_RETURN:
            if (solving) StartWordEntry();
            return;
        case VK_ESCAPE:
            // Escape undoes one thing at a time. An open full clue is closed first and the state
            // is left alone; the next Escape acts on the state.
            if (FullClueShown()) {
                pnlFullClue->hide();
            } else if (gameState_ == gs_ConfirmLoadFormat) {
                SetGameState(gs_NoCrossword);
            } else if (gameState_ == gs_GoTo) {
                SayText("Go to clue mode has been cancelled.");
                SetGameState(gs_Solving);
            }
            return;
        case VK_LEFT:
        case VK_UP:
            // Left equals Up and Right equals Down. The modifiers go along because they choose
            // between any clue, a partially solved one and an unsolved one.
            if (solving) MoveToClue(shift, false);
            return;
        case VK_RIGHT:
        case VK_DOWN:
            if (solving) MoveToClue(shift, true);
            return;
        case VK_DELETE:
            if (!solving) return;
            if (withShift) ClearWordLetters();
            else if (alt) ClearCrosswordGrid();
            else if (plain) ClearWord();
            return;
        case 'A':
        case 'D':
            // While solving, the modifiers are passed on, since Shift filters the list by the
            // crossing word. In go-to mode the same letters name the direction of the number typed
            // before, and the modifiers play no part.
            if (solving) SelectDirection(key == 'D', shift);
            else if (gameState_ == gs_GoTo) GoToDirection(key == 'D');
            return;
        case 'C':
        case VK_F4:
            if (!solving) return;
            if (withShift) StartClueReview();
            else if (plain) ReadClue();
            return;
        case 'E':
            if (solving) StartWordEntry();
            return;
        case 'F':
            if (solving) StartSuggestionMode();
            return;
        case 'G':
            if (solving || gameState_ == gs_GoTo) StartGoTo();
            return;
        case 'K': CheckCrossword(); return;
        case 'L':
            // Turned away before the question below, so that a combination with no meaning for L
            // does not ask about giving up the current puzzle.
            if (!plain && !withShift && !alt) return;
            if (gameState_ == gs_NoCrossword) {
                LoadKey(shift);
            } else if (solving) {
                const int answer = AskYesNo(QStringLiteral("Load Another Crossword"),
                                            QStringLiteral("Do you really want to load another crossword without "
                                                           "saving? \n\nHit Y to load. \nHit N to return to the "
                                                           "current puzzle."));
                if (answer == mrNo) {
                    // The box is answered by pressing N, but this program acts when keys are
                    // released, and that release can arrive here after the box has closed. The
                    // flag swallows it. It is set before the speech so that it is already in place
                    // if the release comes during the wait.
                    ignoreNextN_ = true;
                    SayTextAndWait("Continue to solve the puzzle.");
                } else {
                    // Set before LoadKey, which for a plain L enters gs_ConfirmLoadFormat. There
                    // the leftover release of Y would accept the default format before the player
                    // had heard the question.
                    ignoreNextY_ = true;
                    LoadKey(shift);
                }
            }
            return;
        case 'M': ToggleWindowSize(); return;
        case 'N':
            // The flag is tested before the state, so a leftover release is used up without
            // acting, and the next N works normally.
            if (ignoreNextN_) {
                ignoreNextN_ = false;
            } else if (gameState_ == gs_ConfirmPrint) {
                SetGameState(gs_Solving);
                SayText("Printing has been cancelled.");
            }
            return;
        case 'P':
            if (!solving) return;
            if (withShift) SetGameState(gs_ConfirmPrint);
            else if (plain) SpeakProgress();
            return;
        // close() sends the window a close event, as its close button does, so leaving by key is
        // subject to the same decision and may be refused.
        case 'Q': close(); return;
        case 'R':
            if (!solving) return;
            // Plain R only explains itself, so a slip of the finger does not give the answer away.
            if (withShift) RevealWord();
            else if (plain) SayText("To reveal the solution word, hit Shift R.");
            return;
        case 'S':
            if (solving) SaveCurrentCrossword();
            return;
        case 'T':
            if (solving) SpeakTitle();
            return;
        case 'V':
            if (solving) ValidateWord();
            return;
        case 'W':
        case VK_F3:
            if (!solving) return;
            if (withShift) SpellWord(CurrentWord());
            else if (alt) SpellWordPhonetically(CurrentWord());
            else if (plain) ReadWord(CurrentWord());
            return;
        case 'Y':
            // As with N, a release left over from a yes or no box is spent here before the state
            // gets to see it.
            if (ignoreNextY_) {
                ignoreNextY_ = false;
            } else if (gameState_ == gs_ConfirmLoadFormat) {
                LoadACrossword();
            } else if (gameState_ == gs_ConfirmPrint) {
                PrintProgress();
            }
            return;
        case VK_F1:
            if (withShift) ShowTutorialFile();
            else if (plain) ShowHelpFile();
            return;
        case VK_F2:
            if (withShift) SpeakStatePrompt();
            else if (plain) RepeatLastText();
            return;
        case VK_F5: SwapWindowOrder(); return;
        case VK_F6:
            if (withShift) SayText(VersionLine());
            else if (plain) ShowCredits();
            return;
        case VK_F7:
            if (solving) ToggleFullClue();
            return;
        case VK_F8:
            if (withShift) IncreaseVoiceRate();
            else if (plain) DecreaseVoiceRate();
            return;
        case VK_F9:
            if (withShift) ToggleSoundEffects();
            else if (plain) ToggleMusic();
            return;
        case VK_F10: ToggleColourScheme(); return;
        case VK_F11: ToggleLoadFormat(); return;
        case VK_F12: ToggleVerbose(); return;
        default:
            // The ten digits are one range test here instead of ten case labels. They count only
            // after G has started the go-to sequence.
            if (key >= VK_0 && key <= VK_9 && gameState_ == gs_GoTo) GoToDigit(key);
            return;
    }
}

void TfrmMain::SpeakTitle() {
    const std::string& title = Grid().CrosswordTitle();
    if (title.empty())
        SayText("The crossword has no title.");
    else
        SayLatin1(title);
}

void TfrmMain::SwapWindowOrder() {
    // The window in front stays on top of the other.
    cluesInFront_ = !cluesInFront_;
    // Read before the flags change, because changing a window flag in Qt hides the window, and
    // afterwards the grid would seem never to have been shown.
    const bool gridShown = frmGrid_->isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, cluesInFront_);
    frmGrid_->setWindowFlag(Qt::WindowStaysOnTopHint, !cluesInFront_);
    // Both windows were hidden by the flag change and have to be shown again. The grid comes back
    // only if it was visible before, so a swap does not open it.
    show();
    if (gridShown) frmGrid_->show();
}

void TfrmMain::ToggleFullClue() {
    if (FullClueShown()) {
        pnlFullClue->hide();
        return;
    }
    // What the panel can show and no more: every character is at least a
    // pixel wide, so twice the characters of a pixel per line are plenty,
    // and a clue of millions of characters is not wrapped whole.
    const int lines = lblFullClue->height() / std::max(1, lblFullClue->fontMetrics().lineSpacing()) + 1;
    // At the design size the label is 621 by 229. With a line spacing of 37 that is 229 / 37 + 1 =
    // 7 lines, the extra one for a part line at the bottom, and room is 2 * 621 * 7 + 16 = 8710
    // characters. The max calls keep a label without size, or a zero line spacing, from spoiling
    // the sum.
    const std::size_t room = 2 * static_cast<std::size_t>(std::max(lblFullClue->width(), 0)) * static_cast<std::size_t>(lines) + 16;
    lblFullClue->setText(Latin1Text(CurrentClue().substr(0, room)));
    pnlFullClue->show();
    // The word entry and review panels were created later and so lie above this one until it is
    // raised.
    pnlFullClue->raise();
}

void TfrmMain::ToggleLoadFormat() {
    // The first press only reports the setting and a following one changes it, so a player can ask
    // without altering anything.
    if (TwoPressToggle(tgLoadFormat_)) {
        const std::uint8_t next = NextLoadFormat(options_.LoadFormat);
        // When there is no other format to move to, nothing has changed, so the options file is
        // not rewritten.
        if (next == options_.LoadFormat) return;
        options_.LoadFormat = next;
        SaveOptionsReported();
    }
    // Reached by both kinds of press: the first hears the current format, the second the one just
    // chosen and saved.
    SpeakLoadFormatStatus();
}

void TfrmMain::SpeakLoadFormatStatus() {
    if (const TFormatFolder* f = FormatFolderOf(options_.LoadFormat))
        SayText(QString::fromUtf8(Options.verboseOn() ? f->statusVerbose : f->statusShort));
}

void TfrmMain::LoadKey(ShiftState shift) {
    // Shift and Alt name the format outright and skip the confirmation; plain L asks first, and Y
    // then loads. The choice is stored in the options, so it is also the default offered by the
    // next plain L.
    if (shift == ssShift || shift == ssAlt) {
        options_.LoadFormat = shift == ssShift ? kGridsmithFormat : kAcrossLiteBinaryFormat;
        SaveOptionsReported();
        LoadACrossword();
    } else {
        SetGameState(gs_ConfirmLoadFormat);
    }
}

void TfrmMain::SpeakKeyHelp(int key) {
    // Built once, at the first request. The sentences are heard and not read, so spellings such as
    // "F 1", "ay" and "too" affect how they sound. A key newly handled in DispatchKey needs an
    // entry here, or its help will say that it is not used.
    static const std::map<int, const char*> kHelp = {
        {VK_BACK, "Hit the Backspace key to delete the last letter you have entered during the enter word sequence."},
        {VK_RETURN,
         "Hit the Enter key while solving a crossword, to start the enter word sequence. Hit the Enter key during the "
         "enter word sequence, to enter the word into your crossword. Hit Shift Enter to by-pass checking letters of "
         "intersecting words."},
        {VK_ESCAPE,
         "Hit Escape to quit the load sequence when you want to change the load file format. Escape is also used to "
         "cancel the enter word sequence."},
        {VK_LEFT,
         "Hit the left arrow key to move up the clue list to the previous clue. Hit Shift left arrow to move up to the "
         "previous partially solved clue. Hit Alt left arrow to move up to the previous unsolved clue."},
        {VK_UP,
         "Hit the up arrow key to move up the clue list to the previous clue. Hit Shift up arrow to move up to the "
         "previous partially solved clue. Hit Alt up arrow to move up to the previous unsolved clue."},
        {VK_RIGHT,
         "Hit the right arrow key to move down the clue list to the next clue. Hit Shift right arrow to move down to "
         "the next partially solved clue. Hit Alt right arrow to move down to the next unsolved clue."},
        {VK_DOWN,
         "Hit the down arrow key to move down the clue list to the next clue. Hit Shift down arrow to move down to the "
         "next partially solved clue. Hit Alt down arrow to move down to the next unsolved clue."},
        {VK_DELETE,
         "Hit the delete key while solving a crossword to clear the current word from the crossword. Letters of fully "
         "solved intersecting words will not be cleared. Hit Shift delete to clear all the letters of the current "
         "word, including letters of intersecting words. Hit Alt delete to clear the complete crossword grid."},
        {'A', "Hit the A key to select the across words and clues. Hit Shift A to filter the across word and clues on "
              "the current down word."},
        {'C', "Hit the C key to read the currently selected clue. Hit Shift C to review the clue in detail."},
        {'D', "Hit the D key to select the down words and clues. Hit Shift D to filter the down words and clues on "
              "the current across word."},
        {'E', "Hit the E key to enter a solution word into your crossword."},
        {'F', "Hit the F key to display a list of words which fit the pattern of the current word"},
        {'G', "Hit the G key followed by a number, followed by either ay for Across, or \"D\" for down, to go to a "
              "particular clue."},
        {'K', "Hit the K key when you have completely solved the crossword, to check your solution. Your solution can "
              "only be checked if the crossword has been published with a solution."},
        {'L', "Hit the L key to load a new crossword. Hit Shift L to resume a previously saved crossword. Hit Alt L to "
              "load an Across Lite binary crossword."},
        {'M', "Hit the M key to toggle between a normalized and a maximized window. The maximized window is ideal for "
              "vision-impaired players."},
        {'N', "The N key is used at various places throughout the program, as a no response to a prompt."},
        {'Q', "Hit the Q key to quit the program without saving your crossword."},
        {'R', "Hit Shift R while you are solving a puzzle, to reveal the current solution word."},
        {'S', "Hit the S key to save the current crossword in Gridsmith format."},
        {'T', "Hit the T key once a crossword is loaded, to read the title of the crossword."},
        {'V', "Hit the V key to validate the current word. The word will only be validated if it is completely "
              "solved, and the crossword has been published with a solution."},
        {'W', "Hit the W key to read the current word. If all the letters of the word are not yet defined, the word "
              "will be spelt. Hit Shift W to spell a fully defined word. Hit Alt W to spell the word phonetically."},
        {'Y', "The Y key is used at various places throughout the program, as a yes response to a prompt."},
        {VK_DECIMAL, "This key is used in Word Entry mode to enter an unknown letter into a word."},
        {VK_OEM_PERIOD, "This key is used in Word Entry mode to enter an unknown letter into a word."},
        {VK_F1, "Hit F 1 to display the Reference Manual. Hit Shift F 1 to display the KV Crossword Puzzle tutorial. "},
        {VK_F2, "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to find out what to do next."},
        {VK_F3, "Hit F 3 to read the current word. Hit Shift F 3 to spell the current word. Hit Alt F 3 to spell the "
                "current word phonetically."},
        {VK_F4, "Hit F 4 to read the current clue. Hit Shift F 4 to review the clue in detail."},
        {VK_F5, "Hit F 5 to toggle the grid display and the clue list display to the front. This is for "
                "vision-impaired players only."},
        {VK_F6, "Hit F 6 to display the credits and version number of the program. Hit Shift F 6 to announce the "
                "version number only."},
        {VK_F7, "Hit F 7 to display the complete text of a very long clue. Hit F 7 again, or the Escape key to return "
                "to solving. This is for vision-impaired players only."},
        {VK_F8, "Hit F 8 to decrease the voice rate. Hit Shift F 8 to increase the voice rate."},
        {VK_F9, "Hit F 9 to hear the current setting of the background music option. Hit F 9 again to toggle the "
                "background music on and off. Hit Shift F 9 to hear the current setting of the sound effects option. "
                "Hit Shift F 9 again to toggle the sound effects option on and off."},
        {VK_F10, "Hit F 10 to hear the current setting of the color scheme option. Hit F 10 again to toggle between "
                 "Black letters on a white background, and White letters on a black background."},
        {VK_F11, "Hit F 11 to hear the current setting of the load file format option. Hit F 11 again to cycle "
                 "through the load file format options."},
        {VK_F12, "Hit F 12 to hear the current setting of the verbose option. Hit F 12 again to toggle the verbose "
                 "option on and off."},
        {VK_OEM_1, "Hit the semi-colon key to move to the next item in a list. Hit Shift semi-colon to move to the "
                   "previous item in a list."},
    };
    // Cuts off whatever is being spoken, so going from key to key gives each answer at once.
    StopSpeech();
    // Digits and P are answered outside the table: the ten digits share one sentence, and the one
    // for P depends on the verbose setting, which can change after the table has been built.
    if (key >= VK_0 && key <= VK_9) {
        SayText("This key is used to enter the number of a clue during the go too sequence.");
        return;
    }
    if (key == 'P') {
        SayText(Options.verboseOn() ? "Hit the P key while you are solving a crossword to hear a progress report. Hit "
                                      "Shift P to print a paper copy of your completed crossword."
                                    : "Hit the P key to hear a progress report. Hit Shift P to print a paper copy of "
                                      "your completed crossword.");
        return;
    }
    const auto it = kHelp.find(key);
    SayText(it == kHelp.end() ? "This key is not used by Korvane Crossword." : it->second);
}

// ---------------------------------------------------------------- closing

bool TfrmMain::ConfirmClose() {
    // Returns true to let the window close and false to keep it open.
    const int answer = AskYesNo(QStringLiteral("Quit KV Crossword Puzzle"),
                                QStringLiteral("Do you really want to quit? \n\nHit Y to quit. \nHit N to return to "
                                               "the puzzle."));
    if (answer == mrNo) {
        // The release of the N that answered the box may still come to this window, and must not
        // be taken as a command.
        ignoreNextN_ = true;
        SayTextAndWait("Continue to solve the puzzle.");
        return false;
    }
    // Done only after the player has agreed to quit, so a refused close leaves the solved
    // crossword where it is.
    if (crosswordSolved_) FileSolvedCrossword();
    // The window can still receive the release of Y while it is closing; swallowed, it starts
    // neither a load nor a print.
    ignoreNextY_ = true;
    return true;
}

// Complements ConfirmClose: while a game is in progress the filing waits for the answer there, and
// in the other states it happens here. The GameInProgress test keeps one close from filing the
// same crossword twice.
void TfrmMain::BeforeCloseDecided() {
    // Outside solving no question is asked; a solved crossword is filed all the same.
    if (!GameInProgress() && crosswordSolved_) FileSolvedCrossword();
}

}  // namespace cluegrid
