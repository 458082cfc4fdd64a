// The form-test fixture of a game's window W: a temporary program folder, a
// seeded program random, the window started (its start timer `tmrStart`
// fired, when it has one), and the texts and sounds it gave since the last
// look.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

namespace korvane::testing {

template <class W>
class FormTest : public ::testing::Test {
protected:
    explicit FormTest(std::uint64_t seed) : seed_(seed) {}

    void SetUp() override {
        EnsureApp();
        folder = std::make_unique<TempProgramFolder>();
        SetProgramRandomSeed(seed_);
    }
    void TearDown() override {
        form.reset();
        folder.reset();
        ClearProgramRandomSeed();
    }

    // Creates the window (Prepare runs before its start) and starts it.
    W& Open() {
        form = std::make_unique<W>();
        Prepare(*form);
        form->Start();
        if constexpr (requires { form->tmrStart.fire(); }) form->tmrStart.fire();
        return *form;
    }
    virtual void Prepare(W&) {}

    // Creates and starts the window, its voice taking 300 ms an utterance,
    // with `key` pressed before its start timer fires (`during` false) or
    // while the welcome is spoken; runs until `started` holds (`ms` at the
    // most) and 400 ms more, so that nothing of the start is left to come.
    // The voice is instant again after.
    void OpenWithAKeyAtTheWelcome(int key, bool during, const std::function<bool()>& started, int ms = 3000) {
        form = std::make_unique<W>();
        Prepare(*form);
        Recorder(*form).setUtteranceMs(300);
        form->Start();
        if (during) {
            QTimer::singleShot(50, form.get(), [this, key] { PostKey(*form, key); });
            form->tmrStart.fire();  // the welcome, spoken to its end
        } else {
            PostKey(*form, key);  // before the start timer has fired
        }
        RunEventLoopUntil(started, ms);
        RunEventLoop(400);
        Recorder(*form).setUtteranceMs(0);
    }

    // The texts spoken since the last call.
    QStringList Said() {
        QStringList t = Recorder(*form).texts();
        Recorder(*form).clear();
        return t;
    }
    // The waves played since the last call.
    QStringList Played() {
        QStringList p = SoundRecorder(*form).played();
        SoundRecorder(*form).clear();
        return p;
    }
    void Tap(int vk, ShiftState s = ssNone) { TapKey(*form, vk, s); }

    // The window's designed sizes, which an options record written by a
    // test must hold (a record with other sizes is unreadable).
    static WindowSizes DesignSizes() {
        W probe;
        return probe.DesignWindowSizes();
    }
    // A model's options struct with the designed sizes filled in.
    template <class R>
    static R WithDesignSizes(R options) {
        const WindowSizes d = DesignSizes();
        options.NormalWidth = options.ActualWidth = d.normalWidth;
        options.NormalHeight = options.ActualHeight = d.normalHeight;
        return options;
    }

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<W> form;

private:
    std::uint64_t seed_;
};

}  // namespace korvane::testing
