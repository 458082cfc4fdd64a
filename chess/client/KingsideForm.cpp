/*
 * Runs the main window of the chess program: its controls, the course of a game, and the files for
 * options, statistics and the saved game. Commands go out as text through SendToEngine; a timer
 * polls for replies, and HandleEngineReply turns them into board, move list, captures and changes
 * of state. SetGameState is the hub, since entering a state can itself speak, send a command or
 * ask a question. Whose turn it is follows from the number of half-moves in the Game record.
 * FormCreate must run before a command is sent, because it makes the engine link.
 */
#include "KingsideForm.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSlider>

#include "BoardView.h"
#include "Chess.h"
#include "ChessWords.h"
#include "KingsideWidgets.h"
#include "ShellFields.h"
#include "platform/ProgramFolder.h"

namespace korvane::kingside {

namespace {

constexpr std::uint8_t kBlind = ModeBit(gm_Blind);
constexpr std::uint8_t kVisionImpaired = ModeBit(gm_VisionImpaired);
constexpr std::uint8_t kSighted = ModeBit(gm_Sighted);
constexpr std::uint8_t kSightedModes = kSighted | kVisionImpaired;
constexpr std::uint8_t kVoiceModes = kVisionImpaired | kBlind;

// Waves of the profile, in its order.
enum Wave { wvCapture = 0, wvClick, wvIllegalMove, wvPieceMove, wvStartGame, wvUndoMove };

const char* kOptionsFile = "kingside.opt";
const char* kSavedGameFile = "kingside.gam";
const char* kStatisticsFile = "kingside.sts";
const char* kMoveListFile = "MoveList.txt";

const QString kTwoBreaks = QStringLiteral("\n\n");

bool SavedGameExists() { return FileExists(ProgramFile(kSavedGameFile)); }

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Design geometry of the control panel (226 x 444 client height).
constexpr int kPanelWidth = 226;
constexpr int kClientWidth = 630;
constexpr int kClientHeight = 444;

}  // namespace

// The table is indexed by the state's number, so its order must match the enumeration and
// gs_OKToQuit must remain the last state. A new state needs its name inserted at the same place,
// or the names after it shift by one.
QString GameStateName(int state) {
    static const char* names[] = {"gs_None",           "gs_CheckSettings", "gs_GoToFile",    "gs_GoToRank",
                                  "gs_FromFile",       "gs_FromRank",      "gs_ToFile",      "gs_ToRank",
                                  "gs_GoToPieceColour", "gs_GoToPieceType", "gs_PromotionPiece", "gs_Undo",
                                  "gs_Playing",        "gs_SpaceMove",     "gs_ComputerMoving", "gs_Hint",
                                  "gs_EndHint",        "gs_Resuming",      "gs_Saving",      "gs_Editing",
                                  "gs_GetWhiteBlack",  "gs_WaitingToQuit", "gs_OKToQuit"};
    if (state < 0 || state > gs_OKToQuit) return QStringLiteral("gs_UNKNOWN");
    return QString::fromLatin1(names[state]);
}

QString GameTypeName(int type) {
    switch (type) {
    case gt_None: return QStringLiteral("gt_None");
    case gt_New: return QStringLiteral("gt_New");
    case gt_Preset: return QStringLiteral("gt_Preset");
    default: return QStringLiteral("gt_UNKNOWN");
    }
}

// ================================================================= window

TfrmMain::TfrmMain(QWidget* parent) : ShellWindow("kingside", parent) {
    SetGameName(QStringLiteral("Kingside"));
    BuildWindow();
    tmrStart.setOnTimer([this] { tmrStartTimer(); });
    GreetBeforeFirstKey(tmrStart);
    tmrResult.setOnTimer([this] { tmrResultTimer(); });
    tmrNewGame.setOnTimer([this] { tmrNewGameTimer(); });
    tmrResize.setOnTimer([this] { tmrResizeTimer(); });
    // The settings keys' second presses: any other key clears them.
    tgStatistics_ = Marks().add(VK_F7, ssNone);
    tgSkill_ = Marks().add(VK_F11, ssNone);
    tgColour_ = Marks().add(VK_F11, ssShift);
    tgGameMode_ = Marks().add(VK_F12, ssNone);
    // The values 1 to 7 are the non-empty combinations of three modifier bits; 0, the plain key,
    // was added above. F11 goes to the colour mark whenever Shift is among the modifiers and to
    // the skill mark otherwise, so further modifiers do not change which setting a press belongs
    // to.
    for (std::uint8_t bits = 1; bits < 8; ++bits) {
        const ShiftState s(bits);
        Marks().bind(tgStatistics_, VK_F7, s);
        Marks().bind(tgGameMode_, VK_F12, s);
        Marks().bind(s.has(ssShift) ? tgColour_ : tgSkill_, VK_F11, s);
    }
    // The dialog lives just for this call: exec blocks until the choice is made, and Choice has to
    // be read before the dialog goes out of scope.
    PromotionChooser = [this](bool white) {
        PromotionDialog dialog(this, white);
        ShellPresentation::ObserveDialog(&dialog);
        dialog.exec();
        return dialog.Choice();
    };
}

TfrmMain::~TfrmMain() {
    // The engine thread ends with the window (it is told to quit if nobody did).
    engine_.reset();
}

// Lays out the window in design pixels, 630 x 444 with the rightmost 226 for the control panel.
// The widgets are given parents, and Qt deletes them with those parents, so the plain pointers
// kept here own nothing.
void TfrmMain::BuildWindow() {
    resize(kClientWidth, kClientHeight);
    pnlWindow = new QWidget(this);
    setCentralWidget(pnlWindow);
    DXDraw = new BoardView(*this, pnlWindow);
    DXDraw->setGeometry(0, 0, kClientWidth - kPanelWidth, kClientHeight);

    pnlControls = new QWidget(pnlWindow);
    pnlControls->setObjectName(QStringLiteral("pnlControls"));
    pnlControls->setGeometry(kClientWidth - kPanelWidth, 0, kPanelWidth, kClientHeight);
    pnlControls->setAutoFillBackground(true);
    QPalette pal = pnlControls->palette();
    pal.setColor(QPalette::Window, QColor(128, 0, 0));
    pal.setColor(QPalette::WindowText, QColor(255, 255, 0));
    pnlControls->setPalette(pal);
    QFont font(QStringLiteral("Arial"), 9, QFont::Bold, true);
    pnlControls->setFont(font);

    imgTitle = new QLabel(pnlControls);
    imgTitle->setPixmap(QPixmap::fromImage(TitlePicture()));
    imgTitle->setScaledContents(true);
    imgTitle->setGeometry(8, 4, 210, 40);

    btnNewGame = new QPushButton(QStringLiteral("&New game"), pnlControls);
    btnNewGame->setGeometry(8, 48, 102, 25);
    btnUndo = new QPushButton(QStringLiteral("&Undo"), pnlControls);
    btnUndo->setGeometry(116, 48, 102, 25);
    // ClickFocus keeps the Tab key from landing on these buttons.
    for (QPushButton* b : {btnNewGame, btnUndo}) b->setFocusPolicy(Qt::ClickFocus);

    grpSkill = new QGroupBox(QStringLiteral("Computer skill level"), pnlControls);
    grpSkill->setGeometry(8, 78, 210, 66);
    tbSkill = new QSlider(Qt::Horizontal, grpSkill);
    tbSkill->setRange(kMinSkill, kMaxSkill);
    tbSkill->setSingleStep(100);
    tbSkill->setPageStep(100);
    tbSkill->setTickInterval(100);
    tbSkill->setTickPosition(QSlider::TicksBelow);
    tbSkill->setGeometry(8, 20, 194, 24);
    auto* low = new QLabel(QStringLiteral("Low"), grpSkill);
    low->setGeometry(8, 44, 40, 16);
    auto* high = new QLabel(QStringLiteral("High"), grpSkill);
    high->setGeometry(162, 44, 40, 16);

    grpComputerPlays = new QGroupBox(QStringLiteral("Computer plays"), pnlControls);
    grpComputerPlays->setGeometry(8, 148, 210, 46);
    rbtnWhite = new QRadioButton(QStringLiteral("White"), grpComputerPlays);
    rbtnWhite->setGeometry(8, 20, 64, 20);
    rbtnBlack = new QRadioButton(QStringLiteral("Black"), grpComputerPlays);
    rbtnBlack->setGeometry(76, 20, 64, 20);
    rbtnNone = new QRadioButton(QStringLiteral("None"), grpComputerPlays);
    rbtnNone->setGeometry(144, 20, 62, 20);

    grpColours = new QGroupBox(QStringLiteral("Board Colors"), pnlControls);
    grpColours->setGeometry(8, 198, 210, 66);
    // One builder serves the three colours: the pointer to member tells the callback which field
    // of Opts to read and replace. A cancelled dialog leaves both the field and the options file
    // as they were.
    const auto colourPanel = [this](int x, const QString& caption, std::uint32_t TChessOptions::*field) {
        auto* panel = new ColourPanel(grpColours, [this, field] {
            QColorDialog dialog(WinColour(Opts.*field), this);
            dialog.setOption(QColorDialog::DontUseNativeDialog, true);
            ShellPresentation::ObserveDialog(&dialog);
            if (dialog.exec() != QDialog::Accepted) return;
            // Just the low 24 bits are stored, so whatever the conversion puts in the top byte
            // does not reach the options.
            Opts.*field = WinColourOf(dialog.selectedColor()) & 0xFFFFFF;
            ApplyOptions();
            SaveOptionsReported();
            DXDraw->update();
        });
        panel->setGeometry(x, 20, 50, 24);
        auto* label = new QLabel(caption, grpColours);
        label->setGeometry(x, 44, 50, 16);
        label->setAlignment(Qt::AlignCenter);
        return panel;
    };
    pnlDarkColor = colourPanel(10, QStringLiteral("Dark"), &TChessOptions::DarkColour);
    pnlDarkColor->setObjectName(QStringLiteral("pnlDarkColor"));
    pnlLightColor = colourPanel(80, QStringLiteral("Light"), &TChessOptions::LightColour);
    pnlLightColor->setObjectName(QStringLiteral("pnlLightColor"));
    pnlBackColor = colourPanel(150, QStringLiteral("Back"), &TChessOptions::BackColour);
    pnlBackColor->setObjectName(QStringLiteral("pnlBackColor"));

    memMoveList = new QPlainTextEdit(pnlControls);
    memMoveList->setReadOnly(true);
    memMoveList->setFont(QFont(QStringLiteral("Courier New"), 9, QFont::Bold));
    memMoveList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMoveList->setGeometry(8, 330, 210, 106);
    // Without this the list would inherit the panel's dark red and yellow palette.
    memMoveList->setPalette(QApplication::palette());

    // Lies at the same corner as the skill group, 8 and 78, and so covers the settings below the
    // buttons while it is shown. It starts hidden; ClearCapturedPieces shows and raises it when a
    // game begins.
    pnlCapturedPieces = new CapturedPiecesPanel(pnlControls);
    pnlCapturedPieces->setGeometry(8, 78, kCapturedWidth, kCapturedHeight);
    pnlCapturedPieces->hide();

    BuildPresetPanel();
    // The handlers are connected after the controls are built, so a valueChanged raised by
    // setRange above reaches nobody and cannot overwrite the options file with a half-built
    // window's values.
    ConnectControls();
    ContentPanel = pnlControls;
}

// Builds the position editor as a panel that covers the controls from the New game button down. It
// starts hidden and disabled, the condition to which StartGame returns it when the position is
// played.
void TfrmMain::BuildPresetPanel() {
    pnlSetPosition = new QWidget(pnlControls);
    pnlSetPosition->setGeometry(8, 48, 210, 388);
    pnlSetPosition->setAutoFillBackground(true);
    auto* heading = new QLabel(QStringLiteral("Preset Position"), pnlSetPosition);
    heading->setGeometry(0, 0, 210, 20);
    heading->setAlignment(Qt::AlignCenter);

    pnlSighted = new QWidget(pnlSetPosition);
    pnlSighted->setGeometry(0, 22, 210, 200);
    const std::string men = "KQRBNPkqrbnp";
    for (std::size_t i = 0; i < men.size(); ++i) {
        auto* img = new PaletteImage(pnlSighted, men[i], [this](const QString& name) {
            // The palette: a new man of that kind in hand.
            if (GameState != gs_Editing) return;
            DXDraw->PickUpFromPalette(PieceFromImageName(name));
        });
        // Two rows of six, white men above black: index 7, the black queen, lands in column 7 % 6
        // = 1 and row 7 / 6 = 1, which is at 35, 35.
        img->setGeometry(int(i % 6) * 35, int(i / 6) * 35, 35, 35);
        PaletteImages.push_back(img);
    }
    auto* help1 = new QLabel(
        QStringLiteral("Click on the piece you want to add. Then click on the board to add the piece."), pnlSighted);
    help1->setWordWrap(true);
    help1->setGeometry(0, 76, 210, 60);
    auto* help2 = new QLabel(QStringLiteral("To delete a piece, drag and drop it off the board."), pnlSighted);
    help2->setWordWrap(true);
    help2->setGeometry(0, 138, 210, 44);

    auto* group = new QGroupBox(QStringLiteral("Who plays first?"), pnlSetPosition);
    group->setGeometry(0, 226, 210, 70);
    rbtnWhiteFirst = new QRadioButton(QStringLiteral("White"), group);
    rbtnWhiteFirst->setGeometry(8, 20, 90, 20);
    rbtnBlackFirst = new QRadioButton(QStringLiteral("Black"), group);
    rbtnBlackFirst->setGeometry(8, 42, 90, 20);
    // Checked before the toggled handler is connected below, so setting the default sends no
    // position.
    rbtnWhiteFirst->setChecked(true);
    btnPlay = new QPushButton(QStringLiteral("Play"), pnlSetPosition);
    btnPlay->setGeometry(10, 306, 90, 25);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), pnlSetPosition);
    btnCancel->setGeometry(110, 306, 90, 25);
    for (QPushButton* b : {btnPlay, btnCancel}) b->setFocusPolicy(Qt::ClickFocus);
    connect(btnPlay, &QPushButton::clicked, this, [this] { PlayPresetPosition(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelPreset(); });
    // The two buttons exclude each other, so a change of side in either direction toggles the
    // White one and a single connection is enough.
    connect(rbtnWhiteFirst, &QRadioButton::toggled, this, [this](bool) {
        if (GameState == gs_Editing) SendPresetPosition();
    });
    pnlSetPosition->hide();
    pnlSetPosition->setEnabled(false);
}

