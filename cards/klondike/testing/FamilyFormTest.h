// The form-test fixture of the klondike family's games (the seven-column
// solitaires and hearts): a temporary program folder, a seeded program
// random, the window W started at its welcome, the yes/no questions
// answered from `answer` (and recorded in `asked`).
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "ShellTesting.h"
#include "SolitaireWindow.h"
#include "platform/ProgramFolder.h"

namespace korvane::klondike::fixtures {

template <class W>
class FamilyFormTest : public ::testing::Test {
protected:
    explicit FamilyFormTest(std::uint64_t seed) : seed_(seed) {}

    void SetUp() override {
        korvane::testing::EnsureApp();
        folder = std::make_unique<korvane::testing::TempProgramFolder>();
        SetProgramRandomSeed(seed_);
    }
    void TearDown() override {
        form.reset();
        folder.reset();
        ClearProgramRandomSeed();
    }

    // Creates the window and runs its start.
    W& Open() {
        form = std::make_unique<W>();
        form->AnswerQuestion = [this](FixedQuestion q) {
            asked.push_back(q);
            return answer;
        };
        form->Start();
        form->tmrStart.fire();
        return *form;
    }
    // The texts spoken since the last call, the delayed description included.
    QStringList Said() {
        if constexpr (requires { form->tmrDelaySpeak; })
            if (form->tmrDelaySpeak.enabled()) form->tmrDelaySpeak.fire();
        QStringList t = korvane::testing::Recorder(*form).texts();
        korvane::testing::Recorder(*form).clear();
        return t;
    }
    QStringList Played() {
        QStringList p = korvane::testing::SoundRecorder(*form).played();
        korvane::testing::SoundRecorder(*form).clear();
        return p;
    }
    void Tap(int vk, ShiftState s = ssNone) { korvane::testing::TapKey(*form, vk, s); }
    // Puts the position on the table as the game's only history entry.
    template <class S>
    void Show(const S& s) {
        form->State = s;
        form->History.clear();
        form->History.push(s.encode());
        form->RedrawLayout();
        form->HighlightActiveCard();
    }

    std::unique_ptr<korvane::testing::TempProgramFolder> folder;
    std::unique_ptr<W> form;
    std::vector<FixedQuestion> asked;
    int answer = mrYes;

private:
    std::uint64_t seed_;
};

}  // namespace korvane::klondike::fixtures
