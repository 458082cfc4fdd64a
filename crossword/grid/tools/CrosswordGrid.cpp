// crossword-grid COMMAND ARGS...: test tooling for the crossword grid.
// Prints one item a line: "message: " + every text the grid reports,
// "across: " / "down: " + each entry as stored.
//   words GRID                 GRID: equal lines of "1" and letters; the grid
//                              is switched through solution to clue mode
//   match DICTIONARY PATTERN   what FindMatches returns, an item a line
//   enum DICTIONARY WORD       the word as WordEnumeration leaves it, then
//                              the enumeration
//   load FILE FORMAT [OUT]     FORMAT xwc, puz, txt, plus, tactra or html:
//                              LoadFromFile or ImportFromFile, then result,
//                              mode, size, texts, both grids and the entries;
//                              with OUT the crossword is saved there
//   paint FILE FORMAT WIDTH HEIGHT OUT [ROW COL] [check]
//                              the grid widget rendered offscreen at that size
//                              (after CheckSolution with "check", with the word
//                              through ROW, COL current) saved as a picture
//   picture FILE FORMAT puzzle|solution OUT.bmp [MM]
//                              the two bitmap exports (MM: SquareSizeMM)
//   print FILE FORMAT progress|puzzle|solution OUT.pdf
//                              the three prints into a PDF file
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QPrinter>
#include <cstdlib>
#include <memory>

#include "GridText.h"
#include "XWordGrid.h"
#include "XWordGridWidget.h"

using namespace xword;

namespace {

void Print(const std::string& line) { std::printf("%s\n", line.c_str()); }

void PrintEntries(const TXWordGrid& grid) {
    for (const auto& e : grid.AcrossWords()) Print("across: " + e);
    for (const auto& e : grid.DownWords()) Print("down: " + e);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: crossword-grid words GRID\n"
                 "       crossword-grid match DICTIONARY PATTERN\n"
                 "       crossword-grid enum DICTIONARY WORD\n"
                 "       crossword-grid load FILE xwc|puz|txt|plus|tactra|html [OUT]\n"
                 "       crossword-grid paint FILE FORMAT WIDTH HEIGHT OUT [ROW COL] [check]\n"
                 "       crossword-grid picture FILE FORMAT puzzle|solution OUT.bmp [MM]\n"
                 "       crossword-grid print FILE FORMAT progress|puzzle|solution OUT.pdf\n");
    return 2;
}

int Words(TXWordGrid& grid, const std::string& path) {
    const auto text = ReadSmallFile(path);
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    std::vector<std::string> rows;
    for (const auto& l : SplitLines(*text))
        if (!l.empty()) rows.push_back(l);
    if (rows.empty() || !grid.SetRows(static_cast<int>(rows.size())) || !grid.SetCols(static_cast<int>(rows[0].size()))) {
        std::fprintf(stderr, "the grid must have 1 to 31 rows and columns\n");
        return 1;
    }
    std::string cells;
    for (const auto& r : rows) cells += r;
    if (!grid.SetCellContents(cells)) {
        std::fprintf(stderr, "the grid's lines differ in length\n");
        return 1;
    }
    grid.SetGridMode(xgmSolution);
    grid.SetGridMode(xgmClue);
    PrintEntries(grid);
    return 0;
}

bool FormatFromWord(const std::string& word, TFileFormat& format) {
    static const std::pair<const char*, TFileFormat> table[] = {
        {"xwc", ff_Gridsmith},      {"puz", ff_AcrossLiteBinary}, {"txt", ff_AcrossLiteText},
        {"plus", ff_CrosswordPlus}, {"tactra", ff_Tactra},         {"html", ff_GuardianHTML},
    };
    for (const auto& [name, f] : table)
        if (word == name) {
            format = f;
            return true;
        }
    return false;
}

void PrintGrid(const char* label, const std::string& grid, int rows, int cols) {
    if (grid.size() != static_cast<std::size_t>(rows * cols)) return;
    for (int r = 0; r < rows; ++r)
        Print(std::string(label) + grid.substr(static_cast<std::size_t>(r * cols), static_cast<std::size_t>(cols)));
}

