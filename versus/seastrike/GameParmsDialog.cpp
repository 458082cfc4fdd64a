/*
 * Shows the game settings as a column of radio buttons and lets the player change them by
 * keyboard, speaking as it goes. Run opens the dialog modally; keys reaching a button pass through
 * the event filter, which moves the selection on press and hands the rest to FormKeyUp on release.
 * The selected number, current_, decides what a key means: 1 to 6 are toggled, 7 and 8 take a
 * typed number, and 9 to 15 take length comma count, gathered in entry_ until Enter. Changes go
 * into the dialog's own copy, params_, and are passed to the save hook once accepted.
 */
#include "GameParmsDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "SeaOptions.h"
#include "Shell.h"
#include "platform/KeyMap.h"

namespace korvane::seastrike {

namespace {

// The order must match the Ships array, since Caption uses one index for both. The length and the
// count are appended after the text.
constexpr const char* kShipCaptions[kShipTypes] = {
    "Aircraft carrier (A):  LENGTH ", "Seastrike (B):  LENGTH ", "Cruiser (C):  LENGTH ", "Destroyer (D):  LENGTH ",
    "Frigate (F):  LENGTH ",          "Patrol Boat (P):  LENGTH ", "Submarine (S):  LENGTH ",
};

QColor Colour(std::uint32_t bgr) {
    const Rgb c = ToRgb(bgr);
    return QColor(c.r, c.g, c.b);
}

// These three ranges split the parameter numbers by how they are edited. Ship numbers become array
// indexes by subtracting 9, so parameter 11 is Ships[2], the cruiser.
bool IsShipParameter(int n) { return n >= 9 && n <= 15; }
bool IsGridParameter(int n) { return n == 7 || n == 8; }
bool IsSwitch(int n) { return n >= 1 && n <= 6; }

// A number of the entry; a run of digits too long for any check stays large.
long long Number(const QString& digits) {
    long long v = 0;
    // Limiting v at each digit keeps the next step near ten times the limit, well inside long
    // long. Expects digits only; an empty string gives 0.
    for (QChar ch : digits) v = std::min(v * 10 + (ch.unicode() - '0'), 1000000000000LL);
    return v;
}

}  // namespace

TfrmGameParms::TfrmGameParms(QWidget* parent, Shell& shell, const TGameParameters& parameters,
                             const ColorScheme& scheme, Hooks hooks)
    : QDialog(parent), shell_(shell), params_(parameters), hooks_(std::move(hooks)) {
    setWindowTitle(QStringLiteral("Set Game Parameters"));
    setModal(true);
    setObjectName(QStringLiteral("frmGameParms"));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlGameParms"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Colour(scheme.colour(2)));
    pal.setColor(QPalette::WindowText, Colour(scheme.colour(3)));
    pal.setColor(QPalette::ButtonText, Colour(scheme.colour(3)));
    panel->setPalette(pal);

    auto* heading = new QLabel(QStringLiteral("Set Game Parameters"), panel);
    QFont big = heading->font();
    big.setPointSize(14);
    big.setBold(true);
    heading->setFont(big);
    heading->setGeometry(16, 10, 360, 28);
    int y = 48;
    // Places a bold heading at the running height y and moves y down by 22; each button adds 24.
    // Buttons 1 to 5 start at 48 and end with y at 168, so the heading "Hit ship:" sits at 168 and
    // button 6 at 190.
    auto group = [&](const QString& title) {
        auto* l = new QLabel(title, panel);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setGeometry(16, y, 360, 20);
        y += 22;
    };
    for (int n = 1; n <= kParameters; ++n) {
        if (n == 6) group(QStringLiteral("Hit ship:"));
        if (n == 7) group(QStringLiteral("Grid size:"));
        if (n == 9) group(QStringLiteral("Ships:"));
        auto* b = new QRadioButton(panel);
        b->setObjectName(QStringLiteral("rbtn%1").arg(n));
        b->setGeometry(28, y, 340, 22);
        b->setFocusPolicy(Qt::StrongFocus);
        // The clicked signal comes from the user's click and not from setChecked, so Select can
        // check the button without being called again.
        connect(b, &QRadioButton::clicked, this, [this, n] { Select(n); });
        // The focus is on a button, which would use the arrow keys and the space bar itself; the
        // filter lets the dialog have them first.
        b->installEventFilter(this);
        rbtn[std::size_t(n - 1)] = b;
        y += 24;
    }
    panel->setGeometry(0, 0, 390, y + 12);
    setFixedSize(390, y + 12);
    UpdateCaptions();
}

// The same text labels the button and is spoken. A cruiser of length 3 and count 2 reads "Cruiser
// (C):  LENGTH 3, COUNT 2"; a number outside the list gives an empty string.
QString TfrmGameParms::Caption(int n) const {
    const TGameParameters& p = params_;
    switch (n) {
    case 1: return p.GameMode == kBattle ? "Game mode:  BATTLE" : "Game mode:  SOLITAIRE";
    case 2: return p.GameType == kSalvo ? "Game type:  SALVO" : "Game type:  SINGLE SHOT";
    case 3: return p.ShipGeneration == kManual ? "Ship generation:  MANUAL" : "Ship generation:  AUTOMATIC";
    case 4: return p.ShipPlacement == kTouching ? "Ship placement:  TOUCHING" : "Ship placement:  NOT TOUCHING";
    case 5: return p.BonusTurn ? "Bonus turn:  YES" : "Bonus turn:  NO";
    case 6: return p.SpecifyType ? "Specify type:  YES" : "Specify type:  NO";
    case 7: return QStringLiteral("Grid rows:  %1").arg(p.GridRows);
    case 8: return QStringLiteral("Grid columns:  %1").arg(p.GridCols);
    default:
        if (!IsShipParameter(n)) return {};
        const TShipSpec& s = p.Ships[std::size_t(n - 9)];
        return QString::fromLatin1(kShipCaptions[n - 9]) + QString::number(s.Length) + ", COUNT " +
               QString::number(s.Count);
    }
}

void TfrmGameParms::UpdateCaptions() {
    for (int n = 1; n <= kParameters; ++n) rbtn[std::size_t(n - 1)]->setText(Caption(n));
}

// Blocks in exec until the dialog is closed, then returns the focus to the owner before speaking.
// The farewell is heard only when X closed the dialog, since FormKeyUp sets closing_ for that key
// alone.
void TfrmGameParms::Run() {
    if (parentWidget()) {
        const QRect p = parentWidget()->window()->frameGeometry();
        move(p.center() - rect().center());
    }
    exec();
    // The keyboard goes back to the game's window.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        owner->activateWindow();
        owner->setFocus();
    }
    if (closing_) shell_.SayTextAndWait("Set Game Parameters dialog has been dismissed.");
}

