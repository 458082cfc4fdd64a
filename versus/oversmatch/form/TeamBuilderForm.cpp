/*
 * Draws the team builder's window and passes key releases to builder_, which holds the team and
 * decides what each key does. The builder answers through the BuilderHost methods here, which
 * redraw the cells, show the name entry, resize the window or speak through the main window. The
 * constructor draws a default team first, and the builder's Create runs once, when the window is
 * first shown. Key presses do nothing but record their modifiers for the release that follows.
 */
#include "TeamBuilderForm.h"

#include <QKeyEvent>
#include <QScreen>

#include "ContentScaler.h"
#include "Panels.h"
#include "ShellWindow.h"
#include "WindowFit.h"
#include "platform/KeyMap.h"

namespace korvane::oversmatch {

namespace {

QString Q(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

constexpr int kRowTop = 84;
constexpr int kRowStep = 32;
constexpr int kRowHeight = 30;
// Neighbouring columns are 6 apart, and the last ends at 608 + 137 = 745, which leaves the same
// margin of 10 as on the left. A change to one column has to be carried through to those after it.
constexpr int kColumnLeft[4] = {10, 316, 462, 608};
constexpr int kColumnWidth[4] = {300, 140, 140, 137};

QLabel* Panel(QWidget* parent, const QString& name, const QRect& r, const QString& text = {}) {
    return BlackPanel(parent, name, r, 12, Qt::AlignLeft, text);
}

}  // namespace

TfrmTeamBuilder::TfrmTeamBuilder(ShellWindow& main, const std::string& teamsFolder)
    : QDialog(&main), main_(main), builder_(*this, teamsFolder) {
    setWindowTitle(QStringLiteral("Korvane Vovive 20 Zezavur - Team Builder"));
    setModal(true);
    resize(kBuilderWidth, kBuilderHeight);
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setGeometry(0, 0, kBuilderWidth, kBuilderHeight);
    pnlMain->setAutoFillBackground(true);
    QPalette pal = pnlMain->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    pnlMain->setPalette(pal);

    pnlTeamName = Panel(pnlMain, QStringLiteral("pnlTeamName"), QRect(10, 10, kBuilderWidth - 20, 36),
                        QStringLiteral(" TEAM NAME"));
    pnlTeamName->setFont(PanelFont(16));
    const QString heads[4] = {QStringLiteral(" Player Names"), QStringLiteral("Bat strength"),
                              QStringLiteral("Bowl style"), QStringLiteral("Bowl strength")};
    for (int c = 0; c < 4; ++c)
        Panel(pnlMain, QStringLiteral("pnlHeader%1").arg(c + 1), QRect(kColumnLeft[c], 52, kColumnWidth[c], 26),
              heads[c]);
    // The %1 in each name is replaced by the row number, so the cells of row 3 begin with
    // pnlPlayer3Name.
    const char* names[4] = {"pnlPlayer%1Name", "pnlBatStrength%1", "pnlBowlStyle%1", "pnlBowlStrength%1"};
    for (int r = 1; r <= kPlayers; ++r)
        for (int c = 0; c < 4; ++c)
            cells_[std::size_t(r - 1)][std::size_t(c)] =
                Panel(pnlMain, QString::fromLatin1(names[c]).arg(r),
                      QRect(kColumnLeft[c], kRowTop + (r - 1) * kRowStep, kColumnWidth[c], kRowHeight));

    pnlNameEntry = Panel(pnlMain, QStringLiteral("pnlNameEntry"), QRect(40, 150, kBuilderWidth - 80, 110),
                         QStringLiteral("Team name"));
    QFont big = PanelFont(12);
    big.setPixelSize(64);
    pnlNameEntry->setFont(big);
    pnlNameEntry->setAlignment(Qt::AlignCenter);
    pnlNameEntry->hide();

    // Centred on the main window.
    const QPoint centre = main.frameGeometry().center();
    move(centre.x() - kBuilderWidth / 2, centre.y() - kBuilderHeight / 2);
    // The team must be set before Redraw, which reads both the title and the cell texts from it.
    builder_.TheTeam = TeamBuilder::DefaultTeam();
    Redraw();
}

TfrmTeamBuilder::~TfrmTeamBuilder() = default;

void TfrmTeamBuilder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can receive more than one show event, for example when it is hidden and shown
    // again. The flag is set before the call, so a show event arriving during Create cannot start
    // it twice.
    if (created_) return;
    created_ = true;
    builder_.Create();
}

// ---- speech and drawing ----------------------------------------------------------------

void TfrmTeamBuilder::Say(const std::string& text) { main_.SayText(Q(text)); }

void TfrmTeamBuilder::SayAndWait(const std::string& text) { main_.SayTextAndWait(Q(text)); }

void TfrmTeamBuilder::RepeatLastText() { main_.RepeatLastText(); }

void TfrmTeamBuilder::Redraw() {
    const TTeam& t = builder_.TheTeam;
    pnlTeamName->setText(t.TeamName.empty() ? QStringLiteral(" TEAM NAME") : Q(t.TeamName));
    // Only edit mode has an active cell, drawn black on white. Every cell is repainted each time,
    // so the one that was active before returns to white on black without being remembered.
    const bool editing = builder_.OpsMode == om_Edit;
    for (int r = 1; r <= kPlayers; ++r) {
        for (int c = 1; c <= 4; ++c) {
            QLabel* l = cell(r, c);
            l->setText(Q(builder_.CellText(r, c)));
            const bool active = editing && r == builder_.ActiveRow && c == builder_.ActiveCol;
            PaintPanel(l, active ? Qt::white : Qt::black, active ? Qt::black : Qt::white);
        }
    }
}

void TfrmTeamBuilder::centreNameEntry() {
    const QSize s = pnlNameEntry->size();
    pnlNameEntry->move((pnlMain->width() - s.width()) / 2, (pnlMain->height() - s.height()) / 2);
}

void TfrmTeamBuilder::ShowNameEntry(const std::string& caption) {
    pnlNameEntry->setText(Q(caption));
    // The window may have changed size while the panel was hidden, so it is centred again before
    // it is shown.
    centreNameEntry();
    pnlNameEntry->show();
    pnlNameEntry->raise();
}

void TfrmTeamBuilder::HideNameEntry() { pnlNameEntry->hide(); }

void TfrmTeamBuilder::ShowHelp(bool teamBuilderPage) {
    main_.ShowHelpFile(teamBuilderPage ? QStringLiteral("Help/JYKOTBHelp.htm") : QStringLiteral("Help/JYKOHelp.htm"));
}

// The builder's own size switch: from the designed size to the largest of its
// proportions that fits the screen and back, centred on the screen; the
// sizes are never stored.
void TfrmTeamBuilder::ToggleWindowSize() {
    const QRect screenRect = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    const WinSize screenSize{screenRect.width(), screenRect.height()};
    // The title bar and borders count towards the space on the screen but not towards resize(), so
    // they are added to the designed size for fitting and taken off again below.
    const QSize frame = frameGeometry().size() - size();
    const WinSize normal{kBuilderWidth + frame.width(), kBuilderHeight + frame.height()};
    const WinSize target = maximised_ ? normal : FitByProportion(normal, screenSize);
    maximised_ = !maximised_;
    resize(target.width - frame.width(), target.height - frame.height());
    // The scaler is made at the first switch, while pnlMain still has its designed layout: no
    // layout manager ties it to the dialog, so the resize above leaves it alone. The same scaler
    // then serves later switches.
    if (!scaler_) scaler_ = std::make_unique<ContentScaler>(pnlMain);
    scaler_->apply(target.height, normal.height);
    if (pnlNameEntry->isVisible()) centreNameEntry();
    const WinPos pos = CentreOnScreen(target, screenSize);
    // The computed position is relative to the available area, whose corner need not be at (0, 0),
    // for instance beside a taskbar or on a second screen.
    move(screenRect.left() + pos.left, screenRect.top() + pos.top);
    Say(maximised_ ? "The window has been maximized." : "The window has been normalized.");
}

// ---- keys ----------------------------------------------------------------------------------

void TfrmTeamBuilder::keyPressEvent(QKeyEvent* event) {
    // Every key is the builder's (Escape does not close the window).
    const KeyEvent key = KeyEventFromQt(*event);
    // Repeats are skipped so that the modifiers of the first press stay on record while the key is
    // held.
    if (!event->isAutoRepeat() && !key.isModifier()) pressedWith_[key.key] = key.shift;
    event->accept();
}

void TfrmTeamBuilder::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // A held key can also send repeated releases; acting on those would run the command many times
    // for one press.
    if (event->isAutoRepeat()) return;
    KeyEvent key = KeyEventFromQt(*event);
    if (key.key == 0 || key.isModifier()) return;
    // The modifiers the key went down with count, even when let go first.
    if (auto it = pressedWith_.find(key.key); it != pressedWith_.end()) {
        // If Ctrl+S is let go with Ctrl first, the release of S no longer carries Ctrl, and the
        // stored press adds it back. The entry is then erased so that it cannot affect a later
        // release.
        key.shift = key.shift | it->second;
        pressedWith_.erase(it);
    }
    builder_.FormKeyUp(key);
}

}  // namespace korvane::oversmatch
