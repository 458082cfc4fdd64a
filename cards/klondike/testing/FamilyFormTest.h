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

#include "FormTest.h"
#include "ShellTesting.h"
#include "SolitaireWindow.h"
#include "platform/ProgramFolder.h"

namespace korvane::klondike::fixtures {

template <class W>
class FamilyFormTest : public korvane::testing::FormTest<W> {
protected:
    explicit FamilyFormTest(std::uint64_t seed) : korvane::testing::FormTest<W>(seed) {}

    // The four questions answered from `answer` and recorded in `asked`.
    void Prepare(W& w) override {
        w.AnswerQuestion = [this](FixedQuestion q) {
            asked.push_back(q);
            return answer;
        };
    }
    // The texts spoken since the last call, the delayed description included.
    QStringList Said() {
        if constexpr (requires { this->form->tmrDelaySpeak; })
            if (this->form->tmrDelaySpeak.enabled()) this->form->tmrDelaySpeak.fire();
        return korvane::testing::FormTest<W>::Said();
    }
    // Puts the position on the table as the game's only history entry.
    template <class S>
    void Show(const S& s) {
        this->form->State = s;
        this->form->History.clear();
        this->form->History.push(s.encode());
        this->form->RedrawLayout();
        this->form->HighlightActiveCard();
    }

    std::vector<FixedQuestion> asked;
    int answer = mrYes;
};

}  // namespace korvane::klondike::fixtures
