// Builds the opening book file from our lines file:
//   bookbuilder LINES-FILE BOOK-FILE
// A move that cannot be read or is not legal stops the build with the
// line number, and no book file is written.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "BookBuilder.h"
#include "RecordFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bookbuilder LINES-FILE BOOK-FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the lines file\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const korvane::chess::TBookBuild build = korvane::chess::BuildOpeningBook(text.str());
    if (build.errorLine != 0) {
        std::fprintf(stderr, "%s:%d: error: %s\n", argv[1], build.errorLine, build.error.c_str());
        return 1;
    }
    if (!korvane::WriteFileAtomic(argv[2], korvane::chess::BookFileBytes(build.entries))) {
        std::fprintf(stderr, "%s: cannot write the book file\n", argv[2]);
        return 1;
    }
    std::printf("opening book: %d lines, %zu entries\n", build.lines, build.entries.size());
    return 0;
}
