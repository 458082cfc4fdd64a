/*
 * Draws the chess men as vector shapes and supplies the widgets built on them: the captured-men
 * panel, clickable colour and piece labels, and the dialogs for information, statistics, promotion
 * and messages. DrawMan is the one source of the figures; PieceSheet paints them once into a
 * shared sheet, and ManPicture cuts single men out of it for the captured panel, the palette
 * labels and the promotion choice. A man is a letter throughout, upper case for White and lower
 * case for Black. Widgets report back through std::function callbacks, which are tested before the
 * call because an empty one would throw.
 */
#include "KingsideWidgets.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cctype>

#include "KingsideRecords.h"

namespace korvane::kingside {

// ---------------------------------------------------------------- pictures

namespace {

// Points are fractions of the cell, with (0, 0) at the top left and y growing downwards, so one
// set of numbers serves every cell size. In a 35 by 35 cell at (35, 0) the point (0.4, 0.42) lands
// on (49, 14.7).
QPolygonF Scaled(const QRectF& cell, std::initializer_list<QPointF> points) {
    QPolygonF poly;
    for (const QPointF& p : points) poly << QPointF(cell.left() + p.x() * cell.width(), cell.top() + p.y() * cell.height());
    return poly;
}

// Takes two opposite corners as fractions of the cell, while QRectF wants a width and height,
// hence the differences. The base (0.2, 0.8, 0.8, 0.9) in a 35-pixel cell at the origin becomes x
// 7, y 28, width 21, height 3.5.
QRectF Part(const QRectF& cell, double x0, double y0, double x1, double y1) {
    return QRectF(cell.left() + x0 * cell.width(), cell.top() + y0 * cell.height(), (x1 - x0) * cell.width(),
                  (y1 - y0) * cell.height());
}

}  // namespace

// Paints over whatever the cell already holds and fills no background, so the square's colour
// shows around the man. Shapes are drawn from the bottom layer up: each has its own fill and
// outline, and a later one covers the edge of an earlier one, as the pawn's head covers the top of
// its body. Changing the order changes the picture.
void DrawMan(QPainter& p, const QRectF& cell, char man) {
    const char kind = char(std::tolower(static_cast<unsigned char>(man)));
    // A letter that is no man, such as the '.' of an empty square, leaves before save(), so save
    // and restore stay paired.
    if (std::string("kqrbnp").find(kind) == std::string::npos) return;
    const bool white = std::isupper(static_cast<unsigned char>(man));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = white ? QColor(250, 248, 240) : QColor(25, 25, 25);
    const QColor line = white ? QColor(0, 0, 0) : QColor(225, 225, 225);
    // The outline grows with the cell but does not fall below one pixel: about 1.46 at 35 pixels,
    // and 1 for widths up to 24.
    QPen pen(line, std::max(1.0, cell.width() / 24.0));
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(fill);
    // Every man stands on the same base.
    p.drawRoundedRect(Part(cell, 0.2, 0.8, 0.8, 0.9), cell.width() * 0.03, cell.height() * 0.03);
    switch (kind) {
    case 'p':
        p.drawPolygon(Scaled(cell, {{0.4, 0.42}, {0.6, 0.42}, {0.68, 0.8}, {0.32, 0.8}}));
        p.drawEllipse(Part(cell, 0.37, 0.2, 0.63, 0.46));
        break;
    case 'r':
        p.drawPolygon(Scaled(cell, {{0.32, 0.38}, {0.68, 0.38}, {0.7, 0.8}, {0.3, 0.8}}));
        p.drawPolygon(Scaled(cell, {{0.25, 0.16}, {0.35, 0.16}, {0.35, 0.24}, {0.45, 0.24}, {0.45, 0.16}, {0.55, 0.16},
                                    {0.55, 0.24}, {0.65, 0.24}, {0.65, 0.16}, {0.75, 0.16}, {0.75, 0.38}, {0.25, 0.38}}));
        break;
    case 'b': {
        p.drawPolygon(Scaled(cell, {{0.4, 0.6}, {0.6, 0.6}, {0.68, 0.8}, {0.32, 0.8}}));
        QPainterPath mitre;
        // Scaled with a single point and [0] is the way to place one point in the cell. The
        // outline starts and ends at (0.5, 0.16), which closes the shape without a closing line.
        mitre.moveTo(Scaled(cell, {{0.5, 0.16}})[0]);
        mitre.cubicTo(Scaled(cell, {{0.72, 0.3}})[0], Scaled(cell, {{0.7, 0.56}})[0], Scaled(cell, {{0.6, 0.62}})[0]);
        mitre.lineTo(Scaled(cell, {{0.4, 0.62}})[0]);
        mitre.cubicTo(Scaled(cell, {{0.3, 0.56}})[0], Scaled(cell, {{0.28, 0.3}})[0], Scaled(cell, {{0.5, 0.16}})[0]);
        p.drawPath(mitre);
        p.drawEllipse(Part(cell, 0.45, 0.07, 0.55, 0.17));
        p.drawLine(Scaled(cell, {{0.5, 0.3}})[0], Scaled(cell, {{0.5, 0.48}})[0]);
        p.drawLine(Scaled(cell, {{0.42, 0.39}})[0], Scaled(cell, {{0.58, 0.39}})[0]);
        break;
    }
    case 'n':
        p.drawPolygon(Scaled(cell, {{0.3, 0.8}, {0.38, 0.58}, {0.26, 0.56}, {0.2, 0.46}, {0.42, 0.24}, {0.46, 0.12},
                                    {0.54, 0.2}, {0.7, 0.32}, {0.76, 0.54}, {0.74, 0.8}}));
        // The eye takes the outline colour, since in the body's own fill only its thin rim would
        // show. The brush change ends with restore().
        p.setBrush(line);
        p.drawEllipse(Part(cell, 0.43, 0.3, 0.49, 0.36));
        break;
    case 'q':
        p.drawPolygon(Scaled(cell, {{0.26, 0.7}, {0.16, 0.3}, {0.35, 0.5}, {0.41, 0.22}, {0.5, 0.46}, {0.59, 0.22},
                                    {0.65, 0.5}, {0.84, 0.3}, {0.74, 0.7}}));
        p.drawRect(Part(cell, 0.26, 0.7, 0.74, 0.8));
        // The four balls share the x values of the crown's points above, so the two lists must
        // change together.
        for (double x : {0.16, 0.41, 0.59, 0.84}) p.drawEllipse(QPointF(Scaled(cell, {{x, 0.26}})[0]), cell.width() * 0.05, cell.height() * 0.05);
        break;
    case 'k':
        p.drawPolygon(Scaled(cell, {{0.28, 0.7}, {0.2, 0.42}, {0.36, 0.34}, {0.5, 0.44}, {0.64, 0.34}, {0.8, 0.42},
                                    {0.72, 0.7}}));
        p.drawRect(Part(cell, 0.28, 0.7, 0.72, 0.8));
        p.drawRect(Part(cell, 0.46, 0.08, 0.54, 0.4));
        p.drawRect(Part(cell, 0.38, 0.15, 0.62, 0.23));
        break;
    }
    p.restore();
}

// The sheet is built on the first call and kept until the program ends. It has six columns of 35
// pixels in the order k, q, r, b, n, p, with Black in the row at y 0 and White in the row at y 35.
// ManPicture relies on this order and layout.
const QImage& PieceSheet() {
    static const QImage sheet = [] {
        QImage img(210, 70, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        const std::string order = "kqrbnp";
        for (int col = 0; col < 6; ++col) {
            DrawMan(p, QRectF(col * 35, 0, 35, 35), order[std::size_t(col)]);
            DrawMan(p, QRectF(col * 35, 35, 35, 35), char(std::toupper(order[std::size_t(col)])));
        }
        return img;
    }();
    return sheet;
}

// Finds the column by the letter's place in the same order string as PieceSheet and the row by its
// case: 'N' has index 4 and is white, so the cut starts at (140, 35). An unknown letter gives a
// null image.
QImage ManPicture(char man) {
    const std::string order = "kqrbnp";
    const auto col = order.find(char(std::tolower(static_cast<unsigned char>(man))));
    if (col == std::string::npos) return {};
    const int row = std::isupper(static_cast<unsigned char>(man)) ? 1 : 0;
    return PieceSheet().copy(int(col) * 35, row * 35, 35, 35);
}

// The letter's case turns into W or B and the kind is written in upper case: 'n' gives "imgBN" and
// 'N' gives "imgWN". PieceFromImageName is the reverse and must know every name made here.
QString PaletteImageName(char man) {
    return QStringLiteral("img") + (std::isupper(static_cast<unsigned char>(man)) ? 'W' : 'B') +
           QChar(std::toupper(static_cast<unsigned char>(man)));
}

char PieceFromImageName(const QString& name) {
    static const char* names[] = {"imgBK", "imgBQ", "imgBR", "imgBB", "imgBN", "imgBP",
                                  "imgWK", "imgWQ", "imgWR", "imgWB", "imgWN", "imgWP"};
    // Runs parallel to the names above, entry by entry: "imgWQ" is at index 7, and so is 'Q'. A
    // name not in the list gives '.', the mark of an empty square in the board text.
    static const char men[] = "kqrbnpKQRBNP";
    for (int i = 0; i < 12; ++i)
        if (name == QLatin1String(names[i])) return men[i];
    return '.';
}

QImage TitlePicture() {
    QImage img(210, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(128, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawMan(p, QRectF(2, 2, 36, 36), 'K');
    DrawMan(p, QRectF(172, 2, 36, 36), 'k');
    QFont f(QStringLiteral("Arial"), 15, QFont::Bold, true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 0));
    // The text box fills the gap between the two kings, from x 38, where the left one ends, to
    // 172, where the right one begins.
    p.drawText(QRect(38, 0, 134, 40), Qt::AlignCenter, QStringLiteral("Kingside"));
    return img;
}

// The lowest byte is red and the third is blue, the reverse of the usual RRGGBB order. The default
// light colour 8716287 is 0x84FFFF, which gives red 255, green 255, blue 132.
QColor WinColour(std::uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// Alpha is dropped and the top byte stays 0, as TChessOptions::Valid demands of a stored colour.
std::uint32_t WinColourOf(const QColor& c) {
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

// ------------------------------------------------------- captured pieces

CapturedPiecesPanel::CapturedPiecesPanel(QWidget* parent)
    : QWidget(parent), picture_(kCapturedWidth, kCapturedHeight, QImage::Format_ARGB32_Premultiplied) {
    picture_.fill(QColor(128, 0, 0));
    QPainter p(&picture_);
    p.setPen(QColor(255, 255, 0));
    p.setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold, true));
    p.drawText(QRect(0, 114, kCapturedWidth, 19), Qt::AlignCenter, QStringLiteral("Captured men"));
    // Clear opens a painter of its own on the same image, and Qt allows only one active painter on
    // a device, so this one must end first.
    p.end();
    Clear();
}

// Men of the viewer's own colour go to the lower block, the others to the upper one. Position
// counts from 0, six to a row: 7 lies at x 35, one row below the block's top. Each block has three
// rows, so positions 0 to 17 fit. 'S' or 's' blanks a cell, its case choosing the block as a man's
// does. The pictures are transparent around the man, so a cell must be blanked before another man
// replaces the one in it.
void CapturedPiecesPanel::DrawCapturedPiece(char letter, int position, bool whiteSide) {
    const bool whiteMan = std::isupper(static_cast<unsigned char>(letter));
    const int base = whiteMan == whiteSide ? 133 : 9;
    const QRect cell((position % 6) * 35, base + (position / 6) * 35, 35, 35);
    QPainter p(&picture_);
    if (letter == 'S' || letter == 's') {
        p.fillRect(cell, WinColour(kCapturedBack));
    } else {
        p.drawImage(cell.topLeft(), ManPicture(letter));
    }
    p.end();
    update();
}

void CapturedPiecesPanel::Clear() {
    QPainter p(&picture_);
    // QRect built from two points includes both corners: 0 to 209 is six cells of 35, and 9 to 113
    // is three. The caption strip between the blocks is left as the constructor painted it.
    p.fillRect(QRect(QPoint(0, 9), QPoint(209, 113)), WinColour(kCapturedBack));
    p.fillRect(QRect(QPoint(0, 133), QPoint(209, 237)), WinColour(kCapturedBack));
    p.end();
    update();
}

// The image itself holds the panel's state, so a repaint needs no list of men. It is stretched to
// the widget's present size.
void CapturedPiecesPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(rect(), picture_);
}

// ------------------------------------------------------- colour panels

ColourPanel::ColourPanel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), onClick_(std::move(onClick)) {
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setCursor(Qt::PointingHandCursor);
}

// The colour shows only because the constructor turned on autoFillBackground, which paints the
// palette's Window colour.
void ColourPanel::SetColour(std::uint32_t bgr) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WinColour(bgr));
    setPalette(pal);
}

void ColourPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled() && onClick_) onClick_();
}

PaletteImage::PaletteImage(QWidget* parent, char man, std::function<void(const QString&)> onClick)
    : QLabel(parent), onClick_(std::move(onClick)) {
    // The object name carries the man's identity: a click passes this name on, and
    // PieceFromImageName turns it back into a letter. Renaming the object would break that.
    setObjectName(PaletteImageName(man));
    setPixmap(QPixmap::fromImage(ManPicture(man)));
    setScaledContents(true);
    setCursor(Qt::PointingHandCursor);
}

void PaletteImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClick_) onClick_(objectName());
}

// ----------------------------------------------------------------- dialogs

InfoDialog::InfoDialog(QWidget* parent, const QString& caption, const QString& prompt, std::function<void()> stopSpeech)
    : QDialog(parent), stopSpeech_(std::move(stopSpeech)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    lblPrompt = new QLabel(prompt, this);
    lblPrompt->setWordWrap(true);
    lblPrompt->setMinimumWidth(300);
    layout->addWidget(lblPrompt);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    layout->addWidget(btnOK, 0, Qt::AlignCenter);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// OK, Escape and the window's close button all end in done(), so overriding it stops the speech
// however the dialog is closed.
void InfoDialog::done(int result) {
    if (stopSpeech_) stopSpeech_();
    QDialog::done(result);
}

StatisticsDialog::StatisticsDialog(QWidget* parent, TChessStatistics& stats, std::function<void()> save)
    : QDialog(parent), stats_(stats), save_(std::move(save)) {
    setWindowTitle(QStringLiteral("Kingside Statistics"));
    auto* layout = new QVBoxLayout(this);
    // The loop goes over the addresses of the member pointers so that it can set them; the order
    // here is the order on screen. Fill writes to all seven labels and may run only after this.
    for (QLabel** l : {&lblPlayed, &lblWon, &lblPercentage, &lblPlayedWhite, &lblWonWhite, &lblPlayedBlack, &lblWonBlack}) {
        *l = new QLabel(this);
        layout->addWidget(*l);
    }
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnReset = new QPushButton(QStringLiteral("&Reset"), this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnReset);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnReset, &QPushButton::clicked, this, [this] {
        // The counters go to zero before save_ runs, because the callback is given no values, and
        // the labels are refreshed last.
        stats_ = TChessStatistics{};
        if (save_) save_();
        Fill();
    });
    Fill();
}

