// Helpers of the word games' form tests: text files in the program folder,
// the generated word lists, answers to the yes/no questions, and a key
// pressed while the greeting is spoken.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <string>

#include "ShellPresentation.h"
#include "ShellTesting.h"

namespace korvane::words::testing {

inline void WriteText(const korvane::testing::TempProgramFolder& folder, const std::string& name,
                      const std::string& text) {
    QDir(folder.path()).mkpath(QFileInfo(QString::fromStdString(folder.file(name))).path());
    EXPECT_TRUE(folder.write(name, std::vector<std::uint8_t>(text.begin(), text.end())));
}

inline std::string ReadText(const korvane::testing::TempProgramFolder& folder, const std::string& name) {
    const auto b = folder.read(name);
    return std::string(b.begin(), b.end());
}

// Puts the build's generated list of a program (games/<program>/Dictionary/<file>)
// into the test's program folder.
inline void UseGeneratedList(const korvane::testing::TempProgramFolder& folder, const std::string& gamesDir,
                             const std::string& program, const std::string& file) {
    const QString target = QString::fromStdString(folder.file("Dictionary/" + file));
    QDir(folder.path()).mkpath(QStringLiteral("Dictionary"));
    QFile::remove(target);
    QFile::copy(QString::fromStdString(gamesDir + "/" + program + "/Dictionary/" + file), target);
}

// Every yes/no question from now on is answered with the key, 400 ms after
// it shows (its question is spoken at 300 ms); its title is kept.
inline void AnswerQuestionsWith(int qtKey, QString* title = nullptr) {
    ShellPresentation::SetDialogObserver([qtKey, title](QWidget* d) {
        if (title) *title = d->windowTitle();
        QTimer::singleShot(400, d, [d, qtKey] { QTest::keyPress(d, Qt::Key(qtKey)); });
    });
}

// Starts a window, its voice taking 300 ms an utterance, with `key` pressed
// `atMs` after the start, while the greeting is spoken; `shown` (when
// given) tells whether the window was up when the key came.
template <class W>
void StartWithAKeyDuringTheGreeting(W& w, int key, bool* shown = nullptr, int atMs = 50) {
    korvane::testing::Recorder(w).setUtteranceMs(300);
    if (shown) *shown = false;
    QTimer::singleShot(atMs, &w, [&w, key, shown] {
        if (shown) *shown = w.isVisible();
        korvane::testing::PostKey(w, key);
    });
    w.Start(true);
}

}  // namespace korvane::words::testing
