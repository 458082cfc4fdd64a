/*
 * Paints the game from the state of the form, which it reads but does not change. Fixed tiles are
 * painted once into a stored board picture; a frame copies that picture and lays the changing
 * parts over it, from the tiles of this turn to the state line, so later steps cover earlier ones.
 * Describe gathers the values a frame depends on into a key for the timer that watches the widget.
 * Something new that DrawFrame shows therefore belongs in Describe as well, and a change to the
 * stored picture must raise its version number.
 */
#include "TileboardView.h"

#include <QPainter>

#include "TileboardForm.h"

namespace tileboard {

namespace {

const QColor kDarkRed(128, 0, 0);  // the colour 128 of the design
const QColor kRed(255, 0, 0);      // 255

// Sizes are set in pixels so that the text keeps fitting the fixed coordinates whatever the
// resolution of the screen. The division drops the fraction: 28 points give 112 / 3 = 37 pixels,
// 12 points give 16.
QFont BoldArial(int points) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(points * 4 / 3);  // points at 96 dots an inch
    f.setBold(true);
    return f;
}

bool In(std::uint8_t state, std::initializer_list<std::uint8_t> states) {
    for (auto s : states)
        if (s == state) return true;
    return false;
}

}  // namespace

// The form is held by reference and must outlive the view. boardPicture_ starts as a copy of
// background_, so background_ has to be declared before it in the class: members are initialised
// in the order of declaration, not of this list.
TileboardView::TileboardView(const TileboardForm& form, QWidget* parent)
    : QWidget(parent),
      form_(form),
      background_(MakeBoardBackground()),
      boardPicture_(background_),
      tiles_(MakeTileSheet(TileSheet::Fixed)),
      blankTiles_(MakeTileSheet(TileSheet::FixedBlank)),
      tentativeTiles_(MakeTileSheet(TileSheet::Tentative)),
      tentativeBlankTiles_(MakeTileSheet(TileSheet::TentativeBlank)),
      highlight_(MakeHighlight()) {
    setFixedSize(kWidth, kHeight);
    // Qt no longer clears the widget before a paint, so the board picture drawn first in DrawFrame
    // has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    dxTimer_.watch(this, [this](korvane::PictureKey& key) { Describe(key); });
}

const QImage& TileboardView::Sheet(TileSheet sheet) const {
    switch (sheet) {
    case TileSheet::FixedBlank: return blankTiles_;
    case TileSheet::Tentative: return tentativeTiles_;
    case TileSheet::TentativeBlank: return tentativeBlankTiles_;
    default: return tiles_;
    }
}

void TileboardView::Start() { dxTimer_.start(); }

// The way to take fixed tiles off the picture: it goes back to the bare background, and tiles that
// should stay must be drawn again. Painting on the copy later leaves background_ untouched.
void TileboardView::ClearBoardPicture() {
    boardPicture_ = background_;
    ++boardPictureVersion_;
    update();
}

// Paints the tile into the stored picture for good, so it suits tiles that are fixed, not those of
// the current turn. The row and column are not checked here.
void TileboardView::DrawTile(int row, int col, char letter, bool blank) {
    QPainter p(&boardPicture_);
    p.drawImage(QPoint(SquareX(col), SquareY(row)), blank ? blankTiles_ : tiles_, TileCell(letter));
    ++boardPictureVersion_;
    update();
}

void TileboardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawFrame(p);
}

