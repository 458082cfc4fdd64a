/*
 * Paints the chess board and turns mouse drags into moves or preset placements. The widget is
 * divided into ten by ten cells, the outer ring being the margin for coordinates. A press lifts a
 * man out of the form's board text, mouse moves carry it, and the release sets it down, returns
 * it, removes it or leaves it in hand. The drag state is kept here, while the position, options
 * and game state are read from the form.
 */
#include "BoardView.h"

#include <QMouseEvent>
#include <QPainter>

#include "KingsideForm.h"
#include "KingsideWidgets.h"
#include "TextUtil.h"

namespace korvane::kingside {

BoardView::BoardView(TfrmMain& form, QWidget* parent)
    : QWidget(parent), form_(form), tmrDraw_(this, 100, DrawingTimer::Runs::Always) {
    // Without tracking, Qt reports mouse moves only while a button is held, and a man from the
    // palette has to follow the pointer with no button down.
    setMouseTracking(true);
    // Tells Qt not to clear the widget before painting, so paintEvent must cover every pixel; its
    // first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    tmrDraw_.watch(this, [this](PictureKey& key) { Describe(key); });
    tmrDraw_.start();
}

// Collects the values the picture is drawn from, under the conditions paintEvent uses: the cursor
// counts only in blind mode, the thinking text only while shown. Whatever paintEvent newly depends
// on belongs here as well.
void BoardView::Describe(PictureKey& key) const {
    const TChessOptions& o = form_.Opts;
    key.add(FlippedBoard()).add(o.BackColour).add(o.LightColour).add(o.DarkColour);
    key.add(form_.ThinkingShown);
    if (form_.ThinkingShown) key.add(form_.ThinkingText);
    key.add(form_.BoardText);
    key.add(form_.GameMode() == gm_Blind);
    if (form_.GameMode() == gm_Blind) key.add(form_.Cursor.file).add(form_.Cursor.rank);
    key.add(Dragging);
    if (Dragging) key.add(DragPosition.x()).add(DragPosition.y()).add(ManInHand);
    key.add(form_.MessageLogOn);
    if (form_.MessageLogOn) key.add(FrameRate()).add(int(form_.GameState)).add(int(form_.Game.GameType));
}

// When the computer has White the board is turned, so that Black's men stand at the bottom for the
// player.
bool BoardView::FlippedBoard() const { return form_.ComputerPlays() == cpWhite; }

std::optional<int> BoardView::SquareAtPoint(int x, int y) const {
    const int cw = CellWidth(), ch = CellHeight();
    // A widget under ten pixels wide or high has cells of size 0, which would be divided by below.
    if (cw <= 0 || ch <= 0) return std::nullopt;
    // The margin must be ruled out before dividing: with 50-pixel cells, x = 20 gives -30 / 50 = 0
    // and would pass as the first column.
    if (x < cw || x > 9 * cw - 1 || y < ch || y > 9 * ch - 1) return std::nullopt;
    // With 50-pixel cells, the point (260, 370) is column 4, row 6: 4 + 48 + 1 = 53, e2. On a
    // turned board it is 65 - 53 = 12, d7.
    const int index = (x - cw) / cw + 8 * ((y - ch) / ch) + 1;
    return FlippedBoard() ? 65 - index : index;
}

QPoint BoardView::CellOrigin(TSquare square) const {
    // The way back from SquareAtPoint: with 50-pixel cells, e2 is position 52, column 4 and row 6,
    // so its corner is (250, 350).
    int pos = SquareIndex(square) - 1;
    if (FlippedBoard()) pos = 63 - pos;
    return {CellWidth() + (pos % 8) * CellWidth(), CellHeight() + (pos / 8) * CellHeight()};
}

void BoardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int W = width(), H = height();
    // Whole-number cells can leave up to nine pixels over at the right and bottom, which show the
    // background.
    const int cw = W / 10, ch = H / 10;
    const bool flipped = FlippedBoard();
    const TChessOptions& o = form_.Opts;

    // 1. The background, the light board and the dark cells.
    p.fillRect(rect(), WinColour(o.BackColour));
    p.fillRect(QRect(cw, ch, 8 * cw, 8 * ch), WinColour(o.LightColour));
    // Turning the board changes row + col to 14 - (row + col), which is odd in the same cases, so
    // the dark cells need no flipped version.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if ((row + col) % 2 == 1) p.fillRect(QRect(cw + col * cw, ch + row * ch, cw, ch), WinColour(o.DarkColour));

    // 2. The coordinates in the margins.
    const int fontSize = std::max(1, H / 30);
    QFont coords(QStringLiteral("Arial"));
    coords.setPixelSize(fontSize);
    coords.setBold(true);
    p.setFont(coords);
    p.setPen(Qt::white);
    const int digitWidth = p.fontMetrics().horizontalAdvance(QLatin1Char('3'));
    for (int i = 0; i < 8; ++i) {
        const QString file(QChar(flipped ? 'h' - i : 'a' + i));
        const int x = cw / 3 + i * cw + cw;
        // The texts' tops as designed; QPainter places the baseline.
        p.drawText(x, ch - 2 * fontSize + fontSize, file);
        p.drawText(x, 9 * ch + fontSize, file);
        const QString rank(QChar(flipped ? '1' + i : '8' - i));
        const int y = fontSize * 2 / 3 + ch + i * ch + fontSize;
        p.drawText(cw - 2 * digitWidth, y, rank);
        p.drawText(9 * cw + digitWidth, y, rank);
    }

