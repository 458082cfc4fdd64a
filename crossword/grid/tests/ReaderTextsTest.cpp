// The texts of a crossword as every reader takes them: a title, author,
// copyright or clue holding line breaks, tabs or runs of them, a clue
// wrapped over the lines of a saved page, and texts of white space alone,
// in a small file of each format; what loads is saved in the native
// format and loads again the same.
#include "ImportFixtures.h"

using namespace xword;
using namespace xword::testing;

namespace {

// The 2 x 2 grid AB / CD: 1 and 3 across, 1 and 2 down.
const std::vector<std::string> kRows{"AB", "CD"};

struct Texts {
    std::string title = "Title", author = "Author", copyright = "Copyright", clue = "Clue";
};

// The texts of a format's file: t(itle), a(uthor), c(opyright), q (the
// clue of 1 across), and whether a text can stand in its place (a line
// break ends the line of most formats).
struct Format {
    const char* name;
    TFileFormat format;
    std::string fields;
    std::function<bool(char field, const std::string& text)> carries;
    std::function<std::string(const Texts&)> file;
};

bool NoLineFeed(char, const std::string& s) { return s.find('\n') == std::string::npos; }
bool OneLine(char, const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

const std::vector<Format>& Formats() {
    static const std::vector<Format> formats{
        {"puz", ff_AcrossLiteBinary, "tacq", [](char, const std::string&) { return true; },
         [](const Texts& t) {
             Puz p = MakePuz(kRows);
             p.title = t.title;
             p.author = t.author;
             p.copyright = t.copyright;
             p.clues[0] = t.clue;  // by number, across first
             return p.Bytes();
         }},
        {"across lite text", ff_AcrossLiteText, "tacq", NoLineFeed,
         [](const Texts& t) {
             return CrLf({"<ACROSS PUZZLE>", "<TITLE>", t.title, "<AUTHOR>", t.author, "<COPYRIGHT>", t.copyright,
                          "<SIZE>", "2x2", "<GRID>", "AB", "CD", "<ACROSS>", t.clue, "Three across", "<DOWN>",
                          "One down", "Two down"});
         }},
        {"crossword plus", ff_CrosswordPlus, "q", NoLineFeed,
         [](const Texts& t) {
             return CrLf({"@", "1", "1", "24", "0,0,640,480", "15", "Courier", "AB", "CD", "<Across>", t.clue,
                          "Three across", "<Down>", "One down", "Two down"});
         }},
        // A line of white space alone is no title or author but skipped.
        {"tactra", ff_Tactra, "taq",
         [](char field, const std::string& s) {
             return NoLineFeed(field, s) && (field == 'q' || s.find_first_not_of(" \t\r") != std::string::npos);
         },
         [](const Texts& t) {
             return CrLf({t.title, t.author, "BLANKS", "1:", "2:", "ACROSS", "1) " + t.clue, "3) Three across", "DOWN",
                          "1) One down", "2) Two down"});
         }},
        // The title stands on its marker's line; a clue may wrap.
        {"older page", ff_GuardianHTML, "tq",
         [](char field, const std::string& s) { return field == 'q' || OneLine(field, s); },
         [](const Texts& t) {
             return CrLf(OlderPage(
                 kRows, nullptr,
                 [&](const Entry& e) { return e.number == 1 && e.across ? t.clue : "Clue " + std::to_string(e.number); },
                 t.title));
         }},
        {"newer page", ff_GuardianHTML, "taq", OneLine,
         [](const Texts& t) {
             auto entries = JsonEntriesOf(kRows);
             entries[0].clue = t.clue;
             return CrLf(NewerPage(JsonLine(t.title, t.author, entries, 2, 2)));
         }},
        {"native", ff_Gridsmith, "taq", NoLineFeed,
         [](const Texts& t) {
             return CrLf({"TXWordGrid3 " + t.author, t.title, "Solve", "2", "2", "ab", "cd", "2",
                          "001|01|01|02|ab|" + t.clue, "003|02|01|02|cd|Three across", "2", "001|01|01|02|ac|One down",
                          "002|01|02|02|bd|Two down", "00", "00"});
         }},
    };
    return formats;
}

bool Read(TXWordGrid& g, const std::string& path, TFileFormat format) {
    return format == ff_Gridsmith ? g.LoadFromFile(path) : g.ImportFromFile(path, format);
}

bool HasControl(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') return true;
    return false;
}

}  // namespace

TEST(ReaderTexts, WhiteSpaceIsOneBlankInEveryReaderAndInTheSavedWork) {
    struct Case {
        const char* what;
        std::string raw, read;  // read empty: an empty text (a clue so is refused)
    };
    const std::vector<Case> cases{
        {"wrapped, CR LF", "A pet\r\n    that purrs", "A pet that purrs"},
        {"wrapped, LF", "Exist\n  plural", "Exist plural"},
        {"CR", "Ten\rcount", "Ten count"},
        {"tab", "Feline\tanimal", "Feline animal"},
        {"runs of tabs and blanks", " \tOne \t two\t\tthree  four\t", "One two three four"},
        {"runs with CR", "One\r\r\ttwo \r three\r", "One two three"},
        {"runs with line breaks", "\r\nOne \r\n\t two\n\n\r\nthree\n", "One two three"},
        {"only CR LF", "\r\n", ""},
        {"only LF", "\n", ""},
        {"only CR and tabs", " \t \r\t ", ""},
        {"only tabs and blanks", "\t \t", ""},
    };
    for (const Format& format : Formats())
        for (const char field : format.fields)
            for (const Case& c : cases) {
                if (!format.carries(field, c.raw)) continue;
                const std::string what = std::string(format.name) + " " + field + ": " + c.what;
                Texts t;
                std::string& text = field == 't' ? t.title : field == 'a' ? t.author : field == 'c' ? t.copyright : t.clue;
                text = c.raw;
                GridHarness h;
                WriteFile(h.dir.File("file"), format.file(t));
                const bool read = Read(h.grid, h.dir.File("file"), format.format);
                // Saved work an earlier version wrote with such a clue still opens.
                const bool savedWork = format.format == ff_Gridsmith;
                if (field == 'q' && c.read.empty() && !savedWork) {
                    EXPECT_FALSE(read) << what;  // as an empty clue is
                    continue;
                }
                ASSERT_TRUE(read) << what;
                const TXWordGrid& g = h.grid;
                const std::string got = field == 't'   ? g.CrosswordTitle()
                                        : field == 'a' ? g.CompiledBy()
                                        : field == 'c' ? g.Copyright()
                                                       : g.AcrossClues()[0].substr(5);
                EXPECT_EQ(got, field == 'q' && c.read.empty() ? " " : c.read) << what;
                std::vector<std::string> texts{g.CrosswordTitle(), g.CompiledBy(), g.Copyright()};
                for (const auto* list : {&g.AcrossWords(), &g.DownWords()}) texts.insert(texts.end(), list->begin(), list->end());
                for (const auto& s : texts) EXPECT_FALSE(HasControl(s)) << what << ": " << s;

                ASSERT_TRUE(h.grid.SaveToFile(h.dir.File("saved.xwc"))) << what;
                TXWordGrid back;
                ASSERT_TRUE(back.LoadFromFile(h.dir.File("saved.xwc"))) << what;
                EXPECT_EQ(back.CrosswordTitle(), g.CrosswordTitle()) << what;
                EXPECT_EQ(back.CompiledBy(), g.CompiledBy()) << what;
                EXPECT_EQ(back.AcrossClues(), g.AcrossClues()) << what;
                EXPECT_EQ(back.DownClues(), g.DownClues()) << what;
            }
}
