// The answer the later card games on the key-again frame give alike in
// their choice states: the letter of a difficulty after F7 or Shift+F7 (N
// again and Q again are the frame's, GameFrame::ConfirmNewGameKey and
// ConfirmQuitKey). Header only, for the windows (it needs the frame).
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "CardPrompts.h"
#include "GameFrame.h"
#include "GameStatistics.h"

namespace korvane::cards {

// The choice of a difficulty after F7 (`reset` false) or Shift+F7 (true):
// its letter in `choices` speaks that difficulty's statistics, or resets
// them, says so and keeps the options at once (so a reset survives quitting
// before the next change); either way, and on Escape, the state before
// is entered again. `statisticsOf(d)` is the record of difficulty d 1..,
// `text(d, stats)` and `resetText(d)` the words.
template <class StatisticsOf, class Text, class ResetText>
void DifficultyStatisticsKey(GameFrame& frame, const KeyEvent& ev, const StatisticsChoices& choices, bool reset,
                             StatisticsOf&& statisticsOf, Text&& text, ResetText&& resetText) {
    const int difficulty = StatisticsChoiceOfKey(choices, ev.key);
    if (difficulty) {
        TGameStatistics& stats = statisticsOf(difficulty);
        if (!reset) {
            frame.SayTextAndWait(QString::fromStdString(text(difficulty, stats)));
        } else {
            ResetStatistics(stats);
            frame.SayTextAndWait(QString::fromStdString(resetText(difficulty)));
            frame.SaveOptionsReported();
        }
        frame.SetGameState(frame.PreviousState());
    } else if (ev.key == VK_ESCAPE) {
        frame.SetGameState(frame.PreviousState());
    }
}

}  // namespace korvane::cards
