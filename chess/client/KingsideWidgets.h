// The pictures and small windows of the chess program: the men drawn by our
// own code (the 210 x 70 piece sheet and any size for the board), the title
// picture, the captured-pieces panel, the colour panels, the palette images
// of the preset editor, and the dialogs (information, statistics,
// promotion, message log).
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <string>

class QListWidget;
class QPushButton;

namespace korvane::kingside {

struct TChessStatistics;

// ---------------------------------------------------------------- pictures

// Draws a man ("K" .. "p") into the rectangle.
void DrawMan(QPainter& painter, const QRectF& cell, char man);
// The piece sheet: black men on the upper row, white on the lower; columns
// king, queen, rook, bishop, knight, pawn; 35 pixels each.
const QImage& PieceSheet();
// A man's 35 x 35 picture cut from the sheet.
QImage ManPicture(char man);
// The palette image name of a man ("imgWK") and back ("." for a name
// that is none).
QString PaletteImageName(char man);
char PieceFromImageName(const QString& name);
// The control panel's title picture.
QImage TitlePicture();

inline constexpr int kCapturedWidth = 210;
inline constexpr int kCapturedHeight = 247;
inline constexpr std::uint32_t kCapturedBack = 33280;  // $00BBGGRR

QColor WinColour(std::uint32_t bgr);
std::uint32_t WinColourOf(const QColor& colour);

// --------------------------------------------------------- control panel

// The captured men: a 210 x 247 picture, cells of 35 pixels, six in a row,
// shown stretched into the panel.
class CapturedPiecesPanel : public QWidget {
public:
    explicit CapturedPiecesPanel(QWidget* parent);
    // The cell's top-left corner: x = (p mod 6) * 35, y = base + (p div 6) * 35.
    void DrawCapturedPiece(char letter, int position, bool whiteSide);
    void Clear();
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// A colour panel of the "Board Colors" group; a click opens the colour
// dialog.
class ColourPanel : public QLabel {
public:
    ColourPanel(QWidget* parent, std::function<void()> onClick);
    void SetColour(std::uint32_t bgr);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> onClick_;
};

// One of the twelve images of the preset palette.
class PaletteImage : public QLabel {
public:
    PaletteImage(QWidget* parent, char man, std::function<void(const QString& name)> onClick);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void(const QString&)> onClick_;
};

// ----------------------------------------------------------------- dialogs

// The information dialog: caption, prompt, OK. Closing stops the speech.
class InfoDialog : public QDialog {
public:
    InfoDialog(QWidget* parent, const QString& caption, const QString& prompt, std::function<void()> stopSpeech);
    QLabel* lblPrompt = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void done(int result) override;

private:
    std::function<void()> stopSpeech_;
};

// "Kingside Statistics": the counters, OK and Reset.
class StatisticsDialog : public QDialog {
public:
    StatisticsDialog(QWidget* parent, TChessStatistics& stats, std::function<void()> save);
    void Fill();
    QLabel* lblPlayed = nullptr;
    QLabel* lblWon = nullptr;
    QLabel* lblPercentage = nullptr;
    QLabel* lblPlayedWhite = nullptr;
    QLabel* lblWonWhite = nullptr;
    QLabel* lblPlayedBlack = nullptr;
    QLabel* lblWonBlack = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnReset = nullptr;

private:
    TChessStatistics& stats_;
    std::function<void()> save_;
};

// "Select your promotion piece": the four men of the side, the queen chosen.
class PromotionDialog : public QDialog {
public:
    PromotionDialog(QWidget* parent, bool white);
    char Choice() const { return choice_; }
    void Choose(char letter);
    QLabel* Image(char letter) const;
    QPushButton* btnOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* panel_ = nullptr;
    std::vector<std::pair<char, QLabel*>> images_;
    char choice_ = 'q';
};

// "Message Log": every command and reply while it is open.
class MessageLog : public QDialog {
public:
    explicit MessageLog(QWidget* parent);
    void Add(const QString& line);
    QListWidget* lstMessages = nullptr;
    QPushButton* btnClear = nullptr;
    // While set, closing by the window frame is refused.
    bool KeepOpen = true;
    // The keys pressed while the log has the keyboard: they are the game's.
    std::function<void(const QKeyEvent&)> forwardKey;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace korvane::kingside
