// The options and statistics files of the klondike family as a window sees
// them, shared by the solitaires' window and the hearts window: the options
// record's shell fields (music, sound effects, voice rate, window state)
// copied to and from the shell, and F7's streak statistics, spoken, with the
// reset on a second F7 in a row.
#pragma once

#include <string>

#include "ShellWindow.h"
#include "SolitaireModel.h"

namespace korvane::klondike {

class FamilyFiles {
public:
    // Adds the F7 mark to the window's toggle marks.
    FamilyFiles(ShellWindow& window, OptionsLayout layout);

    SolitaireOptions Opt;
    TStreakStatistics Stats;
    int tgStatistics = -1;

    // "<program>.opt" and "<program>.sts" beside the program.
    std::string OptionsPath() const;
    std::string StatisticsPath() const;

    // The window's LoadOptions: reads the record (the defaults written when
    // it is missing or unreadable), gives the shell its fields and clears
    // the pending marks.
    void LoadFamilyOptions();
    // The window's SaveOptions: the shell's fields back into the record.
    WriteResult SaveFamilyOptions();

    // What a failed write of the statistics says (empty: the shell's
    // wording for a failed write).
    std::string StatisticsFailedText;

    // Reads the statistics (zeros written when unreadable).
    void LoadFamilyStatistics();
    // A finished game: 1 won, 2 lost. A failed write is spoken; false then.
    bool RecordFamilyResult(int result);
    // F7: the four lines and "Press F 7 again, to reset the statistics.";
    // a second F7 in a row resets them (a failed write of the reset is
    // spoken).
    void SpeakFamilyStatistics();

    OptionsLayout FamilyLayout() const { return layout_; }

private:
    ShellWindow& window_;
    OptionsLayout layout_;
};

}  // namespace korvane::klondike
