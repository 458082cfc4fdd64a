/*
 * Starts the chess program through RunGame with the main form; when the table file cannot be
 * loaded, it builds a short-lived QApplication instead, because a message box needs one, reports
 * the error and returns 1.
 */
#include <QApplication>
#include <QMessageBox>

#include "EndgameTables.h"
#include "KingsideForm.h"

int main(int argc, char** argv) {
    // The rook-and-pawn table is read before any window opens.
    korvane::chess::InitEndgameTables();
    if (!korvane::chess::LoadKrpkrTable()) {
        korvane::DisplayHold display = korvane::RequireGraphicalSession(argc, argv);  // as RunGame does
        QApplication app(argc, argv);
        display.release();
        QMessageBox box(QMessageBox::Critical, QStringLiteral("ERROR"), QStringLiteral("Cannot find the file \"Chess.bin\""),
                        QMessageBox::Ok);
        box.exec();
        return 1;
    }
    return korvane::RunGame<korvane::kingside::TfrmMain>(argc, argv);
}
