#include <QApplication>
#include <QMessageBox>

#include "EndgameTables.h"
#include "KingsideForm.h"

int main(int argc, char** argv) {
    korvane::RequireGraphicalSession(argc, argv);  // before the first window, the error box below too
    // The rook-and-pawn table is read before any window opens.
    korvane::chess::InitEndgameTables();
    if (!korvane::chess::LoadKrpkrTable()) {
        QApplication app(argc, argv);
        QMessageBox box(QMessageBox::Critical, QStringLiteral("ERROR"), QStringLiteral("Cannot find the file \"Chess.bin\""),
                        QMessageBox::Ok);
        box.exec();
        return 1;
    }
    return korvane::RunGame<korvane::kingside::TfrmMain>(argc, argv);
}