// Loads (or imports) a crossword file; false when the command cannot run.
bool Load(TXWordGrid& grid, const std::string& file, const std::string& formatWord, bool& result) {
    TFileFormat format;
    if (!FormatFromWord(formatWord, format)) return false;
    result = format == ff_Gridsmith ? grid.LoadFromFile(file) : grid.ImportFromFile(file, format);
    return true;
}

void PrintCrossword(const TXWordGrid& grid, bool result) {
    Print(std::string("result: ") + (result ? "true" : "false"));
    Print(std::string("mode: ") + GridModeWord(grid.GridMode()));
    Print("rows: " + std::to_string(grid.Rows()));
    Print("cols: " + std::to_string(grid.Cols()));
    Print("title: " + grid.CrosswordTitle());
    Print("author: " + grid.CompiledBy());
    Print("copyright: " + grid.Copyright());
    PrintGrid("grid: ", grid.CellContents(), grid.Rows(), grid.Cols());
    PrintGrid("solve: ", grid.SolveContents(), grid.Rows(), grid.Cols());
    PrintEntries(grid);
}

// The commands that need the widget: paint, picture and print.
int WidgetCommand(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const std::string command = argv[1];
    TXWordGridWidget widget;
    TXWordGrid& grid = widget.Grid();
    grid.OnMessage = [](const std::string& text, TMessageKind) { Print("message: " + text); };
    grid.OnPhrasePrompt = nullptr;
    bool result = false;
    if (!Load(grid, argv[2], argv[3], result)) return Usage();
    PrintCrossword(grid, result);
    if (command == "paint") {
        if (argc < 7) return Usage();
        widget.resize(std::atoi(argv[4]), std::atoi(argv[5]));
        int next = 7;
        if (argc > next + 1 && std::string(argv[next]) != "check") {
            grid.FindWordAt(std::atoi(argv[next]), std::atoi(argv[next + 1]));
            next += 2;
        }
        if (argc > next && std::string(argv[next]) == "check")
            Print(std::string("check: ") + (grid.CheckSolution() ? "true" : "false"));
        widget.Paint();
        if (!widget.Image().save(QString::fromLocal8Bit(argv[6]))) {
            std::fprintf(stderr, "cannot write %s\n", argv[6]);
            return 1;
        }
        return 0;
    }
    if (command == "picture") {
        if (argc < 6) return Usage();
        if (argc > 6) grid.SquareSizeMM = std::atoi(argv[6]);
        const std::string kind = argv[4];
        const QString out = QString::fromLocal8Bit(argv[5]);
        if (kind == "puzzle") return widget.SavePuzzleBitmapToFile(out) ? 0 : 1;
        if (kind == "solution") return widget.SaveSolutionBitmapToFile(out) ? 0 : 1;
        return Usage();
    }
    if (command == "print") {
        if (argc != 6) return Usage();
        const QString out = QString::fromLocal8Bit(argv[5]);
        widget.SetPrinterFactory([out] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(out);
            return printer;
        });
        const std::string kind = argv[4];
        if (kind == "progress") {
            Print("message: " + widget.PrintProgress());
            return 0;
        }
        if (kind == "puzzle") return widget.PrintPuzzle() ? 0 : 1;
        if (kind == "solution") return widget.PrintSolution() ? 0 : 1;
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    TXWordGrid grid;
    grid.OnMessage = [](const std::string& text, TMessageKind) { Print("message: " + text); };
    if (command == "words" && argc == 3) return Words(grid, argv[2]);
    if ((command == "match" || command == "enum") && argc == 4) {
        grid.SetDictionaryName(argv[2]);
        if (command == "match") {
            std::vector<std::string> matches;
            grid.FindMatches(argv[3], matches);
            for (const auto& m : matches) Print(m);
        } else {
            std::string word = argv[3], enumeration;
            grid.WordEnumeration(word, enumeration);
            Print(word);
            Print(enumeration);
        }
        return 0;
    }
    if ((command == "paint" || command == "picture" || command == "print") && argc >= 6) return WidgetCommand(argc, argv);
    if (command == "load" && (argc == 4 || argc == 5)) {
        bool result = false;
        if (!Load(grid, argv[2], argv[3], result)) return Usage();
        PrintCrossword(grid, result);
        if (argc == 5 && !grid.SaveToFile(argv[4])) {
            std::fprintf(stderr, "cannot write %s\n", argv[4]);
            return 1;
        }
        return 0;
    }
    return Usage();
}