void StatisticsDialog::Fill() {
    const auto n = [](int v) { return QString::number(v); };
    lblPlayed->setText(QStringLiteral("Games played : ") + n(stats_.Played()));
    lblWon->setText(QStringLiteral("Games won : ") + n(stats_.Won()));
    lblPercentage->setText(stats_.Played() > 0
                               ? QStringLiteral("Percentage games won : ") + n(stats_.Percentage()) + QStringLiteral(" %")
                               : QStringLiteral("Percentage games won : 0"));
    lblPlayedWhite->setText(QStringLiteral("Games played as White : ") + n(stats_.PlayedAsWhite));
    lblWonWhite->setText(QStringLiteral("Games won as White : ") + n(stats_.WonAsWhite));
    lblPlayedBlack->setText(QStringLiteral("Games played as Black : ") + n(stats_.PlayedAsBlack));
    lblWonBlack->setText(QStringLiteral("Games won as Black : ") + n(stats_.WonAsBlack));
}

PromotionDialog::PromotionDialog(QWidget* parent, bool white) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    panel_ = new QWidget(this);
    panel_->setAutoFillBackground(true);
    outer->addWidget(panel_);
    auto* layout = new QVBoxLayout(panel_);
    auto* title = new QLabel(QStringLiteral("Select your promotion piece"), panel_);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* row = new QHBoxLayout;
    for (char letter : {'q', 'r', 'b', 'n'}) {
        auto* img = new QLabel(panel_);
        img->setPixmap(QPixmap::fromImage(ManPicture(white ? char(std::toupper(letter)) : letter)));
        img->setScaledContents(true);
        img->setMinimumSize(35, 35);
        img->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        img->installEventFilter(this);
        // The lower-case letter is stored for either colour, so Choose and Image work with 'q',
        // 'r', 'b' and 'n' even when the pictures are white.
        images_.emplace_back(letter, img);
        row->addWidget(img);
    }
    layout->addLayout(row, 1);
    btnOK = new QPushButton(QStringLiteral("OK"), panel_);
    btnOK->setDefault(true);
    layout->addWidget(btnOK, 0, Qt::AlignCenter);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(220, 130);
    // Needs images_ filled, since it draws the frame. With the queen chosen from the start, OK
    // without a click means a queen.
    Choose('q');
}

