// korvane_gallows FOLDER
// Writes the hangman's twenty gallows pictures into FOLDER: "Hangman 0.bmp"
// .. "Hangman 9.bmp" (black on white) and "Hangman 0a.bmp" .. "Hangman
// 9a.bmp" (white on black).
#include <cstdio>
#include <filesystem>
#include <string>

#include "Gallows.h"
#include "RecordFile.h"

using namespace korvane::assets;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane_gallows FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (bool inverse : {false, true})
        for (int parts = 0; parts <= kGallowsParts; ++parts) {
            const auto bmp = EncodeBmp(GallowsPicture(parts, inverse), kGallowsWidth, kGallowsHeight);
            const auto path = (folder / GallowsFileName(parts, inverse)).string();
            if (!korvane::WriteFileAtomic(path, bmp)) {
                std::fprintf(stderr, "korvane_gallows: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    return 0;
}
