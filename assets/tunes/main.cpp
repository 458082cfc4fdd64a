// korvane_tunes FOLDER [--theme]
// Writes the background tunes (*.mid) into FOLDER; with --theme also the
// sea battle's theme into FOLDER/Theme.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "RecordFile.h"
#include "Tunes.h"

namespace {
// The result of making the folder isn't looked at here; only the write decides success and prints
// the message.
bool Write(const std::filesystem::path& folder, const korvane::assets::Tune& tune) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto path = (folder / tune.file).string();
    if (korvane::WriteFileAtomic(path, tune.bytes)) return true;
    std::fprintf(stderr, "korvane_tunes: cannot write %s\n", path.c_str());
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    // The string comparison runs only when a third argument exists.
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--theme") != 0)) {
        std::fprintf(stderr, "usage: korvane_tunes FOLDER [--theme]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        // Stops at the first failed write; tunes already written stay in the folder.
        for (const auto& tune : korvane::assets::BackgroundTunes())
            if (!Write(folder, tune)) return 1;
        if (argc == 3 && !Write(folder / "Theme", korvane::assets::ThemeTune())) return 1;
    } catch (const std::exception& e) {
        // A score that doesn't parse or fit its chords throws from Build and ends here with status
        // 1; status 2 is kept for wrong arguments.
        std::fprintf(stderr, "korvane_tunes: %s\n", e.what());
        return 1;
    }
    return 0;
}