void TfrmMain::ConnectControls() {
    connect(btnNewGame, &QPushButton::clicked, this, [this] { NewGame(); });
    connect(btnUndo, &QPushButton::clicked, this, [this] { UndoMoves(); });
    connect(tbSkill, &QSlider::valueChanged, this, [this](int value) {
        // The track bar moves in steps of 100.
        const int stepped = (value + 50) / 100 * 100;
        if (stepped != value) {
            tbSkill->setValue(stepped);
            return;
        }
        Opts.SkillLevel = value;
        SaveOptionsReported();
        // Before tmrStartTimer has configured the engine the new level is just stored; the timer
        // sends whatever value Opts holds by then.
        if (EngineConfigured) SendToEngine("SKILL " + std::to_string(value));
    });
    const auto computerPlays = [this](QRadioButton* button, std::uint8_t who) {
        connect(button, &QRadioButton::toggled, this, [this, who](bool on) {
            // A change toggles two buttons, and the one switched off is ignored. The comparison
            // also stops ApplyOptions, which checks the button that matches Opts, from saving the
            // options again.
            if (!on || Opts.ComputerPlays == who) return;
            Opts.ComputerPlays = who;
            SaveOptionsReported();
            RedrawCapturedPieces();
            DXDraw->update();
        });
    };
    computerPlays(rbtnWhite, cpWhite);
    computerPlays(rbtnBlack, cpBlack);
    computerPlays(rbtnNone, cpNobody);
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    ShellWindow::resizeEvent(event);
    // The control panel keeps the right side at its designed proportions,
    // rescaled by the window's height; the board takes the rest.
    const QSize client = event->size();
    // A height of at least 1 keeps the scale above zero when the window has no client area.
    const int height = std::max(1, client.height());
    // controlsHeight_ stays 0 until FormCreate has registered the design, so an earlier resize
    // places the panel and the board but neither rescales the controls nor starts the timer.
    if (controlsHeight_ > 0) RescaleContentPanel(height, kClientHeight);
    // At twice the design height, 888, the panel is 226 * 888 / 444 = 452 wide. The width follows
    // the height alone, so widening the window enlarges just the board.
    const int panelWidth = ScaleTruncated(kPanelWidth, height, kClientHeight);
    pnlControls->setGeometry(client.width() - panelWidth, 0, panelWidth, height);
    // In a window narrower than the panel the board gets width 0 instead of a negative one.
    DXDraw->setGeometry(0, 0, std::max(0, client.width() - panelWidth), height);
    // The timer is restarted at each change of height, so the options are written when it fires
    // and not at each step of a drag.
    if (controlsHeight_ > 0 && height != controlsHeight_) tmrResize.restart();
    if (controlsHeight_ > 0) controlsHeight_ = height;
}

