// A minimal game form for the shell's own tests: a 12-byte options record
// (music, sound effects, verbose, a spare byte, the voice rate, a game
// byte), a key log and a few keys that exercise the shell.
#pragma once

#include <QStringList>
#include <functional>

#include "ShellTesting.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"

namespace korvane::testing {

class TestForm : public ShellWindow {
public:
    static constexpr std::size_t kOptionsSize = 12;

    explicit TestForm(std::string_view program = "tallybones") : ShellWindow(program) {
        SetGameName(QStringLiteral("Test Game"));
        tick.setInterval(10);
        tick.setOnTimer([this] { log << QStringLiteral("tick"); });
    }

    std::string optionsFile() const { return ProgramFile(std::string(profile().program) + ".opt"); }

    void LoadOptions() override {
        auto rec = ReadRecordFile(optionsFile(), kOptionsSize);
        if (!rec) {
            Options = ShellOptions{};
            Options.music = profile().defaultMusic ? 1 : 0;
            Options.voiceRate = VoiceRate();
            gameByte = 7;
            SaveOptionsReported();
            return;
        }
        Options.music = rec->getByte(0);
        Options.soundEffects = rec->getByte(1);
        Options.verbose = rec->getByte(2);
        Options.voiceRate = rec->getInteger(4);
        gameByte = rec->getByte(8);
    }

    WriteResult SaveOptions() override {
        ++saves;
        if (failSave) return false;
        RecordBuffer rec(kOptionsSize);
        rec.setByte(0, Options.music);
        rec.setByte(1, Options.soundEffects);
        rec.setByte(2, Options.verbose);
        rec.setInteger(4, Options.voiceRate);
        rec.setByte(8, gameByte);
        return WriteRecordFile(optionsFile(), rec);
    }

    bool GameInProgress() const override { return inGame; }
    bool ConfirmClose() override { return confirm ? confirm() : true; }

    void FormKeyDown(const KeyEvent& k) override {
        if (profile().keyEvent == KeyEventKind::KeyDown) handle(k, QStringLiteral("down "));
    }
    void FormKeyUp(const KeyEvent& k) override {
        if (profile().keyEvent != KeyEventKind::KeyDown) handle(k, QStringLiteral("up "));
    }

    void handle(const KeyEvent& k, const QString& how) {
        log << how + QString::number(k.key);
        if (!k.isModifier()) lastKey = k;
        if (HandleCommonKey(k)) return;
        if (k.is('W')) SayTextAndWait("Waiting text.");
        if (k.is('P')) SayText("Prompt.");
        if (k.is('Q')) Quit();
    }

    QStringList log;
    KeyEvent lastKey;  // the last key other than Shift, Ctrl or Alt
    GameTimer tick{this};
    std::uint8_t gameByte = 0;
    int saves = 0;
    bool failSave = false;
    bool inGame = false;
    std::function<bool()> confirm;  // the question a close asks (a program that asks)
};

}  // namespace korvane::testing
