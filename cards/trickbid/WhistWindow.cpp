/*
 * Draws a four-seat trick game against three computer players and turns key presses into calls on
 * the model, which holds the rules and the game record. A key reaches HandleCommandKey or
 * HandleChoiceKey. The game's own actions go through RunStep into the model, which calls back
 * through Link to show cards, fill panels or enter a state. Entering a state comes back by
 * SetGameState and OnEnterState, which hands the game's states to the model's Enter, so one key
 * can set off a chain of steps. The picture keeps no cards of its own: it is painted from the
 * model, the play_ slots and handsShown_. The flags running_, runKind_, ChangedSinceSaved and
 * InSavedFile carry what a run and the saved file need from one key to the next.
 */
#include "WhistWindow.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QTransform>

#include "CardPrompts.h"
#include "CardSheet.h"
#include "Cards.h"
#include "KeyHelp.h"
#include "FrameVoice.h"
#include "platform/ProgramFolder.h"

namespace korvane::trickbid {

using tricks::At;
using tricks::SeatName;

namespace {

// The card coordinates below are in this space; the painter scales them to the real size of the
// view.
constexpr int kDesignWidth = 817;
constexpr int kDesignHeight = 586;
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
// Covers y 156 to 420, so a raised card of South's, whose top is at 421, just clears it. The trick
// positions are offsets from its top left corner: South's card lands at x 264, y 317 and ends at y
// 412, still inside.
const QRect kTableRect(168, 156, 261, 265);
// imgPlay1..4 inside the table: South, West, North, East.
constexpr std::array<QPoint, 4> kPlayAt = {QPoint(96, 161), QPoint(10, 85), QPoint(96, 9), QPoint(182, 85)};
// Of card size, 71 by 96, like the rectangles of South's and North's hands; the side hands use 96
// by 71.
const QRect kStock(644, 439, 71, 96);
constexpr int kHandTop = 439;
constexpr int kRaisedTop = 421;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A free function because its result goes to the base class constructor, before the window's own
// members exist.
FrameSettings Settings() {
    FrameSettings f;
    f.gameName = QString::fromUtf8(kGameName);
    f.savedGame = WhistSavedGame();
    f.ctrlHelpFirst = false;
    f.versionText = QStringLiteral("This is KV Nomination Whist version 1.0a");
    return f;
}

// The states whose step is a computer's move or the winding up of a trick or hand, none of which
// waits for South. RunKey uses it to choose how a refused save is answered.
bool IsRunState(std::uint8_t s) {
    return s == gs_ComputerBids || s == gs_ComputerPlays || s == gs_TrickComplete || s == gs_HandComplete;
}

// In the order of At(), South to East. Panel names are a prefix plus one of these, such as
// "pnlBidWest", both when the constructor makes them and when the Show functions look them up, so
// the two must stay in step.
const char* const kSeatKeys[] = {"South", "West", "North", "East"};

}  // namespace

// ---- the table picture ----------------------------------------------------------

// The hands, the green table with the trick or the cut, and the stock,
// drawn at the designed size and scaled with the window.
class WhistTableView : public QWidget {
public:
    explicit WhistTableView(WhistWindow* w, QWidget* parent) : QWidget(parent), w_(w) {}

protected:
    // Reads the model and the window afresh at each paint, so a change needs just a call of Redraw
    // to appear.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The two axes scale separately: a view 1634 wide and 586 high doubles widths and leaves
        // heights alone, so the cards stretch with the window.
        p.scale(width() / double(kDesignWidth), height() / double(kDesignHeight));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(kTableRect, kGreen);
        p.drawPixmap(kStock, w_->Picture("CARD_BACK"));
        const Whist& m = w_->Model();
        if (w_->HandsShown()) {
            // Positions count from 1, as in the model, and a Selected of 0 raises no card.
            // Neighbours are 16 apart and later cards cover earlier ones, so 13 cards run from x
            // 164 to a last card at 356.
            for (int i = 1; i <= m.Count(seSouth); ++i) {
                const QRect r(164 + 16 * (i - 1), i == m.Selected ? kRaisedTop : kHandTop, 71, 96);
                p.drawPixmap(r, w_->Picture(Q(CardResourceName(m.Card(seSouth, i)))));
            }
            // The three hidden hands are laid out as seen from their own seats: West downwards
            // from y 158, North leftwards from x 360, East upwards from y 350. With 13 cards
            // North's last lies at 360 - 192 = 168 and East's at 350 - 192 = 158.
            for (int i = 1; i <= m.Count(seWest); ++i)
                p.drawPixmap(QRect(56, 158 + 16 * (i - 1), 96, 71), w_->Picture("CARD_BACK2"));
            for (int i = 1; i <= m.Count(seNorth); ++i)
                p.drawPixmap(QRect(360 - 16 * (i - 1), 46, 71, 96), w_->Picture("CARD_BACK"));
            for (int i = 1; i <= m.Count(seEast); ++i)
                p.drawPixmap(QRect(444, 350 - 16 * (i - 1), 96, 71), w_->Picture("CARD_BACK2"));
        }
        // The slots hold either the current trick or the cards cut for the deal, and 0 means an
        // empty place.
        for (TSeat s : tricks::kAllSeats) {
            const int card = w_->PlayCard(s);
            if (card == 0) continue;
            const QPoint at = kTableRect.topLeft() + kPlayAt[At(s)];
            p.drawPixmap(QRect(at, QSize(71, 96)), w_->Picture(Q(CardResourceName(card))));
        }
    }

private:
    WhistWindow* w_;
};