void TfrmGameParms::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The zero timer lets the show event finish before the greeting and the first selection. With
    // this as its context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TfrmGameParms::FormShow() {
    // A later show event, or a button clicked before the timer fires, finds a parameter already
    // selected; the greeting and the jump to parameter 1 are then skipped.
    if (current_ != 0) return;
    UpdateCaptions();
    shell_.SayTextAndWait("Set game parameters dialog.");
    Select(1);
}

// Makes n the current parameter, drops a half-typed entry and speaks the caption. Selecting the
// current number again is therefore how Escape and a refused entry start over.
void TfrmGameParms::Select(int n) {
    if (n < 1 || n > kParameters) return;
    current_ = n;
    entry_.clear();
    QRadioButton* b = rbtn[std::size_t(n - 1)];
    b->setChecked(true);
    b->setFocus();
    shell_.SayText(Caption(n));
}

void TfrmGameParms::MoveBetweenParameters(const KeyEvent& key) {
    const int n = current_ == 0 ? 1 : current_;
    const bool back = key.key == VK_UP || key.key == VK_LEFT || (key.key == VK_TAB && key.shift == ssShift);
    // Wraps at both ends: back from 1 goes to the last parameter, forward from the last goes to 1.
    Select(back ? (n == 1 ? kParameters : n - 1) : (n == kParameters ? 1 : n + 1));
}

bool TfrmGameParms::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: keyPressEvent(static_cast<QKeyEvent*>(event)); return true;
    case QEvent::KeyRelease: keyReleaseEvent(static_cast<QKeyEvent*>(event)); return true;
    // Accepting the override makes Qt deliver the key as an ordinary press instead of using it for
    // a shortcut.
    case QEvent::ShortcutOverride: event->accept(); return true;
    default: return QDialog::eventFilter(watched, event);
    }
}

void TfrmGameParms::keyPressEvent(QKeyEvent* event) {
    const KeyEvent key = KeyEventFromQt(*event);
    // The modifiers are kept for the matching release; auto-repeat must not replace those of the
    // first press.
    if (!key.isModifier() && !key.autoRepeat) pressedWith_[key.key] = key.shift;
    const bool move = key.key == VK_UP || key.key == VK_DOWN || key.key == VK_LEFT || key.key == VK_RIGHT ||
                      key.key == VK_TAB;
    // Moves act on the press, so a held arrow keeps stepping. Shift is allowed with Tab only, and
    // a move withdraws a reset waiting for its second D.
    if (move && (key.shift.empty() || (key.key == VK_TAB && key.shift == ssShift))) {
        MoveBetweenParameters(key);
        pendingD_ = false;
    }
    // Escape and Enter are the dialog's own keys: handled on their release.
    event->accept();
}