// Stores the window state as 2 for maximized, 1 for minimized and 0 for normal, the numbers
// ApplyOptions reads back. Maximized is tested first, so a window that carries both flags is
// stored as maximized.
void TfrmMain::tmrResizeTimer() {
    const Qt::WindowStates s = windowState();
    Opts.WindowState = s & Qt::WindowMaximized ? 2 : s & Qt::WindowMinimized ? 1 : 0;
    SaveOptionsReported();
}

// ================================================================ options

void TfrmMain::LoadOptions() {
    const auto record = ReadRecordFile(ProgramFile(kOptionsFile), TChessOptions::kSize);
    if (record && TChessOptions::Valid(*record)) {
        Opts = TChessOptions::read(*record);
        ReadShellFields(*record, TChessOptions::kShellFields, Options, Window);
    } else {
        // Missing, short or holding what the program never writes (a damaged
        // file): the defaults, with the voice's rate and the window's state as
        // they are, written at once.
        Opts = TChessOptions{};
        Options = ShellOptions{};
        // Taking the voice's present rate here means that the SetVoiceRate in ApplyOptions changes
        // nothing the user hears.
        Options.voiceRate = VoiceRate();
        Opts.WindowState = 0;
        SaveOptionsReported();
    }
    ApplyOptions();
}

// One record holds both the chess options and the shell's own fields. The shell's fields are
// placed into the buffer after Opts has filled it, so reversing the two steps would lose them.
WriteResult TfrmMain::SaveOptions() {
    RecordBuffer record = Opts.write();
    WriteShellFields(record, TChessOptions::kShellFields, Options, Window);
    return WriteRecordFile(ProgramFile(kOptionsFile), record);
}

// Pushes Opts and Options out to the controls, the voice and the window. Opts must hold the new
// values beforehand, because the handlers compare with it. A changed skill level makes the slider
// emit valueChanged, whose handler saves the options and, once the engine is configured, sends the
// SKILL command; the level of a resumed game reaches the engine this way.
void TfrmMain::ApplyOptions() {
    (Opts.ComputerPlays == cpWhite ? rbtnWhite : Opts.ComputerPlays == cpBlack ? rbtnBlack : rbtnNone)
        ->setChecked(true);
    pnlDarkColor->SetColour(Opts.DarkColour);
    pnlLightColor->SetColour(Opts.LightColour);
    pnlBackColor->SetColour(Opts.BackColour);
    tbSkill->setValue(Opts.SkillLevel);
    SetGameMode(Opts.GameMode);
    SetControlsEnabled();
    const Qt::WindowStates state = Opts.WindowState == 2   ? Qt::WindowMaximized
                                   : Opts.WindowState == 1 ? Qt::WindowMinimized
                                                           : Qt::WindowNoState;
    setWindowState(state);
    SetVoiceRate(Options.voiceRate);
    DXDraw->update();
}

// Disabling the panel disables the controls inside it as well, so in blind mode they take neither
// clicks nor keys. StartGame calls this again after the editor is put away.
void TfrmMain::SetControlsEnabled() { pnlControls->setEnabled(GameMode() != gm_Blind); }

void TfrmMain::SetGameMode(int mode) {
    Shell::SetGameMode(mode);
    switch (mode) {
    case gm_Sighted: setWindowTitle(QStringLiteral("Marrowby Kingside 1.0 [Sighted]")); break;
    case gm_VisionImpaired: setWindowTitle(QStringLiteral("Marrowby Kingside 1.0 [Vision impaired]")); break;
    default: setWindowTitle(QStringLiteral("KV Kingside 1.0 [Blind accessible]")); break;
    }
    DXDraw->update();
}

// ============================================================= statistics

void TfrmMain::LoadStatistics() {
    const auto record = ReadRecordFile(ProgramFile(kStatisticsFile), TChessStatistics::kSize);
    // A missing file and a record that TChessStatistics::read rejects end the same way: counting
    // restarts from zero and the zeros are written at once.
    const auto stats = record ? TChessStatistics::read(*record) : std::nullopt;
    if (stats) {
        Stats = *stats;
        return;
    }
    Stats = TChessStatistics{};
    SaveStatistics();
}

bool TfrmMain::SaveStatistics() {
    if (WriteRecordFile(ProgramFile(kStatisticsFile), Stats.write())) return true;
    ReportFailure(QStringLiteral("Cannot write the statistics file."));
    return false;
}

void TfrmMain::CountGame(TGameOutcome outcome) {
    // Just games begun with New against the computer count. Preset positions and games between two
    // people leave the statistics untouched.
    if (Game.GameType != gt_New || Opts.ComputerPlays == cpNobody) return;
    // Qualified because the member function of the same name hides the free one.
    kingside::CountGame(Stats, Opts.ComputerPlays, outcome);
    SaveStatistics();
}

// Works in two presses. The first speaks the figures and arms the mark; a second one that finds
// the mark still armed sets the figures to zero, saves them and disarms it, so a third press
// speaks again.
void TfrmMain::SpeakStatistics() {
    if (Marks().armed(tgStatistics_)) {
        Stats = TChessStatistics{};
        SaveStatistics();
        Marks().disarm(tgStatistics_);
        SpeakSync("Your game statistics have been re-set to zero.", false, kBlind);
        return;
    }
    SpeakSync(StatisticsSpeech(Stats), true, kVoiceModes);
    Marks().arm(tgStatistics_);
}

void TfrmMain::ShowStatisticsDialog() {
    StatisticsDialog dialog(this, Stats, [this] { SaveStatistics(); });
    ShellPresentation::ObserveDialog(&dialog);
    dialog.exec();
}

// ================================================================= start

