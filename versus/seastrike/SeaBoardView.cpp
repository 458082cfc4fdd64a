/*
 * Draws the sea battle board as a Qt widget: labelled rows and columns, the grid of the player
 * whose turn it is, the cursor or the ship being placed, and an explosion on top. The game itself
 * is only read, through the source given to the constructor, and cell sizes are worked out afresh
 * from the widget's size at each paint. StartBlast fixes where an explosion appears, Tick moves it
 * on one picture at a time, and paintEvent shows whichever picture Tick last chose. Describe puts
 * into a key the game, colour and blast values that paintEvent draws from, so the two must choose
 * the same grid and change together.
 */
#include "SeaBoardView.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace korvane::seastrike {

// The extra row and column hold the labels. All divisions drop the remainder: 550 x 550 with a 10
// x 10 grid gives 550 / 11 = 50, a cell of 50 * 100 / 105 = 47 and a gap of 47 * 5 / 100 = 2. A
// cell under 20 pixels gets a gap of 0.
BoardGeometry::BoardGeometry(int w, int h, int rows, int cols) {
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    cell = std::min((w / (cols + 1)) * 100 / 105, (h / (rows + 1)) * 100 / 105);
    gap = cell * 5 / 100;
}

namespace {

QColor Colour(std::uint32_t bgr) {
    const Rgb c = ToRgb(bgr);
    return QColor(c.r, c.g, c.b);
}

// The picture depends on the frame number alone. Translucent paint blends with the black
// background, so the fading ball turns darker instead of letting the board show through.
QImage DrawBlast(int frame) {
    QImage img(kBlastWidth, kBlastHeight, QImage::Format_ARGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const double t = double(frame) / (kBlastFrames - 1);  // 0 .. 1
        // The fireball swells for the first half, then rises and thins to smoke.
        const double grow = std::min(1.0, t * 2.0);
        const double fade = std::max(0.0, (t - 0.5) * 2.0);
        // As fade goes from 0 to 1 the centre rises from 62% to 37% of the height. The radius has
        // already reached its full 35 by then, from 8 in the first frame.
        const QPointF centre(kBlastWidth / 2.0, kBlastHeight * (0.62 - 0.25 * fade));
        const double radius = 8.0 + 27.0 * grow;
        QRadialGradient g(centre, radius);
        const int a = int(255 * (1.0 - 0.7 * fade));
        g.setColorAt(0.0, QColor(255, 255, int(200 * (1 - fade)), a));
        g.setColorAt(0.35, QColor(255, int(200 - 80 * fade), int(40 * fade), a));
        g.setColorAt(0.75, QColor(int(220 - 120 * fade), int(60 + 40 * fade), int(20 + 80 * fade), a));
        g.setColorAt(1.0, QColor(90, 90, 90, 0));
        p.setBrush(g);
        p.drawEllipse(centre, radius, radius * 1.15);
        // Sparks thrown out while it swells.
        if (fade == 0.0) {
            p.setBrush(QColor(255, 230, 120));
            for (int i = 0; i < 8; ++i) {
                // Eight sparks 45 degrees apart; the frame term turns the ring by 0.3 radians per
                // picture.
                const double ang = i * 3.14159265 / 4 + frame * 0.3;
                const double d = radius * 1.2;
                p.drawEllipse(QPointF(centre.x() + d * std::cos(ang), centre.y() + d * std::sin(ang)), 2.0, 2.0);
            }
        }
        // A column of smoke below the ball once it fades.
        if (fade > 0.0) {
            p.setBrush(QColor(110, 110, 110, int(160 * (1.0 - fade))));
            p.drawRect(QRectF(centre.x() - 6, centre.y() + radius * 0.8, 12, kBlastHeight - centre.y() - radius * 0.8));
        }
    }
    // Black is the transparent colour of the pictures.
    for (int y = 0; y < img.height(); ++y) {
        // The painter's block has closed before the pixels are edited directly. The mask ignores
        // alpha, so opaque black becomes transparent while the darkest non-black shade stays.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == 0) line[x] = 0;
    }
    return img;
}

}  // namespace

