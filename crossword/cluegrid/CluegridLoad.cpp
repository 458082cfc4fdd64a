// Loading a crossword from a format folder, saving it in progress, and
// filing it once solved.
#include <QLabel>

#include "ClueText.h"
#include "CluegridForm.h"
#include "GridText.h"
#include "GridWindow.h"
#include "ListDialogs.h"
#include "platform/ProgramFolder.h"

namespace cluegrid {

using namespace korvane;

void TfrmMain::LoadACrossword() {
    // Filing uses the current file name and the grid, so it has to come before either is replaced
    // by the new crossword.
    if (crosswordSolved_) FileSolvedCrossword();
    SetGameState(gs_ChoosingCrossword);
    const TFormatFolder* format = FormatFolderOf(options_.LoadFormat);
    if (format) {
        // Both setters rescan the folder, so the list is right only after the mask has been set as
        // well.
        flstCrosswords.SetDirectory(ProgramFile(std::string("Crosswords/") + format->folder));
        flstCrosswords.SetMask(format->mask);
    }
    bool chosen = false;
    std::string name;
    if (flstCrosswords.Count() == 0 || !format) {
        // A folder that is missing lists as empty.
        SayTextAndWait(QString::fromUtf8("There are no crosswords in the ") +
                       QString::fromUtf8(format ? format->spoken : "") + QStringLiteral(" folder. "));
    } else {
        TfrmLoadCrossword dialog(*this, flstCrosswords.Files());
        chosen = dialog.ShowModal();
        // The dialog's rows are taken as positions in Files(), so both must keep the same order. A
        // cancelled dialog or no selected row leaves the name empty, which counts as not chosen.
        const int i = dialog.lstWords->Selected();
        if (chosen && dialog.lstWords->Has(i)) name = flstCrosswords.Files()[static_cast<std::size_t>(i)];
        chosen = chosen && !name.empty();
    }
    if (!chosen) {
        SayTextAndWait("Loading a crossword has been cancelled.");
        SetGameState(gs_NoCrossword);
        return;
    }
    currentCrosswordFile_ = flstCrosswords.Directory() + "/" + name;
    const bool read = ReadCrossword(*format, currentCrosswordFile_);
    // Done before the result is checked, so the map follows whatever the grid holds after the
    // attempt.
    cellMap_ = BuildCellMap(Grid());
    if (!read) {
        // With the name empty, SaveCurrentCrossword reports a failure and does not write under the
        // name of a file that was not loaded.
        currentCrosswordFile_.clear();
        SayTextAndWait(QString::fromUtf8(format->importError));
        SetGameState(gs_NoCrossword);
        return;
    }
    xword::TXWordGrid& g = Grid();
    // Comes before ReadClue, which speaks the selected clue of the direction on show.
    g.SetDirection(xword::xdrAcross);
    lblTitle->setText(Latin1Text(g.CrosswordTitle()));
    frmGrid_->setWindowTitle(Latin1Text(g.CrosswordTitle()));
    SayTextAndWait(QString::fromStdString(FileNameNoExt(name) + " has been loaded."));
    ReadClue();
    AddSolutionWordsToDictionary(g);
    frmGrid_->show();
    SetGameState(gs_Solving);
}

// Reads the file with its format's reader; true only for a crossword the
// grid could switch to solving.
bool TfrmMain::ReadCrossword(const TFormatFolder& format, const std::string& path) {
    xword::TXWordGrid& g = Grid();
    const bool read = format.format == xword::ff_Gridsmith ? g.LoadFromFile(path) : g.ImportFromFile(path, format.format);
    if (!read) return false;
    // The switch to solving may not take effect, so the mode is asked again below and not assumed.
    if (g.GridMode() != xword::xgmSolve) g.SetGridMode(xword::xgmSolve);
    return g.GridMode() == xword::xgmSolve;
}

void TfrmMain::SaveCurrentCrossword() {
    const std::string name = CrosswordBaseName(currentCrosswordFile_);
    const std::string path = ProgressFilePath(ProgramFolder().toStdString(), currentCrosswordFile_);
    MakeFolder(ProgramFile("Crosswords/Gridsmith"));
    // An empty name is caught first, so the grid is not saved to a file called just .xwc. The
    // folder's own result is not needed: if it is missing, the save fails and is reported.
    if (name.empty() || !Grid().SaveToFile(path)) {
        SayText(QString::fromStdString("Your crossword " + name + " could not be saved."));
        return;
    }
    SayText(QString::fromStdString("Your crossword " + name +
                                   (Options.verboseOn() ? " has been saved in Gridsmith format." : " has been saved.")));
}

void TfrmMain::FileSolvedCrossword() {
    // Cleared before the move, so the next load does not file the same crossword again, even if
    // this attempt reports failures.
    crosswordSolved_ = false;
    for (const std::string& failure : MoveToSolvedFolder(ProgramFolder().toStdString(), currentCrosswordFile_, Grid()))
        SayTextAndWait(QString::fromStdString(failure));
}

}  // namespace cluegrid