// The men not chosen get a border of the same width in the window's colour, so a picture does not
// shift or change size when the choice moves.
void PromotionDialog::Choose(char letter) {
    choice_ = letter;
    for (auto& [l, img] : images_) {
        img->setStyleSheet(l == letter ? QStringLiteral("border: 3px solid black;")
                                       : QStringLiteral("border: 3px solid %1;").arg(palette().window().color().name()));
    }
}

QLabel* PromotionDialog::Image(char letter) const {
    for (const auto& [l, img] : images_)
        if (l == letter) return img;
    return nullptr;
}

// Plain QLabels have no click signal, so their presses are caught here. The press only selects,
// with whichever mouse button, and is then passed on; OK is what accepts the dialog.
bool PromotionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (auto& [l, img] : images_)
            if (img == watched) Choose(l);
    }
    return QDialog::eventFilter(watched, event);
}

void PromotionDialog::showEvent(QShowEvent* event) {
    if (QWidget* main = parentWidget()) {
        // Half the main window's width, the panel's proportions kept.
        const int w = std::max(220, main->width() / 2);
        // Multiplying first matters in whole numbers, as 130 / 220 alone would be 0. A main window
        // 1000 wide gives 500 by 295; one narrower than 440 gives the minimum, 220 by 130.
        const int h = w * 130 / 220;
        resize(w, h);
        // The dialog is a window of its own, so move() takes screen coordinates and the parent's
        // centre must be mapped to them.
        const QPoint centre = main->mapToGlobal(main->rect().center());
        move(centre.x() - w / 2, centre.y() - h / 2);
    }
    QDialog::showEvent(event);
}