// The version number stands in for the whole board picture, which spares comparing its pixels. The
// counts are clamped as in the drawing code, so a bad count cannot lead past the end of an array.
void TileboardView::Describe(korvane::PictureKey& key) const {
    const TGame& g = form_.Game();
    key.add(boardPictureVersion_).add(form_.GameState());
    const int tentative = std::clamp(g.TentativeCount, 0, MaxTentative);
    key.add(tentative);
    for (int i = 0; i < tentative; ++i) {
        const TSquare sq = g.TentativeSquares[static_cast<std::size_t>(i)];
        key.addPlain(sq);
        if (sq.Row >= 0 && sq.Row < BoardSize && sq.Col >= 0 && sq.Col < BoardSize)
            key.add(g.Board[sq.Row][sq.Col].Letter).add(g.Board[sq.Row][sq.Col].IsBlank);
    }
    key.add(g.CarriedTile).add(form_.CursorRow()).add(form_.CursorCol()).add(form_.BoardActive()).add(form_.RackPos());
    key.add(g.PlayerCount).add(g.CurrentPlayer);
    for (int i = 1; i <= std::min<int>(g.PlayerCount, MaxPlayers); ++i) {
        const TPlayer& player = g.Player(i);
        key.add(player.Name).add(player.PlayerType).add(player.Score).add(player.Rack);
    }
    const int words = std::clamp(g.WordsMadeCount, 0, MaxWordsMade);
    key.add(words);
    for (int i = 0; i < words; ++i) key.add(g.WordsMade[static_cast<std::size_t>(i)].Word).add(g.WordsMade[static_cast<std::size_t>(i)].Score);
    key.add(form_.ShowStateDisplay());
    // The frame rate and the candidates are left out while the display is hidden; otherwise a
    // changing frame rate would alter the key although nothing visible had changed.
    if (!form_.ShowStateDisplay()) return;
    key.add(FramesPerSecond()).add(form_.HaveCandidates());
    if (form_.HaveCandidates()) {
        const TMoveGenerator& gen = form_.Generator();
        key.add(gen.ChosenMove().Word).add(gen.ChosenMove().Score).add(gen.BestMove().Word).add(gen.BestMove().Score);
        key.add(gen.Candidates().size());
    }
}

void TileboardView::DrawFrame(QPainter& p) {
    const TGame& g = form_.Game();
    const std::uint8_t state = form_.GameState();

    // 1. The board picture: background and fixed tiles.
    p.drawImage(0, 0, boardPicture_);

    // 2. The tiles put down this turn.
    if (In(state, {gs_Playing, gs_ComputerPlaying, gs_Blank, gs_Passing, gs_Moving, gs_GoTo, gs_FindLetter,
                   gs_NewGame, gs_Quitting})) {
        // These tiles are read from the board for each frame and never enter the stored picture,
        // so taking them back needs no repair there.
        for (int i = 0; i < std::clamp(g.TentativeCount, 0, MaxTentative); ++i) {
            const TSquare sq = g.TentativeSquares[static_cast<std::size_t>(i)];
            if (sq.Row < 0 || sq.Row >= BoardSize || sq.Col < 0 || sq.Col >= BoardSize) continue;
            const TBoardCell& cell = g.Board[sq.Row][sq.Col];
            p.drawImage(QPoint(SquareX(sq.Col), SquareY(sq.Row)), cell.IsBlank ? tentativeBlankTiles_ : tentativeTiles_,
                        TileCell(cell.Letter));
        }
    }

    // The form starts with the cursor at -1, -1; then neither a carried tile nor the cursor is
    // drawn.
    const bool onBoard = form_.CursorRow() >= 0 && form_.CursorRow() < BoardSize && form_.CursorCol() >= 0 &&
                         form_.CursorCol() < BoardSize;
    const QPoint cursor(SquareX(form_.CursorCol()), SquareY(form_.CursorRow()));

    // 3. The carried tile, on the cursor square.
    if (g.CarriedTile != 0 && onBoard &&
        In(state, {gs_Playing, gs_Blank, gs_Passing, gs_Moving, gs_GoTo, gs_FindLetter, gs_NewGame, gs_Quitting}))
        p.drawImage(cursor, tentativeTiles_, TileCell(g.CarriedTile));

    // 4. The rack of a person, and its active tile.
    const bool players = g.PlayerCount >= 1 && g.CurrentPlayer >= 1 && g.CurrentPlayer <= g.PlayerCount;
    if (players &&
        !In(state, {gs_None, gs_Startup, gs_PlayerCount, gs_PlayerNames, gs_NextPlayer, gs_EndOfGameScoring,
                    gs_GameOver, gs_Quitting})) {
        const TPlayer& player = g.Player(g.CurrentPlayer);
        // A computer's rack stays hidden from the onlookers.
        if (player.PlayerType == pt_Human && !player.Rack.empty()) {
            for (std::size_t i = 0; i < player.Rack.size() && i < RackCapacity; ++i)
                p.drawImage(QPoint(RackSlotX(static_cast<int>(i) + 1), RackSlotY), tiles_, TileCell(player.Rack[i]));
            // Rack positions count from 1, and 0 means that no tile is active.
            if ((state == gs_Playing || state == gs_Exchanging) && !form_.BoardActive() && form_.RackPos() >= 1)
                p.drawImage(QPoint(RackSlotX(form_.RackPos()), RackSlotY), highlight_);
        }
    }

    // 5. The cursor.
    if (onBoard && form_.BoardActive() && In(state, {gs_Playing, gs_Blank, gs_Exchanging}))
        p.drawImage(cursor, highlight_);

    // 6, 7, 8.
    if (players && !In(state, {gs_None, gs_PlayerCount, gs_PlayerNames, gs_GameOver})) DrawNames(p);
    // The range test relies on the numeric order of the state constants: a state numbered between
    // gs_Playing and gs_Passing shows the words too.
    if ((state >= gs_Playing && state <= gs_Passing) || state == gs_Ending || state == gs_Quitting) DrawWordsMade(p);
    if (form_.ShowStateDisplay()) DrawStateDisplay(p);
}

