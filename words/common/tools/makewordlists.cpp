// makewordlists: writes every word game's list into its program folder,
//   <games>/<program>/Dictionary/<file>
// with the copyright file of the Debian package it came from beside it.
//
// makewordlists --table FILE --exclude FILE --games DIR
//               [--dict DIR (/usr/share/dict)] [--doc DIR (/usr/share/doc)]
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "RecordFile.h"
#include "WordListMaker.h"

namespace fs = std::filesystem;
using namespace korvane::words;

namespace {

// An unreadable file gives nullopt, which each caller turns into its own message.
std::optional<std::string> ReadText(const std::string& path) {
    auto bytes = korvane::ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Returns the exit status, so main can report and leave in one statement. The lambda below drops
// that value and returns false instead.
int Fail(const std::string& message) {
    std::fprintf(stderr, "makewordlists: %s\n", message.c_str());
    return 1;
}

korvane::WriteResult WriteText(const std::string& path, const std::string& text) {
    return korvane::WriteFileAtomic(path, text.data(), text.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args{{"--dict", "/usr/share/dict"}, {"--doc", "/usr/share/doc"}};
    // Options are taken in pairs and a later one replaces an earlier one or a default. A last
    // option without a value is not stored.
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    // The program name and whole pairs make argc odd, so an even argc means an option lacks its
    // value. Past this test the three required keys exist, and args[...] below does not create
    // empty ones.
    if (argc % 2 == 0 || !args.count("--table") || !args.count("--exclude") || !args.count("--games"))
        return Fail("usage: makewordlists --table FILE --exclude FILE --games DIR [--dict DIR] [--doc DIR]");

    auto tableText = ReadText(args["--table"]);
    if (!tableText) return Fail("cannot read the table " + args["--table"]);
    std::string error;
    auto specs = ParseWordListTable(*tableText, &error);
    if (!specs) return Fail(args["--table"] + ": " + error);
    auto exclusionText = ReadText(args["--exclude"]);
    if (!exclusionText) return Fail("cannot read the exclusion list " + args["--exclude"]);
    const auto exclusions = ParseExclusions(*exclusionText);

    // Every source a row needs, read once; a missing one names its package.
    std::map<std::string, std::vector<std::string>> sources;
    std::map<std::string, std::string> copyrights;
    auto need = [&](const std::string& name) -> bool {
        if (sources.count(name)) return true;
        const WordSource* src = FindWordSource(name);
        const std::string path = args["--dict"] + "/" + src->file;
        auto text = ReadText(path);
        if (!text) {
            Fail("cannot read " + path + ": install the Debian package " + src->package + " (scripts/install-deps)");
            return false;
        }
        const std::string copyrightPath = args["--doc"] + "/" + src->package + "/copyright";
        auto copyright = ReadText(copyrightPath);
        if (!copyright) {
            Fail("cannot read " + copyrightPath + ": reinstall the Debian package " + src->package);
            return false;
        }
        sources[name] = SourceWords(*text);
        copyrights[name] = *copyright;
        return true;
    };

    // Rows are written in table order. A failure stops the run at that row and leaves the files of
    // earlier rows in place.
    for (const auto& spec : *specs) {
        if (!need(spec.source)) return 1;
        if (spec.twoLettersFromSmall && !need("small")) return 1;
        // Gives the reference below something to bind to when the row takes no words from small,
        // so neither case copies a list.
        static const std::vector<std::string> none;
        const auto& small = spec.twoLettersFromSmall ? sources["small"] : none;
        const std::string text = MakeWordList(spec, sources[spec.source], small, exclusions);
        // Checked before the folder is created, so a row without words leaves nothing behind.
        if (text.empty()) return Fail(spec.file + " for " + spec.program + " would hold no word");

        const fs::path dir = fs::path(args["--games"]) / spec.program / "Dictionary";
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) return Fail("cannot create " + dir.string() + ": " + ec.message());
        if (!WriteText((dir / spec.file).string(), text)) return Fail("cannot write " + (dir / spec.file).string());
        std::vector<std::string> used{spec.source};
        if (spec.twoLettersFromSmall && spec.source != "small") used.push_back("small");
        for (const auto& name : used) {
            // The file is named after the package and not the source, so the texts of two packages
            // can lie side by side in one Dictionary folder.
            const auto path = dir / (FindWordSource(name)->package + ".copyright");
            if (!WriteText(path.string(), copyrights[name])) return Fail("cannot write " + path.string());
        }
    }
    return 0;
}