void TfrmMain::FormCreate() {
    engine_ = MakeEngineLink(ProgramFolder().toStdString());
    LoadStatistics();
    // The control panel's design, from which every resize rescales it.
    RescaleContentPanel(kClientHeight, kClientHeight);
    controlsHeight_ = std::max(1, pnlWindow->height());
    SetGameMode(Opts.GameMode);
    tmrStart.start();
}

// Gives the engine its settings once the window is up. The polling of replies starts here, and the
// closing SetGameState finds gs_None as the previous state with greeted_ still false, which is the
// combination that speaks the welcome.
void TfrmMain::tmrStartTimer() {
    EngineConfigured = true;
    SendToEngine("SKILL " + std::to_string(Opts.SkillLevel));
    SendToEngine("RESIGN " + std::to_string(Opts.ResignThreshold));
    SendToEngine("HASHSIZE " + std::to_string(Opts.HashSize));
    tmrResult.start();
    ProcessMessages();
    SetGameState(gs_None);
}

// =========================================================== game states

bool TfrmMain::InGameState() const {
    return (GameState >= gs_GoToFile && GameState <= gs_EndHint) || GameState == gs_Saving ||
           GameState == gs_Resuming;
}

bool TfrmMain::GameInProgress() const { return InGameState() || GameState == gs_WaitingToQuit; }

// White moves at even counts. With three half-moves made it is Black's turn, so the player is to
// move if the computer has White. Between two people the answer is true at any count.
bool TfrmMain::IsPlayersTurn() const {
    const int n = HalfMoveCount();
    if (Opts.ComputerPlays == cpBlack) return n % 2 == 0;
    if (Opts.ComputerPlays == cpWhite) return n % 2 == 1;
    return true;
}

// The count is needed besides the state. When the computer opens a game, the state is already
// gs_Playing with no half-move made, and the engine is not asked until tmrNewGame fires.
bool TfrmMain::ComputerToMove() const {
    return GameState == gs_ComputerMoving || (InGameState() && !IsPlayersTurn());
}

// True means that the request was refused and the caller must return without acting.
bool TfrmMain::RefuseWhileComputerMoves() {
    if (!ComputerToMove()) return false;
    SpeakAsync("Please wait. The computer is moving.", false, kBlind);
    return true;
}

void TfrmMain::SetGameState(TGameState state) {
    const TGameState previous = GameState;
    // The new state is stored before its entry actions run, because they read it: SendToEngine
    // would turn the "go" of a hint into gs_ComputerMoving, and SpeakStatePrompt chooses its text
    // by it. Entry actions may also call SetGameState again, as the quit question does, so after
    // this call a caller must not assume that the state is still the one it asked for.
    GameState = state;
    switch (state) {
    case gs_None: {
        // A game that ended from any of its states, or the first call at start.
        const bool fromGame = previous == gs_Playing || (previous >= gs_GoToFile && previous <= gs_EndHint &&
                                                         previous != gs_Undo);
        // A finished save has its own branch, since gs_Saving lies outside the range tested for
        // fromGame; it hides the game's display without speaking the prompt.
        if (previous == gs_Saving) {
            pnlCapturedPieces->hide();
            ThinkingShown = false;
        }
        if (fromGame) {
            Game.GameType = gt_None;
            pnlCapturedPieces->hide();
            tmrNewGame.stop();
            ThinkingShown = false;
            SpeakStatePrompt();
        } else if (previous == gs_None && !greeted_) {
            greeted_ = true;
            Game.GameType = gt_None;
            SpeakSync("Welcome to Marrowby Kingside.", false, kSightedModes);
            SpeakSync("Welcome to Korvane Kingside.", false, kBlind);
            SpeakStatePrompt();
        }
        btnNewGame->setText(QStringLiteral("&New game"));
        btnNewGame->setEnabled(true);
        // The button changes its meaning with its caption: UndoMoves resumes the saved game when
        // the state is gs_None. In the same way NewGame resigns while a game is running.
        btnUndo->setText(QStringLiteral("Resume"));
        btnUndo->setEnabled(SavedGameExists());
        break;
    }
    case gs_CheckSettings: SpeakStatePrompt(); break;
    case gs_GoToFile: SpeakSync("Go to square.", false, kBlind); break;
    case gs_FromFile:
        // Letters left from an earlier entry would otherwise become part of the new move.
        typedMove_.clear();
        SpeakAsync("Enter move.", true, kBlind);
        break;
    case gs_GoToPieceColour: SpeakSync("Go to piece.", false, kBlind); break;
    case gs_PromotionPiece:
        SpeakSync("Enter \"Q\", \"R\", \"B\" or \"N\" to specify your promotion piece.", true, kBlind);
        break;
    case gs_Undo: btnNewGame->setEnabled(false); break;
    case gs_Playing:
        // The buttons are set up when a game begins or is resumed. Coming back from a cursor
        // command, a computer move or a takeback skips this and leaves them as the moves have set
        // them.
        if (previous == gs_None || previous == gs_CheckSettings || previous == gs_Resuming ||
            previous == gs_Editing || previous == gs_GetWhiteBlack) {
            btnNewGame->setText(QStringLiteral("Resign"));
            btnNewGame->setEnabled(true);
            btnUndo->setText(QStringLiteral("&Undo"));
            // Moves up to UndoFloor cannot be taken back. A game resumed after 7 half-moves has
            // floor 7 and would need 9 here, so the button starts disabled; ShowMoveList enables
            // it as moves are made.
            btnUndo->setEnabled(HalfMoveCount() >= UndoFloor + 2);
            tmrResult.start();
        }
        break;
    case gs_Hint: SendToEngine("go"); break;
    // Saving goes on when the engine's FEN reply arrives, which HandleEngineReply stores before it
    // calls SaveGame.
    case gs_Saving: SendToEngine("GETFEN"); break;
    case gs_Editing: EnterEditor(); break;
    case gs_GetWhiteBlack:
        SpeakSync("Which color moves first? Hit \"W\" for White or \"B\" for Black.", true, kBlind);
        break;
    case gs_WaitingToQuit: AskQuitQuestion(); break;
    case gs_OKToQuit:
        QuitAllowed = true;
        close();
        break;
    default: break;
    }
    DXDraw->update();
}

// Tells the player what can be done in the current state, in words for keys in blind mode and for
// the mouse otherwise. States without a text leave the prompt empty and nothing is spoken, so the
// call is harmless from any state.
void TfrmMain::SpeakStatePrompt() {
    const bool blind = GameMode() == gm_Blind;
    std::string prompt;
    switch (GameState) {
    case gs_None:
        if (blind) {
            if (SavedGameExists()) prompt = "Hit R to rezoom your saved game. ";
            prompt += "Hit N to start a new game. Hit P to pre-set an initial position. Hit F 12 to reset the game "
                      "mode. Hit Q to quit the program.";
        } else {
            if (SavedGameExists()) prompt = "Click the rezoom button to rezoom your saved game. ";
            prompt += "Click the New game button to start a new game. Hit P to pre-set an initial position. Hit F 12 "
                      "to reset the game mode.";
        }
        break;
    case gs_CheckSettings:
        prompt = "The skill level is set to " + SkillLevelName(Opts.SkillLevel) + ". ";
        prompt += Opts.ComputerPlays == cpNobody  ? "You are set to play against another human. "
                  : Opts.ComputerPlays == cpWhite ? "You are playing Black against the computer. "
                                                  : "You are playing White against the computer. ";
        prompt += "Hit Enter to accept these settings. Hit Escape to cancel and re-select your settings";
        break;
    case gs_Playing:
        prompt = blind ? "Hit M to enter your move, or hit spacebar to pick up a piece. Hit R to resign the game. Hit "
                         "S to save the current game. "
                       : "Use the mouse to move the pieces. Click the Resign button to resign the game. Hit S to "
                         "save the current game.";
        break;
    case gs_SpaceMove:
        if (blind)
            prompt = "You have picked up a " + PieceWord(spaceMan_) + " from " + ShortSquare(SquareOfIndex(spaceFrom_)) +
                     ". Hit the spacebar to drop this piece onto the current square.";
        break;
    case gs_Editing:
        prompt = blind ? "To insert a piece, use the arrow keys to move to the square, then hit K, Q, R, N, B, P to "
                         "insert a black piece. Hold down the shift key to insert a white piece. To delete a piece, "
                         "hit Delete. To play the position, hit Enter. To cancel without playing, hit Escape."
                       : "Follow the instructions on the control panel on the right.";
        break;
    default: break;
    }
    if (!prompt.empty()) SpeakAsync(prompt, true, gmsAll);
}