// ---- what the model asks of the window ----------------------------------------------

class WhistWindow::Link : public WhistTable {
public:
    explicit Link(WhistWindow& w) : w_(w) {}

    // Returning true tells the model that the state has been entered here, so it must not enter it
    // a second time. By then OnEnterState has run, and with it perhaps a whole chain of further
    // states.
    bool EnterState(std::uint8_t s) override {
        w_.SetGameState(s);
        return true;
    }
    void ShowCutCard(TSeat s, int card) override {
        // The cut shares the slots of the trick, so HideTrick clears both.
        w_.play_[At(s)] = card;
        w_.Redraw();
    }
    void HideTrick() override {
        w_.play_.fill(0);
        w_.Redraw();
    }
    void ShowTrickCard(TSeat s, int card) override {
        w_.play_[At(s)] = card;
        w_.Redraw();
        // Lets the requested repaint happen before the next card is played. Waiting keys are
        // handled here too, inside the running step, which is why HandleCommandKey looks at
        // running_ first.
        ProcessMessages();
    }
    void HideHands() override {
        w_.handsShown_ = false;
        w_.Redraw();
    }
    void ShowDealtCard(TSeat, int) override {
        // The first card dealt brings the hands into view. The picture then draws as many cards as
        // the model counts for each seat, so the hands grow as the deal goes on.
        w_.handsShown_ = true;
        w_.Redraw();
        ProcessMessages();
    }
    void DrawHand(TSeat) override { w_.Redraw(); }
    void ShowSelection() override { w_.Redraw(); }
    void ShowTrumps(int t) override { w_.ShowTrumps(t); }
    void HideTrumps() override { w_.pnlTrumps_->hide(); }
    void ShowBid(TSeat s) override { w_.ShowBid(s); }
    void ShowMade(TSeat s) override { w_.ShowMade(s); }
    void ShowHandScore(TSeat s, bool exact) override {
        // A score of 13 for an exact bid reads "13**". The lookup gives a null pointer for an
        // unknown name, so the name built here must be one the constructor registered.
        w_.panels_.value(QStringLiteral("pnlScore") + kSeatKeys[At(s)])
            ->setText(QString::number(w_.Model().game.HandScores[At(s)]) + (exact ? QStringLiteral("**") : QString()));
    }
    void ClearHandPanels() override {
        // Empties the bid, made and score panels between hands. The totals and the hand size also
        // live in panels_ and are passed over by name, so a new panel that must outlast a hand
        // needs an exception here as well.
        for (auto it = w_.panels_.begin(); it != w_.panels_.end(); ++it)
            if (!it.key().startsWith(QStringLiteral("pnlTotalScore")) && it.key() != QStringLiteral("lblCardsInDeal"))
                it.value()->clear();
    }
    void ShowTotals() override { w_.ShowTotals(); }
    void ShowHandSize() override { w_.ShowHandSize(); }
    void SaveOptions() override { w_.SaveOptionsReported(); }
    void SavedGameEnded() override {
        w_.SavedGameEnded();
        // A finished game has nothing left to save, so E and Q need not ask about it.
        w_.ChangedSinceSaved = false;
    }

private:
    WhistWindow& w_;
};

// ---- the window ----------------------------------------------------------------------

