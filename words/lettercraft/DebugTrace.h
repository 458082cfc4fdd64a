// The word builder's hidden debug mode: LogFile.txt beside the program (one
// time-stamped line per trace entry, the file opened and closed for each),
// the window "String List Contents" with the computer's three working
// lists, and the four yellow labels of the main window.
#pragma once

#include <QListWidget>
#include <QWidget>
#include <string>

#include "ComputerPlayer.h"

namespace korvane::lettercraft {

class LetterCraftWindow;

// "[yyyy-mm-dd hh:nn:ss] " of the local time now.
std::string LogLinePrefix();

// The debug window: three fixed-pitch list boxes side by side.
class TfrmTest : public QWidget {
public:
    explicit TfrmTest(QWidget* owner);
    QListWidget* lstPossibleWords = nullptr;
    QListWidget* lstTestWords = nullptr;
    QListWidget* lstControlWords = nullptr;
};

class DebugTrace : public ComputerTrace {
public:
    // Deletes LogFile.txt, shows the debug window and the labels.
    explicit DebugTrace(LetterCraftWindow& form);
    // Closes the window and hides the labels; the file stays.
    ~DebugTrace() override;

    bool enabled() const override { return true; }
    void Line(const std::string& message) override;
    void ListShown(DebugList list, const std::vector<std::string>& words, bool counted) override;
    void TestCountShown(std::size_t count) override;
    void ComputerWordShown(const std::string& word);

    TfrmTest* window() const { return window_; }
    static std::string LogPath();

private:
    LetterCraftWindow& form_;
    TfrmTest* window_ = nullptr;
};

}  // namespace korvane::lettercraft