void TfrmGameParms::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat()) return;
    KeyEvent key = KeyEventFromQt(*event);
    if (key.key == 0 || key.isModifier()) return;
    // A chord let go quickly keeps the modifiers its key was pressed with.
    if (auto it = pressedWith_.find(key.key); it != pressedWith_.end()) {
        // If Shift is let go before F2, the release arrives without it; joining the stored
        // modifiers still gives Shift F2. The entry is then erased so that it cannot colour a
        // later release.
        key.shift = key.shift | it->second;
        pressedWith_.erase(it);
    }
    FormKeyUp(key);
}

void TfrmGameParms::SpeakEntry() { shell_.SayText(entry_); }

QString TfrmGameParms::InputPrompt() const {
    return current_ == 7 ? QStringLiteral("Input grid rows, then hit Enter. Hit X to dismiss the dialog.")
                         : QStringLiteral("Input grid columns, then hit Enter. Hit X to dismiss the dialog.");
}

// Reads the entry back by its comma: "5" is spoken as it stands, "5," as "5 comma." and "5,2" as
// "5 comma 2". An empty entry gives the instructions instead.
void TfrmGameParms::SpeakShipEntry() {
    if (entry_.isEmpty()) {
        shell_.SayText("Input Length comma Count, then hit Enter. Hit X to dismiss the dialog.");
        return;
    }
    const int comma = int(entry_.indexOf(QLatin1Char(',')));
    if (comma < 0) shell_.SayText(entry_);
    else if (comma == entry_.size() - 1) shell_.SayText(entry_.left(comma) + " comma.");
    else shell_.SayText(entry_.left(comma) + " comma " + entry_.mid(comma + 1));
}

// Chopping an empty string changes nothing, so with no entry this only speaks what to type. Apply
// relies on that when Enter is hit too early.
void TfrmGameParms::Backspace() {
    if (IsGridParameter(current_)) {
        entry_.chop(1);
        if (entry_.isEmpty()) shell_.SayText(InputPrompt());
        else SpeakEntry();
    } else if (IsShipParameter(current_)) {
        entry_.chop(1);
        SpeakShipEntry();
    } else {
        shell_.SayText("Hit space bar to toggle the parameter. Hit X to dismiss the dialog.");
    }
}

void TfrmGameParms::ShiftF2() {
    if (IsSwitch(current_)) {
        shell_.SayText("Hit space bar to toggle the setting. Hit X to dismiss the dialog.");
    } else if (IsGridParameter(current_)) {
        if (entry_.isEmpty()) shell_.SayText(InputPrompt());
        else SpeakEntry();
    } else if (IsShipParameter(current_)) {
        SpeakShipEntry();
    }
}

void TfrmGameParms::Toggle() {
    TGameParameters& p = params_;
    // The first four settings hold 1 or 2, while the two below hold 0 or 1 and need their own
    // flip.
    auto swap12 = [](std::uint8_t& v) { v = v == 1 ? 2 : 1; };
    switch (current_) {
    case 1: swap12(p.GameMode); break;
    case 2: swap12(p.GameType); break;
    case 3: swap12(p.ShipGeneration); break;
    case 4: swap12(p.ShipPlacement); break;
    case 5: p.BonusTurn = p.BonusTurn ? 0 : 1; break;
    case 6: p.SpecifyType = p.SpecifyType ? 0 : 1; break;
    default:
        shell_.PlaySoundOrSay(wvIllegalAction, "Illegal action.");
        return;
    }
    Accepted();
}

// Shared end of a toggle and an accepted entry. The captions are rebuilt before speaking, so the
// label and the spoken text agree.
void TfrmGameParms::Accepted() {
    if (hooks_.save) hooks_.save(params_);
    entry_.clear();
    UpdateCaptions();
    shell_.SayText(Caption(current_));
}

// Waits for the message to be spoken before Select clears the entry and repeats the caption.
void TfrmGameParms::Refused(const std::string& message) {
    shell_.SayTextAndWait(QString::fromStdString(message));
    Select(current_);
}

void TfrmGameParms::Apply() {
    if (entry_.isEmpty()) {
        Backspace();
        return;
    }
    if (entry_.endsWith(QLatin1Char(','))) {
        entry_.clear();
        shell_.SayText("Your entry cannot end with a comma.");
        return;
    }
    const int comma = int(entry_.indexOf(QLatin1Char(',')));
    EntryAnswer answer;
    if (comma >= 0 && IsShipParameter(current_)) {
        // Neither side of the comma can be empty: a leading comma is never added to the entry and
        // a trailing one is turned away above. On parameter 10, "4,2" passes index 1, length 4 and
        // count 2.
        answer = ApplyShipEntry(params_, current_ - 9, Number(entry_.left(comma)), Number(entry_.mid(comma + 1)));
    } else if (IsGridParameter(current_)) {
        answer = ApplyGridSize(params_, current_ == 7, Number(entry_));
    } else if (IsShipParameter(current_)) {
        entry_.clear();
        shell_.SayText("You must enter length comma count.");
        return;
    } else {
        return;
    }
    if (answer.accepted) Accepted();
    else Refused(answer.message);
}