WhistWindow::WhistWindow() : GameFrame("trickbid", Settings()) {
    setWindowTitle(QStringLiteral("KV Nomination Whist"));
    // CustomizeWindowHint switches off the default title bar controls, leaving a title without the
    // system menu and buttons; Q is the key for leaving.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    LoadPictures();

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->setAutoFillBackground(true);
    QPalette pal = main->palette();
    pal.setColor(QPalette::Window, kMaroon);
    pal.setColor(QPalette::WindowText, Qt::white);
    main->setPalette(pal);
    main->resize(kDesignWidth, kDesignHeight);
    setCentralWidget(main);
    resize(kDesignWidth, kDesignHeight);

    // Made before the labels and panels because later siblings are stacked on top of earlier ones;
    // made last, it would cover them with the picture.
    view_ = new WhistTableView(this, main);
    view_->setGeometry(0, 0, kDesignWidth, kDesignHeight);

    auto label = [](QWidget* parent, const QString& text, const QRect& r) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(r);
        return l;
    };
    // Makes a sunken white box and enters it in panels_ under its name, which is how the Show
    // functions, ClearPanels and PanelText find it. It sets its own black text, as the main
    // panel's text is white.
    auto panel = [this](QWidget* parent, const QString& name, const QRect& r) {
        auto* l = new QLabel(parent);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette lp = l->palette();
        lp.setColor(QPalette::Window, Qt::white);
        lp.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(lp);
        panels_.insert(name, l);
        return l;
    };

    QLabel* title = label(main, QStringLiteral("Korvane Nomination Whist"), QRect(560, 6, 250, 26));
    QFont tf = title->font();
    tf.setPointSize(12);
    tf.setBold(true);
    title->setFont(tf);
    label(main, QStringLiteral("You"), QRect(280, 540, 60, 20));
    label(main, QStringLiteral("West"), QRect(84, 134, 60, 20));
    label(main, QStringLiteral("North"), QRect(240, 24, 60, 20));
    label(main, QStringLiteral("East"), QRect(472, 134, 60, 20));

    // The captions run in the same order as kSeatKeys, with "You" for South, since one index picks
    // both the caption and the panel names of a row.
    const char* const rows[] = {"You", "West", "North", "East"};
    auto* hand = new QGroupBox(QStringLiteral("This hand"), main);
    hand->setGeometry(560, 40, 240, 178);
    label(hand, QStringLiteral("Cards in this hand:"), QRect(10, 22, 130, 20));
    panel(hand, QStringLiteral("lblCardsInDeal"), QRect(150, 22, 50, 20));
    label(hand, QStringLiteral("Bid"), QRect(70, 48, 50, 18))->setAlignment(Qt::AlignCenter);
    label(hand, QStringLiteral("Made"), QRect(124, 48, 50, 18))->setAlignment(Qt::AlignCenter);
    label(hand, QStringLiteral("Score"), QRect(178, 48, 50, 18))->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 4; ++i) {
        const int top = 70 + 26 * i;
        label(hand, QString::fromLatin1(rows[i]), QRect(10, top, 56, 20));
        panel(hand, QStringLiteral("pnlBid") + kSeatKeys[i], QRect(70, top, 50, 20));
        panel(hand, QStringLiteral("pnlMade") + kSeatKeys[i], QRect(124, top, 50, 20));
        panel(hand, QStringLiteral("pnlScore") + kSeatKeys[i], QRect(178, top, 50, 20));
    }
    auto* scores = new QGroupBox(QStringLiteral("Scores"), main);
    scores->setGeometry(560, 228, 240, 130);
    for (int i = 0; i < 4; ++i) {
        const int top = 24 + 26 * i;
        label(scores, QString::fromLatin1(rows[i]), QRect(10, top, 80, 20));
        panel(scores, QStringLiteral("pnlTotalScore") + kSeatKeys[i], QRect(124, top, 70, 20));
    }
    pnlTrumps_ = new QWidget(main);
    pnlTrumps_->setObjectName(QStringLiteral("pnlTrumps"));
    pnlTrumps_->setGeometry(560, 370, 240, 80);
    label(pnlTrumps_, QStringLiteral("  Trumps are:"), QRect(0, 28, 110, 20));
    imgTrumps_ = new QLabel(pnlTrumps_);
    imgTrumps_->setObjectName(QStringLiteral("imgTrumps"));
    imgTrumps_->setGeometry(120, 4, 72, 72);
    imgTrumps_->setScaledContents(true);
    // Hidden until ShowTrumps puts a picture in it; TrumpsShown reports this flag.
    pnlTrumps_->hide();
    // Gives the box titles and plain captions white text on the maroon ground. The panels inside
    // keep their black text because they set that colour themselves.
    for (QWidget* box : {static_cast<QWidget*>(hand), static_cast<QWidget*>(scores)}) {
        QPalette bp = box->palette();
        bp.setColor(QPalette::WindowText, Qt::white);
        box->setPalette(bp);
    }
    ContentPanel = main;

    // Each mark ties a two-press option to its key and shift state; OptionKey passes it to
    // TwoPressToggle to tell a first press from a second. The keys here must match the branches of
    // HandleCommandKey that use the marks.
    tgTrumpsGeneration_ = Marks().add(VK_F10, ssNone);
    tgNoTrumps_ = Marks().add(VK_F10, ssShift);
    tgExactBidding_ = Marks().add(VK_F11, ssNone);
    Marks().bind(tgVerbose, VK_F12, ssAlt);

    // The voice and the link must exist before the model, which keeps references to both and to
    // GameOptions, and they must outlive it. Because of that reference, options loaded or toggled
    // later are seen by the model without being passed again.
    voice_ = std::make_unique<cards::FrameVoice>(*this);
    link_ = std::make_unique<Link>(*this);
    model_ = std::make_unique<Whist>(*voice_, *link_, ProgramRandom(), GameOptions);
    // FormCreate starts this timer; when it fires, the greeting is spoken and the idle state
    // follows.
    tmrStart.setOnTimer([this] { SetGameState(gs_Welcome); });
    GreetBeforeFirstKey(tmrStart);
}

// Defined here, where Link is a complete type, as the unique_ptr that owns it needs that to delete
// it.
WhistWindow::~WhistWindow() = default;

void WhistWindow::LoadPictures() {
    // Cuts the sheet into one picture per card, stored under the names CardResourceName gives, so
    // the painting code can go straight from a card number to its picture.
    const QImage sheet = cards::MakeCardSheet();
    for (int id = 1; id <= cards::kDeckSize; ++id)
        pictures_.insert(Q(CardResourceName(id)), QPixmap::fromImage(sheet.copy(cards::SheetRectOfId(id))));
    const QImage back = sheet.copy(cards::SheetRectOfId(cards::kCardBackPicture));
    pictures_.insert(QStringLiteral("CARD_BACK"), QPixmap::fromImage(back));
    // The back turned on its side, for the West and East hands, which are drawn 96 wide and 71
    // high.
    pictures_.insert(QStringLiteral("CARD_BACK2"), QPixmap::fromImage(back.transformed(QTransform().rotate(90))));
    // The trumps signs: a suit symbol, or the words, on a white card.
    for (int t = 1; t <= kNoTrumps; ++t) {
        // The size of the imgTrumps label. A new QImage holds undefined pixels, so it is filled
        // first; transparent, so that the corners outside the rounded card show the background.
        QImage sign(72, 72, QImage::Format_ARGB32);
        sign.fill(Qt::transparent);
        QPainter p(&sign);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        // The half pixel offset puts the one pixel outline on pixel centres, from 0.5 to 71.5, so
        // it is not cut off at the image's edge.
        p.drawRoundedRect(QRectF(0.5, 0.5, 71, 71), 8, 8);
        // Values 1 to 4 are suits and get a symbol; 5, kNoTrumps, has none and gets the words.
        if (t < kNoTrumps) {
            cards::DrawSuitSymbol(p, t, QRectF(12, 12, 48, 48));
        } else {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(15);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRectF(0, 0, 72, 72), Qt::AlignCenter, QStringLiteral("NO\nTRUMPS"));
        }
        // The painter must let go of the image before it is converted to a pixmap.
        p.end();
        pictures_.insert(Q(TrumpsResourceName(t)), QPixmap::fromImage(sign));
    }
}