const std::array<QImage, kBlastFrames>& BlastPictures() {
    // Drawn once, at the first call; later calls and every repaint share the same images.
    static const std::array<QImage, kBlastFrames> pictures = [] {
        std::array<QImage, kBlastFrames> a;
        for (int i = 0; i < kBlastFrames; ++i) a[std::size_t(i)] = DrawBlast(i);
        return a;
    }();
    return pictures;
}

SeaBoardView::SeaBoardView(Source source, QWidget* parent) : QWidget(parent), src_(std::move(source)) {
    // Qt then skips erasing the background, so paintEvent has to cover the whole widget, which its
    // first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kWidth, kHeight);
}

std::pair<int, int> SeaBoardView::GridShown() const {
    const SeaBattle& g = src_.game();
    const std::uint8_t s = g.G.State;
    // Outside a game the board follows the options, so a changed grid size shows before a game has
    // copied it.
    if (s == gs_None || s == gs_Welcome || s == gs_GameOver) return {src_.optionRows(), src_.optionCols()};
    return {g.Rows(), g.Cols()};
}

// The position is taken from the cursor now and kept, so moving the cursor later does not drag the
// explosion along. Nothing appears until the next Tick; a call during a running blast starts it
// again from the first picture.
void SeaBoardView::StartBlast() {
    const SeaBattle& g = src_.game();
    const auto [rows, cols] = GridShown();
    const BoardGeometry geo(width(), height(), rows, cols);
    blastAt_ = geo.CellOrigin(g.G.CursorRow, g.G.CursorCol) + QPoint(geo.cell / 2 - 35, geo.cell / 2 - 35);
    blastFrame_ = 0;
    blastRunning_ = true;
}

void SeaBoardView::Tick() {
    if (blastRunning_) {
        // The last picture is still shown on the tick that ends the run; the tick after it sets
        // -1, which takes the picture away.
        blastShown_ = blastFrame_++;
        if (blastFrame_ >= kBlastFrames) blastRunning_ = false;
    } else {
        blastShown_ = -1;
    }
}

void SeaBoardView::Describe(PictureKey& key) const {
    const SeaBattle& game = src_.game();
    const TBattleGame& g = game.G;
    const ColorScheme& scheme = src_.scheme();
    for (int i = 1; i <= 4; ++i) key.add(scheme.colour(i));
    key.add(scheme.isBlackOnWhite());
    const auto [rows, cols] = GridShown();
    const std::uint8_t s = g.State;
    key.add(rows).add(cols).add(s).add(g.CursorRow).add(g.CursorCol);
    const TOceanGrid* grid = nullptr;
    if (s == gs_Player1Placing) grid = &g.Player1Ocean;
    else if (s == gs_Player2Placing) grid = &g.Player2Ocean;
    else if (s == gs_Player1Playing || s == gs_Player1Shooting) grid = &g.Player1Target;
    else if (s == gs_Player2Playing || s == gs_Player2Shooting) grid = &g.Player2Target;
    if (grid)
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k) key.add(grid->at(r, k).Content);
    if (s == gs_Player1Placing || s == gs_Player2Placing) key.addPlain(game.Floating);
    key.add(blastShown_);
    // The position outlasts the blast, so it counts only while a picture is shown; otherwise equal
    // boards would get different keys.
    if (blastShown_ >= 0) key.add(blastAt_.x()).add(blastAt_.y());
}

void SeaBoardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const SeaBattle& game = src_.game();
    const TBattleGame& g = game.G;
    const ColorScheme& scheme = src_.scheme();
    const QColor face = Colour(scheme.colour(1)), back = Colour(scheme.colour(2)), text = Colour(scheme.colour(3)),
                 hilite = Colour(scheme.colour(4));
    const QColor onHilite = scheme.isBlackOnWhite() ? Qt::white : Qt::black;
    const auto [rows, cols] = GridShown();
    const BoardGeometry geo(width(), height(), rows, cols);
    const int c = geo.cell, gap = geo.gap;

    p.fillRect(rect(), back);
    // Both are one pixel past the last cell: with cell 47, gap 2 and ten columns, right is 535 and
    // the last cell ends at 534. A QRect made from two points includes both corners, hence the + 1
    // in the line lengths below.
    const int right = c + cols * c + (cols - 1) * gap, bottom = c + rows * c + (rows - 1) * gap;
    p.fillRect(QRect(QPoint(c, c), QPoint(right, bottom)), face);
    p.setPen(back);
    p.drawRect(QRect(QPoint(c, c), QPoint(right, bottom)));
    // Each line fills the gap just before cell d: with cell 47 and gap 2 the first covers pixels
    // 94 and 95, and cell 1 starts at 96.
    for (int d = 1; d < rows; ++d) p.fillRect(QRect(c, d * (c + gap) + c - gap, right - c + 1, gap), back);
    for (int e = 1; e < cols; ++e) p.fillRect(QRect(e * (c + gap) + c - gap, c, gap, bottom - c + 1), back);

    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // Qt needs a pixel size above zero, which a tiny window would otherwise fail to give.
    font.setPixelSize(std::max(1, c * 3 / 4));
    p.setFont(font);
    p.setPen(text);
    for (int r = 0; r < rows; ++r)
        p.drawText(QRect(0, geo.CellOrigin(r, 0).y(), c, c), Qt::AlignCenter, QString(QChar('a' + r)));
    for (int k = 0; k < cols; ++k)
        p.drawText(QRect(geo.CellOrigin(0, k).x(), 0, c, c), Qt::AlignCenter, QString::number(k + 1));

    const std::uint8_t s = g.State;
    const bool playing = s == gs_Player1Playing || s == gs_Player2Playing || s == gs_Player1Shooting ||
                         s == gs_Player2Shooting;
    // While playing, the player's own target grid is used, never the opponent's ocean, so unhit
    // ships stay hidden. In the remaining states it stays null and the board is empty.
    const TOceanGrid* grid = nullptr;
    if (s == gs_Player1Placing) grid = &g.Player1Ocean;
    else if (s == gs_Player2Placing) grid = &g.Player2Ocean;
    else if (s == gs_Player1Playing || s == gs_Player1Shooting) grid = &g.Player1Target;
    else if (s == gs_Player2Playing || s == gs_Player2Shooting) grid = &g.Player2Target;

    // Filled before the letters, so that the letter in the active cell is drawn over the
    // highlight.
    if (playing && g.CursorRow < rows && g.CursorCol < cols)
        p.fillRect(QRect(geo.CellOrigin(g.CursorRow, g.CursorCol), QSize(c, c)), hilite);
    if (grid) {
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k) {
                const char x = grid->at(r, k).Content;
                // 'W' also marks cells not yet fired at; both stay blank.
                if (x == 'W') continue;
                const bool active = playing && r == g.CursorRow && k == g.CursorCol;
                p.setPen(active ? onHilite : text);
                p.drawText(QRect(geo.CellOrigin(r, k), QSize(c, c)), Qt::AlignCenter, QString(QChar(x)));
            }
    }
    if (s == gs_Player1Placing || s == gs_Player2Placing) {
        const TFloatingShip& f = game.Floating;
        p.setPen(onHilite);
        for (int i = 0; i < f.Length; ++i) {
            const int r = f.Row + (f.Orientation == kHorizontal ? 0 : i);
            const int k = f.Col + (f.Orientation == kHorizontal ? i : 0);
            // Cells past the edge are left out singly: a ship of length 5 lying across from column
            // 7 of 10 would show its first three cells.
            if (r >= rows || k >= cols) continue;
            const QRect cell(geo.CellOrigin(r, k), QSize(c, c));
            p.fillRect(cell, hilite);
            p.drawText(cell, Qt::AlignCenter, QString(QChar(f.Letter)));
        }
    }
    if (blastShown_ >= 0) p.drawImage(blastAt_, BlastPictures()[std::size_t(blastShown_)]);
}

}  // namespace korvane::seastrike
