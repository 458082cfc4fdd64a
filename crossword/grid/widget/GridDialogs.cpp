/*
 * Lays out four dialogs and wires their buttons to the dialog result; the caller fills the widgets
 * beforehand and reads the answer from them afterwards. The skeleton dialog does more work: a
 * folder change goes through SetDirectory to ListSkeletons, which reads each file, draws its
 * picture and places it on the canvas of the scroll box. A click on a picture comes back as an
 * index to SkeletonPicked, which loads that file and closes the dialog. The file list and the two
 * label lists share that index, so they are emptied and refilled together.
 */
#include "GridDialogs.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeView>
#include <QVBoxLayout>

#include "GridText.h"
#include "TextUtil.h"
#include "XWordGrid.h"

namespace xword {

namespace {
constexpr int kPreview = 105;      // a preview picture is 105 x 105 pixels
constexpr int kPreviewStep = 110;  // across a row
constexpr int kPreviewRow = 130;   // down the rows

// The size is given in pixels, not points, so the text keeps its height whatever the screen's
// resolution setting.
QFont PixelFont(const char* family, int pixels, bool bold = false) {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// CustomizeWindowHint switches off the default window decorations, so just the title bar asked for
// here remains, without a close button. The fixed-size hint has an effect on Windows alone.
Qt::WindowFlags FixedDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
}
}  // namespace

// ---------------------------------------------------------------- word choice

TfrmSuggest::TfrmSuggest(QWidget* parent) : QDialog(parent, FixedDialogFlags()) {
    setWindowTitle("Select a word");
    lstWords = new QListWidget(this);
    // With sorting on, the list orders the words itself, so the order in which SetWords receives
    // them is not kept.
    lstWords->setSortingEnabled(true);
    lstWords->setFont(PixelFont("Courier New", 13));
    btnOK = new QPushButton("OK", this);
    btnCancel = new QPushButton("Cancel", this);
    pnlCount = new QLabel(this);
    pnlCount->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlCount->setAlignment(Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlCount);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstWords);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstWords, &QListWidget::itemSelectionChanged, this, &TfrmSuggest::lstWordsClick);
    // A double click accepts at once; its first click has already selected the word, so
    // SelectedWord finds it.
    connect(lstWords, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(260, 320);
}

// Replaces the whole list. Latin-1 maps each byte to one character, and SelectedWord converts the
// same way back, so accented letters return as the bytes that came in.
void TfrmSuggest::SetWords(const std::vector<std::string>& words) {
    lstWords->clear();
    for (const auto& w : words) lstWords->addItem(QString::fromLatin1(w.c_str()));
}

// Gives an empty string when nothing is selected, which the caller has to expect after a cancel.
std::string TfrmSuggest::SelectedWord() const {
    const auto items = lstWords->selectedItems();
    return items.isEmpty() ? std::string() : items.first()->text().toLatin1().toStdString();
}

// The OK button and the count are brought up to date when the window is shown, so SetWords has to
// be called before that for the count to match the list.
void TfrmSuggest::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    lstWordsClick();
    pnlCount->setText(QString::number(lstWords->count()));
}

void TfrmSuggest::lstWordsClick() { btnOK->setEnabled(!lstWords->selectedItems().isEmpty()); }

// ---------------------------------------------------------------- clue entry

TfrmClue::TfrmClue(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(" Enter a clue");
    pnlCluePrompt = new QLabel(this);
    pnlCluePrompt->setFrameStyle(QFrame::Panel | QFrame::Raised);
    labWord = new QLabel(this);
    memClue = new QPlainTextEdit(this);
    memClue->setFont(PixelFont("Comic Sans MS", 13));
    // The memo would take Return as a new line; the filter lets the dialog see the key first.
    memClue->installEventFilter(this);
    btnOK = new QPushButton("&OK", this);
    btnCancel = new QPushButton("Cancel", this);
    btnChange = new QPushButton("&Change", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnChange);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlCluePrompt);
    layout->addWidget(labWord);
    layout->addWidget(memClue);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Closes with 4, distinct from QDialog's Rejected (0) and Accepted (1), so the caller can tell
    // a wish to change the word from OK and Cancel.
    connect(btnChange, &QPushButton::clicked, this, [this] { done(mrRetry); });
    resize(420, 200);
}

void TfrmClue::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    memClue->setFocus();
}

// Sees the memo's key presses before the memo does. Returning true swallows a key; all other
// events go on to the base class and then to the memo.
bool TfrmClue::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memClue && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Both the main Return key and the keypad's Enter close the dialog as OK. Modifiers are
        // not looked at, so Shift+Return does the same and a clue typed here stays on one line.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
        // Ctrl with a letter selects the whole clue first, so Ctrl+C copies
        // all of it; the memo then handles the key.
        if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
            memClue->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- phrase format