const QPixmap& WhistWindow::Picture(const QString& name) const {
    // Returned for an unknown name, so the caller always has a valid reference and simply draws
    // nothing. As a local static it is built on the first call, when the application object that
    // pixmaps need already exists.
    static const QPixmap none;
    const auto it = pictures_.constFind(name);
    return it == pictures_.constEnd() ? none : it.value();
}

// Asks for a repaint without painting at once, so several changes in a row merge into one. To show
// a change in the middle of a step, pending events must be let through afterwards.
void WhistWindow::Redraw() { view_->update(); }

// Tests the panel's own hidden flag; isVisible would also be false while the window itself is not
// showing.
bool WhistWindow::TrumpsShown() const { return !pnlTrumps_->isHidden(); }

QString WhistWindow::PanelText(const QString& name) const {
    const QLabel* l = panels_.value(name);
    return l ? l->text() : QString();
}

// ---- options ------------------------------------------------------------------------

void WhistWindow::LoadOptions() { GameOptions = LoadGameOptions<TOptions>("trickbid.opt"); }

WriteResult WhistWindow::SaveOptions() { return SaveGameOptions("trickbid.opt", GameOptions); }

void WhistWindow::FormCreate() {
    model_->InitDeck();
    // The greeting waits for the timer, so it is spoken from the event loop and not during
    // creation.
    tmrStart.start();
}

bool WhistWindow::InPlay() const {
    // Asks the model's state and not the frame's: during a confirmation or a statistics choice the
    // model still holds the state of the game beneath, so that game counts as in play.
    const auto s = model_->State();
    return s != gs_None && s != gs_Welcome && s != gs_GameOver;
}

bool WhistWindow::GameInProgress() const { return InPlay(); }

// ---- states --------------------------------------------------------------------------

void WhistWindow::OnEnterState(std::uint8_t state) {
    // None, Welcome and GameOver are kept by the window, which writes them into the model itself.
    // The game's other states go to the model's Enter, which runs their step.
    switch (state) {
        case gs_None:
            model_->game.State = state;
            play_.fill(0);
            handsShown_ = false;
            pnlTrumps_->hide();
            Redraw();
            ClearPanels();
            SpeakStatePrompt();
            break;
        case gs_Welcome:
            model_->game.State = state;
            SpeakGreeting();
            // The greeting is a passing state: it moves on by itself to None, which clears the
            // table and speaks the idle prompt.
            SetGameState(gs_None);
            break;
        case gs_GameOver: model_->game.State = state; break;
        default:
            // A choice state lies over the game and is not written to the model, so cancelling
            // finds the game where it was.
            if (state >= gs_ConfirmQuit) {
                SpeakStatePrompt();
                break;
            }
            // Noted before Enter, since the step it runs may let keys in or go on to further
            // states. Other states leave the note alone: when a trick completes after a computer's
            // card, runKind_ still says ComputerPlays and an S is answered accordingly.
            if (state == gs_ComputerBids) runKind_ = gs_ComputerBids;
            if (state == gs_ComputerPlays) runKind_ = gs_ComputerPlays;
            model_->Enter(state);
            break;
    }
}

QString WhistWindow::StatePrompt(std::uint8_t state, bool verbose) {
    // The confirmations read the same in both modes; the two statistics choices have a verbose and
    // a short form. The states of the game itself get their words from the model.
    switch (state) {
        case gs_None:
            return Q(cards::IdlePrompt("", CheckSavedGame()));
        case gs_Welcome: return QStringLiteral("Welcome to Korvane Nomination Whist.");
        case gs_ConfirmQuit:
            return QStringLiteral("Do you really want to quit without saving your game? Hit Q again to Quit. Hit Escape "
                                  "to continue playing.");
        case gs_ConfirmEnd:
            return QStringLiteral("Do you really want to end the current game without saving? Hit E again to end. Hit "
                                  "Escape to continue playing.");
        case gs_ConfirmNewGame:
            return QStringLiteral("Do you really want to start a new game without saving your current game? Hit N again "
                                  "to start a new game. Hit Escape to continue playing.");
        case gs_ChooseStatistics:
            return verbose ? QStringLiteral("Which statistics do you want to hear? Enter P for Personal, or G for "
                                            "General. Hit Escape to cancel. ")
                           : QStringLiteral("Which statistics do you want to hear? Enter P, or G. Hit Escape to cancel. ");
        case gs_ChooseReset:
            return verbose ? QStringLiteral("Which statistics do you want to reset? Enter P for Personal, or G for "
                                            "General. Hit Escape to cancel. ")
                           : QStringLiteral("Which statistics do you want to reset? Enter P, or G. Hit Escape to cancel. ");
        default: return Q(model_->StatePrompt(state, verbose));
    }
}