// ============================================================ engine link

void TfrmMain::SendToEngine(const std::string& command) {
    const std::string up = Upper(command);
    // Both commands make the program wait for the engine, and the state is changed before sending
    // so that the answer already finds it. The comparison is made in capitals, so "go" and "GO"
    // act alike. During a hint the state has to stay gs_Hint, or the answer would be played as a
    // move.
    if ((up == "GO" || up.rfind("USERMOVE", 0) == 0) && GameState != gs_Hint) SetGameState(gs_ComputerMoving);
    engine_->Send(command);
    if (MessageLogOn) AddLogLine(QStringLiteral("[SENT]") + QString::fromStdString(command));
}

// Handles at most one reply a tick. The timer is stopped first, because a reply can open a dialog
// whose event loop would otherwise fire the timer again in the middle of the handling. After the
// farewell it is left stopped.
void TfrmMain::tmrResultTimer() {
    if (!engine_ || !engine_->HasReply()) return;
    tmrResult.stop();
    std::string reply;
    if (engine_->Receive(reply)) {
        if (MessageLogOn) AddLogLine(QStringLiteral("[RECEIVED]") + QString::fromStdString(reply));
        HandleEngineReply(reply);
    }
    if (GameState != gs_OKToQuit) tmrResult.start();
}

// The first three letters choose the action and the rest is its argument: MOVe2e4 is MOV with
// e2e4. For a move played, MOV keeps the old board and the later UPD brings the new one, and the
// difference shows a capture. In gs_Hint the MOV and SAN replies fill HintMove and HintSan
// instead, and UPD speaks them. The tests for quitting and for an ended game come first, since
// those replies must not touch the present state.
void TfrmMain::HandleEngineReply(const std::string& reply) {
    const std::string prefix = reply.substr(0, 3);
    const std::string arg = reply.size() > 3 ? reply.substr(3) : std::string();
    // After the player chose to quit only the engine's farewell counts.
    if (quitting_) {
        if (prefix == "QIT") SetGameState(gs_OKToQuit);
        return;
    }
    // The replies the engine still owed a game that has ended are dropped,
    // up to the answer of the GETFEN sent when it ended.
    if (fencesPending_ > 0) {
        // This is a count and not a flag: two games ended in quick succession leave 2, and
        // dropping goes on up to the second FEN. It depends on the engine answering commands in
        // the order they were sent.
        if (prefix == "FEN") --fencesPending_;
        if (prefix == "QIT") SetGameState(gs_OKToQuit);
        return;
    }
    if (prefix == "QIT") {
        SetGameState(gs_OKToQuit);
    } else if (prefix == "UPD") {
        if (GameState == gs_Hint) {
            SpeakSync("I suggest " + SanToSpeech(HintSan) + ". Which is, " + MoveToSpeakString(HintMove), true, gmsAll);
            // The engine has made the suggested move on its own board, so it is told to take it
            // back. The board of that undo arrives in gs_EndHint and just returns to play;
            // BoardText is not changed by either reply.
            SendToEngine("undo");
            SetGameState(gs_EndHint);
        } else if (GameState == gs_EndHint) {
            SetGameState(gs_Playing);
        } else {
            // One character for each of the 64 squares. A text of another length is ignored and
            // the present board stays.
            if (arg.size() == 64) BoardText = arg;
            // The state excludes gs_Undo, so a man that reappears or vanishes in a takeback is not
            // taken for a capture.
            if (GameState == gs_Playing || GameState == gs_ComputerMoving) DetectCapture();
            // Only the board of a move sent returns to play: a board that
            // comes in another state leaves that state as it is.
            if (GameState == gs_ComputerMoving || GameState == gs_Resuming) SetGameState(gs_Playing);
            DXDraw->update();
        }
    } else if (prefix == "MOV") {
        if (GameState == gs_Hint) {
            HintMove = arg;
        } else {
            ThinkingShown = false;
            BoardBeforeMove = BoardText;
        }
    } else if (prefix == "BAD") {
        SpeakSync("Bad move!", false, kBlind);
        PlaySoundEffect(wvIllegalMove);
        ThinkingShown = false;
    } else if (prefix == "FEN") {
        if (GameState == gs_Saving) {
            // Cut to the length of the record's field. The options are copied beside it, so that
            // resuming brings back the opponent, the skill level and the look the game was played
            // with.
            Game.SavedFen = arg.substr(0, TGameRecord::kFenLength);
            RecordBuffer options = Opts.write();
            WriteShellFields(options, TChessOptions::kShellFields, Options, Window);
            Game.OptionsCopy = options;
            SaveGame();
        }
    } else if ((prefix == "RES" || prefix == "END" || prefix == "SAN") && !InGameState()) {
        // A game's reply outside a game has nothing to act on.
    } else if (prefix == "RES") {
        if (GameState == gs_Hint || GameState == gs_EndHint) {
            // The engine gives up the player's side: there is no suggestion.
            SpeakSync("The computer has no move to suggest.", true, gmsAll);
            SetGameState(gs_Playing);
        } else {
            ComputerResigns();
        }
    } else if (prefix == "END") {
        // A suggestion never ends the game.
        if (GameState != gs_Hint && GameState != gs_EndHint) GameOver(reply);
    } else if (prefix == "SAN") {
        if (GameState == gs_Hint)
            HintSan = arg;
        else
            MoveMade(arg);
    } else {
        if (MessageLogOn) AddLogLine(QString::fromStdString(reply));
        // A line that starts with a digit from 1 to 9 is treated as a sign that the engine is
        // still searching and lengthens the thinking text by one dot.
        if (!reply.empty() && reply[0] >= '1' && reply[0] <= '9') {
            ThinkingText += QLatin1Char('.');
            PlaySoundEffect(wvClick);
        }
    }
}

void TfrmMain::MoveMade(const std::string& san) {
    // Read before the text is added, because adding it changes the count: with one half-move made,
    // the move now arriving is Black's.
    const bool black = HalfMoveCount() % 2 == 1;
    const std::string boardBefore = BoardText;
    Game.AddMoveText(san);
    SpeakSync(std::string(black ? "Black. " : "White. ") + SanToSpeech(san), true, kVoiceModes);
    if (san.find('+') != std::string::npos) SpeakSync("Check!", false, kSighted);
    if (san.find('#') != std::string::npos) SpeakSync("Checkmate!", false, kSighted);
    PlaySoundEffect(san.find('x') != std::string::npos ? wvCapture : wvPieceMove);
    SetCursorToMove(san);
    ShowMoveList();
    // Runs after the player's moves and the computer's alike. Since the text has been added, the
    // count already tells who is next, and "go" is sent just when that is the computer; this keeps
    // the game alternating.
    if (Opts.ComputerPlays != cpNobody && !IsPlayersTurn()) SendToEngine("go");
}

