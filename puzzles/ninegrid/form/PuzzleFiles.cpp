// The I and O keys: a puzzle imported from a text file, the game exported in
// one of the five formats. The player chooses the file in the file dialogs;
// nothing else is ever written.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include "ModalDialog.h"
#include "NinegridForm.h"
#include "SudokuFormats.h"

namespace ninegrid {

using namespace korvane;

namespace {

constexpr int wvIllegalAction = 1;

// Both dialogs start in the Puzzles folder under the current directory,
// or in the current directory when there is none.
QString StartFolder() {
    const QDir puzzles(QDir::current().filePath(QStringLiteral("Puzzles")));
    return puzzles.exists() ? puzzles.absolutePath() : QDir::currentPath();
}

std::optional<TfrmMain::ExportChoice> ExportDialog(QWidget* parent) {
    QFileDialog dlg(parent, QStringLiteral("Export puzzle to an external format"), StartFolder());
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (int i = 0; i < PuzzleFormatCount; ++i) filters << QString::fromLatin1(FormatFilter(PuzzleFormat(i)));
    dlg.setNameFilters(filters);
    // The first filter (the classic format) to begin with; a name typed
    // without an extension gets the chosen filter's.
    dlg.selectNameFilter(filters.first());
    dlg.setDefaultSuffix(QString::fromLatin1(FormatExtension(PuzzleFormat::Classic)));
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, filters](const QString& f) {
        const auto i = filters.indexOf(f);
        if (i >= 0) dlg.setDefaultSuffix(QString::fromLatin1(FormatExtension(PuzzleFormat(i))));
    });
    ShellPresentation::ObserveDialog(&dlg);
    if (ExecModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    const int format = std::max<int>(0, int(filters.indexOf(dlg.selectedNameFilter())));
    return TfrmMain::ExportChoice{dlg.selectedFiles().first(), format};
}

QString ImportDialog(QWidget* parent) {
    QFileDialog dlg(parent, QStringLiteral("Import Sudoku puzzle from an external format"), StartFolder(),
                    QStringLiteral("All files (*.*)"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    ShellPresentation::ObserveDialog(&dlg);
    if (ExecModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

// The start of the file (at most the import limit); nothing for a file that
// is not a plain file (a device or a pipe would never end) or cannot be read.
std::optional<std::string> ReadImportFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.read(qint64(MaxImportBytes));
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return bytes.toStdString();
}

}  // namespace

void TfrmMain::InitPuzzleFileDialogs() {
    ChooseExportFile = [this] { return ExportDialog(this); };
    ChooseImportFile = [this] { return ImportDialog(this); };
}

void TfrmMain::ExportPuzzleFile() {
    if (Board().Mode != gm_InProgress) {
        SayText("You can only export a Sudoku puzzle while you are playing a game.");
        return;
    }
    SayText("Use your screen reader to select an export format and to enter a file name for the exported file.");
    const std::optional<ExportChoice> choice = ChooseExportFile();
    if (!choice || choice->path.isEmpty()) return;
    // The extension of the name decides the format; a name without one of
    // the five gets the chosen filter's.
    const PuzzleFormat chosen = PuzzleFormat(std::clamp(choice->format, 0, PuzzleFormatCount - 1));
    const ExportTarget target = ExportTargetFor(choice->path.toStdString(), chosen);
    // The dialog asked about the name as typed; a file under the name with
    // the extension added is not replaced without asking either.
    const QString path = QString::fromStdString(target.Path);
    if (path != choice->path && QFileInfo::exists(path) &&
        AskYesNoNoted(QStringLiteral("Export puzzle to an external format"),
                      QStringLiteral("The file ") + QFileInfo(path).fileName() +
                          QStringLiteral(" already exists. Do you want to replace it? Hit Y to replace it. Hit N to "
                                         "keep it.")) != mrYes) {
        SayText("Your game has not been exported.");
        return;
    }
    ExportPuzzle(path, int(target.Format));
}

bool TfrmMain::ExportPuzzle(const QString& path, int format) {
    const PuzzleFormat f = PuzzleFormat(std::clamp(format, 0, PuzzleFormatCount - 1));
    const std::string text = ExportText(f, Board().Original, Board().InProgress, Board().Solution);
    // A file of its own beside the chosen one, renamed over it when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        SayTextAndWait("Cannot open export file!");
        PlaySoundEffect(wvIllegalAction);
        return false;
    }
    Board().Modified = false;
    SayText(QStringLiteral("Your game has been exported in ") + QString::fromLatin1(FormatSpokenName(f)) +
            QStringLiteral(" format."));
    return true;
}

void TfrmMain::ImportPuzzleFile() {
    if (Board().Mode == gm_InProgress && Board().Modified) {
        SayText("You are playing a game. To import a puzzle you must first end the current game by hitting the E key.");
        return;
    }
    SayText("Use your screen reader to select a puzzle file to import.");
    const QString path = ChooseImportFile();
    if (path.isEmpty()) return;
    ImportPuzzle(path);
}

bool TfrmMain::ImportPuzzle(const QString& path) {
    const std::optional<std::string> text = ReadImportFile(path);
    const ImportedPuzzle p = text ? ReadPuzzleText(path.toStdString(), *text) : ImportedPuzzle{};
    if (p.Status != ImportStatus::Ok) {
        // The game on the board stays as it was.
        SayTextAndWait(p.Status == ImportStatus::NotSudoku
                           ? "Unable to translate the format. This does not appear to be a Sudoku file."
                           : "Cannot open file to import.");
        PlaySoundEffect(wvIllegalAction);
        return false;
    }
    ResetForNewPuzzle();
    Board().Original = p.Original;
    Board().Solution = p.Solution;
    Board().InProgress = p.InProgress;
    Board().Mode = gm_InProgress;  // directly: the grading announces the play
    Board().ClearUndoList();
    Board().Modified = false;
    GradeAndPlay(false);
    CurrentFileName = path.toStdString();
    SetCaption(CurrentFileName);
    return true;
}

}  // namespace ninegrid
