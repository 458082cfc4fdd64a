// The grid window: the crossword grid widget for sighted onlookers, shown
// once the first crossword is loaded. The widget takes no input of its own;
// every key released here goes to the main window's dispatcher.
#pragma once

#include <QWidget>

#include "XWordGridWidget.h"
#include "platform/Waits.h"

namespace cluegrid {

class TfrmMain;

class TfrmGrid : public QWidget {
public:
    explicit TfrmGrid(TfrmMain& main);

    xword::TXWordGridWidget& XWordGrid() { return *XWordGrid_; }

    // Gives the focus back to the main window 500 ms after showing.
    korvane::GameTimer tmrDelay{this, 500, true};

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TfrmMain& main_;
    xword::TXWordGridWidget* XWordGrid_ = nullptr;
    bool placed_ = false;
};

}  // namespace cluegrid