// Rests on the order of TGameState: the choice states are its last values, 14 to 18. A new game
// state has to be numbered below gs_ConfirmQuit or it will be taken for a choice.
bool WhistWindow::IsChoiceState(std::uint8_t state) const { return state >= gs_ConfirmQuit; }

// True for 16 to 18, the new game question and the two statistics choices; false for the quit and
// end questions, 14 and 15.
bool WhistWindow::ChoiceStateBeforeHelp(std::uint8_t state) const { return state >= gs_ConfirmNewGame; }

void WhistWindow::HandleChoiceKey(const KeyEvent& ev) {
    // Read before any state is set below, because entering another state changes what the previous
    // one is. Keys that answer nothing leave the question open.
    const auto back = PreviousState();
    switch (GameState()) {
        case gs_ConfirmNewGame:
            if (ev.key == VK_ESCAPE) {
                SetGameStateDirectly(back);
                SayTextAndWait("Continue playing. ");
            } else if (ev.key == 'N') {
                StartNewGame();
            }
            break;
        case gs_ChooseStatistics:
        case gs_ChooseReset: {
            // Hearing and resetting share the same keys and the same way back; this flag tells
            // them apart.
            const bool reset = GameState() == gs_ChooseReset;
            if (ev.key == VK_ESCAPE) {
                SetGameState(back);
            } else if (ev.key == 'P' || ev.key == 'G') {
                // Spoken to its end: the prompt of the state returned to
                // would cut it off.
                if (!reset) {
                    SayTextAndWait(Q(ev.key == 'P' ? model_->PersonalStatisticsText() : model_->GeneralStatisticsText()));
                } else if (ev.key == 'P') {
                    // Each reset touches one half of the options record and saves it before the
                    // announcement, so the spoken words come after the write.
                    cards::ResetStatistics(GameOptions.Personal);
                    SaveOptionsReported();
                    SayTextAndWait("Your personal statistics have been reset.");
                } else {
                    GameOptions.GeneralWon.fill(0);
                    SaveOptionsReported();
                    SayTextAndWait("The general statistics have been reset.");
                }
                SetGameState(back);
            }
            break;
        }
        case gs_ConfirmEnd:
            if (ev.is(VK_ESCAPE)) {
                CancelEnd(back);
            } else if (ev.is('E')) {
                SayTextAndWait("Your current game has been ended.");
                // Ending this game by hand leaves a saved game in the file alone, so the link to
                // the file is dropped before the idle state is entered.
                InSavedFile = false;
                ChangedSinceSaved = false;
                SetGameState(gs_None);
            }
            break;
        case gs_ConfirmQuit:
            if (ev.is('Q')) {
                QuitProgram();
            } else if (ev.is(VK_ESCAPE)) {
                CancelQuit(back);
            }
            break;
        default: break;
    }
}

// ---- keys ------------------------------------------------------------------------------

void WhistWindow::RunStep(const std::function<void()>& step) {
    // While this is set, keys go to RunKey, so no second step can start inside the first. Setting
    // ChangedSinceSaved must come before the step: a step that finishes the saved game clears it
    // again through SavedGameEnded, and setting it afterwards would make the ended game look
    // unsaved.
    running_ = true;
    runKind_ = gs_None;
    ChangedSinceSaved = true;
    step();
    // Keys held back while the step spoke (its announcements block) are
    // handled after it, in the state it has left: South's bid typed during
    // "It is your turn to bid.", a refused bid's or card's next try. Only
    // those let in where the step lets pending events run are the run's.
    running_ = false;
}