// Compares the board kept at MOV with the one just received. The kept board is emptied after use,
// so it is not compared with a later one. The man goes into the list of its own colour, and its
// place in that list is also its place on the panel. Once a list is full, further captures are
// neither stored, drawn nor spoken.
void TfrmMain::DetectCapture() {
    const char taken = kingside::DetectCapture(BoardBeforeMove, BoardText);
    BoardBeforeMove.clear();
    if (!taken) return;
    std::string& list = IsWhiteMan(taken) ? Game.CapturedWhite : Game.CapturedBlack;
    if (list.size() >= TGameRecord::kCapturedLength) return;
    list += taken;
    pnlCapturedPieces->DrawCapturedPiece(taken, int(list.size()) - 1, Opts.ComputerPlays != cpWhite);
    SpeakSync(ColourWord(taken) + " " + PieceWord(taken) + " captured.", true, kBlind);
}

// Starts the text afresh; the dots that HandleEngineReply adds for the search follow it.
void TfrmMain::ShowThinking() {
    if (Opts.ComputerPlays == cpNobody) return;
    ThinkingText = QStringLiteral("Thinking.");
    PlaySoundEffect(wvClick);
    ThinkingShown = true;
    DXDraw->update();
}

QStringList TfrmMain::MoveListLines() const {
    QStringList lines;
    for (const std::string& l : kingside::MoveListLines(Game.MoveTexts)) lines << QString::fromStdString(l);
    return lines;
}

void TfrmMain::ShowMoveList() {
    const QStringList lines = MoveListLines();
    memMoveList->setPlainText(lines.join(QLatin1Char('\n')));
    memMoveList->verticalScrollBar()->setValue(memMoveList->verticalScrollBar()->maximum());
    // A last entry that begins with '#' is the result of a finished game, and then the Undo button
    // must not come back to life.
    const bool result = !Game.MoveTexts.empty() && !Game.MoveTexts.back().empty() && Game.MoveTexts.back()[0] == '#';
    if (!result && IsPlayersTurn()) btnUndo->setEnabled(HalfMoveCount() >= UndoFloor + 1);
}

// =========================================================== new, start

void TfrmMain::NewGame() {
    if (GameState == gs_Playing || InGameState()) {
        ConfirmResign();
        return;
    }
    if (GameState != gs_None && GameState != gs_CheckSettings) return;
    Game.GameType = gt_New;
    if (GameMode() == gm_Blind && GameState == gs_None) {
        SetGameState(gs_CheckSettings);
        return;
    }
    // The old game's record, list and captures are emptied before "new" is sent, so replies about
    // the new board meet an empty record.
    Game.Clear();
    memMoveList->clear();
    ClearCapturedPieces();
    BoardBeforeMove.clear();
    MoveCursorTo({4, 1}, true);
    UndoFloor = 0;
    SendToEngine("new");
    if (Opts.ComputerPlays == cpWhite) tmrNewGame.start();
    SpeakAsync(Opts.ComputerPlays == cpWhite ? "You are playing black. The computer is playing its first move."
                                             : "You are playing white. It is your turn to play.",
               false, kVoiceModes);
    PlaySoundEffect(wvStartGame);
    SetGameState(gs_Playing);
}

void TfrmMain::tmrNewGameTimer() {
    // The game may have been resigned before the timer fired; then the engine is asked for
    // nothing.
    if (!InGameState()) return;
    SendToEngine("go");
    ShowThinking();
}

// Plays the position set up by hand. In blind mode the answer to who moves first leads to the
// settings prompt, and accepting that calls this again to start the game. Like NewGame it leaves
// the computer's first "go" to tmrNewGame.
void TfrmMain::StartGame() {
    if (GameMode() == gm_Blind && GameState == gs_GetWhiteBlack) {
        SetGameState(gs_CheckSettings);
        return;
    }
    if (GameState != gs_CheckSettings && GameState != gs_Editing && GameState != gs_GetWhiteBlack) return;
    pnlSetPosition->hide();
    pnlSetPosition->setEnabled(false);
    SetControlsEnabled();
    Game.Clear();
    memMoveList->clear();
    ClearCapturedPieces();
    BoardBeforeMove.clear();
    MoveCursorTo({0, 0}, true);
    UndoFloor = 0;
    std::string said;
    bool computerFirst = false;
    if (rbtnWhiteFirst->isChecked()) {
        SendToEngine("WHITE");
        computerFirst = Opts.ComputerPlays == cpWhite;
        said = computerFirst ? "You are playing black. The computer is playing its move."
                             : "You are playing white. It is your turn to play.";
    } else {
        SendToEngine("BLACK");
        // Takes the place of the White move that was not made. The count becomes 1, so the odd and
        // even rule in IsPlayersTurn gives the turn to Black without a special case.
        Game.AddMoveText("-");
        ShowMoveList();
        computerFirst = Opts.ComputerPlays == cpBlack;
        said = computerFirst ? "You are playing white. The computer is playing its move."
                             : "You are playing black. It is your turn to play.";
    }
    if (computerFirst) tmrNewGame.start();
    SpeakSync(said, false, kVoiceModes);
    PlaySoundEffect(wvStartGame);
    SetGameState(gs_Playing);
}

// ============================================================ game ends

void TfrmMain::ShowInfoDialog(const QString& caption, const QString& prompt) {
    InfoDialog dialog(this, caption, kTwoBreaks + prompt, [this] { StopSpeech(); });
    ShellPresentation::ObserveDialog(&dialog);
    dialog.exec();
}

// In blind mode the failure is spoken instead of shown, so no message box waits for an answer.
void TfrmMain::ReportFailure(const QString& text) {
    if (GameMode() == gm_Blind)
        SpeakSync(text, true, kBlind);
    else
        ShowMessageBox(text);
}

void TfrmMain::DropRepliesOfEndedGame() {
    // The engine may still owe replies (a move being thought over, a
    // suggestion, or the answer to a "go" sent before the result came): they
    // are dropped up to the answer of this command.
    ++fencesPending_;
    SendToEngine("GETFEN");
    // A first "go" still waiting on this timer would reach the engine after the marker, and its
    // replies would not be dropped.
    tmrNewGame.stop();
}

// Finds the result by searching the reply for fixed phrases. Without "1-0" or "0-1" the outcome
// keeps its initial value and counts as a draw, whatever the reason given.
void TfrmMain::GameOver(const std::string& reply) {
    ThinkingShown = false;
    std::string message;
    TGameOutcome outcome = TGameOutcome::Draw;
    if (reply.find("1-0") != std::string::npos) {
        message = "CHECKMATE! White wins!";
        outcome = TGameOutcome::WhiteWins;
    } else if (reply.find("0-1") != std::string::npos) {
        message = "CHECKMATE! Black wins!";
        outcome = TGameOutcome::BlackWins;
    } else if (reply.find("Stalemate") != std::string::npos) {
        message = "STALEMATE!";
    } else if (reply.find("Triple") != std::string::npos) {
        message = "Draw by Triple Repetition!";
    } else if (reply.find("Insufficient") != std::string::npos) {
        message = "Draw by Insufficient Material!";
    } else if (reply.find("50 Moves") != std::string::npos) {
        message = "Draw by 50 Moves Rule!";
    }
    Game.AppendMoveText("#" + message);
    ShowMoveList();
    // Must come before SetGameState(gs_None), which sets GameType to gt_None; CountGame would then
    // skip the game. The other endings keep the same order.
    CountGame(outcome);
    DropRepliesOfEndedGame();
    const QString text = QString::fromStdString(message);
    // Sighted players get a dialog, vision impaired ones the voice and then the dialog, blind ones
    // just the voice.
    if (GameMode() == gm_Sighted) {
        ShowInfoDialog(QStringLiteral("Game over"), text);
    } else if (GameMode() == gm_VisionImpaired) {
        SpeakSync(text, true, kVisionImpaired);
        ShowInfoDialog(QStringLiteral("Game over"), text);
    } else {
        SpeakSync(text, true, kBlind);
    }
    SetGameState(gs_None);
}