    // 3. The thinking text.
    if (form_.ThinkingShown) {
        QFont thinking(QStringLiteral("Arial"));
        thinking.setPixelSize(std::max(1, H / 45));
        p.setFont(thinking);
        p.drawText(cw, ch / 14 + thinking.pixelSize(), form_.ThinkingText);
    }

    // 4. The men, the board text reversed when seen from Black's side.
    const std::string& board = form_.BoardText;
    for (int i = 0; i < 64 && i < int(board.size()); ++i) {
        // Reading the text backwards turns both ranks and files: the top left cell shows position
        // 63, h1.
        const char man = board[std::size_t(flipped ? 63 - i : i)];
        if (man == '.') continue;
        DrawMan(p, QRectF(cw + (i % 8) * cw, ch + (i / 8) * ch, cw, ch), man);
    }

    // 5. The blind player's cursor.
    if (form_.GameMode() == gm_Blind) {
        const QPoint at = CellOrigin(form_.Cursor);
        QPen pen(Qt::black, 3);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(at.x() - 1, at.y() - 1, cw + 1, ch + 1));
    }

    // 6. The man in hand.
    if (Dragging) DrawMan(p, QRectF(DragPosition.x(), DragPosition.y(), cw, ch), ManInHand);

    // 7. The debug overlay.
    if (form_.MessageLogOn) {
        p.setPen(Qt::white);
        QFont big(QStringLiteral("Arial"), 14);
        p.setFont(big);
        const QString fps = QStringLiteral("FPS: ") + QString::fromStdString(DecimalText(FrameRate(), 1));
        p.drawText(W - p.fontMetrics().horizontalAdvance(fps) - 4, p.fontMetrics().ascent() + 2, fps);
        QFont small(QStringLiteral("Arial"), 12);
        p.setFont(small);
        p.drawText(200, 2 + p.fontMetrics().ascent(), GameStateName(form_.GameState));
        p.drawText(10, 2 + p.fontMetrics().ascent(), GameTypeName(form_.Game.GameType));
    }
}

void BoardView::PickUpFromPalette(char man) {
    ManInHand = man;
    // Square indexes start at 1, so 0 marks a man that came from no square on the board.
    LiftedFrom = 0;
    // Lies beyond the right edge, so the man stays out of sight until the first mouse move brings
    // it under the pointer.
    DragPosition = QPoint(2 * width(), height() / 2);
    Dragging = true;
    setCursor(Qt::PointingHandCursor);
    update();
}

// Empties the hand without touching the board text; a caller that still needs the man or its
// square must use or copy them first.
void BoardView::DropMan() {
    Dragging = false;
    ManInHand = '.';
    LiftedFrom = 0;
    unsetCursor();
    update();
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const TGameState state = form_.GameState;
    const bool playing = state == gs_Playing && form_.IsPlayersTurn();
    // In play a man can be lifted only on the player's turn, in the editor at any time.
    if (!playing && state != gs_Editing) return;
    const QPoint at = event->position().toPoint();
    const auto index = SquareAtPoint(at.x(), at.y());
    if (!index) return;
    const TSquare square = SquareOfIndex(*index);
    const char man = ManAt(form_.BoardText, square);
    if (man == '.') return;
    // Must be kept before the man is lifted, or the copy would have a hole on its square.
    form_.BoardBeforeMove = form_.BoardText;
    ManInHand = man;
    LiftedFrom = *index;
    PutMan(form_.BoardText, square, '.');
    // Half a cell back on both axes puts the man's centre under the pointer.
    DragPosition = at - QPoint(CellWidth() / 2, CellHeight() / 2);
    Dragging = true;
    setCursor(Qt::PointingHandCursor);
    update();
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    if (!Dragging || (form_.GameState != gs_Playing && form_.GameState != gs_Editing)) return;
    DragPosition = event->position().toPoint() - QPoint(CellWidth() / 2, CellHeight() / 2);
    update();
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    const TGameState state = form_.GameState;
    if (!Dragging || (state != gs_Playing && state != gs_Editing)) return;
    const QPoint at = event->position().toPoint();
    const auto index = SquareAtPoint(at.x(), at.y());
    // Let go off the board, a man in play returns to its square. In the editor it is not put back,
    // so dragging it off removes it, and the form sends the new position.
    if (!index) {
        if (state == gs_Playing) {
            if (LiftedFrom) PutMan(form_.BoardText, SquareOfIndex(LiftedFrom), ManInHand);
        } else {
            form_.SendPresetPosition();
        }
        DropMan();
        return;
    }
    const TSquare to = SquareOfIndex(*index);
    if (state == gs_Playing) {
        // Copied because DropMan resets ManInHand and LiftedFrom. The form is called last, when
        // the board text shows the man on its new square and the hand is empty.
        const char man = ManInHand;
        const TSquare from = SquareOfIndex(LiftedFrom);
        PutMan(form_.BoardText, to, man);
        DropMan();
        form_.MakeMouseMove(from, to);
        return;
    }
    // The editor: a man is put only on an empty square it may stand on;
    // otherwise it stays in hand.
    if (ManAt(form_.BoardText, to) == '.' && form_.PlacePresetMan(ManInHand, to)) DropMan();
    // Also reached when the man was refused: Dragging is then still true, so it goes on following
    // the mouse and the next release tries again.
    unsetCursor();
    update();
}

}  // namespace korvane::kingside
