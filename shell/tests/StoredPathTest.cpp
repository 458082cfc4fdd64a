/*
 * Checks how a file path kept in a saved record is turned back into a usable one and how a long
 * path is shortened to fit its field. OwnFilePathIn takes just the file name from the stored path
 * and joins it to the program's own folder, falling back to a default name when one is given and
 * no such file is there. FitStoredPath keeps the end of a path within a byte limit. The lookup
 * test works on real files in a temporary folder, while the fitting test handles strings only.
 */
#include "StoredPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace korvane;
namespace fs = std::filesystem;

namespace {

// A program's Dictionary folder with two files, removed at the end.
struct KindFolder {
    // The process id keeps test runs at the same time apart. root must stay declared before
    // dictionary, since members are initialised in that order and dictionary is built from root.
    fs::path root = fs::temp_directory_path() / ("korvane-stored-path-test-" + std::to_string(::getpid()));
    std::string dictionary = (root / "Dictionary").string();
    KindFolder() {
        // Creates Dictionary on the way, which the files below need. Folder.dic is a directory
        // with a file's name, for the case where a name exists but is not a file.
        fs::create_directories(root / "Dictionary" / "Folder.dic");
        for (const char* name : {"Compact.dic", "Large.dic"}) std::ofstream(root / "Dictionary" / name) << "AT\n";
    }
    ~KindFolder() {
        // With an error code remove_all reports failure instead of throwing, which in a destructor
        // would end the program.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

}  // namespace

TEST(StoredPath, TheFileOfTheStoredNameInTheProgramsOwnFolder) {
    const KindFolder own;
    const std::string here = own.dictionary + "/";
    // Cut to 255 bytes, the long path keeps the 5 bytes of "/old/" and 250 of the x's, so its last
    // part is a name of 250 x's that matches no file.
    const std::string longFolder = "/old/" + std::string(300, 'x');
    struct Case {
        std::string stored, withDefault, withoutDefault, what;
    };
    // With a default, a name that is missing, is a folder or is empty gives Compact.dic. Without
    // one, the name is joined to the folder unchecked, and an empty name or ".." leaves just the
    // folder and its slash.
    const std::vector<Case> cases{
        {here + "Large.dic", here + "Large.dic", here + "Large.dic", "its own file"},
        {"/gone/tileboard/Dictionary/Large.dic", here + "Large.dic", here + "Large.dic", "a folder since moved"},
        {"/home/ann/tileboard/Dictionary/Large.dic", here + "Large.dic", here + "Large.dic",
         "the original of a copy"},
        {"C:\\Games\\tileboard\\Dictionary\\Large.dic", here + "Large.dic", here + "Large.dic", "a Windows path"},
        {"/gone/Dictionary/Missing.dic", here + "Compact.dic", here + "Missing.dic", "a name not here"},
        {"/gone/Dictionary/Folder.dic", here + "Compact.dic", here + "Folder.dic", "a folder of that name"},
        {"/gone/Dictionary/", here + "Compact.dic", here, "no name"},
        {"/gone/Dictionary/..", here + "Compact.dic", here, "a parent folder"},
        {longFolder + "/Dictionary/Large.dic", here + "Large.dic", here + "Large.dic", "a path of 300 bytes"},
        {(longFolder + "/Dictionary/Large.dic").substr(0, 255), here + "Compact.dic",
         here + std::string(250, 'x'), "a path cut to 255 bytes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OwnFilePathIn(own.dictionary, c.stored, "Compact.dic"), c.withDefault) << c.what;
        EXPECT_EQ(OwnFilePathIn(own.dictionary, c.stored), c.withoutDefault) << c.what;
    }
    EXPECT_EQ(OwnFilePathIn(here, "/gone/Large.dic"), here + "Large.dic") << "a folder given with its slash";
}

TEST(StoredPath, APathLongerThanItsFieldKeepsItsEndFromAFolderOn) {
    // This path has 6 + 200 + 1 + 60 + 23 = 290 bytes. Starting at the folder of b's leaves 84;
    // starting one folder earlier would give 285, still over 255.
    const std::string deep = "/home/" + std::string(200, 'a') + "/" + std::string(60, 'b') + "/Dictionary/Compact.dic";
    struct Case {
        std::string path, fitted, what;
    };
    // The slash, 231 c's and the 23 bytes of "/Dictionary/Compact.dic" make exactly 255, the
    // longest path kept whole. One byte more drops the entire first folder.
    const std::string of255 = "/" + std::string(255 - 1 - 23, 'c') + "/Dictionary/Compact.dic";
    const std::string longName = "/x/" + std::string(300, 'n') + ".dic";
    // A name of 2-byte characters too long for the field: cut before a
    // character, never inside one.
    std::string accented = "/x/";
    // The last 254 bytes are 127 whole characters of 2 bytes, and the slash in front brings the
    // result to 255.
    for (int i = 0; i < 200; ++i) accented += "\xC3\xA9";
    const std::vector<Case> cases{
        {"/home/ann/tileboard/Dictionary/Compact.dic", "/home/ann/tileboard/Dictionary/Compact.dic", "a short path"},
        {of255, of255, "a path of 255 bytes"},
        {of255 + "x", "/Dictionary/Compact.dicx", "a path of 256 bytes"},
        {deep, "/" + std::string(60, 'b') + "/Dictionary/Compact.dic", "a deep folder"},
        {longName, "/" + longName.substr(longName.size() - 254), "a file name longer than the field"},
        {accented, "/" + accented.substr(accented.size() - 254), "a long name of accented letters"},
    };
    ASSERT_EQ(of255.size(), 255u);
    for (const Case& c : cases) {
        const std::string fitted = FitStoredPath(c.path, 255);
        EXPECT_EQ(fitted, c.fitted) << c.what;
        EXPECT_LE(fitted.size(), 255u) << c.what;
        // The first byte is left out because a shortened file name gets a slash that does not
        // stand at that place in the path.
        EXPECT_TRUE(c.path.ends_with(fitted.substr(1))) << c.what;
    }
}
