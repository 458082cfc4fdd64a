// korvane_wavsynth PROGRAM FOLDER
// Writes "<Name>.wav" into FOLDER for every sound effect of PROGRAM.
#include <cstdio>
#include <filesystem>
#include <string>

#include "RecordFile.h"
#include "Synth.h"
#include "WaveLists.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvane_wavsynth PROGRAM FOLDER\n");
        return 2;
    }
    const std::string program = argv[1];
    const std::filesystem::path folder = argv[2];
    const auto names = korvane::assets::WaveNamesOf(program);
    if (names.empty()) {
        // A program without a wave list (a test program, say) gets an empty folder.
        std::fprintf(stderr, "korvane_wavsynth: no sound effects known for %s\n", program.c_str());
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const auto& name : names) {
        const auto wav = korvane::assets::EncodeWav(korvane::assets::SynthesiseEffect(name));
        const auto path = (folder / (name + ".wav")).string();
        if (!korvane::WriteFileAtomic(path, wav)) {
            std::fprintf(stderr, "korvane_wavsynth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