bool WhistWindow::HandleCommandKey(const KeyEvent& ev) {
    // The order of these tests matters. A running step takes the key first; then South's bidding,
    // where digits, arrows and F5 have meanings of their own; then the information keys.
    if (running_) return RunKey(ev);
    const std::uint8_t s = GameState();
    if (s == gs_SouthBids) return BidKey(ev);
    if (InformationKey(ev)) return true;
    Whist& m = *model_;
    const bool none = ev.shift == ssNone;
    switch (ev.key) {
        case VK_RETURN:
        case VK_SPACE:
            // Enter moves the game on from whichever state waits for it, while Space acts just
            // when South plays a card. Elsewhere the key is swallowed, not passed to the shell.
            if (!none || (ev.key == VK_SPACE && s != gs_SouthPlays)) return true;
            if (s == gs_WaitingToCut) RunStep([&] { m.CutForDeal(); });
            else if (s == gs_WaitingToDeal) RunStep([&] { m.DealHand(); });
            else if (s == gs_HandDealt) RunStep([&] { m.StartBidding(); });
            else if (s == gs_BiddingOver) RunStep([&] { m.StartPlaying(); });
            else if (s == gs_SouthPlays) RunStep([&] { m.PlaySelectedCard(); });
            return true;
        case VK_LEFT:
        case VK_RIGHT:
            if (s != gs_SouthPlays) return true;
            // The new position may be 0 or one past the hand; SelectCard is left to deal with both
            // ends.
            if (none) m.SelectCard(m.Selected + (ev.key == VK_LEFT ? -1 : 1), false);
            else if (ev.shift == ssShift) m.MoveToSuit(ev.key == VK_LEFT ? -1 : 1);
            return true;
        case VK_UP:
            if (s == gs_SouthPlays && none) m.SpeakSelectedCard();
            return true;
        case VK_DOWN:
            if (s != gs_SouthPlays) return true;
            if (none) m.SelectSuitLed();
            else if (ev.shift == ssShift) m.SelectHighestTrump();
            return true;
        case 'E':
            if (!none) return true;
            // Three cases: no game to end, a game with unsaved changes that needs a second E, and
            // a game unchanged since it was saved, which ends at once.
            if (!InPlay()) {
                SayText("You are not playing a game, so you cannot end it.");
            } else if (ChangedSinceSaved) {
                SetGameState(gs_ConfirmEnd);
            } else {
                SayTextAndWait("Your current game has been ended.");
                InSavedFile = false;
                SetGameState(gs_None);
            }
            return true;
        case 'N':
            if (!none) return true;
            // Asks whenever a game is in play, even one just saved, unlike E and Q, which ask only
            // about unsaved changes.
            if (InPlay())
                SetGameState(gs_ConfirmNewGame);
            else
                StartNewGame();
            return true;
        case 'Q':
            if (!none) return true;
            if (InPlay() && ChangedSinceSaved)
                SetGameState(gs_ConfirmQuit);
            else
                QuitProgram();
            return true;
        case 'R': RezoomGame(); return true;
        case 'S': SaveGame(); return true;
        case VK_F7:
            if (none) SetGameState(gs_ChooseStatistics);
            else if (ev.shift == ssShift) SetGameState(gs_ChooseReset);
            return true;
        case VK_F10:
            // The first text belongs to the value 1 and the second to 0; for this option 1 means
            // cyclic and 0 random.
            if (none) OptionKey(tgTrumpsGeneration_, GameOptions.CyclicTrumps, "The trumps generation option is set to cyclic.",
                                "The trumps generation option is set to random.");
            else if (ev.shift == ssShift)
                OptionKey(tgNoTrumps_, GameOptions.NoTrumpsAllowed, "No Trumps is allowed.", "No Trumps is not allowed.");
            return true;
        case VK_F11:
            if (none) OptionKey(tgExactBidding_, GameOptions.ExactBidding, "The exact bidding option is on.",
                                "The exact bidding option is off.");
            return true;
        default: break;
    }
    if (ev.is(VK_F12, ssAlt)) {
        ToggleVerbose();
        return true;
    }
    return false;  // the shell's keys: F1, F6, Shift+F6, M, F8, F9, F12 ...
}

bool WhistWindow::InformationKey(const KeyEvent& ev) {
    const std::uint8_t s = GameState();
    Whist& m = *model_;
    // The states in which South holds a hand and the trumps can be asked for. Bidding is missing
    // because BidKey answers these keys itself.
    const bool hand = s == gs_HandDealt || s == gs_BiddingOver || s == gs_SouthPlays;
    // A key listed here counts as handled even when the state gives it nothing to say, so F3
    // outside play stays silent and goes no further. Both HandleCommandKey and RunKey call this,
    // so it must not change the game.
    if (ev.is(VK_F2)) {
        RepeatLastText();
    } else if (ev.is(VK_F2, ssShift)) {
        SpeakStatePrompt();
    } else if (ev.is(VK_F3)) {
        if (s == gs_SouthPlays) m.SpeakTrickSoFar();
    } else if (ev.is(VK_F3, ssShift)) {
        if (hand) m.SpeakLeader();
    } else if (ev.is(VK_F4)) {
        if (hand) m.SpeakTrumps();
    } else if (ev.is(VK_F4, ssShift)) {
        if (hand) SayText(Q(m.HandSummaryText()));
    } else if (ev.is(VK_F5)) {
        if (s == gs_SouthPlays) SayText(Q(m.BidsAndMadeText()));
    } else if (ev.is(VK_F5, ssShift)) {
        // SouthBids can get here through RunKey, when a running step has already reached South's
        // turn to bid but has not returned; otherwise BidKey takes the key.
        if (hand || s == gs_WaitingToDeal || s == gs_HandComplete || s == gs_SouthBids) SayText(Q(m.TotalScoresText()));
    } else {
        return false;
    }
    return true;
}

bool WhistWindow::RunKey(const KeyEvent& ev) {
    if (ev.key == 'S') {
        const std::uint8_t s = GameState();
        // A computer's bid or card in this run decides the refusal. Before the first one, South's
        // own card or a trick being finished counts as computer play. In other states, such as
        // WaitingToDeal during the deal, gs_TrickComplete is passed, for which SaveRefusal has no
        // sentence of its own.
        if (runKind_ != gs_None)
            SaveRefusal(runKind_);
        else if (s == gs_SouthPlays || s == gs_TrickComplete || s == gs_HandComplete)
            SaveRefusal(gs_ComputerPlays);
        else
            SaveRefusal(IsRunState(s) ? s : gs_TrickComplete);
        return true;
    }
    InformationKey(ev);
    return true;  // every other key is dropped while the computers play
}