TfrmFormat::TfrmFormat(QWidget* parent) : QDialog(parent, FixedDialogFlags()) {
    setWindowTitle("Format Phrase");
    auto* l1 = new QLabel("Before adding this word to the dictionary,", this);
    auto* l2 = new QLabel("you might want to add spaces, hyphens or other punctuation.", this);
    edtWordPhrase = new QLineEdit(this);
    edtWordPhrase->setFont(PixelFont("MS Sans Serif", 16, true));
    // textEdited is emitted for the user's typing but not for setText, so the call below does not
    // set this handler off again. Text put in by code is therefore not turned into upper case
    // here.
    connect(edtWordPhrase, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end; without restoring the position, a hyphen typed in
        // the middle of a word would throw the cursor behind the last letter.
        const int at = edtWordPhrase->cursorPosition();
        edtWordPhrase->setText(text.toUpper());
        edtWordPhrase->setCursorPosition(at);
    });
    btnAdd = new QPushButton("&Add to dictionary", this);
    // As the default button it is also pressed by Return in the edit box.
    btnAdd->setDefault(true);
    btnCancel = new QPushButton("&Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(l1);
    layout->addWidget(l2);
    layout->addWidget(edtWordPhrase);
    layout->addLayout(buttons);
    connect(btnAdd, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// ---------------------------------------------------------------- skeleton choice

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The signal follows the release of whichever mouse button was pressed on the label.
    QLabel::mouseReleaseEvent(event);
    emit clicked();
}

TfrmLoadSkeleton::TfrmLoadSkeleton(const QString& initialDir, TXWordGrid* grid, QWidget* parent)
    : QDialog(parent), grid_(grid) {
    setWindowTitle("Load a Skeleton");
    setFont(QFont("Comic Sans MS"));
    btnCancel = new QPushButton("&Cancel", this);
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path makes the model cover the whole file system, so folders on any drive can
    // be chosen.
    folders_->setRootPath("");
    lstDirectoryList = new QTreeView(this);
    lstDirectoryList->setModel(folders_);
    // Column 0 holds the folder name; the size, type and date columns are hidden.
    for (int c = 1; c < folders_->columnCount(); ++c) lstDirectoryList->hideColumn(c);
    lstDirectoryList->header()->hide();
    lstDirectoryList->setMaximumHeight(140);
    scrSkeletonList = new QScrollArea(this);
    // The canvas keeps the size that ListSkeletons gives it, and the scroll bars follow from that
    // size.
    scrSkeletonList->setWidgetResizable(false);
    scrSkeletonList->setFrameStyle(QFrame::NoFrame);
    // Created without a parent because setWidget hands it over to the scroll box, which deletes
    // it.
    canvas_ = new QWidget;
    scrSkeletonList->setWidget(canvas_);
    auto* top = new QHBoxLayout;
    top->addWidget(lstDirectoryList, 1);
    top->addWidget(btnCancel, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(scrSkeletonList, 1);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstDirectoryList, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { SetDirectory(folders_->filePath(index)); });
    // The size must be set before the first listing: while the dialog is hidden, ListSkeletons
    // takes the dialog's own width. 476 pixels give (476 - 20) / 110 = 4 pictures a row.
    resize(476, 420);
    SetDirectory(initialDir);
}

// The labels are children of the canvas. Deleting them here takes them off it, so the canvas does
// not delete them a second time.
TfrmLoadSkeleton::~TfrmLoadSkeleton() { ClearSkeletonPictures(); }

// Selecting the folder in the tree by code does not emit clicked, so this does not call itself. A
// folder the model cannot find leaves the tree as it is, but the pictures are still replaced.
void TfrmLoadSkeleton::SetDirectory(const QString& dir) {
    directory_ = dir;
    const QModelIndex index = folders_->index(dir);
    if (index.isValid()) {
        lstDirectoryList->setCurrentIndex(index);
        lstDirectoryList->scrollTo(index);
    }
    ListSkeletons();
}

void TfrmLoadSkeleton::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int perRow = std::max(1, (scrSkeletonList->width() - 20) / kPreviewStep);
    // The pictures are read and placed again just when the number that fits in a row changes, not
    // on every pixel of a drag.
    if (perRow != imagesPerRow_ && !files_.isEmpty()) ListSkeletons();
}

void TfrmLoadSkeleton::ClearSkeletonPictures() {
    for (QLabel* l : skeletonList_) delete l;
    for (QLabel* l : labelList_) delete l;
    skeletonList_.clear();
    labelList_.clear();
}

