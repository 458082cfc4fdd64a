/*
 * Makes the computer player's working visible by writing its trace lines to a log and its word
 * lists to a separate window. DebugTrace is plugged into ComputerPlayer as its trace, so
 * constructing it starts a fresh log and shows the window and labels, and destroying it takes them
 * away. List updates pump messages so that they appear while the computer is still choosing.
 */
#include "DebugTrace.h"

#include <QDateTime>
#include <QFont>
#include <QLabel>
#include <cstdio>

#include "LetterCraftWindow.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"
#include "platform/Waits.h"

namespace korvane::lettercraft {

std::string LogLinePrefix() {
    return QDateTime::currentDateTime().toString(QStringLiteral("'['yyyy-MM-dd HH:mm:ss'] '")).toStdString();
}

// With these window hints there is no close button, so the window stays until DebugTrace deletes
// it.
TfrmTest::TfrmTest(QWidget* owner) : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setWindowTitle(QStringLiteral("String List Contents"));
    setFixedSize(493, 475);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(8);
    auto column = [&](int left, const char* heading, const char* first) {
        auto* l = new QLabel(QString::fromLatin1(heading), this);
        l->setGeometry(left, 4, 153, 16);
        auto* list = new QListWidget(this);
        list->setGeometry(left, 20, 153, 452);
        list->setFont(mono);
        list->setFocusPolicy(Qt::NoFocus);
        // This heading row lasts until the first ListShown clears the box.
        list->addItem(QString::fromLatin1(first));
        return list;
    };
    lstPossibleWords = column(8, "Possible Words", "POSSIBLE WORDS");
    lstTestWords = column(170, "Test Words", "TEST WORDS");
    lstControlWords = column(332, "Control Words", "CONTROL WORDS");
    // Centred on the main window.
    if (owner) move(owner->geometry().center() - rect().center());
}

std::string DebugTrace::LogPath() { return ProgramFile("LogFile.txt"); }

DebugTrace::DebugTrace(LetterCraftWindow& form) : form_(form) {
    DeleteFileIfExists(LogPath());
    for (QLabel* l : {form_.lblComputerWord, form_.lblPossibleCount, form_.lblTestCount, form_.lblControlCount})
        l->show();
    window_ = new TfrmTest(&form_);
    // Set before show() so that the game window keeps the keyboard.
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->show();
}

// Needs the form's labels still alive, so it must run before the form deletes its child widgets.
DebugTrace::~DebugTrace() {
    for (QLabel* l : {form_.lblComputerWord, form_.lblPossibleCount, form_.lblTestCount, form_.lblControlCount})
        l->hide();
    delete window_;
}

void DebugTrace::Line(const std::string& message) {
    // Opened, written and closed for every line, so each reaches the disk.
    if (std::FILE* f = std::fopen(LogPath().c_str(), "a")) {
        const std::string line = LogLinePrefix() + message + "\n";
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

void DebugTrace::ListShown(DebugList list, const std::vector<std::string>& words, bool counted) {
    QListWidget* box = list == DebugList::Possible ? window_->lstPossibleWords
                       : list == DebugList::Test   ? window_->lstTestWords
                                                   : window_->lstControlWords;
    box->clear();
    for (const auto& w : words) box->addItem(QString::fromStdString(w));
    // After RemoveTestWords the flag is false, and the label waits for TestCountShown to bring the
    // reduced number.
    if (counted) {
        const QString n = QString::number(words.size());
        if (list == DebugList::Possible) form_.lblPossibleCount->setText(QStringLiteral("PossibleWords.Count = ") + n);
        else if (list == DebugList::Test) form_.lblTestCount->setText(QStringLiteral("TestWords.Count = ") + n);
        else form_.lblControlCount->setText(QStringLiteral("ControlWords.Count = ") + n);
    }
    // Both windows repaint during the computer's move.
    ProcessMessages();
}

void DebugTrace::TestCountShown(std::size_t count) {
    form_.lblTestCount->setText(QStringLiteral("TestWords.Count = ") + QString::number(count));
}

void DebugTrace::ComputerWordShown(const std::string& word) {
    form_.lblComputerWord->setText(QStringLiteral("Word = ") + QString::fromStdString(word));
}

}  // namespace korvane::lettercraft
