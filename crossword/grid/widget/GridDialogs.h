// The four building windows of the crossword grid: the word choice, the
// clue entry, the phrase format and the skeleton choice.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <vector>

class QListWidget;
class QPushButton;
class QPlainTextEdit;
class QLineEdit;
class QScrollArea;
class QTreeView;
class QFileSystemModel;

namespace xword {

class TXWordGrid;

// "Select a word": a sorted list, OK (enabled while a word is selected),
// Cancel and the number of words.
class TfrmSuggest : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSuggest(QWidget* parent = nullptr);
    void SetWords(const std::vector<std::string>& words);
    std::string SelectedWord() const;
    QListWidget* lstWords;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QLabel* pnlCount;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void lstWordsClick();
};

// " Enter a clue": the grid's prompt, the word, the clue memo; OK, Cancel
// and Change (which closes with the retry result).
class TfrmClue : public QDialog {
    Q_OBJECT
public:
    static constexpr int mrRetry = 4;
    explicit TfrmClue(QWidget* parent = nullptr);
    QLabel* pnlCluePrompt;
    QLabel* labWord;
    QPlainTextEdit* memClue;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnChange;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// "Format Phrase": the word in an upper-case edit box, to be laid out with
// blanks and hyphens before it goes into the dictionary.
class TfrmFormat : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFormat(QWidget* parent = nullptr);
    QLineEdit* edtWordPhrase;
    QPushButton* btnAdd;
    QPushButton* btnCancel;
};

// "Load a Skeleton": pictures of every skeleton file (*.xsk) of a folder;
// a click on one loads it into the grid.
class TfrmLoadSkeleton : public QDialog {
    Q_OBJECT
public:
    TfrmLoadSkeleton(const QString& initialDir, TXWordGrid* grid, QWidget* parent = nullptr);
    ~TfrmLoadSkeleton() override;

    void SetDirectory(const QString& dir);   // a folder change: every preview replaced
    QString Directory() const { return directory_; }
    QString ChosenFile() const { return chosen_; }
    int ImagesPerRow() const { return imagesPerRow_; }
    const std::vector<QLabel*>& SkeletonList() const { return skeletonList_; }
    const std::vector<QLabel*>& LabelList() const { return labelList_; }
    void SkeletonPicked(int index);

    // A 105 x 105 picture of a grid ("1" black), and the picture of a file
    // (blank when it is not a skeleton that can be drawn).
    static QImage DrawSkeletonPreview(int rows, int cols, const std::string& grid);
    static QImage ReadSkeletonPreview(const QString& fileName);

    QPushButton* btnCancel;
    QTreeView* lstDirectoryList;
    QScrollArea* scrSkeletonList;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ListSkeletons();
    void ClearSkeletonPictures();

    TXWordGrid* grid_;
    QString directory_;
    QString chosen_;
    QStringList files_;
    int imagesPerRow_ = 1;
    std::vector<QLabel*> skeletonList_;
    std::vector<QLabel*> labelList_;
    QFileSystemModel* folders_;
    QWidget* canvas_;
};

// A label that reports clicks (the skeleton previews).
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace xword