void TileboardView::DrawNames(QPainter& p) {
    const TGame& g = form_.Game();
    const std::uint8_t state = form_.GameState();
    p.setFont(BoldArial(28));
    const QFontMetrics fm = p.fontMetrics();
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    // During the final scoring it is nobody's turn, so the large name is left out and the list
    // below marks no player in red.
    if (state != gs_EndOfGameScoring) {
        const QString name = text(g.Player(g.CurrentPlayer).Name);
        const int w = fm.horizontalAdvance(name), h = fm.height();
        p.setPen(kDarkRed);
        // Centres the name in a box 314 wide and 46 high: a name 100 pixels wide starts at 684 +
        // 107 = 791. drawText takes the baseline, hence the added ascent.
        p.drawText(684 + (314 - w) / 2, 562 + (46 - h) / 2 + fm.ascent(), name);
    }
    int y = 494;
    // Runs from the last player upwards, so the list always ends at the same height: three players
    // stand at 414, 454 and 494.
    for (int i = g.PlayerCount; i >= 1; --i, y -= 40) {
        const TPlayer& player = g.Player(i);
        p.setPen(i == g.CurrentPlayer && state != gs_EndOfGameScoring ? kRed : kDarkRed);
        p.drawText(684, y + fm.ascent(), text(player.Name));
        const QString score = QString::number(player.Score);
        p.drawText(986 - fm.horizontalAdvance(score), y + fm.ascent(), score);
    }
}

void TileboardView::DrawWordsMade(QPainter& p) {
    const TGame& g = form_.Game();
    const int count = std::clamp(g.WordsMadeCount, 0, MaxWordsMade);
    if (count == 0) return;
    p.setFont(BoldArial(24));
    p.setPen(kDarkRed);
    const QFontMetrics fm = p.fontMetrics();
    // The first word stands at the left and the others are indented by 30 pixels. Rows are 34
    // apart, so the third word has its top at 112 + 68 = 180.
    for (int i = 0; i < count; ++i) {
        const TCandidateMove& w = g.WordsMade[static_cast<std::size_t>(i)];
        const int y = 112 + 34 * i + fm.ascent();
        p.drawText(i == 0 ? 696 : 726, y, QString::fromStdString(w.Word));
        const QString score = QString::number(w.Score);
        p.drawText(974 - fm.horizontalAdvance(score), y, score);
    }
    const int total = g.WordsMadeTotal();
    if (total > 0) p.drawText(696, 324 + fm.ascent(), QStringLiteral("Total: %1 points").arg(total));
}

void TileboardView::DrawStateDisplay(QPainter& p) {
    p.setFont(BoldArial(12));
    p.setPen(Qt::white);
    const QString stateName = QString::fromStdString(StateName(form_.GameState()));
    QString line;
    if (!form_.HaveCandidates()) {
        line = QStringLiteral("FPS: %1 %2").arg(FramesPerSecond()).arg(stateName);
    } else {
        const TMoveGenerator& gen = form_.Generator();
        const TCandidateMove best = gen.BestMove();
        // Each arg call fills the lowest numbered marker still open, so the calls must keep the
        // order of %1 to %7.
        line = QStringLiteral("FPS: %1   %2   Word: %3 Score: %4   Best word: %5 Score: %6   Word count: %7")
                   .arg(FramesPerSecond())
                   .arg(stateName)
                   .arg(QString::fromStdString(gen.ChosenMove().Word))
                   .arg(gen.ChosenMove().Score)
                   .arg(QString::fromStdString(best.Word))
                   .arg(best.Score)
                   .arg(gen.Candidates().size());
    }
    p.drawText(10, 5 + p.fontMetrics().ascent(), line);
}

}  // namespace tileboard