void TfrmMain::ComputerResigns() {
    ThinkingShown = false;
    Game.AddMoveText("Resigns");
    ShowMoveList();
    const QString text = QStringLiteral("The computer resigns. You win!");
    if (GameMode() == gm_Sighted) {
        ShowInfoDialog(QStringLiteral("Information"), text);
    } else if (GameMode() == gm_VisionImpaired) {
        SpeakSync(text, true, kVisionImpaired);
        ShowInfoDialog(QStringLiteral("Information"), text);
    } else {
        SpeakSync(text, true, kBlind);
    }
    CountGame(TGameOutcome::ComputerResigns);
    DropRepliesOfEndedGame();
    SetGameState(gs_None);
}

bool TfrmMain::AskDuringGame(const QString& title, const QString& question, const QString& yesLine) {
    // No engine reply is acted on while the question is open.
    tmrResult.stop();
    const int answer = AskYesNo(title, question + kTwoBreaks + yesLine + QStringLiteral("\nHit N to continue playing."));
    // Polling resumes for either answer: a game that goes on needs it, and so does quitting, which
    // waits for the engine's farewell.
    tmrResult.start();
    if (answer != mrYes) {
        // Set before the pending messages are processed, so that an N still queued from the answer
        // finds the mark in place.
        IgnoreNextN = true;
        ProcessMessages();
        SpeakSync("You have chosen to return to your game.", false, kBlind);
        return false;
    }
    IgnoreNextY = true;
    return true;
}

void TfrmMain::ConfirmResign() {
    if (!InGameState()) return;
    if (!AskDuringGame(QStringLiteral("Resign current game"), QStringLiteral("Do you really want to resign this game? "),
                       QStringLiteral("Hit Y to resign the game. ")))
        return;
    SpeakSync("You have chosen to resign this game.", false, kBlind);
    ResignGame();
}

// The resigning player is counted as the loser; in a game between two people CountGame records
// nothing.
void TfrmMain::ResignGame() {
    Game.AddMoveText("Resigns");
    ShowMoveList();
    const QString text = Opts.ComputerPlays != cpNobody ? QStringLiteral("You have resigned. The computer wins!")
                                                        : QStringLiteral("You have resigned. Your opponent wins!");
    SpeakSync(text, true, kBlind);
    if (GameMode() != gm_Blind) ShowInfoDialog(QStringLiteral("Information"), text);
    CountGame(TGameOutcome::PlayerLoses);
    DropRepliesOfEndedGame();
    SetGameState(gs_None);
}

// ================================================================ saving

void TfrmMain::ConfirmSave() {
    if (GameState != gs_Playing) return;
    // A save is accepted just when the computer is not to move, which is why RezoomGame can
    // announce the player's turn without asking the engine for a move.
    if (RefuseWhileComputerMoves()) return;
    if (Game.MoveTexts.size() > TGameRecord::kMaxMoveTexts) {
        SpeakAsync("This game is too long to be saved.", true, gmsAll);
        return;
    }
    if (!AskDuringGame(QStringLiteral("Save current game"), QStringLiteral("Do you really want to save this game? "),
                       QStringLiteral("Hit Y to save the game. ")))
        return;
    // Entering this state merely asks the engine for the position. SaveGame runs later, from the
    // FEN reply.
    SetGameState(gs_Saving);
}

void TfrmMain::SaveGame() {
    const auto record = Game.write();
    // Either failure, a record that cannot be built or a file that cannot be written, returns to
    // play with the game intact. The game ends just after the file has been written.
    if (!record || !WriteRecordFile(ProgramFile(kSavedGameFile), *record)) {
        ReportFailure(QStringLiteral("Your game could not be saved. The game goes on."));
        SetGameState(gs_Playing);
        return;
    }
    SpeakSync("Your game has been saved and the current game ended.", false, gmsAll);
    SetGameState(gs_None);
}

void TfrmMain::RezoomGame() {
    // A refusal is said (or shown) to its end, then what the player can do.
    if (!SavedGameExists()) {
        if (GameMode() == gm_Blind)
            SpeakSync("There is no saved game to resume!", false, kBlind);
        else
            ShowInfoDialog(QStringLiteral("Information"), QStringLiteral("There is no saved game to resume!"));
        SpeakStatePrompt();
        return;
    }
    // Set before the position is sent, because the board that answers SETFEN returns to play from
    // this state.
    SetGameState(gs_Resuming);
    const auto record = ReadRecordFile(ProgramFile(kSavedGameFile), TGameRecord::kSize);
    const auto game = record ? TGameRecord::read(*record) : std::nullopt;
    if (!game) {
        if (GameMode() == gm_Blind)
            SpeakSync("Error opening the saved game file!", false, kBlind);
        else
            ShowInfoDialog(QStringLiteral("Error!"), QStringLiteral("Error opening the saved game file!"));
        SetGameState(gs_None);
        // Spoken here because going from gs_Resuming to gs_None does not speak the prompt by
        // itself.
        SpeakStatePrompt();
        return;
    }
    Game = *game;
    // The file goes as soon as it has been read, so a saved game can be resumed once and the
    // Resume button has nothing to offer until another save.
    DeleteFileIfExists(ProgramFile(kSavedGameFile));
    SendToEngine("SETFEN " + Game.SavedFen);
    // The options in force when the game was saved.
    const bool musicWas = Options.musicOn();
    Opts = TChessOptions::read(Game.OptionsCopy);
    ReadShellFields(Game.OptionsCopy, TChessOptions::kShellFields, Options, Window);
    ApplyOptions();
    SaveOptionsReported();
    if (Options.musicOn() != musicWas) Options.musicOn() ? StartMusic() : StopMusic();
    RedrawCapturedPieces();
    ShowMoveList();
    if (GameMode() != gm_Blind) memMoveList->setFocus();
    BoardBeforeMove.clear();
    MoveCursorTo({4, 1}, true);
    // The engine received a position without the moves that led to it, so moves made before the
    // save cannot be taken back.
    UndoFloor = HalfMoveCount();
    ProcessMessages();
    std::string said;
    if (Opts.ComputerPlays == cpBlack)
        said = "Your game has been resumed. You are playing white. It is your turn to move.";
    else if (Opts.ComputerPlays == cpWhite)
        said = "Your game has been resumed. You are playing black. It is your turn to move.";
    else
        said = HalfMoveCount() % 2 == 1 ? "Your game has been resumed. It is Black's turn to move."
                                        : "Your game has been resumed. It is White's turn to move.";
    SpeakSync(said, true, gmsAll);
    // The board reply may already have returned the state to gs_Playing; this call then finds
    // gs_Playing as the previous state and leaves the buttons alone.
    SetGameState(gs_Playing);
}

// ============================================================= takebacks

void TfrmMain::UndoMoves() {
    if (GameState == gs_None) {
        RezoomGame();
        return;
    }
    if (GameState != gs_Playing) return;
    if (RefuseWhileComputerMoves()) return;
    // Against the computer its reply and the player's move go together, so the player is to move
    // again; between two people one half-move is enough.
    TakeBackMoves(Opts.ComputerPlays != cpNobody ? 2 : 1);
    btnUndo->setEnabled(UndoFloor < HalfMoveCount());
    btnNewGame->setEnabled(true);
}