void TfrmGameParms::FormKeyUp(const KeyEvent& key) {
    // Key releases can still arrive after X has started the closing; they must not change a
    // setting.
    if (closing_) return;
    const bool d = key.is('D');
    const bool wasPendingD = pendingD_;
    // The mark is cleared for every key that gets here and set again only by a first D, so D,
    // another key and D does not reset.
    pendingD_ = false;
    // Tested before the keys' own actions, so that Ctrl with a key explains it and does nothing
    // else.
    if (key.shift.has(ssCtrl)) {
        SpeakKeyHelp(key.key);
        return;
    }
    const char digit = key.character();
    if (d) {
        if (!wasPendingD) {
            pendingD_ = true;
            shell_.SayText("Hit the D key again, to reset the Game Parameters to their default values.");
            return;
        }
        params_ = TGameParameters{};
        if (hooks_.save) hooks_.save(params_);
        UpdateCaptions();
        entry_.clear();
        if (current_) shell_.SayText(Caption(current_));
        return;
    }
    if (key.is(VK_SPACE)) {
        Toggle();
    } else if (key.shift.empty() && digit >= '0' && digit <= '9' && !key.isLetter()) {
        if (IsGridParameter(current_)) {
            entry_ += QLatin1Char(digit);
            SpeakEntry();
        } else if (IsShipParameter(current_)) {
            entry_ += QLatin1Char(digit);
            SpeakShipEntry();
        }
    } else if (key.is(VK_OEM_COMMA)) {
        if (!IsShipParameter(current_)) return;
        if (entry_.isEmpty())
            shell_.SayTextAndWait("You must enter a number before the comma. Comma ignored.");
        else if (entry_.contains(QLatin1Char(',')))
            shell_.SayTextAndWait("There cannot be more than one comma in your entry. Second comma ignored.");
        else
            entry_ += QLatin1Char(',');
        // Also runs after a refused comma, so the player hears what the entry still holds, or the
        // instructions if it is empty.
        SpeakShipEntry();
    } else if (key.is(VK_BACK)) {
        Backspace();
    } else if (key.is(VK_RETURN)) {
        Apply();
    } else if (key.is(VK_ESCAPE)) {
        shell_.SayTextAndWait("Entry cancelled.");
        Select(current_);
    } else if (key.key == VK_F1) {
        if (hooks_.showHelp) hooks_.showHelp();
    } else if (key.is(VK_F2)) {
        if (current_) shell_.SayText(Caption(current_));
    } else if (key.is(VK_F2, ssShift)) {
        ShiftF2();
    } else if (key.key == 'Q') {
        shell_.SayTextAndWait("Hit X to close the Set Game Parameters dialog.");
    } else if (key.is('X')) {
        // The farewell is spoken once the dialog is gone (Run), so that keys
        // pressed while it is heard go to the game's window.
        closing_ = true;
        // Ends exec in Run, which reads closing_ next; the flag therefore has to be set before
        // this call.
        accept();
    }
}

void TfrmGameParms::SpeakKeyHelp(int key) {
    const char* text = nullptr;
    if ((key >= VK_0 && key <= VK_9) || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)) {
        text = "Hit number keys when entering the ship parameters, and also the grid dimensions.";
    } else {
        switch (key) {
        case VK_BACK:
            text = "Hit the backspace key to cancel the last keystroke, when entering the ship parameters, and also "
                   "the grid dimensions.";
            break;
        case VK_RETURN:
            text = "Hit the Enter key to terminate the entry of the ship parameters, and also the grid dimensions.";
            break;
        case VK_ESCAPE:
            text = "Hit the Escape key to cancel out of entering the ship parameters, and also the grid dimensions.";
            break;
        case VK_SPACE:
            text = "Hit the space bar to toggle the setting of any of the parameters which have only two different "
                   "settings.";
            break;
        case 'D': text = "Hit the D key to reset the Game Parameters to their default values."; break;
        case 'X': text = "Hit the X key to dismiss the dialog and return to the main game window."; break;
        case VK_F1: text = "Hit F 1 to display the Game Parameters help."; break;
        case VK_F2:
            text = "Hit F 2 to speak the setting of the current Game Parameter. Hit Shift F 2 to find out what to do "
                   "next.";
            break;
        case VK_OEM_COMMA:
            text = "Hit the comma key to separate the length from the count, when entering the ship parameters.";
            break;
        default: break;
        }
    }
    // Speech is stopped even for a key that has no help text, which then leaves silence.
    shell_.StopSpeech();
    if (text) shell_.SayText(text);
}

}  // namespace korvane::seastrike