void TfrmLoadSkeleton::ListSkeletons() {
    ClearSkeletonPictures();
    files_.clear();
    QDir dir(directory_);
    for (const QString& name : dir.entryList({"*.xsk"}, QDir::Files, QDir::Name)) files_ << dir.filePath(name);
    // An empty folder shrinks the canvas to nothing, so no scroll bars stay behind from the folder
    // before. imagesPerRow_ keeps its last value.
    if (files_.isEmpty()) {
        canvas_->resize(0, 0);
        return;
    }
    // The scroll box fills the window's width before the window is shown.
    const int boxWidth = isVisible() ? scrSkeletonList->width() : width();
    // Never less than 1, since the row arithmetic below divides by it.
    imagesPerRow_ = std::max(1, (boxWidth - 20) / kPreviewStep);
    // Rounds up: 10 files at 4 a row need (10 + 3) / 4 = 3 rows, on a canvas of 450 x 400 pixels.
    const int rowsNeeded = (static_cast<int>(files_.size()) + imagesPerRow_ - 1) / imagesPerRow_;
    canvas_->resize(imagesPerRow_ * kPreviewStep + 10, rowsNeeded * kPreviewRow + 10);
    for (int i = 0; i < files_.size(); ++i) {
        // File 5 at 4 a row stands in column 1 of row 1: left 115, top 135. Its name goes to 240,
        // right below the picture's 105 pixels.
        const int left = (i % imagesPerRow_) * kPreviewStep + 5;
        const int row = i / imagesPerRow_;
        auto* picture = new TClickLabel(canvas_);
        picture->setGeometry(left, row * kPreviewRow + 5, kPreview, kPreview);
        picture->setPixmap(QPixmap::fromImage(ReadSkeletonPreview(files_[i])));
        picture->setProperty("tag", i);
        connect(picture, &TClickLabel::clicked, this, [this, i] { SkeletonPicked(i); });
        // A child added to a parent that is already visible stays hidden until it is shown itself.
        picture->show();
        auto* label = new QLabel(canvas_);
        label->setFont(QFont("Comic Sans MS"));
        label->setText(QString::fromStdString(korvane::FileNameNoExt(files_[i].toStdString())));
        label->move(left, row * kPreviewRow + 110);
        label->adjustSize();
        label->show();
        skeletonList_.push_back(picture);
        labelList_.push_back(label);
        // The previews appear one by one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QImage TfrmLoadSkeleton::DrawSkeletonPreview(int rows, int cols, const std::string& grid) {
    QImage image(kPreview, kPreview, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, kPreview - 1, kPreview - 1);
    if (rows < 1 || cols < 1) return image;
    // Whole pixels per square: 15 rows give 7 and fill the picture exactly, while 31 give 3, which
    // leaves a white strip of 12 pixels after the last square.
    const int ch = kPreview / rows, cw = kPreview / cols;
    for (int k = 1; k < rows; ++k) p.drawLine(0, ch * k, kPreview - 1, ch * k);
    for (int k = 1; k < cols; ++k) p.drawLine(cw * k, 0, cw * k, kPreview - 1);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            // Rows and columns count from 1, the string from 0: row 2, column 3 of a grid 15 wide
            // is index 17. Squares beyond the end of a short string stay white.
            const std::size_t i = static_cast<std::size_t>((r - 1) * cols + c - 1);
            if (i < grid.size() && grid[i] == '1')
                p.fillRect(QRect(QPoint((c - 1) * cw, (r - 1) * ch), QPoint(c * cw, r * ch)), Qt::black);
        }
    return image;
}

QImage TfrmLoadSkeleton::ReadSkeletonPreview(const QString& fileName) {
    QImage blank(kPreview, kPreview, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const auto text = ReadSmallFile(fileName.toStdString(), 1u << 20);
    if (!text) return blank;
    const auto lines = SplitLines(*text);
    // The first line has to be the exact format mark. Indices 3 and 4 hold rows and columns, and
    // the grid lines start at index 5.
    if (lines.empty() || lines[0] != "TXWordGrid3" || lines.size() < 5) return blank;
    const auto rows = ParseInt(lines[3]), cols = ParseInt(lines[4]);
    // A size that is not a positive whole number (or more than the grid
    // takes), or fewer grid lines than announced: a blank picture.
    if (!rows || !cols || *rows < 1 || *cols < 1 || *rows > MaxGridSize || *cols > MaxGridSize) return blank;
    // A grid of 15 rows needs at least 20 lines. The range check above comes first, so this sum
    // can neither overflow nor turn negative.
    if (lines.size() < static_cast<std::size_t>(5 + *rows)) return blank;
    std::string grid;
    for (int r = 0; r < *rows; ++r) grid += lines[static_cast<std::size_t>(5 + r)];
    return DrawSkeletonPreview(*rows, *cols, grid);
}

void TfrmLoadSkeleton::SkeletonPicked(int index) {
    if (index < 0 || index >= files_.size()) return;
    const QString file = files_[index];
    // When the load fails the dialog stays open and chosen_ is unchanged, so another picture can
    // be tried. Without a grid the file is just recorded for ChosenFile.
    if (grid_ && !grid_->LoadFromFile(file.toStdString())) return;
    chosen_ = file;
    accept();
}

}  // namespace xword