// Takes back one or two half-moves and waits for the engine's boards. Returns false, with nothing
// removed from the move list, if that would go below UndoFloor or if a reply ends the game
// meanwhile. With floor 7, two half-moves need a count of at least 9.
bool TfrmMain::TakeBackMoves(int count) {
    if (HalfMoveCount() < UndoFloor + count) return false;
    SetGameState(gs_Undo);
    // The replies are read in the loop below; with the timer running, it could take one of them
    // and the count of boards would fall short.
    tmrResult.stop();
    SendToEngine(count == 2 ? "remove" : "undo");
    ProcessMessages();
    for (int boards = 0; boards < count;) {
        std::string reply;
        if (!engine_->WaitForReply(reply, std::chrono::milliseconds(5000))) break;
        if (MessageLogOn) AddLogLine(QStringLiteral("[RECEIVED]") + QString::fromStdString(reply));
        HandleEngineReply(reply);
        if (GameState != gs_Undo) {  // the game ended meanwhile
            tmrResult.start();
            return false;
        }
        // Other replies may come in between and are handled, but just a board counts as progress.
        // "remove" is finished after two boards, "undo" after one.
        if (reply.rfind("UPD", 0) == 0) ++boards;
        ProcessMessages();
    }
    tmrResult.start();
    for (int i = 0; i < count && HalfMoveCount() > 0; ++i) {
        // Read before the entry is removed: an odd count means that the last move was White's, so
        // the man it took was black and is the newest in CapturedBlack. Going backwards one entry
        // at a time keeps both lists in step with the moves.
        const bool whiteMove = HalfMoveCount() % 2 == 1;
        if (Game.MoveTexts.back().find('x') != std::string::npos) {
            std::string& list = whiteMove ? Game.CapturedBlack : Game.CapturedWhite;
            if (!list.empty()) list.pop_back();
        }
        Game.MoveTexts.pop_back();
    }
    RedrawCapturedPieces();
    ShowMoveList();
    if (count == 2) {
        // With the whole game taken back and White played by the computer, nobody else can open,
        // so the engine is asked for a first move again.
        if (Opts.ComputerPlays == cpWhite && HalfMoveCount() == 0) {
            SendToEngine("go");
            ShowThinking();
        }
        SpeakAsync("The computer's last move and your last move have been removed.", true, kBlind);
    } else {
        SpeakAsync(HalfMoveCount() % 2 == 1 ? "The last move has been undone. It is black's turn to move."
                                            : "The last move has been undone. It is white's turn to move.",
                   true, kBlind);
    }
    PlaySoundEffect(wvUndoMove);
    // If the engine was just asked to open, ComputerToMove remains true through the move count,
    // although the state now says playing.
    SetGameState(gs_Playing);
    return true;
}

// Accepted on the player's turn, so after the exchange the side to move belongs to the computer
// and "go" is sent at once. Opts is changed before ApplyOptions, which lets the radio button's
// handler see no difference.
void TfrmMain::SwapSides() {
    if (Opts.ComputerPlays == cpNobody) return;
    if (RefuseWhileComputerMoves()) return;
    Opts.ComputerPlays = Opts.ComputerPlays == cpWhite ? cpBlack : cpWhite;
    ApplyOptions();
    SaveOptionsReported();
    RedrawCapturedPieces();
    SpeakSync(std::string("You and the computer have changed sides. The computer is now playing ") +
                  (Opts.ComputerPlays == cpBlack ? "black." : "white."),
              true, gmsAll);
    SendToEngine("go");
}

// ================================================================ quitting

bool TfrmMain::ConfirmClose() {
    // The quit question is asked while the close is decided, so a close made
    // while it is asked or left is ignored, and one kept behind its answer
    // (made after the answering key) is decided after it, as a close of its
    // own. The close is refused either way: after a "Yes" the window closes
    // when the engine has stopped, and a close meanwhile is refused.
    if (GameState != gs_WaitingToQuit) {
        // Stored just on the first request; a second close while the question is open must not
        // replace the game's state with gs_WaitingToQuit.
        stateBeforeQuit_ = GameState;
        SetGameState(gs_WaitingToQuit);
    }
    return false;
}

// After a "No" just gs_Playing is entered through SetGameState. Other states are put back by plain
// assignment, because their entry actions would run again: gs_Hint, for one, would send a second
// "go".
void TfrmMain::AskQuitQuestion() {
    if (!AskDuringGame(QStringLiteral("Quit the program"),
                       QStringLiteral("You are playing a game. Do you really want to quit the program? "),
                       QStringLiteral("Hit Y to quit the program and record a loss. "))) {
        // Back to the game as it was (a move being thought over, a
        // suggestion being worked out).
        if (stateBeforeQuit_ == gs_Playing)
            SetGameState(gs_Playing);
        else
            GameState = stateBeforeQuit_;
        return;
    }
    // Set before "quit" is sent; from now on HandleEngineReply listens just for QIT, which leads
    // to gs_OKToQuit and closes the window.
    quitting_ = true;
    CountGame(TGameOutcome::PlayerLoses);
    SendToEngine("quit");
    SpeakSync("Thank you for playing Korvane Kingside.", false, kBlind);
}

QString TfrmMain::Farewell() const {
    // After "Yes" to the quit question the farewell has been said already.
    if (quitting_) return {};
    return ShellWindow::Farewell();
}

// ============================================================== move list

void TfrmMain::WriteMoveList() {
    // English day and month names whatever the system's language.
    const QString date = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dddd MMMM d, yyyy"));
    std::vector<std::string> lines;
    for (const QString& l : MoveListLines()) lines.push_back(l.toStdString());
    const std::string text = MoveListFileText(date.toStdString(), Opts.ComputerPlays, lines);
    if (!WriteFileAtomic(ProgramFile(kMoveListFile), text.data(), text.size())) {
        ReportFailure(QStringLiteral("The move list could not be written to the file MoveList.txt."));
        return;
    }
    if (GameMode() == gm_Blind)
        SpeakSync("The move list has been written to the file MoveList dot text in the installation folder.", true,
                  kBlind);
    else
        ShowInfoDialog(QStringLiteral("Move list saved to file"),
                       QStringLiteral("The move list has been written to the file MoveList.txt in the installation "
                                      "folder."));
}

// ======================================================= captured pieces

void TfrmMain::ClearCapturedPieces() {
    pnlCapturedPieces->Clear();
    pnlCapturedPieces->show();
    pnlCapturedPieces->raise();
}

void TfrmMain::RedrawCapturedPieces() {
    // Clearing also shows the panel, so without this test choosing the computer's side before a
    // game would cover the very settings being changed.
    if (!pnlCapturedPieces->isVisible() && !InGameState()) return;
    ClearCapturedPieces();
    const bool whiteSide = Opts.ComputerPlays != cpWhite;
    for (std::size_t i = 0; i < Game.CapturedBlack.size(); ++i)
        pnlCapturedPieces->DrawCapturedPiece(Game.CapturedBlack[i], int(i), whiteSide);
    for (std::size_t i = 0; i < Game.CapturedWhite.size(); ++i)
        pnlCapturedPieces->DrawCapturedPiece(Game.CapturedWhite[i], int(i), whiteSide);
}

// ========================================================== message log

void TfrmMain::AddLogLine(const QString& line) {
    // Without a log window the line is dropped.
    if (frmMsgLog_) frmMsgLog_->Add(line);
}

void TfrmMain::ToggleMessageLog() {
    MessageLogOn = !MessageLogOn;
    if (MessageLogOn) {
        frmMsgLog_ = new MessageLog(this);
        // Qt deletes the window once it is closed, so the pointer is cleared right after close
        // below and a new window is made the next time.
        frmMsgLog_->setAttribute(Qt::WA_DeleteOnClose);
        // Keys pressed while the log has the focus are passed on to the main window, so the game
        // can be played with the log in front.
        frmMsgLog_->forwardKey = [this](const QKeyEvent& event) { DeliverQtKey(event); };
        frmMsgLog_->show();
    } else if (frmMsgLog_) {
        frmMsgLog_->KeepOpen = false;
        frmMsgLog_->close();
        frmMsgLog_ = nullptr;
    }
    DXDraw->update();
}

}  // namespace korvane::kingside