bool WhistWindow::BidKey(const KeyEvent& ev) {
    Whist& m = *model_;
    const bool none = ev.shift == ssNone;
    // The top row and the keypad both count, and character() gives the digit to add to the typed
    // bid.
    if (ev.isDigit() || ev.isNumpadDigit()) {
        m.TypeDigit(ev.character());
    } else if (ev.key == VK_BACK) {
        m.Backspace();
    } else if (ev.is(VK_RETURN)) {
        // A run, not a plain call, because an accepted bid can lead straight on to the computers'
        // bids.
        RunStep([&] { m.SouthBid(); });
    } else if (ev.is(VK_LEFT) || ev.is(VK_RIGHT)) {
        // South can look through the hand while deciding on a bid; the typed digits are not
        // touched.
        m.SelectCard(m.Selected + (ev.key == VK_LEFT ? -1 : 1), false);
    } else if (ev.is(VK_LEFT, ssShift) || ev.is(VK_RIGHT, ssShift)) {
        m.MoveToSuit(ev.key == VK_LEFT ? -1 : 1);
    } else if (ev.key == VK_UP) {
        m.SpeakSelectedCard();
    } else if (ev.is('S')) {
        SayText("Save game is not active in the middle of a round of bidding.");
    } else if (ev.is(VK_F2)) {
        RepeatLastText();
    } else if (ev.is(VK_F2, ssShift)) {
        SpeakStatePrompt();
    } else if (ev.is(VK_F3, ssShift)) {
        m.SpeakLeader();
    } else if (ev.is(VK_F4)) {
        m.SpeakTrumps();
    } else if (ev.is(VK_F4, ssShift)) {
        SayText(Q(m.HandSummaryText()));
    } else if (ev.is(VK_F5)) {
        SayText(Q(m.BiddingSoFarText()));
    } else if (ev.is(VK_F5, ssShift)) {
        SayText(Q(m.TotalScoresText()));
    }
    (void)none;
    return true;  // no other key acts while South bids
}

void WhistWindow::OptionKey(int mark, std::uint8_t& option, const char* on, const char* off) {
    // The first press only speaks the setting; a second one flips it and speaks the new value. The
    // option is a reference into GameOptions, so the save that follows writes the flipped byte.
    // The exclusive or turns 1 into 0 and 0 into 1, the two values TOptions::read accepts. The
    // game record carries its own copies of these options.
    if (TwoPressToggle(mark)) {
        option ^= 1;
        SaveOptionsReported();
    }
    SayText(option ? on : off);
}

QString WhistWindow::KeyHelp(int key) {
    // Looks here first, then in the shell's texts, then at the digit ranges, so a key named in
    // this switch gets this game's wording even if the shell has one too. One text covers the key
    // with and without Shift.
    switch (key) {
        case VK_BACK: return "Hit the backspace key during entry of your bid, to remove a keystroke made in error.";
        case VK_RETURN:
            return "Hit the Enter key when instructed, to continue playing. Also, during bidding, hit the Enter key to "
                   "terminate the entry of your bid.";
        case VK_ESCAPE:
            return "Hit the escape key when instructed, to cancel out of various actions, such as quitting the program, "
                   "ending a game, and starting a new game while already playing a game.";
        case VK_LEFT:
            return "Hit the left arrow key to move one card left through your hand. Hit Shift left arrow to move to the "
                   "lowest card of the previous suit. ";
        case VK_UP: return "Hit the up arrow key to hear the rank and the suit of the active card.";
        case VK_RIGHT:
            return "Hit the right arrow key to move one card to the right through your hand. Hit Shift right arrow to "
                   "move to the highest card of the next suit.";
        case VK_DOWN:
            return "Hit the down arrow key to move to the highest card of the suit led. Hit Shift down arrow to move to "
                   "the highest card of the trump suit.";
        case 'E': return "Hit the E key while playing a game, to end that game.";
        case 'M': return "Hit the M key to toggle between a Normalized and a Maximized window. ";
        case 'N': return "Hit the N key to start playing a new game. ";
        case 'Q': return "Hit the Q key to quit the program. ";
        case 'R': return "Hit the R key to resume your saved game.";
        case 'S': return "Hit the S key to save the game you are playing.";
        case VK_F1: return "Hit F 1 to display the KV Nomination Whist reference manual.";
        case VK_F2: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear the current prompt.";
        case VK_F3:
            return "Hit F 3 while playing, to hear the cards so far played to the current trick. Hit Shift F 3 to hear "
                   "which player led to the current trick.";
        case VK_F4:
            return "Hit F 4 to hear the current trumps. Hit Shift F 4 to hear how many cards you have, and how many "
                   "cards of each suit you have in your hand.";
        case VK_F5:
            return "Hit F 5 while bidding, to hear the bidding so far. Hit F 5 while playing, to hear all the bids and "
                   "made so far. Hit Shift F 5 to hear each player's total score so far. ";
        case VK_F7: return "Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ";
        case VK_F10:
            return "Hit F 10 to hear the current setting of the Trumps Generation option. Hit F 10 again to toggle the "
                   "Trumps Generation option between cyclic and random. Hit Shift F 10 to hear the setting of the No "
                   "Trumps option. Hit Shift F 10 again to toggle the No Trumps option between allowed and not allowed.";
        case VK_F11:
            return "Hit F 11 to hear the current setting of the Exact Bidding option. Hit F 11 again to toggle the Exact "
                   "Bidding option on and off.";
        case VK_F12:
            return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose "
                   "option on and off.";
        default: break;
    }
    // The length is passed along, so the text need not end in a zero byte.
    if (const auto shell = ShellKeyHelpText(key); !shell.empty()) return QString::fromUtf8(shell.data(), qsizetype(shell.size()));
    if (key >= VK_0 && key <= VK_9)
        return "Hit a number key along the top of your keyboard, to enter the number of tricks during bidding. "
               "Terminate the entry of your bid by hitting the Enter key.";
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return "Hit a number key on the numeric keypad, to enter the number of tricks during bidding. Terminate the "
               "entry of your bid by hitting the Enter key.";
    return Verbose() ? QStringLiteral("This key is not used by KV Nomination Whist.") : QStringLiteral("Not used.");
}

// ---- the game --------------------------------------------------------------------------