MessageLog::MessageLog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Message Log"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    lstMessages = new QListWidget(this);
    layout->addWidget(lstMessages);
    btnClear = new QPushButton(QStringLiteral("Clear messages"), this);
    layout->addWidget(btnClear);
    connect(btnClear, &QPushButton::clicked, lstMessages, &QListWidget::clear);
    // The list and the button never take the keyboard: every key reaches
    // this window, which hands it to the game.
    lstMessages->setFocusPolicy(Qt::NoFocus);
    btnClear->setFocusPolicy(Qt::NoFocus);
    resize(420, 360);
}

// QDialog's handler is not called, so Escape does not close the log and Enter does not press a
// button; both go to the game like other keys.
void MessageLog::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (forwardKey) forwardKey(*event);
}

void MessageLog::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // While a key is held, Qt sends repeated pairs of press and release. Repeated presses go
    // through but their releases are dropped, so the game sees a single release, when the key
    // really comes up.
    if (forwardKey && !event->isAutoRepeat()) forwardKey(*event);
}

void MessageLog::Add(const QString& line) {
    lstMessages->addItem(line);
    // Making the newest line the current one scrolls it into view.
    lstMessages->setCurrentRow(lstMessages->count() - 1);
}

void MessageLog::closeEvent(QCloseEvent* event) {
    if (KeepOpen) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Guards the other way out: QDialog closes through reject() as well as through a close event, so
// both must check KeepOpen.
void MessageLog::reject() {
    if (!KeepOpen) QDialog::reject();
}

}  // namespace korvane::kingside
