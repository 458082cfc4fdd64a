/*
 * Keeps the player's options in a fixed-size record and looks after the crossword files on disk.
 * One table ties each load format's option number to its folder, file mask and spoken texts; the
 * options are checked against it and the loader takes its folder and mask from it. The file list
 * rescans its folder whenever the directory or mask is set. A crossword's base name links its
 * source file, its progress file and its place among the solved ones. Filing a solved crossword
 * returns its failures as texts for the caller to speak.
 */
#include "CrosswordFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ClueText.h"
#include "GridText.h"
#include "SolveWords.h"
#include "StoredPath.h"
#include "StoredText.h"
#include "TextUtil.h"

namespace cluegrid {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- options

korvane::RecordBuffer TOptions::write() const {
    // The layout is the format option in byte 0, then the dictionary path, then the shell's
    // fields. read() must use the same offsets.
    korvane::RecordBuffer b(kSize);
    b.setByte(0, LoadFormat);
    b.setShortString(kDictionaryAt, kDictionaryCapacity, korvane::FitStoredPath(DictionaryFile, kDictionaryCapacity));
    korvane::WriteRecordShellFields(b, kShellFields, *this);
    return b;
}

// Takes the record as it is, without checks; Readable is the test to make first.
TOptions TOptions::read(const korvane::RecordBuffer& record) {
    TOptions o;
    o.LoadFormat = record.getByte(0);
    o.DictionaryFile = record.getShortString(kDictionaryAt, kDictionaryCapacity);
    korvane::ReadRecordShellFields(record, kShellFields, o);
    return o;
}

bool TOptions::Readable(const korvane::RecordBuffer& record) {
    // The size comes first because the checks after it read at fixed offsets. A format option
    // missing from the table also rejects the record.
    if (record.size() != kSize) return false;
    if (!FormatFolderOf(record.getByte(0))) return false;
    return record.shortStringValid(kDictionaryAt, kDictionaryCapacity) &&
           xword::StoredPathUsable(record.getShortString(kDictionaryAt, kDictionaryCapacity), kDictionaryCapacity);
}

TOptions TOptions::Defaults(const std::string& programFolder) {
    TOptions o;
    o.LoadFormat = 1;
    std::string folder = programFolder;
    // A slash is added only where one is missing, and an empty folder gives a path relative to the
    // working directory.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    o.DictionaryFile = folder + kDictionaryFolder + "/" + kDictionaryName;
    return o;
}

// ---------------------------------------------------------------- formats

namespace {

// The first number is the value stored in the options record, not the row: it jumps from 3 to 6.
// Changing one would alter the meaning of saved options. Names occur both as spoken and as folder
// names, which differ for Guardian H T M L and Guardian HTML.
const TFormatFolder kFormats[] = {
    {1, xword::ff_AcrossLiteBinary, "Across Lite Binary", "Across Lite Binary", "*.puz",
     "Error importing Across Lite Binary file.", "The default file format is Across Lite binary. ",
     "Load file format is set to Across Lite Binary.", "Format is Across Lite Binary."},
    {2, xword::ff_AcrossLiteText, "Across Lite Text", "Across Lite Text", "*.txt",
     "Error importing Across Lite Text file.", "The default file format is Across Lite text. ",
     "Load file format is set to Across Lite Text.", "Format is Across Lite Text."},
    {3, xword::ff_Gridsmith, "Gridsmith", "Gridsmith", "*.xwc", "Error loading Gridsmith file.",
     "The default file format is Gridsmith. ", "Load file format is set to Gridsmith.", "Format is Gridsmith."},
    {6, xword::ff_GuardianHTML, "Guardian H T M L", "Guardian HTML", "*.txt;*.htm;*.html",
     "Error importing Guardian H T M L file.", "The default file format is Guardian aitch tee em ell. ",
     "Load file format is set to Guardian H T M L.", "Format is Guardian H T M L."},
};

// Orders names without regard to ASCII case, then by plain bytes when only case differs.
// Easter.puz and easter.puz tie in both comparisons, so E (69) before e (101) decides. Only
// identical names count as equal, which the removal of duplicates relies on.
bool LessNoCase(const std::string& a, const std::string& b) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [&](char x, char y) { return lower(x) < lower(y); });
    const bool more = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                   [&](char x, char y) { return lower(x) < lower(y); });
    return less || (!more && a < b);
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool Exists(const std::string& path) {
    // With an error code the test answers false on a failure instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

const TFormatFolder* FormatFolderOf(std::uint8_t option) {
    for (const TFormatFolder& f : kFormats)
        if (f.option == option) return &f;
    return nullptr;
}

// Steps through 1, 2, 3, 6 and back to 1; an unknown option stays as it is. The order is written
// out here, so a new row in kFormats needs a case too.
std::uint8_t NextLoadFormat(std::uint8_t option) {
    switch (option) {
        case 1: return 2;
        case 2: return 3;
        case 3: return 6;
        case 6: return 1;
        default: return option;
    }
}

// ---------------------------------------------------------------- file list

TMyFileList::TMyFileList(std::string directory, std::string mask)
    : FDirectory(std::move(directory)), FMask(std::move(mask)) {}

void TMyFileList::SetDirectory(const std::string& directory) {
    FDirectory = directory;
    RefreshFileList();
}

void TMyFileList::SetMask(const std::string& mask) {
    FMask = mask;
    RefreshFileList();
}

// Collects the files of every pattern in the mask. For "*.txt;*.htm;*.html" the semicolons at 5
// and 11 give pieces starting at 0, 6 and 12, and the last one ends the loop.
void TMyFileList::RefreshFileList() {
    FFileList.clear();
    std::size_t from = 0;
    while (from <= FMask.size()) {
        const std::size_t semi = FMask.find(';', from);
        const std::string piece = FMask.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
        if (!piece.empty())
            for (auto& name : korvane::ListFiles(FDirectory, piece)) FFileList.push_back(name);
        if (semi == std::string::npos) break;
        from = semi + 1;
    }
    // Sorting puts equal names side by side, as std::unique needs, so a file matched by two
    // patterns is listed once.
    std::sort(FFileList.begin(), FFileList.end(), LessNoCase);
    FFileList.erase(std::unique(FFileList.begin(), FFileList.end()), FFileList.end());
}

// ---------------------------------------------------------------- names

std::string CrosswordBaseName(const std::string& path) {
    // Only the last extension goes: Monday.12.puz gives Monday.12. A name whose only dot comes
    // first is kept whole.
    const std::string name = korvane::FileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Depends on the base name alone, so a crossword loaded from its own progress file is saved back
// to the same path.
std::string ProgressFilePath(const std::string& programFolder, const std::string& crosswordFile) {
    return Join(programFolder, "Crosswords/Gridsmith/" + CrosswordBaseName(crosswordFile) + ".xwc");
}

bool MakeFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // whether the folder is there afterwards.
    return fs::is_directory(path, ec);
}

// ---------------------------------------------------------------- filing

std::vector<std::string> MoveToSolvedFolder(const std::string& programFolder, const std::string& crosswordFile,
                                            xword::TXWordGrid& grid) {
    std::vector<std::string> failures;
    const std::string base = CrosswordBaseName(crosswordFile);
    if (base.empty()) return failures;
    // Returns false only when the source file does not exist. A failed move still returns true,
    // after noting the failure, so that no other format is tried and no Gridsmith copy is written.
    auto moveFormatFile = [&](const char* folder, const char* extension) {
        const std::string name = base + extension;
        const std::string source = Join(programFolder, std::string("Crosswords/") + folder + "/" + name);
        if (!Exists(source)) return false;
        const std::string targetFolder = Join(programFolder, std::string("Solved Crosswords/") + folder);
        std::error_code ec;
        if (!MakeFolder(targetFolder)) {
            failures.push_back("Move file failed.");
            return true;
        }
        fs::rename(source, Join(targetFolder, name), ec);
        if (ec) failures.push_back("Move file failed.");
        return true;
    };
    // The first folder holding a file of this base name wins, and the later ones are not looked
    // at.
    const bool moved = moveFormatFile("Across Lite Binary", ".puz") || moveFormatFile("Across Lite Text", ".txt") ||
                       moveFormatFile("Guardian HTML", ".txt");
    if (!moved) {
        // With no source file in those folders the grid itself is saved, with every solve
        // character other than '1' set to '0'. This changes the caller's grid, not a copy.
        std::string solve = grid.SolveContents();
        for (char& c : solve)
            if (c != '1') c = '0';
        grid.SetSolveContents(solve);
        const std::string folder = Join(programFolder, "Solved Crosswords/Gridsmith");
        MakeFolder(folder);
        grid.SaveToFile(Join(folder, base + ".xwc"));
    }
    // The progress file goes last, once the crossword has been moved or saved.
    const std::string progress = ProgressFilePath(programFolder, crosswordFile);
    if (Exists(progress)) {
        std::error_code ec;
        // remove can return false without an error when the file has already gone, so both results
        // are tested.
        if (!fs::remove(progress, ec) || ec) failures.push_back("Delete File failed.");
    }
    return failures;
}

// Adds the across and down answers to the grid's dictionary and returns the sum of what the adding
// calls report. A crossword without a solution adds nothing, and entries that cannot be parsed are
// passed over.
int AddSolutionWordsToDictionary(xword::TXWordGrid& grid) {
    if (!HasSolution(grid.CellContents())) return 0;
    int added = 0;
    for (const auto* list : {&grid.AcrossWords(), &grid.DownWords()}) {
        for (const std::string& entry : *list) {
            xword::TWordEntry e;
            if (!xword::ParseEntry(entry, e)) continue;
            const std::string word = FormatWithEnumeration(xword::UpperCaseAscii(e.Word), entry);
            added += grid.AddWordToDictionary(word);
        }
    }
    return added;
}

}  // namespace cluegrid