void WhistWindow::StartNewGame() {
    // The saved file holds another game now: this one's end keeps it.
    InSavedFile = false;
    // RunStep marks the new game as changed, so E or Q will ask before it is thrown away.
    RunStep([this] { model_->StartGame(); });
}

void WhistWindow::SaveRefusal(std::uint8_t state) {
    // The sound comes first in every case. SaveRefused then deals with having no game or a
    // finished one and returns true if it did; of the rest, computer bidding and computer play
    // have a sentence here.
    PlaySoundEffect(sndIllegalAction);
    if (SaveRefused(state == gs_None, state == gs_GameOver)) return;
    if (state == gs_ComputerBids)
        SayText("Save is not active when a computer player is bidding.");
    else if (state == gs_ComputerPlays)
        SayText("Save is not active when a computer player is playing.");
}

void WhistWindow::SaveGame() {
    const std::uint8_t s = GameState();
    if (!IsSaveState(s)) {
        SaveRefusal(s);
        return;
    }
    // The frame supplies the buffer with its tag, and write fills in the rest from the state byte
    // on. The state is copied into the model beforehand because write takes it from there.
    RecordBuffer rec = NewSavedGameRecord();
    model_->game.State = s;
    model_->game.write(rec);
    SaveGameRecord(std::move(rec));
}

void WhistWindow::RezoomGame() {
    // Without a record nothing has been changed yet, so the current game and its display stay as
    // they are.
    const auto rec = RezoomRecord(!InPlay());
    if (!rec) return;
    Whist& m = *model_;
    m.game = TWhistGame::read(*rec);
    const std::uint8_t s = m.game.State;
    // The game now equals its file, so Q can leave and E can end it without asking until the next
    // step runs.
    ChangedSinceSaved = false;
    handsShown_ = true;
    play_.fill(0);
    m.Selected = 0;
    // Rebuilds the trick on the table by walking from the leader to the seat before South. With
    // North leading, North's and East's cards are shown; with South leading, none. The count
    // limits the walk to one round of the table.
    if (s == gs_SouthPlays) {
        TSeat seat = static_cast<TSeat>(m.game.Leader);
        for (int i = 0; i < tricks::kSeats && seat != seSouth; ++i, seat = tricks::NextSeat(seat))
            play_[At(seat)] = m.game.Trick[At(seat)];
    }
    // A hand of 13 still to be dealt is the first of the game, so the cut that chose its dealer is
    // put back on the table. Before later, smaller hands the table stays empty.
    if (s == gs_WaitingToDeal && m.game.HandSize == kMaxHand) play_ = m.game.Cut;
    // Must come before the Show calls, as it blanks the panels and sets the totals to 0.
    ClearPanels();
    ShowTotals();
    ShowHandSize();
    // The bids are complete in just these two of the states tested here; in HandDealt the bid and
    // made panels stay blank.
    if (s == gs_BiddingOver || s == gs_SouthPlays)
        for (TSeat seat : tricks::kAllSeats) {
            ShowBid(seat);
            ShowMade(seat);
        }
    if (s == gs_WaitingToDeal || s == gs_HandDealt || s == gs_BiddingOver || s == gs_SouthPlays)
        ShowTrumps(m.game.Trumps);
    SetGameStateDirectly(s);
    // Chosen quietly, since the message and the prompt are still to be spoken. During play the
    // suit led guides the choice; before it, the first card is taken.
    if (s == gs_SouthPlays) m.SelectForTurn(true);
    if (s == gs_HandDealt || s == gs_BiddingOver) m.SelectCard(1, true);
    Redraw();
    // Lets the restored table be painted before the speaking starts.
    ProcessMessages();
    SpeakSavedGameMessage(SavedGame().wording().rezoomed);
    SpeakStatePrompt();
    // Ties the game to the file again, so that finishing it can remove the saved copy;
    // StartNewGame and E undo this.
    InSavedFile = true;
}

// ---- panels ------------------------------------------------------------------------------

void WhistWindow::ClearPanels() {
    // Blanks the hand size too, so a caller that needs it must call ShowHandSize afterwards, as
    // RezoomGame does.
    for (QLabel* l : panels_) l->clear();
    for (const char* seat : kSeatKeys) panels_.value(QStringLiteral("pnlTotalScore") + seat)->setText("0");
}

void WhistWindow::ShowBid(TSeat s) {
    panels_.value(QStringLiteral("pnlBid") + kSeatKeys[At(s)])->setText(QString::number(model_->game.Bids[At(s)]));
}

void WhistWindow::ShowMade(TSeat s) {
    panels_.value(QStringLiteral("pnlMade") + kSeatKeys[At(s)])->setText(QString::number(model_->game.Made[At(s)]));
}

void WhistWindow::ShowTotals() {
    for (TSeat s : tricks::kAllSeats)
        panels_.value(QStringLiteral("pnlTotalScore") + kSeatKeys[At(s)])
            ->setText(QString::number(model_->game.Totals[At(s)]));
}

void WhistWindow::ShowHandSize() { panels_.value("lblCardsInDeal")->setText(QString::number(model_->game.HandSize)); }

void WhistWindow::ShowTrumps(int trumps) {
    // The picture is set before the panel appears, so an old trumps sign is not seen first. The
    // names come from TrumpsResourceName, as in LoadPictures, for 1 to 5.
    imgTrumps_->setPixmap(Picture(Q(TrumpsResourceName(trumps))));
    pnlTrumps_->show();
}

}  // namespace korvane::trickbid
