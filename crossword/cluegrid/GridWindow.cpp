/*
 * Shows the crossword grid in a window of its own while the main window keeps control of the
 * keyboard. The constructor sets up the grid widget, each showing starts a timer that activates
 * the main window again, and keys that still land here are passed on to it. A close request is
 * refused and turned into one on the main window, which has to outlive this object.
 */
#include "GridWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "CluegridForm.h"

namespace cluegrid {

TfrmGrid::TfrmGrid(TfrmMain& main)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), main_(main) {
    setWindowTitle(QStringLiteral("No crossword loaded"));
    XWordGrid_ = new xword::TXWordGridWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(XWordGrid_);
    resize(632, 636);

    xword::TXWordGrid& g = XWordGrid_->Grid();
    g.SetCols(15);
    g.SetRows(15);
    g.SetGridMode(xword::xgmSkeleton);
    g.SetSkeletonMode(xword::xsmFourWay);
    g.SetAutoClueWordLength(true);
    g.ClueIndicatorColor = xword::clYellow;
    g.SolutionErrorColor = xword::clFuchsia;
    g.SetSuggestionModes(0);
    g.SetSearchSingleWords(false);
    g.SetAutoAddToDictionary(true);
    g.BitmapPixelsPerMM = 6;
    g.SquareColor = xword::clGray;
    QFont title("Times New Roman");
    title.setPixelSize(24);
    QFont small("MS Sans Serif");
    small.setPixelSize(11);
    XWordGrid_->TitleFont = title;
    XWordGrid_->ClueFont = XWordGrid_->CellNumberFont = XWordGrid_->ClueTitleFont = small;
    tmrDelay.setOnTimer([this] {
        main_.activateWindow();
        main_.setFocus();
    });
}

void TfrmGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placed once only, so that a position the user has dragged the window to survives hiding and
    // showing.
    if (!placed_) {
        placed_ = true;
        move(10, 10);
    }
    tmrDelay.start();
}

void TfrmGrid::keyPressEvent(QKeyEvent* event) {
    event->accept();
    main_.DeliverQtKey(*event);
}

void TfrmGrid::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // A held key can send a release for each repeat; only the final one is passed on, so the key
    // acts once.
    if (event->isAutoRepeat()) return;
    main_.DeliverQtKey(*event);
}

// The window stays for the whole run; the program ends from the main window
// (the window manager's close of this window reaches the main window as its
// own, through the shell).
void TfrmGrid::closeEvent(QCloseEvent* event) {
    event->ignore();
    main_.close();
}

}  // namespace cluegrid
